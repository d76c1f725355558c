/*
 * Drives a child program line by line: commands go to its standard input, and collect() cuts what
 * it prints into m_lines. waitForLine() searches that list while the event loop runs, and sync()
 * uses it to learn how far the child has got. finish() ends a run by closing the input, kill() and
 * the destructor by force.
 */
#include "support/HarnessProcess.h"

#include <QTest>

HarnessProcess::HarnessProcess(const QString& i_program) : m_program(i_program) {
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { collect(); });
    QObject::connect(&m_process, &QProcess::readyReadStandardError,
                     [this] { m_stderr.append(m_process.readAllStandardError()); });
}

HarnessProcess::~HarnessProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool HarnessProcess::start(const QString& i_home, const QProcessEnvironment& i_extra) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", i_home);
    environment.insert("BRINDLEX_SERVER_HOST", "127.0.0.1");
    // Port 9 on loopback: nothing answers, so the update check fails at once and goes nowhere.
    environment.insert("BRINDLEX_WEB_HOST", "127.0.0.1:9");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Applied last, so a caller's entry overrides the defaults above, HOME included.
    for (const QString& key : i_extra.keys())
        environment.insert(key, i_extra.value(key));
    m_process.setProcessEnvironment(environment);
    // A start again after kill() reads only the new run's lines.
    m_lines.clear();
    m_pending.clear();
    m_stderr.clear();
    m_process.start(m_program, QStringList());
    if (!m_process.waitForStarted(10000))
        return false;
    return waitForLine("ready") >= 0;
}

void HarnessProcess::command(const QString& i_line) {
    // Only buffers the line; it goes out once the event loop or one of QProcess's waiting calls
    // runs.
    m_process.write(i_line.toUtf8() + '\n');
}

int HarnessProcess::waitForLine(const QString& i_line, int i_from, int i_timeoutMs) {
    // Stays -1 when the wait ends without a match. The condition below also turns true once the
    // process is gone and its output is read, so a dead child does not use up the whole timeout;
    // qWaitFor's own result therefore says nothing about a match.
    int found = -1;
    (void)QTest::qWaitFor(
        [&] {
            for (int i = qMax(0, i_from); i < m_lines.size(); ++i)
                if (m_lines.at(i) == i_line) {
                    found = i;
                    return true;
                }
            return m_process.state() == QProcess::NotRunning && !m_process.bytesAvailable();
        },
        i_timeoutMs);
    return found;
}

bool HarnessProcess::sync(const QString& i_tag) {
    // Searching from the current count keeps an earlier echo of the same tag from matching: with
    // 12 lines kept, the search begins at index 12.
    const int from = m_lines.size();
    command("echo " + i_tag);
    return waitForLine("echo " + i_tag, from) >= 0;
}

bool HarnessProcess::finish(int i_timeoutMs) {
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(i_timeoutMs))
        return false;
    collect();
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void HarnessProcess::kill() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(kResultTimeoutMs);
    collect();
}

bool HarnessProcess::exitedCleanly() const {
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit &&
           m_process.exitCode() == 0;
}

QStringList HarnessProcess::linesStartingWith(const QString& i_prefix) const {
    QStringList result;
    for (const QString& line : m_lines)
        if (line.startsWith(i_prefix))
            result.append(line);
    return result;
}

void HarnessProcess::collect() {
    // A read can stop in the middle of a line or of a UTF-8 character, so bytes wait here until
    // their newline comes: "rea" followed by "dy\nec" yields the line "ready" and leaves "ec"
    // pending.
    m_pending.append(m_process.readAllStandardOutput());
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        m_lines.append(QString::fromUtf8(m_pending.left(end)));
        m_pending.remove(0, end + 1);
    }
}
