/*
 * Runs the login dialog against a TestServer on this machine and checks what it shows, what it
 * stores and whether it starts a login. init() builds a fresh store, server and connection for
 * each run; login() then plays one scripted line into the dialog and compares the exec() result,
 * the stored account, the Connecting signal and the login frame. The global settings are the
 * shared state: the dialog reads the account from them and writes it back only when the login is
 * accepted.
 */
#include "views/diagnostics/LoginAsDialog.h"

#include "platform/ScriptedDialogs.h"
#include "server/ServerFixture.h"
#include "support/LogCapture.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLineEdit>

using namespace ServerFixture;

// The real dialog, run modally and answered by the scripted dialogs, against a real server
// connection to the test server.
class TestLoginAsDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareStore(); }

    // Runs before each data row, so no row sees another's account. The port is known only once
    // listen() has succeeded, and the Server is made last, when port and reply are both in place.
    void init() {
        ResetStore();
        mp_testServer.reset(new TestServer);
        QVERIFY(mp_testServer->listen());
        SetGlobal("server_port", Value(static_cast<int>(mp_testServer->port())));
        mp_testServer->setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
        mp_server.reset(new Server);
    }

    void cleanup() {
        // The connection goes first, while the server it may still be talking to exists.
        mp_server.reset();
        mp_testServer.reset();
    }

    void form_data() {
        QTest::addColumn<bool>("firstStart");
        QTest::addColumn<QString>("title");
        QTest::newRow("first start") << true << "Set Username/Password";
        QTest::newRow("from the toolbar") << false << "Login As...";
    }

    // The stored pair is shown, the password masked, the user name field takes the focus.
    void form() {
        QFETCH(bool, firstStart);
        QFETCH(QString, title);
        SetAccount("alice", "s3cret");
        LoginAsDialog dialog(firstStart);
        QCOMPARE(dialog.windowTitle(), title);
        auto* user = dialog.findChild<QLineEdit*>("usernameEdit");
        auto* password = dialog.findChild<QLineEdit*>("passwordEdit");
        QVERIFY(user && password);
        QCOMPARE(user->text(), QString("alice"));
        QCOMPARE(password->text(), QString("s3cret"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(user->echoMode(), QLineEdit::Normal);
        // focusWidget() gives the child that would get the focus, so the dialog need not be shown
        // or active.
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(user));
    }

    // In a line, tabs separate the steps: exec, then field=text pairs, then the button to click.
    // The user and password columns hold what the store must contain afterwards, not what was
    // typed.
    void login_data() {
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<QString>("storedPassword");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("logsIn");

        const int accepted = QDialog::Accepted;
        const int rejected = QDialog::Rejected;
        QTest::newRow("blanks trimmed")
            << ""
            << ""
            << "exec\tusernameEdit=  usera \tpasswordEdit= secret  \tloginButton" << accepted << "usera"
            << "secret" << true;
        // Three blanks trim to nothing, so the login button rejects the dialog, and the valid user
        // name beside them is not stored either.
        QTest::newRow("password of blanks")
            << ""
            << ""
            << "exec\tusernameEdit=usera\tpasswordEdit=   \tloginButton" << rejected << ""
            << "" << false;
        QTest::newRow("no user name")
            << ""
            << ""
            << "exec\tusernameEdit= \tpasswordEdit=secret\tloginButton" << rejected << ""
            << "" << false;
        QTest::newRow("cancel keeps the stored pair")
            << "alice"
            << "s3cret"
            << "exec\tusernameEdit=bob\tpasswordEdit=other\tcancelButton" << rejected << "alice"
            << "s3cret" << false;
        // Accepting without an edit still logs in; an unchanged pair is no reason to skip the
        // connection.
        QTest::newRow("stored pair again") << "alice"
                                           << "s3cret"
                                           << "exec\tloginButton" << accepted << "alice"
                                           << "s3cret" << true;
        // Only the ends are trimmed: the blank inside "pa ss" is stored and sent.
        QTest::newRow("a new pair replaces it")
            << "alice"
            << "s3cret"
            << "exec\tusernameEdit=bob\tpasswordEdit=pa ss\tloginButton" << accepted << "bob"
            << "pa ss" << true;
    }

    void login() {
        QFETCH(QString, storedUser);
        QFETCH(QString, storedPassword);
        QFETCH(QString, line);
        QFETCH(int, result);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, logsIn);
        if (!storedUser.isEmpty())
            SetAccount(storedUser, storedPassword);
        LogCapture log;
        ScriptedDialogs dialogs({line});
        // Attached before exec(), since the signal comes while the dialog runs and a later spy
        // would miss it.
        QSignalSpy connecting(mp_server.get(), &Server::Connecting);

        LoginAsDialog dialog(true);
        QCOMPARE(dialogs.exec(&dialog), result);

        QCOMPARE(GetGlobal("username").asString(), user);
        QCOMPARE(GetGlobal("password").asString(), password);
        // Connect() starts at once or not at all.
        QCOMPARE(connecting.count(), logsIn ? 1 : 0);
        if (logsIn) {
            QVERIFY(mp_testServer->waitForCode(SM_LOGIN));
            // The digest is the MD5 in hex over user and password joined, "userasecret" for the
            // first row, so it also proves that the trimmed texts are the ones sent.
            const QByteArray digest =
                QCryptographicHash::hash((user + password).toUtf8(), QCryptographicHash::Md5).toHex();
            QCOMPARE(
                mp_testServer->framesOf(SM_LOGIN).first().bytes(),
                Frame(WireBytes().u32(SM_LOGIN).text(user).text(password).u32(157).str(digest).u32(100)));
        }
        // Neither the typed nor the stored password reaches the log.
        for (const LogCapture::Entry& entry : log.entries()) {
            QVERIFY2(!entry.text.contains("secret"), qPrintable(entry.text));
            // An empty password is left out because every string contains the empty one.
            QVERIFY2(password.isEmpty() || !entry.text.contains(password), qPrintable(entry.text));
        }
    }

private:
    std::unique_ptr<TestServer> mp_testServer;
    std::unique_ptr<Server> mp_server;
};

QTEST_MAIN(TestLoginAsDialog)
#include "tst_LoginAsDialog.moc"
