/*
 * Runs a Python script against the windows of one X display and returns its output lines, once an
 * accessibility bus is up for them. The launcher, the bus query and the script share one kind of
 * environment, the display's plus the session bus address, so that they meet on the same bus.
 * Driving does not start that bus, so missing() has to come back empty first. The display and the
 * session are held by reference and must outlive the driver.
 */
#include "support/WindowDriver.h"

#include "support/KeyringSession.h"
#include "support/TestTimeouts.h"
#include "support/XDisplay.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

WindowDriver::WindowDriver(const XDisplay& i_display, const KeyringSession& i_session, QString i_script)
    : m_display(i_display), m_session(i_session), m_script(std::move(i_script)) {}

WindowDriver::~WindowDriver() {
    // The launcher has to end before the members go: m_runtime is declared after m_bus, so its
    // folder would otherwise be removed while the launcher still runs in it.
    if (m_bus) {
        m_bus->terminate();
        m_bus->waitForFinished(kResultTimeoutMs);
    }
}

bool WindowDriver::drive(const QStringList& i_arguments, QStringList* op_lines) const {
    QProcess driver;
    QProcessEnvironment env = m_display.environment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", m_session.busAddress());
    driver.setProcessEnvironment(env);
    // Debian's own interpreter: the accessibility bindings are its package.
    driver.start("/usr/bin/python3", QStringList{m_script} + i_arguments);
    const bool found = driver.waitForFinished(kResultTimeoutMs) &&
                       driver.exitStatus() == QProcess::NormalExit && driver.exitCode() == 0;
    // Filled on failure too, with whatever the script had printed by then.
    if (op_lines)
        *op_lines = QString::fromUtf8(driver.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return found;
}

// An empty list can also mean that the script succeeded and printed nothing; drive() tells the two
// apart.
QStringList WindowDriver::driven(const QStringList& i_arguments) const {
    QStringList lines;
    return drive(i_arguments, &lines) ? lines : QStringList();
}

QString WindowDriver::missing() {
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        return "xdotool is not installed (scripts/deps.sh)";
    QProcess probe;
    probe.start("/usr/bin/python3", {"-c", "import pyatspi"});
    if (!probe.waitForFinished(kResultTimeoutMs) || probe.exitCode() != 0)
        return "python3-pyatspi is not installed (scripts/deps.sh)";
    const QString launcher = "/usr/libexec/at-spi-bus-launcher";
    if (!QFileInfo(launcher).isExecutable())
        return "at-spi2-core is not installed (scripts/deps.sh)";
    // Later calls keep a running bus; one that has ended is replaced below, together with its
    // folder.
    if (m_bus && m_bus->state() == QProcess::Running)
        return QString();
    // Not under TMPDIR, which goes with the HOME that a test replaces.
    m_runtime.reset(new QTemporaryDir("/tmp/brindlex-accessibility-XXXXXX"));
    if (!m_runtime->isValid())
        return "no folder for the accessibility bus";
    QProcessEnvironment env = m_display.environment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", m_session.busAddress());
    env.insert("XDG_RUNTIME_DIR", m_runtime->path());
    m_bus.reset(new QProcess);
    m_bus->setProcessEnvironment(env);
    m_bus->start(launcher, {"--launch-immediately"});
    // The toolkit finds the bus through the X server's root window, as the launcher sets it on a
    // desktop; this launcher has no X support of its own.
    QString address;
    // A started launcher may not answer yet, so this query is repeated until it does; the reply
    // that ends the wait leaves its result in address.
    const auto answering = [&env, &address] {
        QProcess query;
        query.setProcessEnvironment(env);
        query.start("dbus-send", {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                  "org.a11y.Bus.GetAddress"});
        if (!query.waitForFinished(kResultTimeoutMs) || query.exitCode() != 0)
            return false;
        // A reply holding string "unix:path=/tmp/bus" gives unix:path=/tmp/bus.
        const QRegularExpressionMatch match =
            QRegularExpression("string \"([^\"]+)\"").match(QString::fromUtf8(query.readAllStandardOutput()));
        address = match.captured(1);
        return match.hasMatch();
    };
    if (!m_bus->waitForStarted(kResultTimeoutMs) || !QTest::qWaitFor(answering, kResultTimeoutMs))
        return "the accessibility bus did not start";
    // xprop disconnects once the property is set; it stays because XDisplay runs its server with
    // -noreset.
    QProcess property;
    property.setProcessEnvironment(env);
    property.start("xprop", {"-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS", address});
    if (!property.waitForFinished(kResultTimeoutMs) || property.exitCode() != 0)
        return "the accessibility bus could not be announced on the X server";
    return QString();
}
