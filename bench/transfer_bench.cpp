// One download between two harness processes on loopback against a raw socket copy of the same
// file between two processes, and how closely the speed limits hold the total: at 1, 3 and 10
// transfers in each direction, at 3 KB/s per transfer, and for an upload limit shared by a fast
// reader and one slow reader (a third harness that limits its own downloads). Files live on tmpfs
// (/dev/shm), so the disk does not count.
#include "bench/BenchMemory.h"
#include "support/FreePorts.h"
#include "support/HarnessPair.h"
#include "support/TemporaryHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kChunk = 65536;

bool MakeFile(const QString& i_path, qint64 i_size) {
    QDir().mkpath(QFileInfo(i_path).path());
    QFile file(i_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(static_cast<int>(kMiB), Qt::Uninitialized);
    for (qint64 at = 0; at < i_size; at += kMiB) {
        for (int i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>((at + i) * 131 >> 3);
        if (file.write(block.constData(), qMin<qint64>(kMiB, i_size - at)) < 0)
            return false;
    }
    return true;
}

// The baseline: a child process sends the file over a loopback socket in 64 KiB reads and
// writes, the parent writes what arrives to a file; milliseconds, or -1.
double RawCopyMs(const QString& i_source, const QString& i_target) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    QElapsedTimer timer;
    timer.start();
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(out, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            ::_exit(1);
        QFile source(i_source);
        if (!source.open(QIODevice::ReadOnly))
            ::_exit(1);
        static char buffer[kChunk];
        qint64 n;
        while ((n = source.read(buffer, kChunk)) > 0)
            for (qint64 sent = 0; sent < n;) {
                const ssize_t w = ::write(out, buffer + sent, static_cast<size_t>(n - sent));
                if (w <= 0)
                    ::_exit(1);
                sent += w;
            }
        ::close(out);
        ::_exit(0);
    }
    const int in = ::accept(listener, nullptr, nullptr);
    QFile target(i_target);
    if (in < 0 || !target.open(QIODevice::WriteOnly))
        return -1;
    static char buffer[kChunk];
    ssize_t n;
    while ((n = ::read(in, buffer, kChunk)) > 0)
        target.write(buffer, n);
    target.close();
    ::close(in);
    ::close(listener);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? static_cast<double>(timer.nsecsElapsed()) / 1e6
                                                         : -1;
}

// Folder names of letters only, so that a search for one matches that folder alone.
QString Word(int i_tasks) {
    return i_tasks == 1 ? "one" : i_tasks == 3 ? "three" : "ten";
}

QString Status(const QString& i_path, const QString& i_status) {
    return QString("status download usera %1 %2").arg(i_path, i_status);
}

// The rows at 3 KB/s per transfer: three transfers under a 9 KB/s total for about 20 s.
constexpr int kSlowTasks = 3;
constexpr int kSlowLimitKbs = 9;
constexpr qint64 kSlowPerTask = 20 * 3 * 1024;
// The slow-reader row: a 2048 KB/s upload total, a slow reader that takes 256 KB/s of it and a fast
// one that can take all the rest. Sized so that both end together after about 3 s when the slow
// reader's unused share goes to the fast one.
constexpr int kShareLimitKbs = 2048;
constexpr int kSlowReaderKbs = 256;
constexpr qint64 kShareSecs = 3;

// The coded paths of every search result for the word.
QStringList Find(HarnessProcess& io_b, const QString& i_word, int i_count) {
    const int from = io_b.lines().size();
    io_b.command("search " + i_word);
    const QRegularExpression result("^content SharedFoldersManager.searchResults usera (\\S+):\\d+$");
    QStringList paths;
    (void)QTest::qWaitFor(
        [&] {
            paths.clear();
            for (const QString& line : io_b.lines().mid(from)) {
                const QRegularExpressionMatch match = result.match(line);
                if (match.hasMatch())
                    paths << match.captured(1);
            }
            return paths.size() >= i_count;
        },
        kResultTimeoutMs);
    return paths;
}

// Downloads every path at once; milliseconds from the first command to the last completion.
double DownloadAll(HarnessProcess& io_b, const QStringList& i_paths, qint64 i_size, int i_timeoutMs) {
    const int from = io_b.lines().size();
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : i_paths)
        io_b.command(QString("download usera %1 %2").arg(i_size).arg(path));
    for (const QString& path : i_paths)
        if (io_b.waitForLine(Status(path, "complete"), from, i_timeoutMs) < 0)
            return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void Line(const char* i_name, double i_value, const char* i_unit, const char* i_base, double i_baseValue) {
    std::printf("%s: %.1f %s (baseline %s %.1f %s, ratio %.2f x)\n", i_name, i_value, i_unit, i_base,
                i_baseValue, i_unit, i_baseValue > 0 ? i_value / i_baseValue : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir shm("/dev/shm/transfer_bench-XXXXXX");
    if (!shm.isValid()) {
        std::printf("no tmpfs at /dev/shm\n");
        return 1;
    }
    const qint64 big = 1024 * kMiB;
    const QString share = shm.path() + "/share";
    if (!MakeFile(share + "/Big/big.dat", big)) {
        std::printf("cannot make the 1 GiB file\n");
        return 1;
    }
    // Files for the limiter runs: 3 s of the total limit in each run, split between the tasks.
    const int limitKbs = 2048;
    const qint64 perRun = 3 * limitKbs * 1024LL;
    for (int tasks : {1, 3, 10})
        for (int i = 0; i < tasks; ++i)
            if (!MakeFile(QString("%1/Limit%2/part%3.dat").arg(share, Word(tasks)).arg(i), perRun / tasks))
                return 1;
    for (int i = 0; i < kSlowTasks; ++i)
        if (!MakeFile(QString("%1/Trickle/part%2.dat").arg(share).arg(i), kSlowPerTask))
            return 1;
    const qint64 fastBytes = (kShareLimitKbs - kSlowReaderKbs) * 1024LL * kShareSecs;
    const qint64 slowBytes = kSlowReaderKbs * 1024LL * kShareSecs;
    if (!MakeFile(share + "/Fastreader/fast.dat", fastBytes) ||
        !MakeFile(share + "/Slowreader/slow.dat", slowBytes))
        return 1;

    HarnessPair pair(BRINDLEX_HARNESS_PATH, "usera", "userb");
    const QString failure = pair.start();
    if (!failure.isEmpty()) {
        std::printf("harness: %s\n", qPrintable(failure));
        return 1;
    }
    HarnessProcess& a = pair.alice();
    HarnessProcess& b = pair.bob();
    b.command("set download_folder " + shm.path() + "/downloads");
    a.command("share-folder " + share);
    a.waitForLine("result share-folder " + share, 0, 120000);

    // Throughput, best of three each, alternating.
    const QStringList bigPath = Find(b, "big", 1);
    double raw = 1e18;
    double client = 1e18;
    for (int run = 0; run < 3 && bigPath.size() == 1; ++run) {
        const double r = RawCopyMs(share + "/Big/big.dat", shm.path() + "/raw.dat");
        QFile::remove(shm.path() + "/raw.dat");
        const double c = DownloadAll(b, bigPath, big, 600000);
        b.command("remove-download usera " + bigPath.first());
        b.sync(QString("removed %1").arg(run));
        QFile::remove(shm.path() + "/downloads/complete/Big/big.dat");
        std::printf("run %d: raw copy %.1f ms, download %.1f ms\n", run, r, c);
        if (r > 0)
            raw = qMin(raw, r);
        if (c > 0)
            client = qMin(client, c);
    }
    const double mib = static_cast<double>(big) / kMiB;
    Line("download_1gib_throughput", mib / (client / 1000), "MiB/s", "raw_socket_copy", mib / (raw / 1000));

    // Limiter accuracy: the achieved total against the configured one.
    for (const char* direction : {"upload", "download"}) {
        HarnessProcess& limited = QString(direction) == "upload" ? a : b;
        limited.command(QString("%1-limit %2 on").arg(direction).arg(limitKbs));
        a.command("slots 10");
        for (int tasks : {1, 3, 10}) {
            const QStringList paths = Find(b, "Limit" + Word(tasks), tasks);
            if (paths.size() != tasks) {
                std::printf("%s_limit_%d: search found %d files\n", direction, tasks, int(paths.size()));
                continue;
            }
            const double ms = DownloadAll(b, paths, perRun / tasks, 120000);
            const double achieved = ms > 0 ? static_cast<double>(perRun) / 1024 / (ms / 1000) : 0;
            const QString name = QString("%1_limit_%2_tasks").arg(direction).arg(tasks);
            Line(qPrintable(name), achieved, "KB/s", "configured", limitKbs);
            for (const QString& path : paths)
                b.command("remove-download usera " + path);
            QDir(shm.path() + "/downloads/complete").removeRecursively();
        }
        // Three transfers at 3 KB/s each: a pause the limit imposes must not count as a stall.
        limited.command(QString("%1-limit %2 on").arg(direction).arg(kSlowLimitKbs));
        const QStringList trickle = Find(b, "Trickle", kSlowTasks);
        if (trickle.size() == kSlowTasks) {
            const double ms = DownloadAll(b, trickle, kSlowPerTask, 120000);
            const double achieved =
                ms > 0 ? static_cast<double>(kSlowPerTask * kSlowTasks) / 1024 / (ms / 1000) : 0;
            Line(qPrintable(QString("%1_limit_3kbs_per_task").arg(direction)), achieved, "KB/s", "configured",
                 kSlowLimitKbs);
            for (const QString& path : trickle)
                b.command("remove-download usera " + path);
            QDir(shm.path() + "/downloads/complete").removeRecursively();
        } else {
            std::printf("%s_limit_3kbs_per_task: search found %d files\n", direction, int(trickle.size()));
        }
        limited.command(QString("%1-limit 0 off").arg(direction));
    }

    // One upload limit shared by a fast reader (userb) and a slow one (userc, which limits its own
    // downloads): the total should stay near the limit, not fall to the slow reader's pace.
    {
        TemporaryHome home;
        HarnessProcess c(BRINDLEX_HARNESS_PATH);
        const quint16 port = FreePortPair();
        const QString failure =
            home.isValid() && port != 0
                ? HarnessPair::LogIn(c, home.path(), "userc", {port, static_cast<quint16>(port + 1)},
                                     pair.server())
                : QString("no home or port");
        const QStringList fast = Find(b, "Fastreader", 1);
        const QStringList slow = failure.isEmpty() ? Find(c, "Slowreader", 1) : QStringList();
        if (!failure.isEmpty() || fast.size() != 1 || slow.size() != 1) {
            std::printf("upload_limit_one_slow_reader: %s\n",
                        qPrintable(failure.isEmpty() ? QString("search failed") : failure));
        } else {
            c.command("set download_folder " + shm.path() + "/downloads-c");
            c.command(QString("download-limit %1 on").arg(kSlowReaderKbs));
            a.command(QString("upload-limit %1 on").arg(kShareLimitKbs));
            const int fromB = b.lines().size();
            const int fromC = c.lines().size();
            QElapsedTimer timer;
            timer.start();
            b.command(QString("download usera %1 %2").arg(fastBytes).arg(fast.first()));
            c.command(QString("download usera %1 %2").arg(slowBytes).arg(slow.first()));
            const bool done = b.waitForLine(Status(fast.first(), "complete"), fromB, 120000) >= 0 &&
                              c.waitForLine(Status(slow.first(), "complete"), fromC, 120000) >= 0;
            const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            const double achieved =
                done ? static_cast<double>(fastBytes + slowBytes) / 1024 / (ms / 1000) : 0;
            Line("upload_limit_one_slow_reader", achieved, "KB/s", "configured", kShareLimitKbs);
            a.command("upload-limit 0 off");
        }
        c.finish();
    }
    std::printf("peak memory: %ld KiB (bench process; the harness processes are apart)\n", PeakKilobytes());
    pair.finish();
    return 0;
}
