/*
 * Carries a signal out of its handler into the Qt event loop through a pipe. The handler writes a
 * byte, the notifier sees the read end become readable, and onReadable() records the request and
 * quits. The pipe is shared by the whole process, so only one instance may exist at a time.
 */
#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request; losing this byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* ip_parent) : QObject(ip_parent) {
    // Without a pipe no handler is installed and the signals keep their previous effect.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    mp_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(mp_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    // Default handling returns before the pipe closes, so no handler writes to a closed
    // descriptor.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
    delete mp_notifier;
    for (int& end : g_pipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void TerminationSignals::onReadable() {
    char bytes[16];
    // Empties the pipe, or the notifier would fire again; the non-blocking read ends the loop.
    while (::read(g_pipe[0], bytes, sizeof(bytes)) > 0) {
    }
    m_received = true;
    QCoreApplication::quit();
}
