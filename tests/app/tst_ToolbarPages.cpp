// The context toolbar on the real window, offscreen: at the window's own sizes every action of
// every set is on screen, and each page's actions show as soon as the page does, also once a
// dialog opened from it has closed.
#include "AppTestMain.h"
#include "StartedWindow.h"
#include "support/ToolBarPlacement.h"

#include "app/MainWindow.h"
#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "views/shares/AddSharedFolderDialog.h"
#include "widgets/ActionSetToolBar.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>

#include <algorithm>
#include <memory>

namespace {

QStringList ShownActions() {
    QStringList texts;
    for (QAction* action : actionBar->actions())
        if (action->isVisible() && !qobject_cast<QWidgetAction*>(action))
            texts << action->text();
    return texts;
}

} // namespace

class TestToolbarPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        mp_started.reset(new AppTest::StartedWindow);
        QVERIFY(mp_started->window()->isInitialized());
        QApplication::setActiveWindow(window());
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }
    void cleanupTestCase() { mp_started.reset(); }

    // Every set the window and its views register, each action with the longest text any widget
    // gives it (the "[on]" and "[off]" marks, "Remove from Wish List"), fits the window's own size
    // and the one of a small screen.
    void everySetFits_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("the window's own") << QSize(1000, 690);
        QTest::newRow("1024 x 700") << QSize(1024, 700);
    }
    void everySetFits() {
        QFETCH(QSize, size);
        // The toolbar is what is measured here: in this platform's fonts the pages' controls may ask
        // for a few pixels more than the window's own size.
        window()->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        window()->setMinimumSize(0, 0);
        window()->resize(size);
        QTRY_COMPARE(window()->size(), size);
        QWidget* central = window()->centralWidget();
        QWidget* probe = new QWidget(central);
        probe->setFocusPolicy(Qt::StrongFocus);
        probe->show();
        std::unique_ptr<QWidget> gone(probe);
        QStringList sets;
        for (const Item& set : d["toolbar_action_set"]->items())
            sets << set.asString();
        // The sets of the views made later (results tabs, rooms) are there from the start.
        for (const char* set : {"search_results", "search_results_old", "wish_list", "room_list", "room",
                                "downloads", "uploads", "user_list", "shared_folders", "login_options"})
            QVERIFY2(sets.contains(set), set);
        for (const QString& set : sets) {
            actionBar->registerWidget(probe, set);
            int count = 0;
            const Item setItem = d["toolbar_action_set"]->hasItem(Value(set));
            for (const Item& action : setItem.items("toolbar_action")) {
                const Item key = action.hasItem("toolbar_action_id");
                QString longest = action.hasItem("toolbar_action_text").asString();
                for (const Item& text : key.items("widget_action_text"))
                    if (text.asString().size() > longest.size())
                        longest = text.asString();
                actionBar->setWidgetActionText(probe, key.asString(), longest);
                ++count;
            }
            central->setFocus();
            probe->setFocus();
            QTRY_COMPARE(ShownActions().size(), count);
            QTRY_VERIFY2(Unplaced(*actionBar).isEmpty(), qPrintable(set + ": " + Unplaced(*actionBar)));
        }
        window()->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    }

    // The Rooms page offers its actions as soon as it is shown, before the room list is clicked.
    void roomsPageShowsItsActions() {
        QTabWidget* pages = child<QTabWidget>("tabControl");
        pages->setCurrentIndex(0);
        // The focus stays outside the room list, where a click on the page's tab leaves it.
        pages->tabBar()->setFocus();
        pages->setCurrentWidget(child<QWidget>("roomsTab"));
        QVERIFY(!child<QWidget>("roomsTab")->isAncestorOf(QApplication::focusWidget()));
        QTRY_VERIFY2(ShownActions().contains("Create Room") && ShownActions().contains("Refresh Room List"),
                     qPrintable(ShownActions().join('|')));
    }

    // The wish list takes the focus when its tab is shown, so its actions need no click.
    void wishListTabShowsItsActions() {
        QTabWidget* pages = child<QTabWidget>("tabControl");
        pages->setCurrentWidget(child<QWidget>("searchTab"));
        QTabWidget* inner = child<QWidget>("searchForm")->findChild<QTabWidget*>("tabWidget");
        QVERIFY(inner);
        inner->setCurrentIndex(0);
        inner->setCurrentWidget(child<QWidget>("wishListSearchesTab"));
        QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>("wishList"));
        QTRY_COMPARE(ShownActions(),
                     QStringList({"Enable All Wish List Searches", "Disable All Wish List Searches"}));
        inner->setCurrentIndex(0);
    }

    // "Share Folder" opens the dialog, which takes the focus and so the toolbar; once it closes
    // the page's actions are back, with no click on the page and no window activated again.
    void fileSharingActionsAfterTheDialog() {
        child<QTabWidget>("tabControl")->setCurrentWidget(child<QWidget>("optionsTab"));
        QTabWidget* options = child<QTabWidget>("optionsTabControl");
        options->setCurrentIndex(2);
        options->setCurrentWidget(child<QWidget>("fileSharingOptionsTab"));
        const QStringList actions{"Set Download Folder", "Share Folder", "Rescan Shares"};
        QTRY_COMPARE(ShownActions(), actions);
        QAction* share = nullptr;
        for (QAction* action : actionBar->actions())
            if (action->text() == "Share Folder")
                share = action;
        QVERIFY(share);
        share->trigger();
        const QList<AddSharedFolderDialog*> dialogs = window()->findChildren<AddSharedFolderDialog*>();
        QCOMPARE(dialogs.size(), 1);
        AddSharedFolderDialog* dialog = dialogs.first();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        dialog->findChild<QLineEdit*>("selectedFolderEdit")->setFocus();
        QTRY_COMPARE(ShownActions(), QStringList());
        dialog->reject();
        QTRY_COMPARE(ShownActions(), actions);
        QVERIFY(QApplication::activeWindow() != window());
    }

private:
    MainWindow* window() const { return mp_started->window(); }
    template <class T> T* child(const char* i_name) const {
        T* found = mp_started->child<T>(i_name);
        if (!found)
            qWarning("no %s", i_name);
        return found;
    }

    std::unique_ptr<AppTest::StartedWindow> mp_started;
};

BRINDLEX_APP_TEST_MAIN(TestToolbarPages)
#include "tst_ToolbarPages.moc"
