// The main window's notices after a real init(): connection state, login failures, private and
// administrator messages, rescans and the new-version window, against a TestServer on 127.0.0.1
// with scripted dialogs, a recorded tray and the real chats page; one private message comes from a
// harness process through a second, relaying TestServer. init() runs once per process, so the
// functions share one window; each row begins from a clean login and logout.
#include "StartedWindow.h"

#include "app/AwayManager.h"
#include "app/MainWindow.h"
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/InputStream.h"
#include "store/TimerManager.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "support/DialogScript.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeTray.h"
#include "support/FakeUrlOpener.h"
#include "support/FreePorts.h"
#include "support/HarnessProcess.h"
#include "support/LabelText.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "support/WireBytes.h"
#include "views/chat/AdminMessageDialog.h"
#include "views/chat/ChatFilter.h"
#include "views/chat/ChatForm.h"
#include "views/chat/ChatsForm.h"
#include "views/chat/FilterWordsDialog.h"
#include "views/chat/MessageListForm.h"
#include "views/diagnostics/NewVersionDialog.h"
#include "views/shares/SharedFilesRescannedDialog.h"
#include "views/shares/SharedFolderScanningInProgressDialog.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QWidgetAction>

#include <algorithm>
#include <atomic>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The resource paths serve both ways: they are passed to setApplicationIcon() and are what
// IconPath() returns for an icon read back.
const char kOffline[] = ":/icons/offline_icon";
const char kOnline[] = ":/icons/online_icon";
const char kAway[] = ":/icons/away_icon";

// QIcon offers no comparison of its content, so icons are compared by their pixels, each drawn at
// the same 16 by 16 size.
QImage Picture(const QIcon& i_icon) {
    return i_icon.pixmap(16, 16).toImage();
}

// The icon path of the picture, or "" when it is none of the three.
QString IconPath(const QIcon& i_icon) {
    // The first path whose picture matches wins. The answer is only meaningful while the three
    // pictures differ, which iconsDiffer() checks.
    for (const char* path : {kOffline, kOnline, kAway})
        if (Picture(i_icon) == Picture(QIcon(path)))
            return path;
    return QString();
}

QString WrongPasswordText() {
    return "Login failed. The password you supplied does not match your username. Please change your "
           "login settings in the Options tab and try reconnecting.";
}

// The reason goes into the sentence unchanged. For "<b>x</b>" the expected text contains these
// eight characters, so a window that escaped or stripped them would fail the comparison.
QString GenericText(const QString& i_reason) {
    return QString("Login failed. Reported failure reason: %1. Please change your login settings in the "
                   "Options tab and try reconnecting.")
        .arg(i_reason);
}

// A transcript line as ScriptedDialogs writes it for an information box answered with Ok.
QString InformationLine(const QString& i_title, const QString& i_text) {
    // Four fields joined by tabs: the kind of box, its title, its text and the answer given.
    return QStringList({"information", i_title, i_text, "Ok"}).join('\t');
}

// The user's open chat tab on the chats page, null when there is none.
ChatForm* ChatTab(const QString& i_user) {
    // The lookup goes through the data store, from the user's item to the "user_chat_widget" item
    // joined to it, and not through the tab widget. A test that expects null after CloseChatTabs()
    // so also checks that the link in the store went with the tab.
    return ChatForm::FromItem(d["user"]->hasItem(Value(i_user)).hasItem("user_chat_widget"));
}

// Closes every chat tab of the page, leaving the message list.
void CloseChatTabs(ChatsForm* ip_page) {
    // Deleting a page takes it out of the tab widget and moves the later ones down by one.
    // Counting from the end keeps the indexes still to be visited valid: with pages 0, 1 and 2,
    // deleting page 2 leaves 0 and 1 where they were.
    QTabWidget* tabs = ip_page->tabs();
    for (int index = tabs->count() - 1; index >= 0; --index)
        if (tabs->widget(index) != static_cast<QWidget*>(ip_page->messageList()))
            delete tabs->widget(index);
}

// The texts of the event toolbar's buttons, in order.
QStringList EventButtons() {
    // These are the texts as the actions store them, where an ampersand of a user's name is
    // doubled; markupShowsLiteral() undoes that before it compares.
    QStringList texts;
    for (QAction* action : eventToolBar->actions())
        texts << action->text();
    return texts;
}

// Collects the open windows of one class, hidden ones included. A dialog with the main window as
// parent is still a top-level widget and is found. The result is a list of its own, so callers may
// delete windows while they loop over it. The order carries no meaning, which is why tests find
// windows by their text or sort what they read.
template <class Window> QList<Window*> TopLevels() {
    QList<Window*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (Window* window = qobject_cast<Window*>(widget))
            windows << window;
    return windows;
}

// A FIFO that no one writes to: whoever opens it for reading would wait for a writer for ever.
// A helper thread plays the writer the moment a reader appears, so that such a test ends, and
// records that it did; it never waits for anything the test asserts.
class FifoWatch {
public:
    // mkfifo() fails if the path exists or its folder does not. The helper thread is started even
    // then and its attempts to open simply fail, as it never creates the file, so a test has to
    // check made() first.
    explicit FifoWatch(const QString& i_path) : m_path(QFile::encodeName(i_path)) {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        mp_thread.reset(QThread::create([this] {
            while (!m_stop) {
                // A write end opens without blocking only while a reader holds the FIFO.
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                // Closing the write end at once gives the reader an end of file instead of data,
                // so a blocked reader returns and the test goes on to fail at its check of
                // opened().
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                // The pause keeps the loop from using a whole processor core, and a blocked reader
                // is still released within a few milliseconds.
                QThread::msleep(2);
            }
        }));
        mp_thread->start();
    }
    ~FifoWatch() {
        // The flag must be set before the wait, or the loop would never end. The thread has to be
        // finished before the members go, since its function reads the path and both flags through
        // this object.
        m_stop = true;
        mp_thread->wait();
    }
    bool made() const { return m_made; }
    bool opened() const { return m_opened; }

private:
    // The thread is declared last, so the path and the flags its function uses are ready before it
    // can start. The flags are atomic because two threads touch them.
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::unique_ptr<QThread> mp_thread;
};

// Whether the document holds a picture anywhere: a text read as markup would.
bool HoldsPicture(const QTextDocument* ip_document) {
    // A picture in a QTextDocument is a fragment with an image format, and the blocks visited
    // include those in table cells. An "<img ...>" that was kept as characters is an ordinary text
    // fragment and does not count.
    for (QTextBlock block = ip_document->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part)
            if (part.fragment().charFormat().isImageFormat())
                return true;
    return false;
}

// Deleting takes effect at once, so no administrator window is left on return. After close() a
// test has to let the event loop run before the window is gone.
void CloseAdminWindows() {
    for (AdminMessageDialog* dialog : TopLevels<AdminMessageDialog>())
        delete dialog;
}

} // namespace

// Qt Test calls these slots in the order of their declaration, and init() before every function
// and every row. Chat tabs, event buttons, balloons, logs and the store carry over from one to the
// next. A function therefore clears what it counts, or notes the number beforehand and checks only
// the difference.
class TestMainWindowNotices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void iconsDiffer();
    void connectionState_data();
    void connectionState();
    void awaySettingTurnedOnWhileAway();
    void loginFailure_data();
    void loginFailure();
    void loginFailureBoxIsPlainText();
    void withoutTrayNoBalloonButIcons();
    // Before any other message from userb: the first one asks the server to track userb.
    void firstAndSecondMessage();
    void privateMessage_data();
    void privateMessage();
    void messageUserFocusesTheInput();
    void messageThroughTheRelay();
    void adminMessages();
    // Administrator texts naming a FIFO and a picture file, in the first window and past the cap.
    void adminTextsOpenNoFile();
    void adminTextsAreFoundByHash();
    // Markup names and texts from the server through every place of the window that shows them.
    void markupShowsLiteral_data();
    void markupShowsLiteral();
    void unreadablePrivateMessageNotice();
    void twoRescansTwoReports();
    void fiveMinuteTickSweeps();
    void newVersionLink_data();
    void newVersionLink();
    void newVersionWindow();
    void newVersionSkip();
    // Ends the window: last.
    void newVersionDownloadQuitsAndSaves();

private:
    bool logIn();
    void logOut();
    QString connectActionText();
    void scriptDialogs(const QStringList& i_script);

    // Each message the server sends has an id of its own, so an acknowledgement names the one it answers.
    quint32 m_messageId = 7;
    // Members are destroyed in reverse order, so the sounds, the opener and the server outlive the
    // window that mp_started owns.
    FakeSoundPlayer m_sounds;
    FakeUrlOpener m_opener;
    TestServer m_testServer;
    std::unique_ptr<AppTest::StartedWindow> mp_started;
    // Its window and tray, for short.
    MainWindow* mp_window = nullptr;
    // The tray belongs to mp_started, like the window, and neither pointer may be used after
    // mp_started.reset().
    FakeTray* mp_tray = nullptr;
    std::unique_ptr<DialogScript> mp_dialogs;

    // The window's chats page.
    ChatsForm* Chats() const { return mp_window->findChild<ChatsForm*>("chatsForm"); }
};

void TestMainWindowNotices::initTestCase() {
    // The server has to listen before its port is known, and that port goes into the settings
    // below.
    QVERIFY(m_testServer.listen());
    mp_started.reset(new AppTest::StartedWindow);
    mp_window = mp_started->window();
    mp_tray = &mp_started->tray();
    QVERIFY(mp_window->isInitialized());
    // The settings are written after the window's init() has run. They are the login that logIn()
    // uses; the port is set again by init() of this class, because loginFailure() and the relay
    // test change it.
    SetGlobal("server_port", Value(static_cast<int>(m_testServer.port())));
    SetGlobal("username", "alice");
    SetGlobal("password", "s3cret");
    SetGlobal("show_event_buttons", "yes");
    // Joins the private chat event to a sound file, which is the path that the tests later expect
    // in m_sounds.played().
    d["event_sound"]->item("private_chat") += d["event_sound_file"]->item("/sounds/chat.wav");
}

void TestMainWindowNotices::cleanupTestCase() {
    // Both are already empty if newVersionDownloadQuitsAndSaves() got to its end, and a second
    // reset does nothing. They still hold objects if it stopped at a failed check or was not run.
    mp_dialogs.reset();
    mp_started.reset();
}

// Puts back what an earlier row may have changed: the dialog script, also after a test that
// installed the real dialogs, the server's replies, the port and the tray. The connection, the
// away state and the username are not reset here, so a test that changes those has to restore them
// or set them itself.
void TestMainWindowNotices::init() {
    scriptDialogs({});
    m_testServer.clearReplies();
    m_testServer.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    SetGlobal("server_port", Value(static_cast<int>(m_testServer.port())));
    mp_tray->setAvailable(true);
}

void TestMainWindowNotices::scriptDialogs(const QStringList& i_script) {
    // The old script is destroyed before the new one is made. With the second line alone the new
    // script would be constructed first and the old one's destructor would run after it.
    mp_dialogs.reset();
    mp_dialogs.reset(new DialogScript(i_script));
}

// Returns true at once when there is a connection, because Connected would not come again and the
// wait would run into its timeout. Callers that need a new login, or a login to another server,
// have to log out first.
bool TestMainWindowNotices::logIn() {
    if (gp_server->isConnected())
        return true;
    QSignalSpy connected(gp_server, &Server::Connected);
    gp_server->Connect();
    // wait() counts only signals that arrive while it runs the event loop, so this relies on
    // Connected being emitted from there and not from inside Connect().
    return connected.wait(kResultTimeoutMs);
}

// A logout by the user, after which no reconnection runs.
void TestMainWindowNotices::logOut() {
    gp_server->Disconnect();
    // This tells a logout from a lost connection: after dropConnection() the same call returns
    // true. A failed QVERIFY here marks the test as failed but returns only from logOut(), so the
    // caller still goes on.
    QVERIFY(!gp_server->IsAbruptlyDisconnected());
}

// Gives the username edit the focus and reads the first ordinary action of the action bar. The
// function returns a string, so it cannot use QVERIFY; the texts in brackets show up in the
// caller's failed comparison and tell which step went wrong.
QString TestMainWindowNotices::connectActionText() {
    QWidget* edit = mp_window->findChild<QLineEdit*>("usernameEdit");
    if (!edit)
        return "(no edit)";
    AppTest::ShowPageOf(edit);
    // A widget on a hidden page or in an inactive window does not become the focus widget, so the
    // page is shown and the window made active before setFocus().
    QApplication::setActiveWindow(mp_window);
    edit->setFocus();
    if (QApplication::focusWidget() != edit)
        return "(no focus)";
    // Embedded widgets, separators and hidden actions are passed over. If nothing else is left the
    // result is an empty string, which matches none of the expected texts.
    for (QAction* action : actionBar->actions())
        if (!qobject_cast<QWidgetAction*>(action) && !action->isSeparator() && action->isVisible())
            return action->text();
    return QString();
}

// The three pictures can be told apart, which the icon checks below rely on.
void TestMainWindowNotices::iconsDiffer() {
    // An icon that cannot be loaded gives a null image, and two null images are equal. With this
    // line and the three comparisons, at most one of the pictures could be missing, and not the
    // offline one.
    QVERIFY(!Picture(QIcon(kOffline)).isNull());
    QVERIFY(Picture(QIcon(kOffline)) != Picture(QIcon(kOnline)));
    QVERIFY(Picture(QIcon(kOnline)) != Picture(QIcon(kAway)));
    QVERIFY(Picture(QIcon(kOffline)) != Picture(QIcon(kAway)));
    // Also the state right after start: no login has happened yet, so the application shows the
    // offline icon. This holds only because the function runs before those that change the icon.
    QCOMPARE(IconPath(QApplication::windowIcon()), QString(kOffline));
}

// The away icon needs both the away state and the setting. With showAway "no" an away user still
// gets the online icon.
void TestMainWindowNotices::connectionState_data() {
    QTest::addColumn<bool>("away");
    QTest::addColumn<QString>("showAway");
    QTest::addColumn<QString>("connectedIcon");
    QTest::newRow("available") << false << "yes" << kOnline;
    QTest::newRow("away, shown") << true << "yes" << kAway;
    QTest::newRow("away, not shown") << true << "no" << kOnline;
}

void TestMainWindowNotices::connectionState() {
    QFETCH(bool, away);
    QFETCH(QString, showAway);
    QFETCH(QString, connectedIcon);
    // The away state and the setting are in place before the login, as the icon chosen when the
    // connection comes up depends on both.
    AwayManager::Obj()->SetAway(away);
    SetGlobal("show_away_status_in_application_icon", showAway);
    // Each row starts from the offline icon, whatever the last one left, so the check before the
    // login has a known value to find.
    mp_window->setApplicationIcon(kOffline);
    m_testServer.clearFrames();

    QSignalSpy connected(gp_server, &Server::Connected);
    gp_server->Connect();
    // The wait below succeeds only for a signal that arrives during it. The text and the icon read
    // here are therefore those before Connected: the action has changed already, the icon has not.
    QCOMPARE(connectActionText(), QString("Connecting..."));
    QCOMPARE(IconPath(QApplication::windowIcon()), QString(kOffline));
    QVERIFY(connected.wait(kResultTimeoutMs));
    QCOMPARE(connectActionText(), QString("Disconnect"));
    // The same picture has to reach three places: the application, the main window and the tray.
    QCOMPARE(IconPath(QApplication::windowIcon()), connectedIcon);
    QCOMPARE(IconPath(mp_window->windowIcon()), connectedIcon);
    QCOMPARE(IconPath(mp_tray->icon()), connectedIcon);
    // The privileges request follows the login.
    QVERIFY(m_testServer.waitForCode(SM_GET_OWN_PRIVILEGES_STATUS));
    // The frames were cleared before Connect(), so the codes are those of this connection alone,
    // and the login must stand before the privileges request.
    const QList<quint32> codes = m_testServer.codes();
    QVERIFY(codes.indexOf(SM_LOGIN) < codes.indexOf(SM_GET_OWN_PRIVILEGES_STATUS));

    logOut();
    QCOMPARE(connectActionText(), QString("Connect"));
    QCOMPARE(IconPath(QApplication::windowIcon()), QString(kOffline));
    QCOMPARE(IconPath(mp_window->windowIcon()), QString(kOffline));
    QCOMPARE(IconPath(mp_tray->icon()), QString(kOffline));
    // The away state belongs to the process, and init() does not reset it.
    AwayManager::Obj()->SetAway(false);
}

// The options panel's check box calls resetApplicationIcon: the away icon at once.
void TestMainWindowNotices::awaySettingTurnedOnWhileAway() {
    // With the setting off, the user logs in while away and gets the online icon. Turning the
    // setting on and calling resetApplicationIcon() then has to choose the away icon from the
    // current state, without another login.
    SetGlobal("show_away_status_in_application_icon", "no");
    AwayManager::Obj()->SetAway(true);
    QVERIFY(logIn());
    QCOMPARE(IconPath(QApplication::windowIcon()), QString(kOnline));
    SetGlobal("show_away_status_in_application_icon", "yes");
    mp_window->resetApplicationIcon();
    QCOMPARE(IconPath(QApplication::windowIcon()), QString(kAway));
    logOut();
    AwayManager::Obj()->SetAway(false);
}

void TestMainWindowNotices::loginFailure_data() {
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("reconnecting");
    // Empty: no box.
    QTest::addColumn<QString>("box");
    // The expected boxes are written out in full as transcript lines, so any change of title or
    // wording in the window has to be repeated here.
    const QString wrongPassword = InformationLine("Login Failure: Wrong Password", WrongPasswordText());
    const QString invalidName = InformationLine(
        "Login Failure: Username is Invalid",
        "Login failed. The username you supplied is invalid. Please change your login settings in the "
        "Options tab and try reconnecting.");
    // The two named reasons bring their box in every row that uses them, for INVALIDPASS also
    // while reconnecting. The match is exact: "invalidpass" in small letters counts as any other
    // reason and brings none.
    QTest::newRow("INVALIDPASS") << "INVALIDPASS" << false << wrongPassword;
    QTest::newRow("INVALIDPASS, reconnecting") << "INVALIDPASS" << true << wrongPassword;
    QTest::newRow("INVALIDUSERNAME") << "INVALIDUSERNAME" << false << invalidName;
    // Any other refusal follows a sent login, so the connection is reconnecting on its own.
    QTest::newRow("invalidpass") << "invalidpass" << false << QString();
    QTest::newRow("other reason") << "<b>x</b>" << false << QString();
    QTest::newRow("other reason, reconnecting") << "BANNED" << true << QString();
    // A socket error is reported only when the user asked for the connection. While the client
    // reconnects on its own the same failure stays without a box, or the user would get one at
    // every attempt.
    QTest::newRow("socket error") << "socket error" << false
                                  << InformationLine("Login Failure", GenericText("socket error"));
    QTest::newRow("socket error, reconnecting") << "socket error" << true << QString();
}

void TestMainWindowNotices::loginFailure() {
    QFETCH(QString, reason);
    QFETCH(bool, reconnecting);
    QFETCH(QString, box);
    // A clean start: logged in, then out by the user.
    QVERIFY(logIn());
    logOut();
    // The reconnecting state is reached as in real use: the server drops a working connection. The
    // signal shows that the client noticed, and IsAbruptlyDisconnected() that it does not take
    // this for a logout.
    if (reconnecting) {
        QVERIFY(logIn());
        QSignalSpy disconnected(gp_server, &Server::Disconnected);
        m_testServer.dropConnection();
        QVERIFY(disconnected.wait(kResultTimeoutMs));
        QVERIFY(gp_server->IsAbruptlyDisconnected());
    }
    // The failure is set up only now, because the logins above still need the accepting reply and
    // the real port.
    const bool socketError = reason == "socket error";
    if (socketError) {
        // Nothing listens there: the attempt fails before any login is sent.
        const quint16 closed = FreePort();
        // FreePort() gives 0 when it found no port, and such a row would test nothing.
        QVERIFY(closed != 0);
        SetGlobal("server_port", Value(static_cast<int>(closed)));
    } else {
        m_testServer.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginRefused(reason.toUtf8()));
    }
    // One information box is allowed in every row, also where none is expected. The transcript
    // then tells whether it was opened.
    scriptDialogs({"information"});

    QSignalSpy failed(gp_server, &Server::ConnectionFailed);
    // A reconnection has to come from the client's own timer, so the row advances that with
    // Tick(). Connect() stands for the user's attempt.
    if (reconnecting)
        AppTest::Tick();
    else
        gp_server->Connect();
    // The box opens inside the signal, so its end is the barrier.
    QVERIFY(failed.count() == 1 || failed.wait(kResultTimeoutMs));
    // The line above looks at the count first, because a signal emitted inside Tick() or Connect()
    // would be missed by wait(). Here the count must be exactly one, so a failure is not reported
    // twice.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), reason);
    QCOMPARE(mp_dialogs->transcript(), box.isEmpty() ? QStringList() : QStringList({box}));
    QCOMPARE(connectActionText(), QString("Connect"));
    QCOMPARE(IconPath(QApplication::windowIcon()), QString(kOffline));
}

// The real box shows a refusal reason as the characters it is.
void TestMainWindowNotices::loginFailureBoxIsPlainText() {
    // The last row of loginFailure() leaves the client reconnecting, a state in which a general
    // failure opens no box. Logging in and out ends it, so that the call below does show one.
    QVERIFY(logIn());
    logOut();
    // Takes the scripted dialogs away, so the window opens a real QMessageBox. init() installs a
    // script again before the next function.
    Dialogs::Install(nullptr);
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QWidget* parent = nullptr;
    bool seen = false;
    // onConnectionFailed() does not return while its box is open, so the box has to be read and
    // closed from inside its own event loop. A timer with interval 0 fires there on every turn
    // until it finds the modal box.
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, this, [&] {
        QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        parent = box->parentWidget();
        poll.stop();
        // The click ends the box, so everything the checks need has been copied before it.
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    mp_window->onConnectionFailed("<b>x</b>");
    // Needed when no box was opened and the handler never stopped the timer; "seen" is false then
    // and the test fails instead of waiting for ever.
    poll.stop();
    QVERIFY(seen);
    QCOMPARE(title, QString("Login Failure"));
    QCOMPARE(text, GenericText("<b>x</b>"));
    // The variable started as AutoText, so PlainText can only have come from the box.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(parent, mp_window);
}

void TestMainWindowNotices::withoutTrayNoBalloonButIcons() {
    mp_tray->setAvailable(false);
    // The tray is shared with the earlier functions, so only the change of these two numbers
    // counts.
    const int balloons = mp_tray->balloons().size();
    const int trayIcons = mp_tray->iconChanges();
    mp_window->popupAlert("[bob] hello");
    // Without a tray the icon still has to change for the application and the window, while the
    // tray gets neither a balloon nor an icon.
    mp_window->setApplicationIcon(kAway);
    QCOMPARE(mp_tray->balloons().size(), balloons);
    QCOMPARE(mp_tray->iconChanges(), trayIcons);
    QCOMPARE(IconPath(QApplication::windowIcon()), QString(kAway));
    QCOMPARE(IconPath(mp_window->windowIcon()), QString(kAway));

    // SetApplicationIcon reaches the one window; with a tray the balloon has its fixed form.
    mp_tray->setAvailable(true);
    SetApplicationIcon(kOnline);
    QCOMPARE(IconPath(QApplication::windowIcon()), QString(kOnline));
    QCOMPARE(IconPath(mp_tray->icon()), QString(kOnline));
    mp_window->popupAlert("[bob] hello");
    QCOMPARE(mp_tray->balloons().size(), balloons + 1);
    const FakeTray::Balloon balloon = mp_tray->balloons().last();
    QCOMPARE(balloon.title, QString());
    QCOMPARE(balloon.text, QString("[bob] hello"));
    QCOMPARE(balloon.icon, QSystemTrayIcon::Information);
    QCOMPARE(balloon.milliseconds, 10000);
    // No connection is open, so the icon goes back to the one that fits.
    mp_window->setApplicationIcon(kOffline);
}

void TestMainWindowNotices::privateMessage_data() {
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filterWord");
    // Empty: not filtered.
    QTest::addColumn<QString>("filtered");
    QTest::addColumn<QString>("alert");
    // 99 times "a" and a "z" make 100 characters, the longest text the balloon shows whole. With a
    // "y" added it is cut after the "z" and gets " ...". The "z" at the end shows that the
    // hundredth character is kept, and the "[bob] " in front is not counted.
    const QString hundred = QString(99, 'a') + "z";
    QTest::newRow("100 characters") << "bob" << hundred << "spam" << QString() << "[bob] " + hundred;
    QTest::newRow("101 characters") << "bob" << hundred + "y"
                                    << "spam" << QString() << "[bob] " + hundred + " ...";
    // The filter word is looked for inside the sender's name too, as "spam" is part of "spammer".
    // The next row shows that case does not matter: "spam" finds "SPAM" in the text.
    QTest::newRow("filtered sender") << "spammer"
                                     << "hello"
                                     << "spam"
                                     << "private: [spammer] hello" << QString();
    QTest::newRow("filtered text") << "carol"
                                   << "Buy SPAM now"
                                   << "spam"
                                   << "private: [carol] Buy SPAM now" << QString();
    // Markup and the ampersand in the link have to reach the summary unchanged, neither escaped
    // nor read as HTML.
    QTest::newRow("filtered markup") << "dave"
                                     << "<b>x</b> spam http://a.b/?c=1&d=2"
                                     << "spam"
                                     << "private: [dave] <b>x</b> spam http://a.b/?c=1&d=2" << QString();
    QTest::newRow("filtered, upper case") << "userb"
                                          << "SPAM here"
                                          << "spam"
                                          << "private: [userb] SPAM here" << QString();
    QTest::newRow("unfiltered") << "carol"
                                << "<b>hi</b> & bye"
                                << "spam" << QString() << "[carol] <b>hi</b> & bye";
}

void TestMainWindowNotices::privateMessage() {
    QFETCH(QString, sender);
    QFETCH(QString, text);
    QFETCH(QString, filterWord);
    QFETCH(QString, filtered);
    QFETCH(QString, alert);
    QVERIFY(logIn());
    // The word has to be in the store before the message arrives. The item is kept so that it can
    // be removed again after the acknowledgement, before later messages are sent.
    Item word = d["filter_word"]->item(filterWord);
    // With all tabs closed, a tab found by ChatTab() afterwards was opened by this message.
    CloseChatTabs(Chats());
    m_sounds.clear();
    const int balloons = mp_tray->balloons().size();
    QSignalSpy records(ChatFilter::Obj(), &ChatFilter::ChatFiltered);
    const QStringList buttonsBefore = EventButtons();
    m_testServer.clearFrames();

    // A new id for each row lets the acknowledgement be checked against this very message. The
    // fixed time of sending lies far from the clock, so a line stamped with the time of arrival
    // would not match.
    const quint32 id = ++m_messageId;
    const quint32 sent = 1450000000;
    m_testServer.send(SM_MESSAGE_USER,
                      WireBytes().u32(id).u32(sent).text(sender).text(text).boolean(true).bytes());
    // The acknowledgement goes back after the message was handled, filtered or not, and names it.
    QVERIFY(m_testServer.waitForCode(SM_MESSAGE_ACKED));
    word.remove();
    QCOMPARE(m_testServer.framesOf(SM_MESSAGE_ACKED).size(), 1);
    QCOMPARE(m_testServer.framesOf(SM_MESSAGE_ACKED).first().payload, QByteArray(WireBytes().u32(id)));
    // Filtered or not, the message is logged and listed.
    QFile log(AppTest::Home().path() + "/Brindlex Chat Logs/Users/" + sender + ".log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Only the end of the log is compared, because a sender such as carol occurs in more than one
    // row and the file keeps the earlier lines.
    QVERIFY(log.readAll().endsWith(
        QString("[%1][%2] %3\n")
            .arg(QDateTime::fromSecsSinceEpoch(sent, Qt::LocalTime).toString("MMM d h:mm:ss ap"), sender,
                 text)
            .toUtf8()));
    QTreeWidget* list = Chats()->messageList()->findChild<QTreeWidget*>("messageList");
    // The newest message is the top row of the list. Its text is complete there, also for the 101
    // characters that the balloon cuts.
    QCOMPARE(list->topLevelItem(0)->text(1), sender);
    QCOMPARE(list->topLevelItem(0)->text(2), "[" + sender + "] " + text);

    if (!filtered.isEmpty()) {
        QCOMPARE(records.count(), 1);
        QCOMPARE(records.first().first().toString(), filtered);
        // The pane's newest line is the summary, as the characters it is.
        QCOMPARE(FilterWordsDialog::Obj()
                     ->findChild<QTextBrowser*>("filteredMessages")
                     ->toPlainText()
                     .split('\n')
                     .last(),
                 filtered);
        // A filtered message stops after the log, the list and the filter pane: no tab, no button,
        // no balloon and no sound.
        QVERIFY(!ChatTab(sender));
        // No button leads to a chat that was never opened.
        QCOMPARE(EventButtons(), buttonsBefore);
        QCOMPARE(mp_tray->balloons().size(), balloons);
        QCOMPARE(m_sounds.played(), QStringList());
        return;
    }
    QCOMPARE(records.count(), 0);
    ChatForm* form = ChatTab(sender);
    QVERIFY(form);
    // The line in the tab's transcript, at the message's own time in local time, after the
    // stored messages of earlier rows that the new tab replays.
    QCOMPARE(form->findChild<QTextBrowser*>("chatView")->toPlainText().split('\n').last(),
             QString("[%1][%2] %3")
                 .arg(QDateTime::fromSecsSinceEpoch(sent, Qt::LocalTime).toString("h:mm:ss"), sender, text));
    // The event: its alert as the balloon, its sound key's file, and a button for the hidden chat.
    QCOMPARE(mp_tray->balloons().size(), balloons + 1);
    QCOMPARE(mp_tray->balloons().last().text, alert);
    // Exactly one sound, as m_sounds was cleared before the message was sent.
    QCOMPARE(m_sounds.played(), QStringList({"/sounds/chat.wav"}));
    const QStringList buttons = EventButtons();
    // Buttons of earlier rows may still be there, so the test asks for the sender's button and not
    // for an exact list.
    QVERIFY2(buttons.contains(sender), qPrintable(buttons.join('|')));
}

// userb's first message, with no tab of it open and the clock a day later: the log line at the
// message's own time, a last tab that is not current, one SM 5 for userb. The second opens no tab
// and asks no second SM 5.
void TestMainWindowNotices::firstAndSecondMessage() {
    QVERIFY(logIn());
    CloseChatTabs(Chats());
    const QString path = AppTest::Home().path() + "/Brindlex Chat Logs/Users/userb.log";
    // Without the old file the log can be compared as a whole, so an extra line would be noticed
    // too.
    QFile::remove(path);
    // The clock stands at 2 July, 17:45, and the message was sent on 1 July at 9:00. A log line
    // that used the clock instead of the message's time would differ in day and hour.
    AppTest::TestClock().set(QDateTime(QDate(2026, 7, 2), QTime(17, 45, 0)));
    const qint64 at = QDateTime(QDate(2026, 7, 1), QTime(9, 0, 0), Qt::LocalTime).toSecsSinceEpoch();
    QTabWidget* tabs = Chats()->tabs();
    QWidget* current = tabs->currentWidget();
    m_testServer.clearFrames();
    const QByteArray tracked = WireBytes().text("userb");
    // Counts the requests whose payload is exactly userb's name, so that requests for other users
    // sent after the login do not disturb the numbers.
    const auto tracks = [&] {
        int count = 0;
        for (const TestServer::Frame& frame : m_testServer.framesOf(SM_ADD_USER))
            count += frame.payload == tracked;
        return count;
    };

    m_testServer.send(SM_MESSAGE_USER,
                      WireBytes().u32(71).u32(quint32(at)).text("userb").text("hi").boolean(true).bytes());
    QTRY_COMPARE_WITH_TIMEOUT(m_testServer.framesOf(SM_MESSAGE_ACKED).size(), 1, kResultTimeoutMs);
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("[Jul 1 9:00:00 am][userb] hi\n"));
    // The file is opened again after the second message, which fails on a QFile that is still
    // open. The new open also reads from the start and so finds both lines.
    log.close();
    ChatForm* tab = ChatTab("userb");
    QVERIFY(tab);
    // The new tab is added at the end and stays in the background, so an arriving message does not
    // take the user away from the tab in front.
    QCOMPARE(tabs->indexOf(tab), tabs->count() - 1);
    QCOMPARE(tabs->currentWidget(), current);
    QCOMPARE(tracks(), 1);

    const int count = tabs->count();
    m_testServer.send(
        SM_MESSAGE_USER,
        WireBytes().u32(72).u32(quint32(at + 5)).text("userb").text("again").boolean(true).bytes());
    // Barrier: the second acknowledgement follows anything the message made the client send.
    QTRY_COMPARE_WITH_TIMEOUT(m_testServer.framesOf(SM_MESSAGE_ACKED).size(), 2, kResultTimeoutMs);
    QCOMPARE(tabs->count(), count);
    // The same ChatForm as before: the second message, five seconds later, goes into the open tab
    // instead of replacing it.
    QCOMPARE(ChatTab("userb"), tab);
    QCOMPARE(tracks(), 1);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("[Jul 1 9:00:00 am][userb] hi\n[Jul 1 9:00:05 am][userb] again\n"));
}

// The "user" set's "message_user" gives the user's tab the focus.
void TestMainWindowNotices::messageUserFocusesTheInput() {
    CloseChatTabs(Chats());
    // The chats page has to be visible and the window active, or the chat edit could not get the
    // focus.
    AppTest::ShowPageOf(Chats()->messageList());
    QApplication::setActiveWindow(mp_window);
    mp_window->messageUser("userb");
    ChatForm* tab = ChatTab("userb");
    QVERIFY(tab);
    // The focus may arrive only on a later turn of the event loop, so it is polled for and not
    // read once.
    QTRY_COMPARE(QApplication::focusWidget(), tab->GetChatEdit());
    QCOMPARE(Chats()->tabs()->currentWidget(), static_cast<QWidget*>(tab));
}

// userb, a harness process, sends "hi" to usera, the window's user, through a server that relays
// it: the tab, its line, the list's row, the acknowledgement naming the relayed id and the event.
void TestMainWindowNotices::messageThroughTheRelay() {
    // logIn() returns at once while there is a connection, so without this logout the window would
    // stay on m_testServer and never reach the relay.
    if (gp_server->isConnected())
        logOut();
    TestServer relay;
    relay.setBrokering(true);
    QVERIFY(relay.listen());
    relay.setReply(SM_LOGIN, SM_LOGIN, TestServer::LoginAccepted());
    // Runs on every way out, also when a QVERIFY returns early. It is declared after the relay, so
    // the client is disconnected before the relay is destroyed. The username has to be restored
    // here, as init() resets only the port.
    const auto restore = qScopeGuard([] {
        if (gp_server->isConnected())
            gp_server->Disconnect();
        SetGlobal("username", "alice");
    });
    SetGlobal("server_port", Value(static_cast<int>(relay.port())));
    SetGlobal("username", "usera");
    QVERIFY(logIn());
    QVERIFY(relay.waitForListening("usera"));

    // The second client gets a home folder of its own, so the two processes do not share settings
    // or logs.
    QTemporaryDir harnessHome;
    QVERIFY(harnessHome.isValid());
    HarnessProcess userb(BRINDLEX_HARNESS_PATH);
    QVERIFY2(userb.start(harnessHome.path()), qPrintable(userb.standardError()));
    // The settings have to be there before "connect", which is why it comes last. Port mapping is
    // turned off, as both clients are on the same machine and need none.
    for (const QString& line : {QString("set use_upnp no"), QString("set use_natpmp no"),
                                QString("set username userb"), QString("set password pw-userb"),
                                "set server_port " + QString::number(relay.port()), QString("connect")})
        userb.command(line);
    QVERIFY(userb.waitForLine("signal Server.Connected") >= 0);

    CloseChatTabs(Chats());
    const QString path = AppTest::Home().path() + "/Brindlex Chat Logs/Users/userb.log";
    QFile::remove(path);
    m_sounds.clear();
    const int balloons = mp_tray->balloons().size();
    QTabWidget* tabs = Chats()->tabs();
    QWidget* current = tabs->currentWidget();
    // A button left from an earlier message of userb would let the check near the end pass without
    // this message having made one.
    QVERIFY(!EventButtons().contains("userb"));
    const quint32 sent = 1782896400;
    // The relay stamps the message with this time, so the expected lines can be worked out from
    // it.
    relay.setPrivateMessageTime(sent);
    relay.clearFrames();

    userb.command("pm usera hi");
    QVERIFY(userb.waitForLine("result pm true") >= 0);
    // Both clients talk to the same relay, so the acknowledgements are filtered by user. Only
    // those of the window's user count.
    const auto acks = [&] {
        QList<QByteArray> payloads;
        for (const TestServer::Frame& frame : relay.framesOf(SM_MESSAGE_ACKED))
            if (frame.user == "usera")
                payloads << frame.payload;
        return payloads;
    };
    QTRY_COMPARE_WITH_TIMEOUT(acks().size(), 1, kResultTimeoutMs);
    // The relay chooses the id, so it is read back from there; a value of 0 is not accepted as the
    // id of a relayed message.
    QVERIFY(relay.relayedMessageId() != 0);
    QCOMPARE(acks().first(), QByteArray(WireBytes().u32(relay.relayedMessageId())));

    const QDateTime at = QDateTime::fromSecsSinceEpoch(sent, Qt::LocalTime);
    ChatForm* tab = ChatTab("userb");
    QVERIFY(tab);
    QCOMPARE(tabs->indexOf(tab), tabs->count() - 1);
    QCOMPARE(tabs->currentWidget(), current);
    QCOMPARE(tab->findChild<QTextBrowser*>("chatView")->toPlainText().split('\n').last(),
             QString("[%1][userb] hi").arg(at.toString("h:mm:ss")));
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QString("[%1][userb] hi\n").arg(at.toString("MMM d h:mm:ss ap")).toUtf8());
    QTreeWidget* list = Chats()->messageList()->findChild<QTreeWidget*>("messageList");
    QCOMPARE(list->topLevelItem(0)->text(1), QString("userb"));
    QCOMPARE(list->topLevelItem(0)->text(2), QString("[userb] hi"));
    QCOMPARE(mp_tray->balloons().size(), balloons + 1);
    QCOMPARE(mp_tray->balloons().last().text, QString("[userb] hi"));
    QCOMPARE(m_sounds.played(), QStringList({"/sounds/chat.wav"}));
    const QStringList buttons = EventButtons();
    QVERIFY2(buttons.contains("userb"), qPrintable(buttons.join('|')));

    QVERIFY(userb.finish());
    logOut();
}

void TestMainWindowNotices::adminMessages() {
    QVERIFY(logIn());
    // The first message arrives at 14:07:09, and then the clock is set back to 9:00:01 for the
    // second. The wait between them makes sure that the first window has taken its time before the
    // clock moves. Each window must show its own.
    AppTest::TestClock().set(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    m_testServer.send(SM_ADMIN_MESSAGE, WireBytes().text("<b>first</b>").bytes());
    QTRY_COMPARE_WITH_TIMEOUT(TopLevels<AdminMessageDialog>().size(), 1, kResultTimeoutMs);
    AppTest::TestClock().set(QDateTime(QDate(2026, 3, 5), QTime(9, 0, 1)));
    m_testServer.send(SM_ADMIN_MESSAGE, WireBytes().text("second").bytes());
    QTRY_COMPARE_WITH_TIMEOUT(TopLevels<AdminMessageDialog>().size(), 2, kResultTimeoutMs);

    // The windows come in no fixed order, so their times are stored by text. QMap sorts its keys,
    // and "<" comes before "s", which gives the order of the comparison below.
    QMap<QString, QString> timeOf;
    for (AdminMessageDialog* dialog : TopLevels<AdminMessageDialog>()) {
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog->parentWidget(), mp_window);
        timeOf[dialog->findChild<QTextEdit*>("textEdit")->toPlainText()] =
            dialog->findChild<QLineEdit*>("timeEdit")->text();
    }
    // Markup from the server stays the characters it is.
    QCOMPARE(timeOf.keys(), QStringList({"<b>first</b>", "second"}));
    QCOMPARE(timeOf["<b>first</b>"],
             QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)).toString("MMM d h:mm:ss ap"));
    QCOMPARE(timeOf["second"], QDateTime(QDate(2026, 3, 5), QTime(9, 0, 1)).toString("MMM d h:mm:ss ap"));

    // The QPointer turns null when the window is really deleted, so the test sees more than a
    // window that was only hidden. The second window must not go with the first.
    QPointer<AdminMessageDialog> first = TopLevels<AdminMessageDialog>().first();
    first->close();
    QTRY_VERIFY(first.isNull());
    QCOMPARE(TopLevels<AdminMessageDialog>().size(), 1);
    TopLevels<AdminMessageDialog>().first()->close();
    QTRY_COMPARE(TopLevels<AdminMessageDialog>().size(), 0);
}

void TestMainWindowNotices::adminTextsOpenNoFile() {
    QVERIFY(logIn());
    // The number of open windows decides where a text goes, so the test starts from none.
    CloseAdminWindows();
    QTemporaryDir folder;
    // Declared after the folder, so the helper thread is finished before the folder with the FIFO
    // is removed.
    FifoWatch fifo(folder.filePath("pipe"));
    QVERIFY(fifo.made());
    // A picture far taller than the text: a document that loaded it would say so in its height.
    const QString picturePath = folder.filePath("tall.png");
    // The picture is 2000 pixels high and the limit checked below is 1000. A few lines of text
    // stay far under it, a loaded picture cannot.
    QImage picture(40, 2000, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(picturePath));
    const QString text = QString("<img src=\"file://%1\"><img src=\"file://%2\"> end")
                             .arg(folder.filePath("pipe"), picturePath);

    // This text and nine fillers open ten windows, the most there can be at a time. The eleventh
    // text is then added to the newest window, the one that shows "filler 9".
    m_testServer.send(SM_ADMIN_MESSAGE, WireBytes().text(text).bytes());
    for (int i = 1; i < 10; ++i)
        m_testServer.send(SM_ADMIN_MESSAGE, WireBytes().text(QString("filler %1").arg(i)).bytes());
    QTRY_COMPARE_WITH_TIMEOUT(TopLevels<AdminMessageDialog>().size(), 10, kResultTimeoutMs);
    // Past the cap the text goes into the newest window, below what it shows.
    const QString later = "<b>later</b> " + text;
    m_testServer.send(SM_ADMIN_MESSAGE, WireBytes().text(later).bytes());
    // Finds the window in which the text is a whole line, on its own or among others, and returns
    // null while there is none.
    auto showing = [](const QString& i_text) {
        for (AdminMessageDialog* dialog : TopLevels<AdminMessageDialog>())
            if (dialog->findChild<QTextEdit*>("textEdit")->toPlainText().split('\n').contains(i_text))
                return dialog;
        return static_cast<AdminMessageDialog*>(nullptr);
    };
    // The number of windows stays at ten, so it cannot show that the last text has arrived. The
    // test waits for the text itself.
    QTRY_VERIFY_WITH_TIMEOUT(showing(later), kResultTimeoutMs);
    QCOMPARE(TopLevels<AdminMessageDialog>().size(), 10);
    QCOMPARE(showing(later)->findChild<QTextEdit*>("textEdit")->toPlainText(), QString("filler 9\n") + later);
    QVERIFY(showing(text));
    for (AdminMessageDialog* dialog : TopLevels<AdminMessageDialog>()) {
        // Laid out and painted, which is when a document loads its pictures.
        QVERIFY(!dialog->grab().isNull());
        QTextEdit* edit = dialog->findChild<QTextEdit*>("textEdit");
        QVERIFY(!HoldsPicture(edit->document()));
        QVERIFY2(edit->document()->size().height() < 1000,
                 qPrintable(QString::number(edit->document()->size().height())));
    }
    // Checked after every window was painted, because a picture is looked up only when the
    // document is laid out or drawn.
    QVERIFY(!fifo.opened());
    CloseAdminWindows();
}

void TestMainWindowNotices::adminTextsAreFoundByHash() {
    QVERIFY(logIn());
    CloseAdminWindows();
    // A text already shown raises its window again, also past the cap, and opens no other.
    for (int i = 0; i < 12; ++i)
        m_testServer.send(SM_ADMIN_MESSAGE, WireBytes().text(QString("notice %1").arg(i)).bytes());
    // Notices 0 to 9 have opened ten windows, and 10 and 11 were added to the newest. These two
    // repeats must add nothing: the first is a text that was appended past the cap, the second is
    // the text of a window of its own.
    m_testServer.send(SM_ADMIN_MESSAGE, WireBytes().text("notice 11").bytes());
    m_testServer.send(SM_ADMIN_MESSAGE, WireBytes().text("notice 0").bytes());
    m_testServer.send(SM_ADMIN_MESSAGE, WireBytes().text("last").bytes());
    // "last" is a new text sent after the repeats, so once it is shown they have been handled too.
    auto lastShown = [] {
        const QList<AdminMessageDialog*> windows = TopLevels<AdminMessageDialog>();
        return windows.size() == 10 &&
               std::any_of(windows.cbegin(), windows.cend(), [](AdminMessageDialog* i_dialog) {
                   return i_dialog->findChild<QTextEdit*>("textEdit")->toPlainText().endsWith("last");
               });
    };
    QTRY_VERIFY_WITH_TIMEOUT(lastShown(), kResultTimeoutMs);
    QStringList shown;
    // Every line of every window is collected and sorted. The list must hold the twelve notices
    // and "last", 13 lines, each once; a repeat that was added again would make it longer.
    for (AdminMessageDialog* dialog : TopLevels<AdminMessageDialog>())
        shown << dialog->findChild<QTextEdit*>("textEdit")->toPlainText().split('\n');
    shown.sort();
    QStringList expected;
    for (int i = 0; i < 12; ++i)
        expected << QString("notice %1").arg(i);
    expected << "last";
    expected.sort();
    QCOMPARE(shown, expected);

    // A closed window's texts are new again.
    AdminMessageDialog* first = nullptr;
    // Looks for the window that shows nothing but "notice 0", so that deleting it takes away this
    // one text.
    for (AdminMessageDialog* dialog : TopLevels<AdminMessageDialog>())
        if (dialog->findChild<QTextEdit*>("textEdit")->toPlainText() == "notice 0")
            first = dialog;
    QVERIFY(first);
    delete first;
    m_testServer.send(SM_ADMIN_MESSAGE, WireBytes().text("notice 0").bytes());
    // The deletion left nine windows. Only a text that counts as new brings the number back to
    // ten; if the closed window were still remembered it would stay at nine.
    QTRY_COMPARE_WITH_TIMEOUT(TopLevels<AdminMessageDialog>().size(), 10, kResultTimeoutMs);
    CloseAdminWindows();
}

void TestMainWindowNotices::markupShowsLiteral_data() {
    QTest::addColumn<QString>("markup");
    // "%1" stands for a FIFO no one writes to.
    QTest::newRow("picture") << "<img src=\"file://%1\">";
    QTest::newRow("bold") << "<b>x</b>";
    QTest::newRow("link") << "<a href=\"http://127.0.0.1/\">y</a>";
    // The text already looks escaped. It has to be shown with its "&lt;" and "&amp;", so a place
    // that decodes entities, or escapes them once too often, fails this row.
    QTest::newRow("entity") << "&lt;b&gt;z &amp;";
    QTest::newRow("table") << "<table><tr><td>t</td></tr></table>";
    // Here the markup starts on a second line, so a check of the beginning of the text alone would
    // take it for plain.
    QTest::newRow("picture after a line") << "a\n<img src=\"file://%1\">";
}

void TestMainWindowNotices::markupShowsLiteral() {
    QFETCH(QString, markup);
    QTemporaryDir folder;
    FifoWatch fifo(folder.filePath("pipe"));
    QVERIFY(fifo.made());
    // arg() is called only where there is a "%1" to fill; without one it prints a warning.
    const QString text = markup.contains("%1") ? markup.arg(folder.filePath("pipe")) : markup;
    // The same markup serves as the user's name, with the line break turned into a space. The
    // message text keeps the break.
    const QString sender = QString(text).replace('\n', ' ');
    QVERIFY(logIn());
    CloseAdminWindows();
    CloseChatTabs(Chats());

    // The administrator window.
    m_testServer.send(SM_ADMIN_MESSAGE, WireBytes().text(text).bytes());
    QTRY_COMPARE_WITH_TIMEOUT(TopLevels<AdminMessageDialog>().size(), 1, kResultTimeoutMs);
    QTextEdit* admin = TopLevels<AdminMessageDialog>().first()->findChild<QTextEdit*>("textEdit");
    // grab() lays the document out and paints it, so a picture in it would be loaded here, where
    // the FIFO can notice.
    QVERIFY(!TopLevels<AdminMessageDialog>().first()->grab().isNull());
    QCOMPARE(admin->toPlainText(), text);
    QVERIFY(!HoldsPicture(admin->document()));

    // A private message from a user of that name: the event button, its tooltip and the balloon.
    const int balloons = mp_tray->balloons().size();
    const quint32 id = ++m_messageId;
    m_testServer.clearFrames();
    m_testServer.send(SM_MESSAGE_USER,
                      WireBytes().u32(id).u32(1450000000).text(sender).text(text).boolean(false).bytes());
    // The acknowledgement comes after the message was handled, so the button and the balloon must
    // be there by now.
    QVERIFY(m_testServer.waitForCode(SM_MESSAGE_ACKED));
    QAction* button = nullptr;
    // A single "&" in an action's text marks a shortcut key, so a literal one is stored as "&&".
    // For the entity row the button holds "&&lt;b&&gt;z &&amp;", which becomes the sender's name
    // again once the pairs are undone.
    for (QAction* action : eventToolBar->actions())
        if (QString(action->text()).replace("&&", "&") == sender)
            button = action;
    QVERIFY2(button, qPrintable(EventButtons().join('|')));
    QToolTip::showText(QPoint(10, 10), button->toolTip());
    QLabel* tip = nullptr;
    // Qt shows a tooltip in a label window of its own with this object name, and there is no
    // public call that returns it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "qtooltip_label" && widget->isVisible())
            tip = qobject_cast<QLabel*>(widget);
    QVERIFY(tip);
    QVERIFY(!tip->grab().isNull());
    // What counts is the text the user sees after drawing, not the string that was set.
    // simplified() on both sides removes differences in spaces and line breaks only.
    QCOMPARE(ShownText(tip).simplified(), sender.simplified());
    QToolTip::hideText();
    QCOMPARE(mp_tray->balloons().size(), balloons + 1);
    QCOMPARE(mp_tray->balloons().last().text, QString("[%1] %2").arg(sender, text));

    // A login refused with that reason: a message box of plain text.
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    // The real message box is needed again, and it is read and closed by a timer as in
    // loginFailureBoxIsPlainText().
    Dialogs::Install(nullptr);
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, this, [&] {
        QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->text();
        format = box->textFormat();
        poll.stop();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    // After a logout by the user the client is not reconnecting, so this failure does open its
    // box.
    logOut();
    mp_window->onConnectionFailed(text);
    poll.stop();
    // The scripted dialogs come back before the checks, because a failed one returns from the
    // function at once.
    scriptDialogs({});
    QCOMPARE(shown, GenericText(text));
    QCOMPARE(format, Qt::PlainText);

    // One check for all the places above: the administrator window, the button's tooltip, the
    // balloon and the login box.
    QVERIFY(!fifo.opened());
    CloseAdminWindows();
}

void TestMainWindowNotices::unreadablePrivateMessageNotice() {
    QVERIFY(logIn());
    CloseChatTabs(Chats());
    m_testServer.clearFrames();
    const quint32 id = ++m_messageId;
    // One byte more than kMaxStreamCount, so the text is the shortest that cannot be read as a
    // string. The id and the name stand before it in the message and are still usable.
    const QByteArray text(kMaxStreamCount + 1, 'x');
    m_testServer.send(SM_MESSAGE_USER,
                      WireBytes().u32(id).u32(1450000000).text("erin").str(text).boolean(false).bytes());
    // Acknowledged, so the server does not send it again.
    const QByteArray ack = WireBytes().u32(id);
    // Looks for an acknowledgement with exactly this id, whatever else arrived since the frames
    // were cleared.
    auto acknowledged = [&] {
        for (const TestServer::Frame& frame : m_testServer.framesOf(SM_MESSAGE_ACKED))
            if (frame.payload == ack)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(acknowledged(), kResultTimeoutMs);
    ChatForm* form = ChatTab("erin");
    QVERIFY(form);
    const QStringList lines = form->findChild<QTextBrowser*>("chatView")->toPlainText().split('\n');
    QVERIFY2(lines.last().contains("Message too long to show"), qPrintable(lines.join('|')));
    // No line passes for an empty message from erin.
    for (const QString& line : lines)
        QVERIFY2(!line.contains("[erin]"), qPrintable(line));
    // The user is told about the message like about any other, with a button that leads to the
    // chat.
    QVERIFY(EventButtons().contains("erin"));
}

void TestMainWindowNotices::twoRescansTwoReports() {
    // The folder's name contains markup, so the progress window has to show it as plain text. The
    // name is compared together with the label's format below.
    QDir folder(AppTest::Home().path() + "/music <b>x</b>");
    QVERIFY(folder.mkpath("."));
    for (const char* name : {"one.txt", "two.txt"}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // The progress window, read when the walk ends and before it goes.
    QStringList progress;
    // Writes one line for each progress window, for example "shown", the folder's path, "plain"
    // and the file count "2". It runs inside folderScanningFinished, while the window is still
    // there.
    auto readProgress = [&] {
        const QList<SharedFolderScanningInProgressDialog*> dialogs =
            mp_window->findChildren<SharedFolderScanningInProgressDialog*>();
        for (SharedFolderScanningInProgressDialog* dialog : dialogs) {
            QLabel* label = dialog->findChild<QLabel*>("lastFolderLabel");
            progress << QStringList({dialog->isVisible() ? "shown" : "hidden", label->text(),
                                     label->textFormat() == Qt::PlainText ? "plain" : "rich",
                                     dialog->findChild<QLabel*>("fileCountLabel")->text()})
                            .join(' ');
        }
    };
    QMetaObject::Connection reading =
        connect(sharedFoldersManager, &SharedFoldersManager::folderScanningFinished, this, readProgress);
    sharedFoldersManager->addSharedFolder(folder.path());
    // Compared without waiting: the scan has to be finished when addSharedFolder() returns.
    // Exactly one line means one window and one end of the scan.
    QCOMPARE(progress, QStringList({"shown " + folder.path() + " plain 2"}));
    // The progress window itself goes only on a later turn of the event loop, so this is waited
    // for.
    QTRY_COMPARE(mp_window->findChildren<SharedFolderScanningInProgressDialog*>().size(), 0);
    // Adding a folder reports no rescan.
    QCOMPARE(TopLevels<SharedFilesRescannedDialog>().size(), 0);

    // Two files go and one empty file comes. The first rescan must report one added and two
    // removed, the second nothing, since by then the store matches the folder.
    QFile::remove(folder.filePath("one.txt"));
    QFile::remove(folder.filePath("two.txt"));
    QFile added(folder.filePath("three.txt"));
    QVERIFY(added.open(QIODevice::WriteOnly));
    added.close();
    // Each rescan from the event loop, as the toolbar starts it; the count is this scan's own.
    for (int rescan = 0; rescan < 2; ++rescan) {
        // The lines of the last scan are removed, so each rescan has to deliver exactly one line
        // of its own.
        progress.clear();
        sharedFoldersManager->rescanShares();
        QCOMPARE(progress, QStringList({"shown " + folder.path() + " plain 1"}));
        QTRY_COMPARE(mp_window->findChildren<SharedFolderScanningInProgressDialog*>().size(), 0);
    }
    // The handler writes into a local variable, while the manager and this object live on. Left
    // connected, it would be called by later scans after the variable is gone.
    disconnect(reading);

    QList<SharedFilesRescannedDialog*> reports = TopLevels<SharedFilesRescannedDialog>();
    QCOMPARE(reports.size(), 2);
    QStringList texts;
    for (SharedFilesRescannedDialog* report : reports) {
        QVERIFY(report->isVisible());
        QCOMPARE(report->windowTitle(), QString("Shared Files Rescanned"));
        QCOMPARE(report->parentWidget(), mp_window);
        texts << report->findChild<QPlainTextEdit*>("plainTextEdit")->toPlainText();
    }
    // The reports come in no fixed order. Sorted, the one that begins with "0" stands first.
    texts.sort();
    QCOMPARE(texts, QStringList({"0 files added.\n0 files removed.", "1 files added.\n2 files removed."}));
    for (SharedFilesRescannedDialog* report : reports)
        report->findChild<QPushButton*>()->click();
    QTRY_COMPARE(TopLevels<SharedFilesRescannedDialog>().size(), 0);
}

// An item that nothing holds goes at the 5-minute tick; one joined to a kept item stays.
void TestMainWindowNotices::fiveMinuteTickSweeps() {
    // A type of its own keeps the count apart from the data that other tests left in the store.
    DeclareType("notices_probe", 1, true);
    DeclareRelation("notices_probe", "global", Many, Many);
    d["notices_probe"]->item("loose");
    Item held = d["notices_probe"]->item("held");
    // Joins "held" to the item of a global setting, a relation declared just above. "loose" gets
    // no such link.
    held += GlobalSettingItem("username");
    QCOMPARE(d["notices_probe"]->itemCount(), quint64(2));
    // Emits the timer's signal directly, so the sweep starts without five minutes of waiting.
    QMetaObject::invokeMethod(&TimerManager::Obj()->m_fiveMinuteTimer, "timeout");
    // The sweep runs a slice per turn.
    QTRY_COMPARE(d["notices_probe"]->itemCount(), quint64(1));
    QVERIFY(d["notices_probe"]->hasItem("held").isNotNull());
}

void TestMainWindowNotices::newVersionLink_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    // The two links that open the window name the web host that main() sets, 127.0.0.1. The second
    // has another port and https, so the port does not have to match, and both web schemes are
    // accepted.
    QTest::newRow("http") << "http://127.0.0.1/Linux/brindlex.tgz" << true;
    QTest::newRow("https, other port") << "https://127.0.0.1:8443/Linux/brindlex.tgz" << true;
    QTest::newRow("ftp") << "ftp://127.0.0.1/Linux/brindlex.tgz" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("other host") << "http://downloads.example.invalid/brindlex.tgz" << false;
    QTest::newRow("host as user part") << "http://127.0.0.1@example.invalid/x.tgz" << false;
    QTest::newRow("not a link") << "javascript:alert(1)" << false;
}

void TestMainWindowNotices::newVersionLink() {
    QFETCH(QString, link);
    QFETCH(bool, opens);
    mp_window->onNewVersion(20160117, link, {"fixes"});
    const QList<NewVersionDialog*> dialogs = TopLevels<NewVersionDialog>();
    QCOMPARE(dialogs.size(), opens ? 1 : 0);
    // Showing the window must not open the link; that is left to the user's choice.
    QCOMPARE(m_opener.opened(), QList<QUrl>());
    for (NewVersionDialog* dialog : dialogs) {
        dialog->close();
        QPointer<NewVersionDialog> closing = dialog;
        // The wait lets the event loop delete the window, so that the next row counts from none.
        QTRY_VERIFY(closing.isNull());
    }
}

void TestMainWindowNotices::newVersionWindow() {
    mp_window->onNewVersion(20160117, "http://127.0.0.1/Linux/b.tgz", {"<b>bold</b>", "second & last"});
    QCOMPARE(TopLevels<NewVersionDialog>().size(), 1);
    NewVersionDialog* dialog = TopLevels<NewVersionDialog>().first();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog->parentWidget(), mp_window);
    QCOMPARE(dialog->windowTitle(), QString("BrindlexQt Update"));
    // The dialog writes build numbers as dates: 20160117 is read as year 2016, month 01 and day 17
    // and shown as "Build 1/17/2016", without leading zeros.
    QCOMPARE(dialog->findChild<QLineEdit*>("currentVersionEdit")->text(), QString("Build 6/25/2015"));
    QCOMPARE(dialog->findChild<QLineEdit*>("newVersionEdit")->text(), QString("Build 1/17/2016"));
    // Each entry of the description becomes a line of its own, and its markup and ampersand are
    // shown as characters.
    QCOMPARE(dialog->findChild<QTextEdit*>("descriptionEdit")->toPlainText(),
             QString("<b>bold</b>\nsecond & last"));
    QPointer<NewVersionDialog> closing = dialog;
    // Closing without a choice changes nothing.
    const QString skipped = GetGlobal("skip_version").asString();
    dialog->close();
    QTRY_VERIFY(closing.isNull());
    QCOMPARE(GetGlobal("skip_version").asString(), skipped);
}

void TestMainWindowNotices::newVersionSkip() {
    mp_window->onNewVersion(20160117, "http://127.0.0.1/Linux/b.tgz", {});
    // value(0) gives null for an empty list, which the next line reports, while first() must not
    // be called on one.
    QPointer<NewVersionDialog> dialog = TopLevels<NewVersionDialog>().value(0);
    QVERIFY(dialog);
    dialog->findChild<QPushButton*>("skipButton")->click();
    // The version is stored as the same digits that onNewVersion() received, not in the form shown
    // in the window.
    QCOMPARE(GetGlobal("skip_version").asString(), QString("20160117"));
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(m_opener.opened(), QList<QUrl>());
}

// "Download" opens the link and ends the event loop with status 0; the window's shutdown then
// saves the client data.
void TestMainWindowNotices::newVersionDownloadQuitsAndSaves() {
    // This value is a mark: finding it in the saved file at the end shows that the file holds the
    // current settings.
    SetGlobal("skip_version", "20151231");
    const QString folder = AppTest::Home().dataFolder() + "/1";
    // Files saved earlier are removed, so that the one found at the end was written by the
    // shutdown.
    for (const QString& name : QDir(folder).entryList({"brindlex-client.dat*"}, QDir::Files))
        QVERIFY(QFile::remove(folder + "/" + name));
    mp_window->onNewVersion(20160117, "http://127.0.0.1/Linux/b.tgz", {});
    QPointer<NewVersionDialog> dialog = TopLevels<NewVersionDialog>().value(0);
    QVERIFY(dialog);
    // The click has to happen inside exec(), because a request to quit made before the event loop
    // runs has no effect. The timer with 0 milliseconds fires as soon as the loop has started.
    QTimer::singleShot(0, dialog, [dialog] { dialog->findChild<QPushButton*>("downloadButton")->click(); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(m_opener.opened(), QList<QUrl>({QUrl("http://127.0.0.1/Linux/b.tgz")}));

    // Destroying the started window is what runs its shutdown and writes the client data, so the
    // folder is read only after this. The pointer to the window is cleared because its object is
    // gone.
    mp_dialogs.reset();
    mp_started.reset();
    mp_window = nullptr;
    const QStringList files = QDir(folder).entryList({"brindlex-client.dat*"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile saved(folder + "/" + files.first());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file is searched as raw bytes, so the test needs to know nothing of its format except
    // that the text appears in it.
    QVERIFY(saved.readAll().contains("20151231"));
}

int main(int argc, char** argv) {
    // The update check after each login goes to this closed loopback port, never outside.
    const quint16 closed = FreePort();
    qputenv("BRINDLEX_WEB_HOST", QByteArray("127.0.0.1:") + QByteArray::number(closed));
    AppTest::IsolateFromDesktop();
    return AppTest::Run<TestMainWindowNotices>(argc, argv);
}

#include "tst_MainWindowNotices.moc"
