// User information and messages to many users, each figure beside a bare baseline of the same run:
// - 50 TestPeers ask for our user information with a 5 MiB picture set, all at once: replies per
//   second and the GUI thread's time per reply, beside a bare handler that reads the same file and
//   writes the same frame to the same sockets;
// - the messages dialog over 10,000 listed users and 10,000 upload entries: its construction and
//   a switch to "Downloading Users", beside a bare QListWidget filled with the same names.
//   userinfo_bench
#include "BenchMemory.h"

#include "peer/PeerMessageCodes.h"
#include "peer/UserInfoReplyEncoder.h"
#include "store/MemStream.h"
#include "store/TypeDeclarations.h"
#include "support/LoggedInMessenger.h"
#include "support/TemporaryHome.h"
#include "views/chat/MessageUsersDialog.h"
#include "views/users/UserListForm.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QListWidget>

#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kPeers = 50;
constexpr int kPictureBytes = 5 * 1024 * 1024;
constexpr int kUsers = 10000;
constexpr int kRepeats = 5;

void Figure(const char* i_name, double i_value, const char* i_unit, double i_baseline) {
    std::printf("%s: %.3f %s (baseline %.3f %s, ratio %.2fx)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
    std::fflush(stdout);
}

double Ms(qint64 i_nanoseconds) {
    return i_nanoseconds / 1e6;
}

// Runs the event loop until the condition holds; false when it never did.
bool Wait(const std::function<bool()>& i_done, int i_timeoutMs = 120000) {
    QElapsedTimer timer;
    timer.start();
    while (!i_done()) {
        if (timer.elapsed() > i_timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void Idle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double Median(std::vector<double> i_values) {
    std::sort(i_values.begin(), i_values.end());
    return i_values.empty() ? 0.0 : i_values[i_values.size() / 2];
}

// The same reply as the page sends, its picture read from the file at each request straight into
// the frame: [u32 length][u32 code][str description][u8 1][u32 size][picture][i32 0][i32 0][u8 0].
QByteArray BareFrame(const QString& i_path) {
    static const QByteArray description("a picture");
    QFile file(i_path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const int size = static_cast<int>(file.size());
    const int head = 4 + 4 + 4 + description.size() + 1 + 4;
    QByteArray frame(head + size + 9, '\0');
    char* bytes = frame.data();
    auto put = [&bytes](quint32 i_value) {
        qToLittleEndian(i_value, bytes);
        bytes += 4;
    };
    put(static_cast<quint32>(frame.size() - 4));
    put(PM_USER_INFO_REPLY);
    put(static_cast<quint32>(description.size()));
    std::memcpy(bytes, description.constData(), static_cast<std::size_t>(description.size()));
    bytes += description.size();
    *bytes++ = 1;
    put(static_cast<quint32>(size));
    if (file.read(bytes, size) != size)
        return QByteArray();
    return frame;
}

struct Round {
    double seconds = 0;
    double handlerMs = 0;
};

// Every peer asks once; the round ends when each holds i_bodies replies.
Round AskAll(std::vector<std::unique_ptr<TestPeer>>& io_peers, int i_bodies, const qint64& i_handlerNs) {
    const qint64 handlerBefore = i_handlerNs;
    QElapsedTimer timer;
    timer.start();
    for (auto& peer : io_peers)
        peer->sendFrame(TestPeer::Message(PM_USER_INFO_REQUEST));
    const bool done = Wait([&] {
        for (auto& peer : io_peers)
            if (peer->bodies().size() < i_bodies)
                return false;
        return true;
    });
    Round round;
    round.seconds = timer.nsecsElapsed() / 1e9;
    round.handlerMs = Ms(i_handlerNs - handlerBefore) / kPeers;
    if (!done)
        std::printf("replies: not all arrived\n");
    return round;
}

int UserInfoCase() {
    TemporaryHome home;
    LoggedInMessenger client;
    if (!home.isValid() || !client.setUp())
        return 2;
    const QString path = home.path() + "/picture";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 3;
        QByteArray bytes(kPictureBytes, 'p');
        file.write(bytes);
    }
    SetGlobal("user_description", "a picture");
    SetGlobal("user_picture_file", Value(path));
    SetGlobal("upload_slots", Value(0));

    // The page's handler, timed by connections made before and after its own.
    qint64 handlerNs = 0;
    QElapsedTimer handler;
    PeerMessenger* messenger = client.messenger.get();
    QObject::connect(messenger, &PeerMessenger::UserInfoRequested, [&](QString) { handler.start(); });
    UserListForm form;
    UserListServices services;
    services.server = client.server.get();
    services.messenger = messenger;
    form.init(services);
    form.OnDataLoaded();
    QObject::connect(messenger, &PeerMessenger::UserInfoRequested,
                     [&](QString) { handlerNs += handler.nsecsElapsed(); });

    std::vector<std::unique_ptr<TestPeer>> peers;
    QHash<QString, TestPeer*> byName;
    for (int i = 0; i < kPeers; ++i) {
        peers.emplace_back(new TestPeer);
        const QString name = QString("asker%1").arg(i);
        if (!client.introduce(*peers.back(), name))
            return 4;
        byName.insert(name, peers.back().get());
    }

    const Round real = AskAll(peers, 1, handlerNs);
    for (auto& peer : peers)
        if (peer->bodies().value(0).size() < kPictureBytes)
            return 5;

    // The bare handler in the page's place, bracketed alike: the same file read, the same bytes to
    // the same socket.
    QObject::disconnect(messenger, &PeerMessenger::UserInfoRequested, nullptr, nullptr);
    QObject::connect(messenger, &PeerMessenger::UserInfoRequested, [&](QString) { handler.start(); });
    QObject::connect(messenger, &PeerMessenger::UserInfoRequested, [&](QString i_user) {
        if (QTcpSocket* socket = LoggedInMessenger::MessengerEnd(*byName.value(i_user)))
            socket->write(BareFrame(path));
    });
    QObject::connect(messenger, &PeerMessenger::UserInfoRequested,
                     [&](QString) { handlerNs += handler.nsecsElapsed(); });
    const Round baseline = AskAll(peers, 2, handlerNs);
    for (auto& peer : peers)
        if (peer->bodies().value(1) != peer->bodies().value(0))
            return 6;

    Figure("user info replies, 50 peers, 5 MiB picture", kPeers / real.seconds, "replies/s",
           kPeers / baseline.seconds);
    Figure("user info GUI time per reply", real.handlerMs, "ms", baseline.handlerMs);
    peers.clear();
    return 0;
}

QString Listed(int i) {
    return QString("Listed%1").arg(i, 5, 10, QChar('0'));
}

QString Downloader(int i) {
    return QString("downloader%1").arg(i, 5, 10, QChar('0'));
}

QStringList SortedIgnoringCase(QStringList i_names) {
    std::sort(i_names.begin(), i_names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return i_names;
}

int MessageUsersCase() {
    LoggedInMessenger client;
    if (!client.setUp(false))
        return 2;
    if (!d.hasType("upload_entry")) {
        DeclareType("upload_entry", 0, false);
        DeclareRelation("upload_entry", "user", One, Many);
    }
    const char* const groups[] = {"work", "Friends", "abc", "music", "Zed"};
    QStringList listedNames;
    QStringList downloaderNames;
    for (int i = 0; i < kUsers; ++i) {
        Item listed = d["user"]->item(Value(Listed(i))).newItem("in_user_list");
        listed += d["user_list_group"]->item(Value(groups[i % 5]));
        listedNames << Listed(i);
        // Online users downloading from us; each has one upload entry.
        Item downloader = d["user"]->item(Value(Downloader(i)));
        downloader.newItem("is_online");
        d["upload_entry"]->newItem() += downloader;
        downloaderNames << Downloader(i);
    }
    // Many more online users who download nothing: the switch must not walk them.
    for (int i = 0; i < kUsers; ++i)
        d["user"]->item(Value(QString("idle%1").arg(i))).newItem("is_online");
    listedNames = SortedIgnoringCase(listedNames);
    downloaderNames = SortedIgnoringCase(downloaderNames);

    std::vector<double> construct, constructBare, change, changeBare;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        MessageUsersDialog* dialog = new MessageUsersDialog(client.server.get(), nullptr);
        dialog->show();
        Idle();
        construct.push_back(Ms(timer.nsecsElapsed()));
        QComboBox* box = dialog->findChild<QComboBox*>("targetBox");
        QListWidget* list = dialog->findChild<QListWidget*>("userList");
        if (!box || !list || list->count() != kUsers)
            return 3;
        timer.restart();
        box->setCurrentIndex(1);
        Idle();
        change.push_back(Ms(timer.nsecsElapsed()));
        if (list->count() != kUsers || list->item(0)->text() != downloaderNames.first())
            return 4;
        const QSize listSize = list->size();
        delete dialog;
        Idle();

        timer.restart();
        // As the dialog's list: its width and height, no selection.
        QListWidget* bare = new QListWidget;
        bare->resize(listSize.width(), listSize.height());
        bare->setSelectionMode(QAbstractItemView::NoSelection);
        bare->addItems(listedNames);
        bare->show();
        Idle();
        constructBare.push_back(Ms(timer.nsecsElapsed()));
        timer.restart();
        bare->clear();
        bare->addItems(downloaderNames);
        Idle();
        changeBare.push_back(Ms(timer.nsecsElapsed()));
        delete bare;
        Idle();
    }
    Figure("messages dialog construction, 10,000 listed", Median(construct), "ms", Median(constructBare));
    Figure("messages dialog switch to Downloading Users, 10,000 entries", Median(change), "ms",
           Median(changeBare));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int status = UserInfoCase();
    if (status != 0)
        std::printf("user info case failed: %d\n", status);
    const int messages = MessageUsersCase();
    if (messages != 0)
        std::printf("messages dialog case failed: %d\n", messages);
    std::printf("peak memory: %ld KiB\n", PeakKilobytes());
    return status != 0 ? status : messages;
}
