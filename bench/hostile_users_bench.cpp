// What a hostile server or peer can make the user views cost, each case in a process of its own so
// that its memory growth is its own, with the event loop's longest turn (aim 250 ms) beside the
// growth of resident memory (aim 150 MiB, the share list under 2x a bare QTreeWidget of its rows):
// - rooms: 131,072 owned and 131,072 operated private rooms, and a right click on a user (the menu
//   built and shown, its "Private Rooms" submenu opened);
// - userinfo: user information replies at 4 a second for 5 s, each with a 51 KB PNG that declares
//   8192 x 1953: first unasked, then each one asked for;
// - share: a list of 1,000,000 files in 20,000 folders from the compressed message through the
//   decoder and the page until the tree is shown, beside a bare QTreeWidget of one row per file and
//   folder.
//   hostile_users_bench [rooms|userinfo|share]
#include "BenchMemory.h"
#include "TurnMeter.h"

#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessageDecoders.h"
#include "peer/ShareListDecoder.h"
#include "peer/UserInfoReplyEncoder.h"
#include "store/Data.h"
#include "store/MemStream.h"
#include "store/Type.h"
#include "support/FakeSharedFiles.h"
#include "support/LoggedInMessenger.h"
#include "support/RecordBytes.h"
#include "support/TemporaryHome.h"
#include "support/TransfersClient.h"
#include "views/shares/ShareForm.h"
#include "views/shares/SharesForm.h"
#include "views/users/UserInfoForm.h"
#include "views/users/UserListForm.h"
#include "views/users/UserMenuOptions.h"
#include "widgets/TabWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QThreadPool>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

double MiB(long i_kilobytes) {
    return i_kilobytes / 1024.0;
}

long Resident() {
    return StatusKilobytes("VmRSS");
}

// Runs the event loop until the condition holds; false when it never did.
bool Wait(const std::function<bool()>& i_done, int i_timeoutMs = 600000) {
    QElapsedTimer timer;
    timer.start();
    while (!i_done()) {
        if (timer.elapsed() > i_timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void Growth(const char* i_case, long i_before, long i_after, const char* i_aim) {
    std::printf("%s memory growth: %.1f MiB (%s)\n", i_case, MiB(i_after - i_before), i_aim);
    std::fflush(stdout);
}

int RoomsCase() {
    TransfersClient client;
    const QString started = client.start();
    if (!started.isEmpty()) {
        std::printf("rooms: %s\n", qPrintable(started));
        return 2;
    }
    constexpr int kRooms = 131072;
    Item owner = d["is_owner"]->globalItem();
    Item operator_ = d["is_operator"]->globalItem();
    for (int i = 0; i < kRooms; ++i) {
        d["room"]->item(Value(QString("owned room %1").arg(i))) += owner;
        d["room"]->item(Value(QString("operated room %1").arg(i))) += operator_;
    }
    const long before = Resident();
    TurnMeter meter;
    meter.Start();
    int shown = 0;
    for (int click = 0; click < 5; ++click) {
        QMenu menu;
        UserMenuOptions options(&menu, QString("clicked%1").arg(click), nullptr);
        menu.popup(QPoint(10, 10));
        Wait([] { return true; });
        for (QAction* action : menu.actions()) {
            if (action->menu() && action->text() == "Private Rooms") {
                action->menu()->popup(QPoint(200, 10));
                QCoreApplication::processEvents();
                shown = action->menu()->actions().size();
                action->menu()->close();
            }
        }
        menu.close();
        QCoreApplication::processEvents();
    }
    meter.Stop();
    meter.Print("rooms right click", 250);
    std::printf("rooms entries in the submenu: %d (of %d rooms)\n", shown, 2 * kRooms);
    Growth("rooms right click", before, Resident(), "aim 150 MiB");
    return 0;
}

// A PNG of that size, one colour, so that it compresses to some tens of kilobytes.
QByteArray LargePng(int i_width, int i_height) {
    QImage image(i_width, i_height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 9);
    return bytes;
}

int UserInfoCase() {
    TemporaryHome home;
    LoggedInMessenger client;
    if (!home.isValid() || !client.setUp())
        return 2;
    UserListForm form;
    UserListServices services;
    services.server = client.server.get();
    services.messenger = client.messenger.get();
    form.init(services);
    form.OnDataLoaded();
    TestPeer peer;
    const QString name = "sender";
    if (!client.introduce(peer, name))
        return 3;
    const QByteArray picture = LargePng(8192, 1953);
    UserInfoReply reply;
    reply.description = "a picture";
    reply.hasPicture = true;
    reply.picture = picture;
    MemStream stream;
    EncodeUserInfoReply(reply, stream);
    const QByteArray frame =
        TestPeer::Message(PM_USER_INFO_REPLY, QByteArray(stream.GetBuffer(), stream.GetWriteIndex()).mid(4));
    std::printf("userinfo picture: %d bytes, 8192 x 1953\n", static_cast<int>(picture.size()));

    UserInfoForm* info = form.GetUserInfoForm(name);
    // The first answer settles the tab; what follows is unasked.
    peer.sendFrame(frame);
    if (!Wait([&] { return !info->isWaiting() && !info->isDecoding(); }))
        return 4;

    for (const bool asked : {false, true}) {
        const long before = Resident();
        TurnMeter meter;
        meter.Start();
        int sent = 0;
        QTimer ticks;
        ticks.setInterval(250);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            if (asked)
                form.GetUserInfoForm(name);
            peer.sendFrame(frame);
            ++sent;
        });
        ticks.start();
        Wait([&] { return sent >= 20; });
        ticks.stop();
        Wait([&] { return !info->isDecoding(); });
        meter.Stop();
        meter.Print(asked ? "userinfo asked replies at 4/s" : "userinfo unasked replies at 4/s", 250);
        Growth(asked ? "userinfo asked replies at 4/s" : "userinfo unasked replies at 4/s", before,
               Resident(), "aim 150 MiB");
    }
    return 0;
}

FileInfoMap MillionFiles() {
    constexpr int kFolders = 20000;
    constexpr int kFilesPerFolder = 50;
    FileInfoMap map;
    for (int f = 0; f < kFolders; ++f) {
        const std::string top = "Music" + std::to_string(f / 100);
        const std::string path = f % 100 == 0 ? top : top + "\\Album " + std::to_string(f);
        FileInfoSet& files = map[path];
        for (int i = 0; i < kFilesPerFolder; ++i) {
            FileInfo file;
            file.name = "track " + std::to_string(i) + " of album " + std::to_string(f) + ".mp3";
            file.size = 4000000 + i;
            file.attributes.attributes = {{0, 320}, {1, 240}};
            files.insert(file);
        }
    }
    return map;
}

int ShareCase() {
    TransfersClient client;
    const QString started = client.start();
    if (!started.isEmpty()) {
        std::printf("share: %s\n", qPrintable(started));
        return 2;
    }
    SharesForm* page = client.shares();
    page->resize(1000, 690);
    page->show();
    MemStream body;
    {
        // Made on a thread of its own, so the freed list does not stay in the GUI thread's heap
        // for the page's trim to walk.
        QByteArray packed;
        std::thread maker([&packed] {
            const FileInfoMap map = MillionFiles();
            packed = RecordBytes::Zlib(FakeSharedFiles::EncodeShare(map, {}));
        });
        maker.join();
        body.Write(static_cast<quint32>(PM_SHARED_FILE_LIST));
        body.WriteBuf(packed.constData(), packed.size());
    }
    std::printf("share list message: %d bytes compressed\n", body.GetWriteIndex());
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    const long before = Resident();
    const long peakBefore = PeakKilobytes();
    ShareForm* tab = page->OpenShareBrowse("bigsharer");
    TurnMeter meter;
    meter.Start();
    QElapsedTimer clock;
    clock.start();
    ShareListDecoder decoder;
    QElapsedTimer decoding;
    QTimer::singleShot(0, [&] {
        // As the peer messenger handles the message: decoded on a worker, then handed to the page.
        const QByteArray message(body.GetBuffer() + 4, body.GetWriteIndex() - 4);
        decoding.start();
        decoder.decode("bigsharer", message, [&](DecodeResult i_result, SharedFileList& io_decoded) {
            std::printf("share decode off the event loop: %.1f ms\n", decoding.nsecsElapsed() / 1e6);
            if (i_result == DecodeResult::Decoded)
                page->OnUserShare("bigsharer", io_decoded.share, io_decoded.privateShare,
                                  io_decoded.translationTable);
        });
    });
    const bool shown =
        Wait([&] { return tab->showsShare() && !page->isLoading("bigsharer") && !tab->isBuildingRows(); });
    const double seconds = clock.nsecsElapsed() / 1e9;
    meter.Stop();
    if (!shown)
        return 3;
    // The page frees the list and hands it back to the system on a worker once it is stored.
    Wait([&] { return !page->isFreeing(); });
    const long after = Resident();
    const long peak = PeakKilobytes();
    meter.Print("share 1,000,000-file list", 250);
    std::printf("share 1,000,000-file list shown after: %.2f s\n", seconds);
    Growth("share 1,000,000-file list", before, after, "aim under 2x the bare tree");
    std::printf("share 1,000,000-file list peak growth: %.1f MiB\n",
                MiB(peak - std::max(before, peakBefore)));
    page->OnTabCloseRequested(page->tabControl()->indexOf(tab));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The bare tree of the same rows: a folder row per folder, a file row below it per file.
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    const long bareBefore = Resident();
    {
        QTreeWidget bare;
        bare.setUniformRowHeights(true);
        const FileInfoMap map = MillionFiles();
        const long mapped = Resident();
        QList<QTreeWidgetItem*> tops;
        for (const auto& entry : map) {
            auto* folder = new QTreeWidgetItem({QString::fromStdString(entry.first)});
            for (const FileInfo& file : entry.second)
                new QTreeWidgetItem(folder, {QString::fromStdString(file.name), QString::number(file.size)});
            tops << folder;
        }
        bare.addTopLevelItems(tops);
        const long bareAfter = Resident();
        std::printf("share bare QTreeWidget of 1,020,000 rows: %.1f MiB (the share list at %.2fx)\n",
                    MiB(bareAfter - mapped),
                    static_cast<double>(after - before) / std::max(1L, bareAfter - mapped));
        (void)bareBefore;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        // Each case in a fresh process.
        QCoreApplication app(argc, argv);
        for (const char* name : {"rooms", "userinfo", "share"}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QCoreApplication::applicationFilePath(), {name});
            child.waitForFinished(-1);
            if (child.exitCode() != 0)
                std::printf("%s: failed (%d)\n", name, child.exitCode());
        }
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string which = argv[1];
    int result = 1;
    if (which == "rooms")
        result = RoomsCase();
    else if (which == "userinfo")
        result = UserInfoCase();
    else if (which == "share")
        result = ShareCase();
    std::printf("%s peak memory: %.1f MiB\n", which.c_str(), MiB(PeakKilobytes()));
    return result;
}
