// The regular save of the client data as the window asks for it (MainWindow::saveData), with a
// share of many files and many queued downloads made by the real services, measured as the event
// loop feels it: the longest turn from the request until the saver reports the file written, the
// best of three saves. The aim is 50 ms, and 100 ms from a million shared files on.
//   save_bench [files] [downloads]
#include "app/Application.h"
#include "app/MainWindow.h"
#include "bench/BenchMemory.h"
#include "bench/TurnMeter.h"
#include "platform/ScriptedDialogs.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "transfers/TransferQueueManager.h"
#include "widgets/WidgetResources.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Runs the event loop until the saver reports a written file; false after i_limitMs without one.
bool WaitForSaved(int i_limitMs) {
    QEventLoop loop;
    bool saved = false;
    const QMetaObject::Connection done = QObject::connect(dataSaver, &DataSaver::dataSaved, &loop, [&] {
        saved = true;
        loop.quit();
    });
    QTimer::singleShot(i_limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(done);
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int downloads = argc > 2 ? std::atoi(argv[2]) : 20000;
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toUtf8());
    qputenv("TMPDIR", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("BRINDLEX_SERVER_HOST", "127.0.0.1");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brindlex-bench-bus");

    Application application("BrindlexQt", argc, argv);
    InitWidgetResources();
    ScriptedDialogs dialogs({"exec", "question\tNo", "information"});
    Dialogs::Install(&dialogs);
    const QString share = home.path() + "/share";
    constexpr int kFilesPerFolder = 1000;
    for (int n = 0; n < files; ++n) {
        const QString folder = QString("%1/folder %2").arg(share).arg(n / kFilesPerFolder);
        if (n % kFilesPerFolder == 0)
            QDir().mkpath(folder);
        QFile file(QString("%1/track %2 of the bench.txt").arg(folder).arg(n));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
    }
    int result = 0;
    {
        MainWindow window;
        window.init();
        SetGlobal("username", "benchuser");
        sharedFoldersManager->addSharedFolder(share);
        sharedFoldersManager->rescanShares();
        for (int n = 0; n < downloads; ++n)
            transferQueueManager->addDownload(QString("peer%1").arg(n % 100),
                                              "@@abcde\\remote\\file " + std::to_string(n) + ".mp3", "",
                                              1000000 + n, true, 0, "", true);
        std::printf("store: %llu shared files, %llu downloads\n",
                    static_cast<unsigned long long>(d["shared_file"]->itemCount()),
                    static_cast<unsigned long long>(d["download_entry"]->itemCount()));
        // The save that the new downloads ask for a few seconds later comes first, unmeasured.
        WaitForSaved(10000);
        dataSaver->waitForSaves();

        TurnMeter meter;
        double best = -1;
        double bestTotal = 0;
        for (int run = 0; run < 3; ++run) {
            meter.Start();
            QElapsedTimer total;
            QTimer::singleShot(0, &window, [&] {
                total.start();
                window.saveData();
            });
            if (!WaitForSaved(120000)) {
                std::fprintf(stderr, "no save reported\n");
                result = 1;
                break;
            }
            meter.Stop();
            if (best < 0 || meter.Longest() < best) {
                best = meter.Longest();
                bestTotal = total.nsecsElapsed() / 1e6;
            }
        }
        const QStringList saved =
            QDir(home.path() + "/.BrindlexQt/1").entryList({"brindlex-client.dat*"}, QDir::Files);
        const double megabytes =
            saved.isEmpty() ? 0 : QFileInfo(home.path() + "/.BrindlexQt/1/" + saved.last()).size() / 1e6;
        char name[160];
        std::snprintf(name, sizeof name, "save %d shared files, %d downloads (%.1f MB)", files, downloads,
                      megabytes);
        std::printf("%s longest turn: %.1f ms (aim %.0f ms)\n", name, best, files >= 1000000 ? 100.0 : 50.0);
        std::printf("save %d shared files, %d downloads until written: %.1f ms\n", files, downloads,
                    bestTotal);
        std::printf("peak_memory: %.1f MB\n", static_cast<double>(PeakKilobytes()) / 1024.0);
        std::fflush(stdout);
    }
    Dialogs::Install(nullptr);
    return result;
}
