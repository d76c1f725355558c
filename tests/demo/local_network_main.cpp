// brindlex-local-network: a central server and a second user on this machine, and the window
// logged in to them; quitting the window stops the rest. Started by "scripts/run.sh --local".
#include "LocalNetwork.h"
#include "LocalWindow.h"
#include "LoopbackOnly.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Read end, then write end. It carries a signal from the handler, where hardly any call is
// allowed, to the event loop, where Qt code can run.
int g_signalPipe[2] = {-1, -1};

// Does nothing but write(), which is async-signal-safe; Qt calls, allocation or stdio here could
// deadlock or corrupt state.
void OnSignal(int i_signal) {
    const char byte = static_cast<char>(i_signal);
    (void)!::write(g_signalPipe[1], &byte, 1);
}

void Say(const QString& i_line) {
    std::fprintf(stdout, "brindlex-local-network: %s\n", i_line.toLocal8Bit().constData());
    // Flushed line by line, since stdout into a pipe or file is otherwise held back until its
    // buffer fills.
    std::fflush(stdout);
}

// A name from the network as one line of plain text.
QString Printable(const QString& i_text) {
    // Cut to 64 UTF-16 units, with control characters replaced: "a\nb" becomes "a?b", so a login
    // name cannot forge a line of this program's output.
    QString line;
    for (const QChar c : i_text.left(64))
        line += c.unicode() < 0x20 || c.unicode() == 0x7f ? QChar('?') : c;
    return line;
}

QString DefaultProfile() {
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    return (data.isEmpty() ? QDir::homePath() + "/.local/share" : data) + "/brindlex-local";
}

} // namespace

int main(int argc, char** argv) {
    // Before any thread starts.
    QString isolation;
    // The result is only kept here and acted on after the options are parsed, so --help works even
    // where isolation fails.
    const bool isolated = KeepToLoopback(isolation);

    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(
        "A local Brindlex network: a server, the user brindlex-demo and the window.");
    options.addHelpOption();
    const QCommandLineOption profileOption("profile", "Where the local network keeps its files.", "folder",
                                           DefaultProfile());
    const QCommandLineOption windowOption("window", "The client to start.", "program", BRINDLEX_BINARY_PATH);
    const QCommandLineOption harnessOption("harness", "The headless client of the demo user.", "program",
                                           BRINDLEX_HARNESS_PATH);
    options.addOptions({profileOption, windowOption, harnessOption});
    options.process(application);
    // Made absolute, since the path is handed on to other processes through the environment.
    const QString profile = QDir(options.value(profileOption)).absolutePath();

    // Every process of the set carries it, so that one can tell them by it.
    qputenv("BRINDLEX_LOCAL_PROFILE", profile.toUtf8());
    if (!isolated) {
        Say("cannot keep the network to this machine alone (" + isolation + "); nothing was started");
        return 1;
    }
    if (!QDir().mkpath(profile)) {
        Say("cannot make the profile folder " + profile);
        return 1;
    }
    QLockFile lock(profile + "/running.lock");
    // Zero turns off expiry by age, which would otherwise let a second start take the lock from a
    // network that has run for a while. A lock left by a dead process can still be taken over.
    lock.setStaleLockTime(0);
    // Taken before anything is started in the profile and held until main returns, after
    // everything is stopped.
    if (!lock.tryLock(0)) {
        Say("a local network runs already from " + profile);
        return 1;
    }

    // The pipe must exist before the handlers are installed, as they write to it.
    if (::pipe(g_signalPipe) != 0)
        return 1;
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);

    LocalNetwork network(profile, options.value(harnessOption));
    // Connected before start(), so that logins during the start are reported too.
    QObject::connect(&network, &LocalNetwork::loggedIn,
                     [](const QString& i_user) { Say("login " + Printable(i_user)); });
    QString failure = network.start();
    if (!failure.isEmpty()) {
        Say(failure);
        // A failed start may have got part of the way, so it is stopped as well.
        network.stop();
        return 1;
    }
    Say(QString("server on 127.0.0.1:%1, profile %2").arg(network.port()).arg(profile));
    Say(QString("%1 shares %2 files from %3 and sits in %4")
            .arg(LocalNetwork::kDemoUser)
            .arg(network.samples().size())
            .arg(network.samplesFolder(), LocalNetwork::kRoom));

    // Comes after the network's start, because the window needs the port the server really got.
    LocalWindow window(profile, options.value(windowOption), options.value(harnessOption));
    QString note;
    failure = window.start(network.port(), &note);
    if (!note.isEmpty())
        Say(note);
    if (!failure.isEmpty()) {
        Say(failure);
        window.stop();
        network.stop();
        return 1;
    }
    Say(QString("window %1").arg(window.windowPid()));

    // A signal that came during the start has waited in the pipe as a byte; the notifier fires for
    // it once the event loop runs.
    QSocketNotifier stopRequests(g_signalPipe[0], QSocketNotifier::Read);
    // Ctrl-C reaches the demo user too, which then ends at once.
    bool interrupted = false;
    QObject::connect(&stopRequests, &QSocketNotifier::activated, [&window, &interrupted] {
        // Remembered so that the demo user's early end is not reported as a failure below.
        interrupted = true;
        char byte = 0;
        (void)!::read(g_signalPipe[0], &byte, 1);
        // The window saves and ends; its end stops the rest.
        window.quit();
    });
    int result = 0;
    // The window's end is what leaves the event loop, whether the user closed it or a signal asked
    // it to quit.
    QObject::connect(&window, &LocalWindow::windowFinished, [&](int i_exitCode) {
        result = i_exitCode;
        QCoreApplication::quit();
    });
    application.exec();

    // Reverse order of the start: the window is gone, then its keyring and bus end, then the
    // server and the demo user.
    window.stop();
    failure = network.stop();
    if (!failure.isEmpty() && !interrupted)
        Say(failure);
    Say("stopped");
    // The window's exit code; trouble while stopping the network is printed but does not change
    // it.
    return result;
}
