// The real tray icon in a real notification area: an X server and the stand-alone tray "trayer"
// that this test starts. The parent starts both and runs the checks in a child process of its own
// on that display, since the toolkit picks its display once per process.
#include "platform/SystemTray.h"
#include "support/LabelText.h"
#include "support/TestTimeouts.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// The balloon the toolkit is showing, or null.
QWidget* VisibleBalloon() {
    // The balloon's class is private to the toolkit, so it can be recognised by its class name but
    // not by a cast.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && QByteArray(widget->metaObject()->className()) == "QBalloonTip")
            return widget;
    return nullptr;
}

// The name of an X window and the id of its parent, from xwininfo.
bool WindowInfo(const QString& i_id, QString* op_parent, QString* op_name) {
    QProcess info;
    // With -tree xwininfo also prints the parent. The wait fails too if the program can't be
    // started.
    info.start("xwininfo", {"-id", i_id, "-tree"});
    if (!info.waitForFinished(kResultTimeoutMs) || info.exitCode() != 0)
        return false;
    const QString output = QString::fromLocal8Bit(info.readAllStandardOutput());
    // Matching is case-sensitive, so the capital W keeps this pattern off the "Parent window id"
    // line. The name is the rest of the line, with its quotes.
    const QRegularExpressionMatch window = QRegularExpression("Window id: \\S+ (.*)").match(output);
    const QRegularExpressionMatch parent =
        QRegularExpression("Parent window id: (0x[0-9a-f]+)").match(output);
    // On failure neither output is touched.
    if (!parent.hasMatch())
        return false;
    *op_parent = parent.captured(1);
    *op_name = window.captured(1).trimmed();
    return true;
}

// Whether the window has been taken into trayer's panel (its window named "panel").
bool InsideTrayer(WId i_window) {
    // Climbs from the window to its parents, one xwininfo call per step, until it meets the panel
    // or the root's parent, 0x0. At most 16 windows are looked at, so the climb ends in any case.
    QString id = "0x" + QString::number(i_window, 16);
    for (int depth = 0; depth < 16 && id != "0x0"; ++depth) {
        QString parent;
        QString name;
        if (!WindowInfo(id, &parent, &name))
            return false;
        // Depth 0 is the window itself, which must not count as its own panel. The quotes belong
        // to the name as xwininfo prints it.
        if (depth > 0 && name == "\"panel\"")
            return true;
        id = parent;
    }
    return false;
}

} // namespace

// The checks, on the display that the parent made.
class TrayOnDisplay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The parent waited for trayer's process to start, which doesn't mean its tray is ready,
        // so wait for that before making the icon.
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), kResultTimeoutMs);
        mp_tray.reset(new SystemTray);
        QVERIFY(mp_tray->isAvailable());
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        mp_tray->setIcon(QIcon(pixmap));
        mp_tray->show();
    }

    void iconReachesTray() {
        // The icon is looked for once, without retry, so this wait has to come first.
        QTRY_VERIFY_WITH_TIMEOUT(SystemTray::DrawsOwnBalloons(), kResultTimeoutMs);
        QWidget* icon = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (QByteArray(widget->metaObject()->className()) == "QSystemTrayIconSys")
                icon = widget;
        QVERIFY(icon);
        // Asks the X server where the icon's window sits, since a widget that exists in this
        // process needn't be docked.
        QTRY_VERIFY_WITH_TIMEOUT(InsideTrayer(icon->winId()), kResultTimeoutMs);
    }

    // Titles and texts with characters that markup would swallow or change. Each must be shown as
    // written: "&lt;i&gt;" stays those nine characters and doesn't turn into a tag.
    void balloon_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("tags") << ""
                              << "<b>x</b>";
        QTest::newRow("ampersand") << ""
                                   << "a & b";
        QTest::newRow("entity") << ""
                                << "&lt;i&gt;";
        QTest::newRow("tags in the title") << "<i>alice</i>"
                                           << "1 < 2 > 0";
    }
    void balloon() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        mp_tray->showBalloon(title, text, QSystemTrayIcon::Information, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(VisibleBalloon(), kResultTimeoutMs);
        QStringList shown;
        // Labels without text are left out, as is the title when it is empty. The comparison is
        // ordered: title first, then text.
        for (const QLabel* label : VisibleBalloon()->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                shown << ShownText(label);
        QStringList expected;
        if (!title.isEmpty())
            expected << title;
        expected << text;
        QCOMPARE(shown, expected);
    }

    // Removes the icon while the QApplication in main() still exists.
    void cleanupTestCase() { mp_tray.reset(); }

private:
    std::unique_ptr<SystemTray> mp_tray;
};

class TestSystemTray : public QObject {
    Q_OBJECT
private slots:
    // A missing program or a server that doesn't start skips the test instead of failing it, since
    // that is a matter of the host.
    void initTestCase() {
        for (const char* program : {"Xvfb", "trayer", "xwininfo"})
            if (QStandardPaths::findExecutable(program).isEmpty())
                QSKIP(qPrintable(QString("%1 is not installed (scripts/deps.sh)").arg(program)));
        // The display number comes back on the file descriptor given; a pipe of QProcess's stdout.
        m_xserver.reset(new QProcess);
        m_xserver->start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        if (!m_xserver->waitForStarted(kResultTimeoutMs))
            QSKIP("Xvfb does not start on this host");
        // Ends early if the server exits, rather than waiting out the whole time for a line that
        // won't come.
        QTRY_VERIFY_WITH_TIMEOUT(m_xserver->canReadLine() || m_xserver->state() == QProcess::NotRunning,
                                 kResultTimeoutMs);
        if (!m_xserver->canReadLine())
            QSKIP("Xvfb gave no display on this host");
        // The server prints a bare number: "99" and a newline become ":99".
        m_display = ":" + QString::fromLatin1(m_xserver->readLine()).trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        m_trayer.reset(new QProcess);
        m_trayer->setProcessEnvironment(env);
        m_trayer->start("trayer", QStringList());
        QVERIFY(m_trayer->waitForStarted(kResultTimeoutMs));
    }

    void onDisplay() {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        // No session bus: the toolkit docks the icon in the X11 tray itself.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brindlex-test-bus");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same program again; the argument makes main() choose TrayOnDisplay.
        child.start(QCoreApplication::applicationFilePath(), {"--on-display"});
        // The child makes several waits of up to kResultTimeoutMs each, so it gets a multiple of
        // that.
        QVERIFY(child.waitForFinished(kResultTimeoutMs * 4));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        // Seven is initTestCase, iconReachesTray, the four balloon rows and cleanupTestCase; a new
        // row or slot changes the number. The exit code alone wouldn't show that checks were
        // skipped.
        QVERIFY2(output.contains("Totals: 7 passed, 0 failed, 0 skipped"), output.constData());
    }

    void cleanupTestCase() {
        // Trayer goes first, as it is a client of the server. Either pointer is null if
        // initTestCase stopped before making that process.
        for (QProcess* process : {m_trayer.get(), m_xserver.get()})
            if (process && process->state() != QProcess::NotRunning) {
                process->terminate();
                process->waitForFinished(kResultTimeoutMs);
            }
    }

private:
    std::unique_ptr<QProcess> m_xserver;
    std::unique_ptr<QProcess> m_trayer;
    // In the form ":99"; set once the server has answered, and passed to both trayer and the
    // child.
    QString m_display;
};

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--on-display") == 0) {
        // A count of 1 hides "--on-display" from Qt Test, which would refuse an option it doesn't
        // know. QApplication keeps a reference to the count, so the variable is declared before it
        // and outlives it.
        int childArgc = 1;
        QApplication application(childArgc, argv);
        TrayOnDisplay test;
        return QTest::qExec(&test, childArgc, argv);
    }
    QApplication application(argc, argv);
    TestSystemTray test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SystemTray.moc"
