#pragma once

#include "support/TestTimeouts.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One run of the headless harness: commands go to its standard input, every line it prints is
// kept. HOME and the host names come from the environment given, so the run touches only
// loopback addresses and its own folder.
class HarnessProcess {
public:
    explicit HarnessProcess(const QString& i_program);
    ~HarnessProcess();
    HarnessProcess(const HarnessProcess&) = delete;
    HarnessProcess& operator=(const HarnessProcess&) = delete;

    // Starts it with HOME, the central server on 127.0.0.1 and the web host on a closed
    // loopback port; waits for its "ready" line. Lines of an earlier run are dropped.
    bool start(const QString& i_home, const QProcessEnvironment& i_extra = QProcessEnvironment());
    void command(const QString& i_line);
    // Runs the event loop until a line equal to the text has been printed (since the start, or
    // after the line index given), or the time is up; returns its index, or -1.
    int waitForLine(const QString& i_line, int i_from = 0, int i_timeoutMs = kResultTimeoutMs);
    // Sends "echo <tag>" and waits for it: every command before it has run.
    bool sync(const QString& i_tag);
    // Closes standard input and waits for the exit; true for a clean exit with status 0.
    bool finish(int i_timeoutMs = kResultTimeoutMs);
    // Ends it at once with SIGKILL, as a crash would, and waits until it is gone.
    void kill();
    // Whether it ended by itself with status 0 (false while it runs).
    bool exitedCleanly() const;
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    QStringList lines() const { return m_lines; }
    // The lines that begin with the text, in order.
    QStringList linesStartingWith(const QString& i_prefix) const;
    QString standardError() const { return QString::fromUtf8(m_stderr); }

private:
    void collect();

    QString m_program;
    QProcess m_process;
    QByteArray m_pending;
    QByteArray m_stderr;
    QStringList m_lines;
};
