/*
 * Runs a private Xvfb process and queries its screen through xwininfo and xdotool, each a
 * short-lived child process pointed at that server by its DISPLAY. The display name is known only
 * after start() has succeeded, so the queries have to come after it.
 */
#include "support/XDisplay.h"

#include "support/TestTimeouts.h"

#include <QRegularExpression>
#include <QtTest>

XDisplay::~XDisplay() {
    stop();
}

bool XDisplay::start() {
    // The display number comes back on the file descriptor given; a pipe of QProcess's stdout.
    m_server.reset(new QProcess);
    // Without -noreset the server forgets its root window's properties whenever its last client goes.
    m_server->start("Xvfb",
                    {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1280x1024x24"});
    if (!m_server->waitForStarted(kResultTimeoutMs))
        return false;
    // Waits for a whole line, so that the number is not read half written; the line "99" becomes
    // ":99". On a timeout the process stays in m_server for stop() to end.
    if (!QTest::qWaitFor([this] { return m_server->canReadLine(); }, kResultTimeoutMs))
        return false;
    m_name = ":" + QString::fromLatin1(m_server->readLine()).trimmed();
    return true;
}

bool XDisplay::kill() {
    if (!m_server)
        return false;
    // The ended process stays in m_server, so a second call returns false: there is nothing left
    // to wait for.
    m_server->kill();
    return m_server->waitForFinished(kResultTimeoutMs);
}

void XDisplay::stop() {
    if (!m_server)
        return;
    m_server->terminate();
    m_server->waitForFinished(kResultTimeoutMs);
    // Destroying the QProcess kills a server that ignored the request to terminate.
    m_server.reset();
}

QProcessEnvironment XDisplay::environment() const {
    // A copy, so this process's own DISPLAY stays as it was.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_name);
    return env;
}

QStringList XDisplay::windowNames() const {
    // The toolkit's own hidden windows are called "BrindlexQt" alone or name it after a word.
    return namesMatching("-children", "^\\s*0x[0-9a-f]+ \"(BrindlexQt [^\"]*)\"");
}

QStringList XDisplay::allWindowNames() const {
    // Unlike -children, -tree descends below the root's direct children. Windows listed without a
    // quoted name do not match.
    return namesMatching("-tree", "^\\s*0x[0-9a-f]+ \"([^\"]*)\"");
}

QStringList XDisplay::namesMatching(const QString& i_listing, const QString& i_pattern) const {
    QProcess query;
    query.setProcessEnvironment(environment());
    query.start("xwininfo", {"-root", i_listing});
    // A query that does not finish gives the same empty list as a screen with no matching window.
    if (!query.waitForFinished(kResultTimeoutMs))
        return {};
    QStringList names;
    const QRegularExpression named(i_pattern);
    for (const QString& line : QString::fromUtf8(query.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch match = named.match(line);
        if (match.hasMatch())
            names << match.captured(1);
    }
    return names;
}

bool XDisplay::xdotool(const QStringList& i_arguments, QString* op_output) const {
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start("xdotool", i_arguments);
    const bool ran = tool.waitForFinished(kResultTimeoutMs) && tool.exitCode() == 0;
    // The output is passed on even when the run failed, so the return value has to be checked as
    // well.
    if (op_output)
        *op_output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    return ran;
}
