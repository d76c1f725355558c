#include "LocalNetwork.h"

#include "support/FreePorts.h"
#include "support/HarnessPair.h"
#include "support/HarnessProcess.h"
#include "support/WireBytes.h"

#include "store/MemStream.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const quint32 kLogin = 1;
const quint32 kJoinRoom = 14;
const quint32 kRoomList = 64;
// A name is cut at this length where the demo user says it.
constexpr int kMaxNameShown = 64;

// Another user's name as one line of plain text: it goes into a command line of the demo user.
QString PlainName(const QString& i_name) {
    QString name;
    for (const QChar c : i_name.left(kMaxNameShown))
        name += c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Separator_Line ||
                        c.category() == QChar::Separator_Paragraph
                    ? QChar('?')
                    : c;
    return name;
}

} // namespace

const QString LocalNetwork::kDemoUser = "brindlex-demo";
const QString LocalNetwork::kRoom = "lounge";

LocalNetwork::LocalNetwork(const QString& i_profile, const QString& i_harnessProgram, QObject* ip_parent)
    : QObject(ip_parent), m_profile(i_profile), m_harnessProgram(i_harnessProgram) {
    m_server.setBrokering(true);
    // Any name, any password.
    m_server.setReply(kLogin, kLogin, TestServer::LoginAccepted());
    connect(&m_server, &TestServer::frameReceived, this, &LocalNetwork::onFrame);
}

LocalNetwork::~LocalNetwork() = default;

QString LocalNetwork::Hello() {
    return QString("Hello! I am %1 and I share a few sample files: search for 'sample' or browse me.")
        .arg(kDemoUser);
}

QString LocalNetwork::Welcome(const QString& i_user) {
    return QString("Hello %1, welcome to %2! Search for 'sample', browse %3, or send me a private message.")
        .arg(PlainName(i_user), kRoom, kDemoUser);
}

QString LocalNetwork::Reply() {
    return QString("Hi, this is %1: your message arrived. Private chat works both ways.").arg(kDemoUser);
}

bool LocalNetwork::demoRunning() const {
    return mp_demo && mp_demo->isRunning();
}

QString LocalNetwork::start() {
    if (!m_server.listen())
        return "the server cannot listen on 127.0.0.1";
    QString failure;
    m_samples = WriteSampleFiles(samplesFolder(), &failure);
    if (m_samples.isEmpty())
        return "the sample files cannot be written: " + failure;

    // What the rooms show of the demo user: its files and folders.
    QSet<QString> folders;
    for (const SampleFile& sample : qAsConst(m_samples))
        folders.insert(QFileInfo(sample.path).path());
    m_server.setUserStats(kDemoUser, 0, 0, m_samples.size(), folders.size());

    // The demo user's data is made afresh each time, in a folder of this run's own that goes with
    // it; only the samples are kept.
    mp_demoHome = std::make_unique<QTemporaryDir>(m_profile + "/demo-XXXXXX");
    if (!mp_demoHome->isValid())
        return "no folder for the demo user in " + m_profile;
    const QString home = mp_demoHome->path();
    const quint16 ports = FreePortPair();
    if (ports == 0)
        return "no free ports for the demo user";
    mp_demo = std::make_unique<HarnessProcess>(m_harnessProgram);
    failure =
        HarnessPair::LogIn(*mp_demo, home, kDemoUser, {ports, static_cast<quint16>(ports + 1)}, m_server);
    if (!failure.isEmpty())
        return failure;

    HarnessProcess& demo = *mp_demo;
    int from = demo.lines().size();
    demo.command("share-folder " + samplesFolder());
    if (demo.waitForLine("signal SharedFoldersManager.folderScanningFinished", from) < 0)
        return "the demo user did not share its files: " + demo.standardError();
    // Every sample in the index, so that the first search finds them all.
    const QString indexed = QString("result index-query %1").arg(m_samples.size());
    const auto allIndexed = [&] {
        const int asked = demo.lines().size();
        demo.command("index-query sample");
        return !demo.sync("indexed") || demo.lines().mid(asked).contains(indexed);
    };
    if (!QTest::qWaitFor(allIndexed, kResultTimeoutMs) || !demo.isRunning() ||
        !demo.lines().mid(from).contains(indexed))
        return "the demo user's index does not hold the samples: " +
               demo.linesStartingWith("result index-query").join("; ");
    demo.command("join " + kRoom);
    if (!QTest::qWaitFor([this] { return m_server.roomMembers(kRoom).contains(kDemoUser); },
                         kResultTimeoutMs))
        return "the demo user did not join " + kRoom;
    demo.command("say " + kRoom + ' ' + Hello());
    from = demo.lines().size();
    demo.command("auto-reply " + Reply());
    if (demo.waitForLine("result auto-reply " + Reply(), from) < 0)
        return "the demo user does not answer private messages";
    return QString();
}

QString LocalNetwork::stop() {
    if (!mp_demo)
        return QString();
    const bool clean = mp_demo->finish();
    const QString errors = mp_demo->standardError();
    mp_demo.reset();
    mp_demoHome.reset();
    return clean ? QString() : "the demo user did not end cleanly: " + errors;
}

QByteArray LocalNetwork::roomList() const {
    // Public rooms with their member counts, then no private, owned or operated rooms.
    return WireBytes()
        .u32(1)
        .text(kRoom)
        .u32(1)
        .u32(static_cast<quint32>(m_server.roomMembers(kRoom).size()))
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0);
}

void LocalNetwork::onFrame() {
    const QList<TestServer::Frame> frames = m_server.frames();
    // The server keeps every frame for tests; this one runs for hours.
    m_server.clearFrames();
    if (frames.isEmpty())
        return;
    const TestServer::Frame& frame = frames.last();
    if (frame.code == kLogin) {
        if (frame.user.isEmpty())
            return;
        emit loggedIn(frame.user);
        // After the login's answer, which goes out once this returns: the room list, as a server
        // sends it to each new login, so that the lounge shows on the rooms page.
        const QString user = frame.user;
        QTimer::singleShot(0, this, [this, user] { m_server.sendTo(user, kRoomList, roomList()); });
        return;
    }
    if (frame.code != kJoinRoom || frame.user.isEmpty() || frame.user == kDemoUser || !demoRunning())
        return;
    QString room;
    MemStream request = StreamOf(frame.payload);
    if (request.Read(room) && room == kRoom)
        mp_demo->command("say " + kRoom + ' ' + Welcome(frame.user));
}
