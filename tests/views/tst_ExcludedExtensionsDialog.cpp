// The excluded extensions dialog inside the application, with the real transfer engine and the main
// window's options line: the first start's entry, what adding and removing change in the store, in
// the list and in the engine's check, and the one dialog the options panel's "Edit" opens.
#include "../app/AppTestMain.h"

#include "app/MainWindow.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/Type.h"
#include "support/FakeTray.h"
#include "transfers/TransferQueueManager.h"
#include "views/transfers/ExcludedExtensionsDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

const char kType[] = "excluded_download_extension";

QStringList Entries() {
    QStringList entries;
    for (const Item& entry : d[kType]->items())
        entries << entry.asString();
    std::sort(entries.begin(), entries.end());
    return entries;
}

QListWidget* List(ExcludedExtensionsDialog* ip_dialog) {
    return ip_dialog->findChild<QListWidget*>("extensionListWidget");
}

QStringList Rows(ExcludedExtensionsDialog* ip_dialog) {
    QStringList rows;
    for (int n = 0; n < List(ip_dialog)->count(); ++n)
        rows << List(ip_dialog)->item(n)->text();
    return rows;
}

void SetEntries(const QStringList& i_entries) {
    d[kType]->removeAllItems();
    for (const QString& entry : i_entries)
        d[kType]->item(Value(entry));
}

// The menu that a modal exec shows, if any.
QMenu* OpenMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (QMenu* menu = qobject_cast<QMenu*>(widget))
            if (menu->isVisible())
                return menu;
    return nullptr;
}

} // namespace

class TestExcludedExtensionsDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        m_tray.reset(new FakeTray);
        m_window.reset(new MainWindow(nullptr, m_tray.get()));
        // The services the dialog works with; the window's shutdown deletes them.
        (new Server)->CreateData();
        new SharedFoldersManager;
        new TransferQueueManager;
        // A HOME without client data: the first start.
        dataSaver->load(QDir::homePath() + "/.BrindlexQt");
        m_window->followExcludedExtensions();
    }

    void cleanupTestCase() {
        if (excludedExtensionsDialog)
            delete excludedExtensionsDialog;
        m_window.reset();
        m_tray.reset();
    }

    void cleanup() {
        if (excludedExtensionsDialog)
            excludedExtensionsDialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs first: the first start's one entry, in the store, the dialog and the options line.
    void firstStart() {
        QCOMPARE(Entries(), QStringList({".ini"}));
        QVERIFY(excludedExtensionsDialog == nullptr);
        m_window->onEditExcludedDownloadExtensionsClicked();
        QVERIFY(excludedExtensionsDialog != nullptr);
        QCOMPARE(excludedExtensionsDialog->windowTitle(), QString("Excluded Download Extensions"));
        QCOMPARE(Rows(excludedExtensionsDialog), QStringList({".ini"}));
        QCOMPARE(OptionsLine(), QString(".ini"));
        QVERIFY(transferQueueManager->hasExcludedDownloadExtension("desktop.INI"));
        QVERIFY(!transferQueueManager->hasExcludedDownloadExtension("song.mp3"));
    }

    // Asking again shows the open dialog; once it is closed the next request makes a new one.
    void editShowsTheOneDialog() {
        m_window->onEditExcludedDownloadExtensionsClicked();
        QPointer<ExcludedExtensionsDialog> first = excludedExtensionsDialog;
        QVERIFY(first);
        QCOMPARE(first->parentWidget(), m_window.get());
        first->hide();
        m_window->onEditExcludedDownloadExtensionsClicked();
        QCOMPARE(excludedExtensionsDialog, first.data());
        QVERIFY(first->isVisible());
        QCOMPARE(m_window->findChildren<ExcludedExtensionsDialog*>().size(), 1);

        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(excludedExtensionsDialog == nullptr);
        m_window->onEditExcludedDownloadExtensionsClicked();
        QVERIFY(excludedExtensionsDialog != nullptr);
        QVERIFY(excludedExtensionsDialog->isVisible());
    }

    // The entry is the text trimmed, nothing else changed; empty text and a present entry add
    // nothing. The field is cleared every time.
    void add_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("songExcluded");
        QTest::newRow("blanks around") << "  MP3 " << QStringList({".ini", "MP3"}) << true;
        QTest::newRow("present") << ".ini" << QStringList({".ini"}) << false;
        QTest::newRow("present, blanks around") << " .ini\t" << QStringList({".ini"}) << false;
        QTest::newRow("only blanks") << "   " << QStringList({".ini"}) << false;
        QTest::newRow("empty") << "" << QStringList({".ini"}) << false;
        QTest::newRow("other case kept") << ".INI" << QStringList({".INI", ".ini"}) << false;
        QTest::newRow("leading dot kept") << ".mp3" << QStringList({".ini", ".mp3"}) << true;
        QTest::newRow("another ending") << "flac" << QStringList({".ini", "flac"}) << false;
    }

    void add() {
        QFETCH(QString, typed);
        QFETCH(QStringList, entries);
        QFETCH(bool, songExcluded);
        SetEntries({".ini"});
        m_window->onEditExcludedDownloadExtensionsClicked();
        ExcludedExtensionsDialog* dialog = excludedExtensionsDialog;
        QCOMPARE(Rows(dialog), QStringList({".ini"}));
        QLineEdit* field = dialog->findChild<QLineEdit*>("newExtensionEdit");
        field->setText(typed);
        dialog->findChild<QPushButton*>("newExtensionButton")->click();
        QCOMPARE(field->text(), QString());
        QCOMPARE(Entries(), entries);
        // The list keeps its rows sorted by text.
        QCOMPARE(Rows(dialog), entries);
        QStringList line = OptionsLine().split(' ');
        line.sort();
        QCOMPARE(line, entries);
        QCOMPARE(transferQueueManager->hasExcludedDownloadExtension("song.mp3"), songExcluded);
    }

    // "Remove" on a row takes the entry out of the store and the row out of the list; the
    // options line follows. A click on empty space opens no menu.
    void removeFromMenu() {
        SetEntries({".ini", "MP3"});
        m_window->onEditExcludedDownloadExtensionsClicked();
        ExcludedExtensionsDialog* dialog = excludedExtensionsDialog;
        QListWidget* list = List(dialog);
        QCOMPARE(Rows(dialog), QStringList({".ini", "MP3"}));
        QCOMPARE(OptionsLine().split(' ').size(), 2);

        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            ran = true;
            if (QMenu* menu = OpenMenu())
                menu->close();
        });
        emit list->customContextMenuRequested(QPoint(5, list->viewport()->height() - 2));
        // Without a menu no event loop ran inside the call.
        QVERIFY(!ran);
        QTRY_VERIFY(ran);

        QListWidgetItem* row = list->findItems("MP3", Qt::MatchExactly).first();
        row->setSelected(true);
        QStringList offered;
        QTimer::singleShot(0, this, [&] {
            QMenu* menu = OpenMenu();
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                offered << action->text();
            menu->actions().first()->trigger();
            menu->close();
        });
        emit list->customContextMenuRequested(list->visualItemRect(row).center());
        QCOMPARE(offered, QStringList({"Remove"}));
        QCOMPARE(Entries(), QStringList({".ini"}));
        QCOMPARE(Rows(dialog), QStringList({".ini"}));
        QCOMPARE(OptionsLine(), QString(".ini"));
        QVERIFY(!transferQueueManager->hasExcludedDownloadExtension("song.mp3"));
    }

    // Entries added elsewhere while the dialog is open appear in it.
    void followsAddedEntries() {
        SetEntries({".ini"});
        m_window->onEditExcludedDownloadExtensionsClicked();
        d[kType]->item(Value(".nfo"));
        QCOMPARE(Rows(excludedExtensionsDialog), QStringList({".ini", ".nfo"}));
    }

private:
    // The options panel's summary of the entries.
    QString OptionsLine() const { return m_window->findChild<QLineEdit*>("excludedExtensionsEdit")->text(); }

    std::unique_ptr<FakeTray> m_tray;
    std::unique_ptr<MainWindow> m_window;
};

BRINDLEX_APP_TEST_MAIN(TestExcludedExtensionsDialog)
#include "tst_ExcludedExtensionsDialog.moc"
