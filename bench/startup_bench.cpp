// The client's start-up with a large data file: a 100,000-file share and 20,000 downloads, made by
// the real services. The start runs in a child process (offscreen) and reports, from the process
// start, when the window was shown, when the data saver announced the loaded data and when the
// event loop first turned after the start (the window answers), and then the longest turn of the
// next three seconds, while the views fill; beside it a child that only declares the saved types
// and loads the same file is the baseline.
//   startup_bench [files] [downloads]
#include "app/Application.h"
#include "app/MainWindow.h"
#include "bench/BenchMemory.h"
#include "bench/DataFileRecords.h"
#include "bench/TurnMeter.h"
#include "platform/ScriptedDialogs.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "transfers/TransferQueueManager.h"
#include "widgets/WidgetResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <unistd.h>

namespace {

// Milliseconds since this process started, from the kernel's record of its start.
double MsSinceProcessStart() {
    QFile stat("/proc/self/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startSeconds = fields.value(19).toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - startSeconds) * 1000.0;
}

QString DataFile(const QString& i_home) {
    const QDir folder(i_home + "/.BrindlexQt/1");
    const QStringList files = folder.entryList({"brindlex-client.dat*"}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : folder.filePath(files.last());
}

// The share and the downloads through the window's own services, saved by its shutdown.
int Make(int argc, char** argv, int i_files, int i_downloads) {
    Application application("BrindlexQt", argc, argv);
    InitWidgetResources();
    ScriptedDialogs dialogs({"exec", "question\tNo", "information"});
    Dialogs::Install(&dialogs);
    const QString share = QDir::homePath() + "/share";
    constexpr int kFilesPerFolder = 1000;
    for (int n = 0; n < i_files; ++n) {
        const QString folder = QString("%1/folder %2").arg(share).arg(n / kFilesPerFolder);
        if (n % kFilesPerFolder == 0)
            QDir().mkpath(folder);
        QFile file(QString("%1/track %2 of the bench.txt").arg(folder).arg(n));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
    }
    {
        MainWindow window;
        window.init();
        SetGlobal("username", "benchuser");
        sharedFoldersManager->addSharedFolder(share);
        sharedFoldersManager->rescanShares();
        for (int n = 0; n < i_downloads; ++n)
            transferQueueManager->addDownload(QString("peer%1").arg(n % 100),
                                              "@@abcde\\remote\\file " + std::to_string(n) + ".mp3", "",
                                              1000000 + n, true, 0, "", true);
        std::printf("made: %lld shared files, %lld downloads\n",
                    static_cast<long long>(d["shared_file"]->itemCount()),
                    d.hasType("download_entry") ? static_cast<long long>(d["download_entry"]->itemCount())
                                                : -1LL);
    }
    Dialogs::Install(nullptr);
    return DataFile(QDir::homePath()).isEmpty() ? 1 : 0;
}

int Start(int argc, char** argv) {
    Application application("BrindlexQt", argc, argv);
    InitWidgetResources();
    // Every box of the start is answered at once, so that none waits while the loop turns.
    ScriptedDialogs dialogs({});
    Dialogs::Install(&dialogs);
    double loaded = -1;
    MainWindow* window = new MainWindow;
    QObject::connect(dataSaver, &DataSaver::dataLoaded, [&] { loaded = MsSinceProcessStart(); });
    window->show();
    const double shown = MsSinceProcessStart();
    window->init();
    double answering = -1;
    TurnMeter meter;
    meter.Start();
    QTimer::singleShot(0, window, [&] { answering = MsSinceProcessStart(); });
    QEventLoop settle;
    QTimer::singleShot(3000, &settle, &QEventLoop::quit);
    settle.exec();
    meter.Stop();
    std::printf("shown %.1f\nloaded %.1f\nanswering %.1f\nturn %.1f\npeak %ld\n", shown, loaded, answering,
                meter.Longest(), PeakKilobytes());
    std::fflush(stdout);
    // The shutdown's save is not part of the start.
    std::_Exit(loaded < 0 ? 1 : 0);
}

// Only the types of the file, related where the file joins them, and the load.
int Bare(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString path = DataFile(QDir::homePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const double start = MsSinceProcessStart();
    {
        const QByteArray bytes = file.readAll();
        const BenchRecords::ParsedFile parsed = BenchRecords::parse(bytes);
        ApplicationData::CreateApplicationData();
        std::map<qint32, std::string> kindOf;
        for (const BenchRecords::ParsedFile::Kind& kind : parsed.kinds) {
            if (!d.hasType(kind.name))
                d.newType(kind.name, 0, true);
            dataSaver->addSavedType(kind.name);
            for (const auto& item : kind.items)
                kindOf[item.first] = kind.name;
        }
        std::set<std::pair<std::string, std::string>> related;
        for (const auto& pair : parsed.pairs) {
            const std::string a = kindOf[pair.first], b = kindOf[pair.second];
            if (a != b && related.insert({std::min(a, b), std::max(a, b)}).second && !d[a]->isRelated(d[b]))
                d[a]->relateToType(d[b], Many, Many);
        }
    }
    if (!dataSaver->loadFromFile(path, 1))
        return 1;
    std::printf("loaded %.1f\nstart %.1f\npeak %ld\n", MsSinceProcessStart(), start, PeakKilobytes());
    std::fflush(stdout);
    std::_Exit(0);
}

std::map<QString, double> RunChild(const QString& i_mode, const QString& i_home, QStringList i_args = {}) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", i_home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("BRINDLEX_SERVER_HOST", "127.0.0.1");
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brindlex-bench-bus");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList({i_mode}) + i_args);
    std::map<QString, double> values;
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(i_mode));
        return values;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2)
            values[QString::fromUtf8(words[0])] = words[1].toDouble();
        else if (!line.isEmpty())
            std::printf("%s\n", line.constData());
    }
    return values;
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "make")
        return Make(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == "start")
        return Start(argc, argv);
    if (mode == "bare")
        return Bare(argc, argv);

    QCoreApplication application(argc, argv);
    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int downloads = argc > 2 ? std::atoi(argv[2]) : 20000;
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    RunChild("make", home.path(), {QString::number(files), QString::number(downloads)});
    const QString path = DataFile(home.path());
    if (path.isEmpty())
        return 1;
    std::printf("data file: %.1f MB\n", static_cast<double>(QFileInfo(path).size()) / 1e6);
    std::map<QString, double> started = RunChild("start", home.path());
    std::map<QString, double> bare = RunChild("bare", home.path());
    if (started.empty() || bare.empty())
        return 1;
    const double bareLoad = bare["loaded"];
    std::printf("startup_window_shown: %.1f ms (baseline 1000.0 ms, ratio %.2f x)\n", started["shown"],
                started["shown"] / 1000.0);
    std::printf("startup_data_loaded: %.1f ms (baseline %.1f ms, ratio %.2f x)\n", started["loaded"],
                bareLoad, bareLoad > 0 ? started["loaded"] / bareLoad : 0.0);
    const double aim = files >= 1000000 ? 2000.0 : 1000.0;
    std::printf("start-up %d shared files, %d downloads window answering: %.1f ms (aim %.0f ms)\n", files,
                downloads, started["answering"], aim);
    std::printf("start-up %d shared files, %d downloads longest turn: %.1f ms (aim 100 ms)\n", files,
                downloads, started["turn"]);
    std::printf("peak memory: start %.1f MiB, bare load %.1f MiB\n", started["peak"] / 1024.0,
                bare["peak"] / 1024.0);
    return 0;
}
