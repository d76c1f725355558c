// The main window's form as the constructor builds it, before init(): pages, controls in their
// creation order, combo items, ranges and which edits take typing.
#include "AppTestMain.h"

#include "app/MainWindow.h"
#include "support/FakeTray.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/TabWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <memory>

namespace {

// "name:Class" of every control of a page in creation order; labels and the toolkit's own inner
// widgets (named "qt_...") are left out.
QString Controls(QWidget* ip_page) {
    // findChildren() searches the whole subtree and puts a container before the widgets in it,
    // each parent's children in the order they were added. That gives the creation order the rows
    // of controls_data() spell out.
    QStringList controls;
    for (QWidget* widget : ip_page->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // The cast also drops classes derived from QLabel. Unnamed widgets go first, so a control
        // created without an object name never shows up in the result.
        if (name.isEmpty() || name.startsWith("qt_") || qobject_cast<QLabel*>(widget))
            continue;
        QString cls = widget->metaObject()->className();
        // Only one leading Q goes: QSpinBox is listed as "SpinBox", while a class of the program
        // such as TabWidget keeps its whole name. The entry for the spin box of tab_3 thus reads
        // "saveEverySpinBox:SpinBox".
        if (cls.startsWith('Q'))
            cls.remove(0, 1);
        controls << name + ':' + cls;
    }
    return controls.join(' ');
}

// A box without items gives an empty list, which comboItems() takes as the sign to expect no
// current item.
QStringList Items(const QComboBox* ip_box) {
    QStringList items;
    for (int i = 0; i < ip_box->count(); ++i)
        items << ip_box->itemText(i);
    return items;
}

// Joins object name and visible title in tab order, as in "transfersTab=Transfers,
// roomsTab=Rooms". One comparison so covers the number of pages, their order, their names and
// their titles.
QString Pages(const QTabWidget* ip_tabs) {
    QStringList pages;
    for (int i = 0; i < ip_tabs->count(); ++i)
        pages << ip_tabs->widget(i)->objectName() + '=' + ip_tabs->tabText(i);
    return pages.join(", ");
}

} // namespace

// All functions look at one window built in initTestCase() and only read from it, so they may run
// in any order or alone. A function that changed the window, or called init() on it, would upset
// the others.
class TestMainWindowForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The tray comes first because the window's constructor takes a raw pointer to it.
        m_tray.reset(new FakeTray);
        m_window.reset(new MainWindow(nullptr, m_tray.get()));
    }
    void cleanupTestCase() {
        // Reverse of the creation: the window goes while the tray it was given still exists.
        m_window.reset();
        m_tray.reset();
    }

    void window() {
        QCOMPARE(m_window->objectName(), QString("MainWindow"));
        QCOMPARE(m_window->windowTitle(), QString("BrindlexQt"));
        QCOMPARE(m_window->size(), QSize(1000, 690));
        QVERIFY(m_window->isDockNestingEnabled());
        // The global pointer must already name this window when the constructor returns, although
        // init() has not run.
        QCOMPARE(mainWindow, m_window.get());
        QVERIFY(!m_window->isInitialized());
        // The constructor sets the application icon; the fake tray received it.
        QCOMPARE(m_tray->iconChanges(), 1);
    }

    void tabs_data() {
        QTest::addColumn<QString>("tabs");
        // The pages column has the form that Pages() returns, and the last column is the index of
        // the page in front. The main tabs start on index 1, the Rooms page, and the options tabs
        // on index 0, the Login page.
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("current");
        QTest::newRow("main") << "tabControl"
                              << "transfersTab=Transfers, roomsTab=Rooms, chatTab=Chat, searchTab=Search, "
                                 "tab_2=Users, sharesTab=Browse, optionsTab=Options"
                              << 1;
        QTest::newRow("options")
            << "optionsTabControl"
            << "loginOptionsTab=Login, fileSharingOptionsTab=File Sharing, tab=UI, "
               "tab_3=General, tab_4=User Info, tab_5=Notification Sounds, extrasTab=Extras"
            << 0;
    }
    void tabs() {
        QFETCH(QString, tabs);
        QFETCH(QString, pages);
        QFETCH(int, current);
        // findChild() matches the class as well as the name, so a control of that name that is a
        // plain QTabWidget gives null here too.
        TabWidget* widget = m_window->findChild<TabWidget*>(tabs);
        QVERIFY(widget);
        QCOMPARE(Pages(widget), pages);
        QCOMPARE(widget->currentIndex(), current);
    }

    // One row for each main page that holds a single form: the page's object name, its layout's
    // object name and the form's object name. The options page has no row, as its controls are
    // covered by controls_data().
    void mainPages_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("form");
        QTest::newRow("transfers") << "transfersTab"
                                   << "horizontalLayout_6"
                                   << "transfersForm";
        QTest::newRow("rooms") << "roomsTab"
                               << "horizontalLayout"
                               << "roomsForm";
        QTest::newRow("chat") << "chatTab"
                              << "horizontalLayout_2"
                              << "chatsForm";
        QTest::newRow("search") << "searchTab"
                                << "verticalLayout_2"
                                << "searchForm";
        QTest::newRow("users") << "tab_2"
                               << "horizontalLayout_8"
                               << "userListForm";
        QTest::newRow("browse") << "sharesTab"
                                << "horizontalLayout_7"
                                << "sharesForm";
    }
    void mainPages() {
        QFETCH(QString, page);
        QFETCH(QString, layout);
        QFETCH(QString, form);
        QWidget* widget = m_window->findChild<QWidget*>(page);
        QVERIFY(widget);
        QVERIFY(widget->layout());
        QCOMPARE(widget->layout()->objectName(), layout);
        QCOMPARE(widget->layout()->contentsMargins(), QMargins(11, 11, 11, 11));
        // Its form arrives with its own class.
        QCOMPARE(widget->layout()->count(), form.isEmpty() ? 0 : 1);
        // The test guards itemAt(0), which returns null for an empty layout and must not be
        // followed then.
        if (!form.isEmpty())
            QCOMPARE(widget->layout()->itemAt(0)->widget()->objectName(), form);
    }

    // Each row is compared as one whole string. Adding, renaming, removing or retyping a control
    // of a page, or creating it at another place in the order, therefore needs the same change in
    // its row.
    void controls_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("controls");
        QTest::newRow("Login")
            << "loginOptionsTab"
            << "listeningPortEdit:LineEdit checkPortsButton:PushButton uPnPCheckBox:CheckBox "
               "usernameEdit:LineEdit NATPMPCheckBox:CheckBox serverPortBox:ComboBox";
        QTest::newRow("File Sharing")
            << "fileSharingOptionsTab"
            << "downloadFolderEdit:LineEdit sharedFoldersList:TreeWidget maxUploadsPerUserCheckBox:CheckBox "
               "maxUploadsPerUserSpinBox:SpinBox maxMBPerUserCheckBox:CheckBox maxMBPerUserSpinBox:SpinBox "
               "immediatelyUploadSmallFilesCheckBox:CheckBox immediatelyUploadSmallFilesSpinBox:SpinBox "
               "acceptUserListUploadsCheckBox:CheckBox emptyShareWarningCheckBox:CheckBox "
               "emptyShareWarningEdit:LineEdit saveEmptyShareWarningMessageButton:PushButton "
               "excludedExtensionsEdit:LineEdit editExcludedExtensionsButton:PushButton "
               "dontDownloadSingleFilesIntoSubfolders:CheckBox dontSplitDownloadsCheckBox:CheckBox "
               "maxResultsPerSearchCheckBox:CheckBox maxResultsPerSearchSpinBox:SpinBox "
               "showPrivateResultsCheckBox:CheckBox showPrivatelySharedFilesInSharesCheckBox:CheckBox "
               "useDownloadFolderDialogCheckBox:CheckBox";
        QTest::newRow("UI")
            << "tab"
            << "languageBox:ComboBox minimizeToTrayOnCloseCheckBox:CheckBox "
               "useOldStyleTransfersCheckBox:CheckBox useOldStyleSearchResultsCheckBox:CheckBox "
               "showDownloadsAndUploadsInSameTabCheckBox:CheckBox autoExpandSharesCheckBox:CheckBox "
               "firstOpenTabBox:ComboBox chatTimestampsBox:ComboBox showAwayStatusCheckBox:CheckBox "
               "openGroupsOnUserAddCheckBox:CheckBox showDiagnosticsCheckBox:CheckBox "
               "showEventButtonsCheckBox:CheckBox downloadFoldersOnDoubleClickCheckBox:CheckBox "
               "selectColorsButton:PushButton defaultColorsButton:PushButton "
               "selectApplicationFontButton:PushButton defaultFontButton:PushButton "
               "stylesBox:ComboBox clearSizeSettingsButton:PushButton";
        QTest::newRow("General") << "tab_3"
                                 << "saveEverySpinBox:SpinBox autoAwayOnIdleCheckBox:CheckBox "
                                    "logRoomChatCheckBox:CheckBox logPrivateChatCheckBox:CheckBox "
                                    "codePageBox:ComboBox userLevelLoggingCheckBox:CheckBox "
                                    "clearSearchHistoryButton:PushButton chatFilterWordsButton:PushButton";
        QTest::newRow("User Info") << "tab_4"
                                   << "selectPictureButton:PushButton userPictureFilenameEdit:LineEdit "
                                      "clearPictureButton:PushButton userDescriptionEdit:PlainTextEdit";
        QStringList sounds;
        // Each key stands for three controls, and arg() fills in every "%1" of the pattern.
        // "defaultSound" gives defaultSoundEdit, defaultSoundSelectFileButton and
        // defaultSoundClearButton, so the eight keys make 24 entries in the order of the list.
        for (const char* key :
             {"defaultSound", "privateChatSound", "roomChatSound", "wishlistResultsSound", "shareBrowseSound",
              "downloadAlertSound", "userOnlineAlertSound", "userInfoSound"})
            sounds
                << QString("%1Edit:LineEdit %1SelectFileButton:PushButton %1ClearButton:PushButton").arg(key);
        QTest::newRow("Notification Sounds") << "tab_5" << sounds.join(' ');
        QTest::newRow("Extras") << "extrasTab"
                                << "exportClientDataButton:PushButton importClientDataButton:PushButton "
                                   "importUserListButton:PushButton";
    }
    void controls() {
        QFETCH(QString, page);
        QFETCH(QString, controls);
        QWidget* widget = m_window->findChild<QWidget*>(page);
        QVERIFY(widget);
        QCOMPARE(Controls(widget), controls);
    }

    // The items must match in text and order. Boxes that init() fills are expected to be empty
    // here, so a form that filled one of them itself would fail its row.
    void comboItems_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("editable");
        QTest::newRow("first open tab")
            << "firstOpenTabBox" << QStringList({"Transfers", "Rooms", "Search", "Users"}) << false;
        QTest::newRow("chat timestamps")
            << "chatTimestampsBox"
            << QStringList({"Activity based", "Per message (short)", "Per message (long)", "No timestamps"})
            << false;
        QTest::newRow("languages, filled by init") << "languageBox" << QStringList() << false;
        QTest::newRow("styles, filled by init") << "stylesBox" << QStringList() << false;
        QTest::newRow("code pages, filled by init") << "codePageBox" << QStringList() << false;
        QTest::newRow("server ports, filled by init") << "serverPortBox" << QStringList() << true;
    }
    void comboItems() {
        QFETCH(QString, box);
        QFETCH(QStringList, items);
        QFETCH(bool, editable);
        QComboBox* combo = m_window->findChild<QComboBox*>(box);
        QVERIFY(combo);
        QCOMPARE(Items(combo), items);
        // An empty combo box has the current index -1, and one filled by the form stands on its
        // first item.
        QCOMPARE(combo->currentIndex(), items.isEmpty() ? -1 : 0);
        QCOMPARE(combo->isEditable(), editable);
    }

    void spinRanges_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("uploads per user") << "maxUploadsPerUserSpinBox" << 0 << 99999;
        QTest::newRow("megabytes per user") << "maxMBPerUserSpinBox" << 0 << 99999;
        QTest::newRow("small files") << "immediatelyUploadSmallFilesSpinBox" << 0 << 99999;
        QTest::newRow("results per search") << "maxResultsPerSearchSpinBox" << 0 << 1000000;
        // Raised to 1 by init().
        QTest::newRow("save every") << "saveEverySpinBox" << 0 << 99;
    }
    void spinRanges() {
        QFETCH(QString, box);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QSpinBox* spin = m_window->findChild<QSpinBox*>(box);
        QVERIFY(spin);
        // A spin box clamps any value set on it to these limits without an error, so a narrower
        // range would silently change a stored setting when it is put into the box.
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
    }

    // Only the empty-share warning and the description take typing.
    void editsThatTakeTyping() {
        QStringList typing;
        for (QLineEdit* edit : m_window->findChildren<QLineEdit*>()) {
            // The inner edits of other controls are not counted. A spin box names its edit
            // "qt_...", and an editable combo box such as serverPortBox is the parent of its own
            // line edit, which would otherwise be listed as one that takes typing.
            if (edit->objectName().startsWith("qt_") || !edit->parentWidget() ||
                qobject_cast<QComboBox*>(edit->parentWidget()))
                continue;
            if (!edit->isReadOnly())
                typing << edit->objectName();
        }
        // The whole list is compared, so a new line edit left writable fails here until it is made
        // read-only or added. The description is checked apart because a QPlainTextEdit is no
        // QLineEdit and the loop does not see it.
        QCOMPARE(typing, QStringList({"emptyShareWarningEdit"}));
        QVERIFY(!child<QPlainTextEdit>("userDescriptionEdit")->isReadOnly());
    }

    void fixedDetails() {
        QVERIFY(!child<QPushButton>("saveEmptyShareWarningMessageButton")->isEnabled());
        QTreeWidget* folders = child<QTreeWidget>("sharedFoldersList");
        QCOMPARE(folders->columnCount(), 2);
        QCOMPARE(folders->headerItem()->text(0), QString("Shared folder"));
        QCOMPARE(folders->headerItem()->text(1), QString("Accessible to"));
        QCOMPARE(folders->columnWidth(0), 400);
        // With this policy the tree opens no menu by itself but emits customContextMenuRequested,
        // which a menu for the folders depends on.
        QCOMPARE(folders->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(child<QLineEdit>("usernameEdit")->maximumWidth(), 200);
        QCOMPARE(child<QLineEdit>("listeningPortEdit")->maximumWidth(), 100);
        QCOMPARE(child<TabWidget>("optionsTabControl")->tabShape(), QTabWidget::Rounded);
        // The space at the end belongs to the label's text and is compared too.
        QCOMPARE(child<QLabel>("label_7")->text(),
                 QString("Code Page to use to translate non-Unicode characters "));
    }

    void contextToolBar() {
        ActionSetToolBar* bar = m_window->findChild<ActionSetToolBar*>("mainToolBar");
        QVERIFY(bar);
        // The global actionBar must be the very tool bar found in the window by its name, not a
        // second one.
        QCOMPARE(actionBar, bar);
        QCOMPARE(m_window->toolBarArea(bar), Qt::TopToolBarArea);
        QVERIFY(!bar->isMovable());
        QCOMPARE(bar->iconSize(), QSize(16, 16));
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(bar->contextMenuPolicy(), Qt::NoContextMenu);
        // Created last, after the central widget.
        const QObjectList children = m_window->children();
        // QObject appends a new child at the end of its list, so a higher index means a later
        // creation.
        QVERIFY(children.indexOf(bar) > children.indexOf(m_window->centralWidget()));
    }

private:
    // Finds a control that the form must have. QVERIFY cannot be used here, since it returns
    // without a value, and a null result would be followed by the callers at once. A missing
    // control therefore ends the whole test program with its name in the message.
    template <class T> T* child(const char* i_name) const {
        T* widget = m_window->findChild<T*>(i_name);
        if (!widget)
            qFatal("no %s", i_name);
        return widget;
    }

    // The tray is declared before the window, so that the window is destroyed first even if
    // cleanupTestCase() did not run.
    std::unique_ptr<FakeTray> m_tray;
    std::unique_ptr<MainWindow> m_window;
};

// The class has Q_OBJECT in a .cpp file, so its generated moc code must be included here, after
// the class.
BRINDLEX_APP_TEST_MAIN(TestMainWindowForm)
#include "tst_MainWindowForm.moc"
