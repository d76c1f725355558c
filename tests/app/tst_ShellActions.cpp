// The toolbar actions of the options pages, the dialogs they open and the windows the shell opens
// for the server, on the real window, offscreen, under a temporary HOME.
#include "AppTestMain.h"
#include "StartedWindow.h"

#include "app/MainWindow.h"
#include "app/SupportBrindlexDialog.h"
#include "app/SupportBrindlexPopupManager.h"
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "support/DialogScript.h"
#include "support/FakeSecretStore.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "support/WireBytes.h"
#include "views/chat/AdminMessageDialog.h"
#include "views/shares/AddSharedFolderDialog.h"
#include "views/shares/SharedFilesRescannedDialog.h"
#include "widgets/ActionSetToolBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// A global that was cleared reads as an empty string, which listeningPort() uses to tell that no
// change is pending.
QString Setting(const char* i_key) {
    return GetGlobal(i_key).asString();
}

// Texts in toolbar order. Hidden actions are left out, and so are those without a text, such as
// separators.
QStringList ShownActions() {
    QStringList texts;
    for (QAction* action : actionBar->actions())
        if (action->isVisible() && !action->text().isEmpty())
            texts << action->text();
    return texts;
}

} // namespace

// The tests call the window's slots or click its buttons and answer the dialogs that follow
// through answer(). They share one window, one store and one server object, so each clears the
// globals, shares and dialogs that would disturb a later count.
class TestShellActions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        mp_started.reset(new AppTest::StartedWindow);
        QVERIFY(mp_started->window()->isInitialized());
        // From here on saved passwords go to m_secrets, where changePassword() can read them back.
        dataSaver->setSecretStore(&m_secrets);
    }
    void cleanupTestCase() { mp_started.reset(); }

    // Each options page offers its actions as soon as it is shown, without a click into it.
    void pageActions_data() {
        // The actions listed are those the toolbar has to begin with, in this order; more may
        // follow them.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("login") << "loginOptionsTab"
                               << QStringList{"Connect", "Login As", "Change Listening Port",
                                              "Change Password"};
        QTest::newRow("file sharing")
            << "fileSharingOptionsTab" << QStringList{"Set Download Folder", "Share Folder", "Rescan Shares"};
    }
    void pageActions() {
        QFETCH(QString, page);
        QFETCH(QStringList, actions);
        QApplication::setActiveWindow(window());
        QTabWidget* options = child<QTabWidget>("optionsTabControl");
        // From another page, so that showing this one is a change.
        options->setCurrentIndex(2);
        child<QTabWidget>("tabControl")->setCurrentIndex(6);
        options->setCurrentWidget(child<QWidget>(page.toUtf8()));
        // Only as many leading actions are compared as the data row names. The comparison is
        // retried, so the toolbar may also be filled from the event loop.
        QTRY_COMPARE(ShownActions().mid(0, actions.size()), actions);
        // Looks at every visible action with a text, including those after the expected ones.
        for (QAction* action : actionBar->actions())
            if (action->isVisible() && !action->text().isEmpty())
                QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
    }

    // Every action the shell registers has its icon in the resources; the user set waits for the
    // views that show it.
    void registeredIcons() {
        for (const char* icon : {":/icons/browse_icon", ":icons/online_icon", ":/icons/chat_icon",
                                 ":/icons/add_user_icon", ":/icons/empty_note_icon", ":/icons/delete_icon"})
            QVERIFY2(QFile::exists(icon), icon);
        // hasItem only looks the set up, so a name that was never registered gives a null item
        // here.
        for (const char* set : {"shared_folders", "login_options", "user", "chat_log", "user_chat_list"})
            QVERIFY2(d["toolbar_action_set"]->hasItem(Value(set)).isNotNull(), set);
    }

    // Follows one share from the toolbar action through the dialog to the store and the list, then
    // removes it so that no shared files stay behind.
    void shareFolder() {
        const QString root = AppTest::Home().path() + "/to-share";
        QVERIFY(QDir().mkpath(root + "/sub"));
        // One file lies in the folder and one in its subfolder, so the count of 2 further down is
        // reached only if the scan goes into subfolders.
        for (const char* name : {"a.txt", "sub/b.txt"}) {
            QFile file(root + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("12345");
        }
        window()->onToolBarActionTriggered(nullptr, "share_folder");
        QList<AddSharedFolderDialog*> dialogs = window()->findChildren<AddSharedFolderDialog*>();
        QCOMPARE(dialogs.size(), 1);
        AddSharedFolderDialog* dialog = dialogs.first();
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QString("Add Shared Folder"));
        // The state for a new share: access for everyone is checked, which leaves the user list
        // and the groups disabled.
        QVERIFY(dialog->findChild<QCheckBox*>("everyoneCheckBox")->isChecked());
        QVERIFY(!dialog->findChild<QCheckBox*>("userListCheckBox")->isEnabled());
        QVERIFY(!dialog->findChild<QListWidget*>("groupsListWidget")->isEnabled());
        QVERIFY(dialog->findChild<QCheckBox*>("visibleCheckBox")->isHidden());

        // The folder chooser opens while the click is being handled, so the click has to happen
        // inside answer(), where the scripted reply is in force.
        const QStringList asked = answer({"directory\t" + root}, [dialog] {
            QTest::mouseClick(dialog->findChild<QPushButton*>("selectFolderButton"), Qt::LeftButton);
        });
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().startsWith("directory\tSelect Folder to Share"), qPrintable(asked.first()));
        QCOMPARE(dialog->findChild<QLineEdit*>("selectedFolderEdit")->text(), root);
        QSignalSpy scans(sharedFoldersManager, &SharedFoldersManager::folderScanningFinished);
        dialog->accept();
        // The scan has to be finished by the time accept() returns. The file count below is
        // retried instead, so the file items may arrive a little later.
        QCOMPARE(scans.count(), 1);
        const Item folder = d["shared_folder"]->hasItem(Value(root));
        QVERIFY(folder.isNotNull());
        QVERIFY(folder.isConnected("shared_public"));
        QTRY_COMPARE(d["shared_file"]->itemCount(), quint64(2));
        const QList<QTreeWidgetItem*> rows =
            child<QTreeWidget>("sharedFoldersList")->findItems(root, Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()->text(1), QString("Everyone"));
        // The constant handle is copied to call remove(); the copy refers to the same stored
        // folder.
        Item(folder).remove();
        d.removeDisconnectedItems();
    }

    // "typed" goes into the port field, "box" starts the title of the message that answers it, and
    // "pending" is the port stored afterwards, empty when the entry is refused.
    void listeningPort_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pending");
        QTest::newRow("new port") << "2234"
                                  << "Change to Listening Port Pending"
                                  << "2234";
        QTest::newRow("port in use") << "current"
                                     << "Port Number Not Changed"
                                     << "";
        QTest::newRow("out of range") << "70000"
                                      << "Invalid Port Number"
                                      << "";
        // The port above the chosen one has to be valid too. 65534 leaves 65535 for it and is
        // accepted; 65535 would need 65536, beyond the 16-bit range, and is refused.
        QTest::newRow("highest with an obfuscated port after it") << "65534"
                                                                  << "Change to Listening Port Pending"
                                                                  << "65534";
        QTest::newRow("no obfuscated port after it") << "65535"
                                                     << "Invalid Port Number"
                                                     << "";
    }
    void listeningPort() {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, pending);
        // A port left pending earlier would otherwise be read as the result of a refused entry.
        ClearGlobal("new_listening_port");
        // The port in use is known only at run time, so the data row holds a word that is replaced
        // here.
        if (typed == "current")
            typed = Setting("listening_port");
        // The first step fills portEdit and presses changeButton in the dialog; the second takes
        // the message box that follows.
        const QStringList asked =
            answer({"exec\tportEdit=" + typed + "\tchangeButton", "information"},
                   [this] { window()->onToolBarActionTriggered(nullptr, "set_listening_port"); });
        // A box that leaves the dialog open: the script then closes it, and says so.
        QCOMPARE(asked.size(), pending.isEmpty() ? 3 : 2);
        QVERIFY2(asked[0].startsWith("exec\tChange Listening Port"), qPrintable(asked[0]));
        QVERIFY2(asked[1].startsWith("information\t" + box), qPrintable(asked[1]));
        QCOMPARE(Setting("new_listening_port"), pending);
        // An accepted port also has to appear in the field on the options page.
        if (!pending.isEmpty())
            QCOMPARE(child<QLineEdit>("listeningPortEdit")->text(), pending);
        ClearGlobal("new_listening_port");
    }

    // Offline nothing is sent; logged in, the trimmed password goes to the server, whose echo stores
    // it (in the secret store at the next save, never in the data file) and is told to the user.
    void changePassword() {
        TestServer server;
        QVERIFY(server.listen());
        // Has the test server answer a login as accepted, which the online half of the test needs.
        server.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
        QStringList asked = answer({"exec\tpasswordEdit=  offline \tokButton"}, [this] {
            window()->onToolBarActionTriggered(nullptr, "change_password");
        });
        // The dialog says it must be online and stays open: the script then closes it, and says so.
        QCOMPARE(asked.size(), 2);
        QVERIFY2(asked[0].startsWith("exec\tChange Password"), qPrintable(asked[0]));
        // The typed password must not turn up in anything the script recorded, neither for the
        // dialog nor for what came after it.
        QVERIFY(!asked[0].contains("offline"));
        QVERIFY(!asked[1].contains("offline"));
        QCOMPARE(server.connectionCount(), 0);

        SetGlobal("username", "usera");
        SetGlobal("password", "oldpw");
        // The port is read from the listening test server, so the client connects to whichever one
        // it was given.
        SetGlobal("server_port", Value(static_cast<int>(server.port())));
        gp_server->Connect();
        // Two separate moments: the login has reached the server, and then the client has taken in
        // the reply.
        QVERIFY(server.waitForCode(SM_LOGIN));
        QTRY_VERIFY(gp_server->isConnected());
        asked = answer({"exec\tpasswordEdit=  newpw \tokButton"},
                       [this] { window()->onToolBarActionTriggered(nullptr, "change_password"); });
        QCOMPARE(asked.size(), 1);
        QVERIFY(server.waitForCode(SM_CHANGE_PASSWORD));
        // The typed text was "  newpw ", so an equal payload proves that the spaces on both sides
        // were dropped before sending.
        QCOMPARE(server.framesOf(SM_CHANGE_PASSWORD).last().payload, WireBytes().str("newpw").bytes());
        // Sending alone changes nothing locally. Until the server confirms, the old password stays
        // stored.
        QCOMPARE(Setting("password"), QString("oldpw"));

        // The echo is sent inside answer() and waited for there, because the message box it causes
        // needs the script in force. The wait runs the event loop, which lets the client read its
        // socket.
        asked = answer({"information"}, [&server] {
            server.send(SM_CHANGE_PASSWORD, WireBytes().str("newpw").bytes());
            // The comparison after it is the check.
            (void)QTest::qWaitFor([] { return GetGlobal("password").asString() == "newpw"; });
        });
        QCOMPARE(Setting("password"), QString("newpw"));
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].startsWith("information\tPassword Changed"), qPrintable(asked[0]));
        window()->saveData();
        // The save has to be complete before the secret store and the files are read.
        dataSaver->waitForSaves();
        // The secret is filed under the user name.
        QCOMPARE(m_secrets.secrets().value("usera"), QString("newpw"));
        const QStringList files = QDir(AppTest::Home().dataFolder() + "/1").entryList(QDir::Files);
        // With no files the loop below would pass without having checked anything.
        QVERIFY(!files.isEmpty());
        for (const QString& name : files) {
            QFile file(AppTest::Home().dataFolder() + "/1/" + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("newpw"), qPrintable(name));
        }

        // The next login carries it.
        gp_server->Disconnect();
        QTRY_VERIFY(!gp_server->isConnected());
        // Counted before reconnecting, so that the wait below is for a new login frame and not for
        // the first one.
        const int logins = server.framesOf(SM_LOGIN).size();
        gp_server->Connect();
        QTRY_COMPARE(server.framesOf(SM_LOGIN).size(), logins + 1);
        // The payload has to begin with the user name followed by the new password; whatever comes
        // after them is not compared.
        QVERIFY(server.framesOf(SM_LOGIN).last().payload.startsWith(
            WireBytes().str("usera").str("newpw").bytes()));
        // The test server is a local and ends with this function, so the client disconnects first.
        // Clearing the account keeps it out of later tests.
        gp_server->Disconnect();
        QTRY_VERIFY(!gp_server->isConnected());
        ClearGlobal("username");
        ClearGlobal("password");
    }

    // Without an account "Connect" asks for one.
    void connectWithoutUser() {
        ClearGlobal("username");
        // The script names no field and no button. A single entry in the transcript shows that no
        // further box followed the login dialog.
        const QStringList asked =
            answer({"exec"}, [this] { window()->onToolBarActionTriggered(nullptr, "connect_disconnect"); });
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].startsWith("exec\tLogin As..."), qPrintable(asked[0]));
    }

    void exportAndImportButtons() {
        // Chosen without a suffix; the export has to add .bxd1 itself, as the check for the file
        // shows.
        const QString chosen = AppTest::Home().tempPath() + "/backup";
        SetGlobal("user_description", "exported description");
        // The export is written off the GUI thread; its box comes once it is.
        QStringList asked = answer({"save\t" + chosen, "information"}, [this] {
            AppTest::Click(child<QPushButton>("exportClientDataButton"));
            // Waiting inside the action keeps the script in force until the export is written and
            // its box can appear.
            dataSaver->waitForSaves();
        });
        QCOMPARE(asked.size(), 2);
        QVERIFY2(asked[1].startsWith("information\tClient data exported"), qPrintable(asked[1]));
        QVERIFY(QFile::exists(chosen + ".bxd1"));

        asked = answer({"open\t" + chosen + ".bxd1", "information"},
                       [this] { AppTest::Click(child<QPushButton>("importClientDataButton")); });
        QCOMPARE(asked.size(), 2);
        QVERIFY2(asked[1].startsWith("information\tPlease restart your client"), qPrintable(asked[1]));
        // The import is not judged by loaded data: the chosen path is noted in the settings and
        // the user is asked to restart.
        QCOMPARE(QSettings("BrindlexQt", "BrindlexQt").value("ImportClientDataFrom").toString(),
                 chosen + ".bxd1");
        // Left in place, the note would still be there for a later start under the same settings.
        QSettings("BrindlexQt", "BrindlexQt").remove("ImportClientDataFrom");
    }

    // However many a server sends, the windows stay within a cap; a text shown already is not
    // shown again.
    void adminMessages() {
        // Emitting the client's own signal takes the place of a connection. With a cap of 10
        // windows, notices 0 to 8 fill the first nine, and the tenth collects 9 to 49.
        for (int i = 0; i < 50; ++i)
            emit gp_server->AdminMessage(QString("notice %1").arg(i));
        emit gp_server->AdminMessage("notice 3");
        QList<AdminMessageDialog*> windows;
        // Only visible dialogs count. findChildren gives direct children in the order they were
        // added, so the last one is the newest window.
        for (AdminMessageDialog* dialog : window()->findChildren<AdminMessageDialog*>())
            if (dialog->isVisible())
                windows << dialog;
        QCOMPARE(windows.size(), 10);
        // Nothing is lost: the last window holds the rest.
        const QString last = windows.last()->findChild<QTextEdit*>("textEdit")->toPlainText();
        QVERIFY2(last.contains("notice 9") && last.contains("notice 49"), qPrintable(last));
        // Compared line by line, because a plain search for "notice 3" would also find "notice
        // 30".
        QVERIFY(!last.split('\n').contains("notice 3"));
        for (AdminMessageDialog* dialog : windows)
            delete dialog;
    }

    // The reminder has to be a window of its own and still a child of the main window: a parent
    // deletes its children, so the dialog cannot outlive it.
    void supportReminderClosesWithTheWindow() {
        auto reminder = std::make_unique<SupportBrindlexPopupManager>(window());
        // Calls the slot directly instead of waiting until the conditions for the reminder are
        // met.
        reminder->OnShowConditionsMet();
        const QList<SupportBrindlexDialog*> dialogs = window()->findChildren<SupportBrindlexDialog*>();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first()->parentWidget(), window());
        QVERIFY(dialogs.first()->isWindow());
        delete dialogs.first();
    }

    void rescanReportShowsEveryLine() {
        // Two different seven-digit counts make a swap of added and removed visible and give the
        // lines a realistic width.
        window()->onSharedFilesRescanned(1234567, 7654321);
        const QList<SharedFilesRescannedDialog*> dialogs =
            window()->findChildren<SharedFilesRescannedDialog*>();
        QCOMPARE(dialogs.size(), 1);
        QPlainTextEdit* text = dialogs.first()->findChild<QPlainTextEdit*>("plainTextEdit");
        QTRY_VERIFY(dialogs.first()->isVisible());
        QCOMPARE(text->toPlainText(), QString("1234567 files added.\n7654321 files removed."));
        // A scroll bar maximum of 0 means that both lines fit without scrolling. It is read once
        // the dialog is visible, when the text field has its real size.
        QCOMPARE(text->verticalScrollBar()->maximum(), 0);
        delete dialogs.first();
    }

private:
    // Runs the action with its own scripted answers; what was asked.
    QStringList answer(const QStringList& i_script, const std::function<void()>& i_action) {
        QStringList asked;
        {
            // The inner block ends the script before the window's own dialogs are installed again.
            // The transcript is copied out first, as it goes with the script.
            DialogScript script(i_script);
            i_action();
            asked = script.transcript();
        }
        Dialogs::Install(&mp_started->dialogs());
        return asked;
    }
    MainWindow* window() const { return mp_started->window(); }
    template <class T> T* child(const char* i_name) const { return mp_started->child<T>(i_name); }

    // Declared before mp_started because members are destroyed in reverse order: the window goes
    // first, while the store that dataSaver was given still exists.
    FakeSecretStore m_secrets;
    std::unique_ptr<AppTest::StartedWindow> mp_started;
};

int main(int argc, char** argv) {
    AppTest::IsolateFromDesktop();
    return AppTest::Run<TestShellActions>(argc, argv);
}

#include "tst_ShellActions.moc"
