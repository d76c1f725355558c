// The main window's tray and window handling after init(), against a tray that is only recorded.
// init() runs once per process and the window's end is the shutdown, so the parent runs each case
// in a child process of its own: one window for the tray and geometry checks, one each for
// ending by "Quit" and by closing.
#include "AppTestMain.h"

#include "app/MainWindow.h"
#include "platform/ScriptedDialogs.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Item.h"
#include "store/Type.h"
#include "support/FakeTray.h"
#include "support/TestTimeouts.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMetaObject>
#include <QMoveEvent>
#include <QProcess>
#include <QRect>
#include <QResizeEvent>
#include <QTimer>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The first start: the login dialog is cancelled, no folder is shared.
const QStringList kFirstStartAnswers = {"exec", "question\tNo", "information"};
const char kTitle[] = "BrindlexQt 2015.6.25";

int Stored(const char* i_type) {
    return Item("sizer_window", "main_window", i_type).asInt();
}

// Runs every call the window has queued so far: a call queued now runs after them.
void Barrier(QObject* ip_receiver) {
    bool reached = false;
    QMetaObject::invokeMethod(
        ip_receiver, [&reached] { reached = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(reached);
}

// The bytes of the client data files that a save wrote.
QByteArray SavedData() {
    QByteArray bytes;
    QDirIterator files(QDir::homePath() + "/.BrindlexQt", {"brindlex-client.dat*"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}

} // namespace

// The cases, one per process.
class TrayCases : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() {
        mp_window.reset();
        Dialogs::Install(nullptr);
    }

    // ---- one window for the tray and the geometry ----

    void trayMenu() {
        start();
        QVERIFY(m_tray.isShown());
        QVERIFY(m_tray.iconChanges() > 0);
        QMenu* menu = m_tray.contextMenu();
        QVERIFY(menu);
        QCOMPARE(menu->parent(), mp_window.get());
        const QList<QAction*> entries = menu->actions();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0]->text(), QString(kTitle));
        QCOMPARE(entries[0]->font().weight(), 75);
        QVERIFY(entries[1]->isSeparator());
        QCOMPARE(entries[2]->text(), QString("Quit"));
        // The title entry keeps the title of the moment the tray was set up.
        SetGlobal("username", "username");
        QCOMPARE(mp_window->windowTitle(), QString("BrindlexQt build 2015.6.25 [username]"));
        QCOMPARE(entries[0]->text(), QString(kTitle));
    }

    void activation_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("expected");
        const int minMax = Qt::WindowMinimized | Qt::WindowMaximized;
        QTest::newRow("click, minimised and maximised")
            << int(QSystemTrayIcon::Trigger) << false << minMax << int(Qt::WindowMaximized);
        QTest::newRow("click, minimised")
            << int(QSystemTrayIcon::Trigger) << false << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
        QTest::newRow("click, hidden")
            << int(QSystemTrayIcon::Trigger) << true << int(Qt::WindowNoState) << int(Qt::WindowNoState);
        QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << false << minMax << minMax;
        QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false << minMax << minMax;
        QTest::newRow("double click, hidden")
            << int(QSystemTrayIcon::DoubleClick) << true << int(Qt::WindowNoState) << int(Qt::WindowNoState);
        QTest::newRow("context") << int(QSystemTrayIcon::Context) << false << minMax << minMax;
    }
    void activation() {
        QFETCH(int, reason);
        QFETCH(bool, hidden);
        QFETCH(int, state);
        QFETCH(int, expected);
        mp_window->show();
        mp_window->setWindowState(Qt::WindowStates(state));
        if (hidden)
            mp_window->hide();
        m_tray.activate(QSystemTrayIcon::ActivationReason(reason));
        QCOMPARE(int(mp_window->windowState()), expected);
        const bool broughtBack = reason == QSystemTrayIcon::Trigger;
        QCOMPARE(mp_window->isVisible(), broughtBack || !hidden);
    }

    void titleEntry() {
        mp_window->show();
        mp_window->setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
        mp_window->hide();
        m_tray.contextMenu()->actions().first()->trigger();
        QVERIFY(mp_window->isVisible());
        QCOMPARE(int(mp_window->windowState()), int(Qt::WindowMaximized));
    }

    void moveWhileMaximised() {
        mp_window->setWindowState(Qt::WindowNoState);
        mp_window->show();
        mp_window->move(100, 120);
        Barrier(mp_window.get());
        const QRect normal = mp_window->geometry();
        QCOMPARE(Stored("sizer_x"), normal.x());
        QCOMPARE(Stored("sizer_y"), normal.y());
        QCOMPARE(Stored("sizer_width"), normal.width());
        QCOMPARE(Stored("sizer_height"), normal.height());

        mp_window->showMaximized();
        Barrier(mp_window.get());
        QVERIFY(mp_window->isMaximized());
        QVERIFY(mp_window->geometry() != normal);
        // What the desktop reports when it moves the maximised window (a move() of our own would
        // end the maximised state first).
        QMoveEvent moved(QPoint(200, 220), mp_window->pos());
        QCoreApplication::sendEvent(mp_window.get(), &moved);
        QResizeEvent resized(QSize(700, 500), mp_window->size());
        QCoreApplication::sendEvent(mp_window.get(), &resized);
        QVERIFY(mp_window->isMaximized());
        mp_window->processMoveEvent(0, 0);
        mp_window->processResizeEvent(0, 0);
        Barrier(mp_window.get());
        QCOMPARE(Stored("sizer_x"), normal.x());
        QCOMPARE(Stored("sizer_y"), normal.y());
        QCOMPARE(Stored("sizer_width"), normal.width());
        QCOMPARE(Stored("sizer_height"), normal.height());

        mp_window->showNormal();
        Barrier(mp_window.get());
        mp_window->move(150, 170);
        Barrier(mp_window.get());
        QCOMPARE(Stored("sizer_x"), mp_window->geometry().x());
        QCOMPARE(Stored("sizer_y"), mp_window->geometry().y());
        QVERIFY(Stored("sizer_x") != normal.x());
        mp_window->resize(normal.width() + 30, normal.height() + 20);
        Barrier(mp_window.get());
        QCOMPARE(Stored("sizer_width"), normal.width() + 30);
        QCOMPARE(Stored("sizer_height"), normal.height() + 20);
    }

    // ---- ending ----

    void ending_data() {
        QTest::addColumn<bool>("byQuit");
        QTest::newRow("quit") << true;
        QTest::newRow("close") << false;
    }
    void ending() {
        QFETCH(bool, byQuit);
        start();
        QCOMPARE(SavedData(), QByteArray());
        SetGlobal("tray_case_marker", "ends-and-saves");
        QAction* quit = m_tray.contextMenu()->actions().last();
        if (byQuit)
            QTimer::singleShot(0, quit, &QAction::trigger);
        else
            QTimer::singleShot(0, mp_window.get(), &QWidget::close);
        // A bound, not a wait: a loop that does not end fails the case.
        bool ended = true;
        QTimer::singleShot(kResultTimeoutMs, qApp, [&ended] {
            ended = false;
            QCoreApplication::exit(1);
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(ended);
        // What the entry point does next: the window's end is the shutdown and its final save.
        mp_window.reset();
        QVERIFY(SavedData().contains("ends-and-saves"));
    }

private:
    void start() {
        mp_dialogs.reset(new ScriptedDialogs(kFirstStartAnswers));
        Dialogs::Install(mp_dialogs.get());
        mp_window.reset(new MainWindow(nullptr, &m_tray));
        mp_window->show();
        mp_window->init();
        QVERIFY(mp_window->isInitialized());
        QCOMPARE(mp_window->windowTitle(), QString(kTitle));
    }

    FakeTray m_tray;
    std::unique_ptr<ScriptedDialogs> mp_dialogs;
    std::unique_ptr<MainWindow> mp_window;
};

class TestMainWindowTray : public QObject {
    Q_OBJECT
private slots:
    void startCase_data() {
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<int>("passed");
        QTest::newRow("tray and geometry")
            << QStringList({"trayMenu", "activation", "titleEntry", "moveWhileMaximised"})
            << 2 + 1 + 7 + 1 + 1;
        QTest::newRow("quit") << QStringList({"ending:quit"}) << 3;
        QTest::newRow("close") << QStringList({"ending:close"}) << 3;
    }
    void startCase() {
        QFETCH(QStringList, functions);
        QFETCH(int, passed);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No secret service answers, and nothing leaves the machine.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brindlex-test-bus");
        env.insert("BRINDLEX_SERVER_HOST", "127.0.0.1");
        env.insert("BRINDLEX_WEB_HOST", "127.0.0.1");
        env.remove("BRINDLEX_DIALOG_SCRIPT");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), QStringList({"--case"}) + functions);
        QVERIFY(child.waitForFinished(kResultTimeoutMs * 4));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains(QString("Totals: %1 passed, 0 failed, 0 skipped").arg(passed).toLatin1()),
                 output.constData());
    }
};

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--case") == 0) {
        std::vector<char*> caseArgs = {argv[0]};
        for (int i = 2; i < argc; ++i)
            caseArgs.push_back(argv[i]);
        caseArgs.push_back(nullptr);
        int caseCount = int(caseArgs.size()) - 1;
        return AppTest::Run<TrayCases>(caseCount, caseArgs.data());
    }
    return AppTest::Run<TestMainWindowTray>(argc, argv);
}

#include "tst_MainWindowTray.moc"
