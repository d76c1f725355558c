// The answer to another user's request for the local user's information: whole frames as they
// leave over the plain and the obfuscated port, and each decoded back.
#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessageDecoders.h"
#include "store/InputStream.h"
#include "store/MemStream.h"
#include "store/TypeDeclarations.h"
#include "support/FakeUploadQueue.h"
#include "support/LogCapture.h"
#include "support/LoggedInMessenger.h"
#include "support/TemporaryHome.h"
#include "views/users/OwnUserInfo.h"
#include "views/users/UserListForm.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The same small image on every call. The tests write one result to disk and compare the reply
// with another, so both calls must give equal bytes.
QByteArray Png() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The frame's body as it should arrive: code, description, flag [, size, picture], slots, queued, free.
QByteArray Body(const QByteArray& i_description, int i_flag, const QByteArray& i_picture, qint32 i_slots,
                qint32 i_queued, bool i_free) {
    WireBytes body;
    body.u32(PM_USER_INFO_REPLY).str(i_description).u8(static_cast<quint8>(i_flag));
    // With the flag at 0 the size and picture are missing altogether, not sent as zero. With the
    // flag at 1 an empty picture still has its size field, which is what the "empty file" row
    // expects.
    if (i_flag)
        body.u32(static_cast<quint32>(i_picture.size())).raw(i_picture);
    body.i32(i_slots).i32(i_queued).u8(i_free ? 1 : 0);
    return body;
}

} // namespace

class TestUserInfoReply : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void frames_data();
    void frames();
    void pictureReadOncePerChange();
    void answersBoundedPerUser();
    void longDescriptionCut_data();
    void longDescriptionCut();

private:
    // A peer of a new user, connected and introduced.
    bool connectPeer(TestPeer& io_peer, QString& o_user);
    // The reply to one request from a new user.
    QByteArray askOnce();

    TemporaryHome m_home;
    LoggedInMessenger m_client;
    std::unique_ptr<FakeUploadQueue> mp_uploads;
    std::unique_ptr<UserListForm> mp_form;
    // Numbers the users, so that each one is new to the limit on answers per user, and the picture
    // files of frames().
    int m_peers = 0;
};

void TestUserInfoReply::initTestCase() {
    QVERIFY(m_client.setUp());
    mp_uploads.reset(new FakeUploadQueue);
    mp_form.reset(new UserListForm);
    UserListServices services;
    services.server = m_client.server.get();
    services.messenger = m_client.messenger.get();
    services.uploads = mp_uploads.get();
    mp_form->init(services);
    mp_form->OnDataLoaded();
}

void TestUserInfoReply::cleanupTestCase() {
    mp_form.reset();
    mp_uploads.reset();
}

// The picture column holds a keyword that frames() turns into a setting and, where needed, a file.
// The body column is the exact message expected back.
void TestUserInfoReply::frames_data() {
    QTest::addColumn<bool>("obfuscated");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("uploadSlots");
    QTest::addColumn<int>("queued");
    QTest::addColumn<bool>("free");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("logged");
    const QByteArray png = Png();
    QTest::newRow("empty description, no picture setting")
        << false << ""
        << "unset" << 0 << 0 << false << Body("", 0, {}, 0, 0, false) << false;
    QTest::newRow("obfuscated port") << true << ""
                                     << "unset" << 0 << 0 << false << Body("", 0, {}, 0, 0, false) << false;
    // A line feed goes out as carriage return and line feed, so "a\nb" grows from three bytes to
    // four.
    QTest::newRow("lines get carriage returns")
        << false << "a\nb"
        << "unset" << 0 << 0 << false << Body("a\r\nb", 0, {}, 0, 0, false) << false;
    // Each line feed gets its carriage return without a look at what stands before it, so an
    // existing one ends up doubled.
    QTest::newRow("a carriage return already there")
        << false << "a\r\nb"
        << "unset" << 0 << 0 << false << Body("a\r\r\nb", 0, {}, 0, 0, false) << false;
    // The setting names a path that is never created; the reply then says there is no picture.
    QTest::newRow("missing file") << false << ""
                                  << "missing" << 0 << 0 << false << Body("", 0, {}, 0, 0, false) << false;
    // A file that exists but is empty still counts as a picture, with a size of 0.
    QTest::newRow("empty file") << false << ""
                                << "empty" << 0 << 0 << false << Body("", 1, {}, 0, 0, false) << false;
    QTest::newRow("real picture") << false << "me"
                                  << "png" << 0 << 0 << false << Body("me", 1, png, 0, 0, false) << false;
    // A picture that would push the message past its limit is left out and logged, and the rest of
    // the reply still goes.
    QTest::newRow("over one message") << false << ""
                                      << "huge" << 0 << 0 << false << Body("", 0, {}, 0, 0, false) << true;
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. The
    // reply is expected to be the same as for a missing file.
    QTest::newRow("a FIFO is not read") << false << ""
                                        << "fifo" << 0 << 0 << false << Body("", 0, {}, 0, 0, false) << false;
    QTest::newRow("2 slots, 3 queued, a free slot")
        << false << ""
        << "unset" << 2 << 3 << true << Body("", 0, {}, 2, 3, true) << false;
}

void TestUserInfoReply::frames() {
    QFETCH(bool, obfuscated);
    QFETCH(QString, description);
    QFETCH(QString, picture);
    QFETCH(int, uploadSlots);
    QFETCH(int, queued);
    QFETCH(bool, free);
    QFETCH(QByteArray, body);
    QFETCH(bool, logged);

    SetGlobal("user_description", Value(description));
    SetGlobal("upload_slots", Value(uploadSlots));
    mp_uploads->queuedCount = queued;
    mp_uploads->freeToUpload = free;
    // A path not used before, so that each row with a picture changes the setting and has its
    // reply built anew.
    const QString path = m_home.path() + "/picture-" + QString::number(m_peers);
    if (picture == "unset") {
        ClearGlobal("user_picture_file");
    } else {
        // The setting is stored before the file is written, so the row with the real picture
        // counts on the file being read later than this call.
        SetGlobal("user_picture_file", Value(path));
        if (picture == "empty" || picture == "png" || picture == "huge") {
            // The file closes at the end of this block, which puts its bytes on disk before any
            // request is sent.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (picture == "png")
                file.write(Png());
            // Sparse: one byte more than fits beside the other fields.
            if (picture == "huge")
                QVERIFY(file.resize(PeerMessenger::kMaxMessageLength - 22 + 1));
        } else if (picture == "fifo") {
            // Made readable and writable for its owner, so that missing rights cannot be the
            // reason it is not read.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
    }

    LogCapture log;
    const QString user = QString("asker%1").arg(++m_peers);
    TestPeer peer(obfuscated);
    // The peer's mode and the port have to agree, or the two ends would not understand each
    // other's bytes.
    QVERIFY(peer.connectTo(obfuscated ? m_client.obfuscatedPort() : m_client.port()));
    // The introduction has to come before the request, since it tells the client which user is
    // asking.
    peer.sendFrame(TestPeer::PeerInit(user, "P"));
    peer.sendFrame(TestPeer::Message(PM_USER_INFO_REQUEST));
    QVERIFY(peer.waitForBodies(1));
    // The body is compared in both modes. The raw bytes are compared as well only on the plain
    // port, where they are just the framed body.
    QCOMPARE(peer.bodies().first(), body);
    if (!obfuscated)
        QCOMPARE(peer.received(), TestPeer::PlainFrame(body));

    // The decoder starts after the message code, so the first four bytes are cut off.
    MemStream stream = StreamOf(body.mid(4));
    UserInfoReply decoded;
    QCOMPARE(DecodeUserInfoReply(stream, decoded), DecodeResult::Decoded);
    // Decoding does not take the added carriage returns out again, so the expected text has them
    // too.
    QCOMPARE(decoded.description, QString(description).replace("\n", "\r\n"));
    QCOMPARE(decoded.hasPicture, picture == "empty" || picture == "png");
    QCOMPARE(decoded.picture, picture == "png" ? Png() : QByteArray());
    QCOMPARE(decoded.uploadSlots, uploadSlots);
    QCOMPARE(decoded.queuedUploads, queued);
    QCOMPARE(decoded.freeUploadSlot, free);

    // Any matching entry sets the flag, and the comparison works both ways: rows that expect no
    // such message fail if one appears.
    bool tooLarge = false;
    for (const LogCapture::Entry& entry : log.entries())
        tooLarge |= entry.text.contains("too large for one message");
    QCOMPARE(tooLarge, logged);
    QFile::remove(path);
}

// Takes the next number for the user's name, so that earlier tests have not used up any of this
// user's answers. It returns once the introduction is sent and does not wait for the client to
// handle it.
bool TestUserInfoReply::connectPeer(TestPeer& io_peer, QString& o_user) {
    o_user = QString("asker%1").arg(++m_peers);
    if (!io_peer.connectTo(m_client.port()))
        return false;
    io_peer.sendFrame(TestPeer::PeerInit(o_user, "P"));
    return true;
}

// Returns an empty array if the connection or the wait fails. No expected body is empty, so the
// caller's comparison then fails as well.
QByteArray TestUserInfoReply::askOnce() {
    TestPeer peer;
    QString user;
    if (!connectPeer(peer, user))
        return QByteArray();
    peer.sendFrame(TestPeer::Message(PM_USER_INFO_REQUEST));
    if (!peer.waitForBodies(1))
        return QByteArray();
    return peer.bodies().first();
}

void TestUserInfoReply::pictureReadOncePerChange() {
    // Undoes what the last row of frames() left behind: 2 slots, 3 queued and a free one. A
    // missing slot setting is sent as 0.
    ClearGlobal("upload_slots");
    mp_uploads->queuedCount = 0;
    mp_uploads->freeToUpload = false;
    const QString path = m_home.path() + "/kept.png";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Png());
    }
    SetGlobal("user_description", "kept");
    SetGlobal("user_picture_file", Value(path));
    QCOMPARE(askOnce(), Body("kept", 1, Png(), 0, 0, false));
    // The file changes on disk and then goes: the reply is the one built when the settings last
    // changed, with no read of the file.
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("changed");
    }
    // The file now holds "changed", so getting the first picture again shows that it was not read
    // a second time.
    QCOMPARE(askOnce(), Body("kept", 1, Png(), 0, 0, false));
    QVERIFY(QFile::remove(path));
    QCOMPARE(askOnce(), Body("kept", 1, Png(), 0, 0, false));
    // A new description builds it again, reading the file as it is now.
    SetGlobal("user_description", "new");
    // The file was removed above, so building the reply again finds no picture and the flag drops
    // to 0.
    QCOMPARE(askOnce(), Body("new", 0, {}, 0, 0, false));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("bytes");
    }
    // So does a new picture setting.
    const QString other = m_home.path() + "/other.png";
    // Writing the file alone would not bring a new reply. The copy has another path, so the
    // setting really gets a different value.
    QVERIFY(QFile::copy(path, other));
    SetGlobal("user_picture_file", Value(other));
    // The five bytes are no image and are sent as they are; the sender does not look inside the
    // file.
    QCOMPARE(askOnce(), Body("new", 1, "bytes", 0, 0, false));
    ClearGlobal("user_picture_file");
    QFile::remove(path);
    QFile::remove(other);
}

void TestUserInfoReply::answersBoundedPerUser() {
    SetGlobal("user_description", "rate");
    ClearGlobal("user_picture_file");
    TestPeer peer;
    QString user;
    QVERIFY(connectPeer(peer, user));
    LogCapture log;
    const int burst = UserInfoAnswerRate::kBurst;
    // The clock moves only when the test moves it, so however long the sending takes, three of
    // these requests lie beyond the burst.
    for (int i = 0; i < burst + 3; ++i)
        peer.sendFrame(TestPeer::Message(PM_USER_INFO_REQUEST));
    QVERIFY(peer.waitForBodies(burst));
    // Another user is answered meanwhile.
    QCOMPARE(askOnce(), Body("rate", 0, {}, 0, 0, false));
    // Once the interval has passed, the same user is answered again; that answer comes after any
    // for the requests before it, so exactly a burst answered those.
    m_client.clock.advance(UserInfoAnswerRate::kIntervalMs);
    peer.sendFrame(TestPeer::Message(PM_USER_INFO_REQUEST));
    QVERIFY(peer.waitForBodies(burst + 1));
    // An extra answer to one of the first requests would have arrived before this last one and
    // would make the count too high.
    QCOMPARE(peer.bodies().size(), burst + 1);
    for (const QByteArray& body : peer.bodies())
        QCOMPARE(body, Body("rate", 0, {}, 0, 0, false));
    QCOMPARE(log.texts("Users").count(
                 QString("Not answering a user info request from %1: asked again too soon").arg(user)),
             3);
    // Half an interval later the next request is turned away again.
    m_client.clock.advance(UserInfoAnswerRate::kIntervalMs / 2);
    peer.sendFrame(TestPeer::Message(PM_USER_INFO_REQUEST));
    QCOMPARE(askOnce(), Body("rate", 0, {}, 0, 0, false));
    // The fourth entry shows that the request has been handled. Only then does an unchanged number
    // of bodies mean that it was refused and not merely still on its way.
    QTRY_COMPARE(log.texts("Users").count(
                     QString("Not answering a user info request from %1: asked again too soon").arg(user)),
                 4);
    QCOMPARE(peer.bodies().size(), burst + 1);
}

void TestUserInfoReply::longDescriptionCut_data() {
    // The expected size is in UTF-8 bytes, not characters, because the bound applies to what is
    // sent.
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("sent");
    // The rows are built from the bound itself and so follow it if it changes. In the third, bound
    // - 1 letters leave one byte, too little for a two-byte character, so bound - 1 bytes are
    // sent. In the last, bound / 2 + 1 line feeds double to more than the bound and are cut back
    // to it.
    const int bound = static_cast<int>(kMaxStreamCount);
    QTest::newRow("at the bound") << QString(bound, 'a') << bound;
    QTest::newRow("one byte over") << QString(bound + 1, 'a') << bound;
    // Two-byte characters across the bound: the one that does not fit whole goes.
    QTest::newRow("a character across the bound")
        << QString(bound - 1, 'a') + QString(10, QChar(0xE9)) << bound - 1;
    // Line feeds become two bytes each before the bound is applied.
    QTest::newRow("line feeds grow it") << QString(bound / 2 + 1, '\n') << bound;
}

void TestUserInfoReply::longDescriptionCut() {
    QFETCH(QString, description);
    QFETCH(int, sent);
    ClearGlobal("user_picture_file");
    SetGlobal("user_description", Value(description));
    // A failed request gives an empty body, which the decoding check below then reports.
    const QByteArray body = askOnce();
    MemStream stream = StreamOf(body.mid(4));
    UserInfoReply decoded;
    // Every receiver reads it, since it is within the bound.
    QCOMPARE(DecodeUserInfoReply(stream, decoded), DecodeResult::Decoded);
    // Turned back into UTF-8 for counting, since a QString holds a two-byte character such as
    // U+00E9 as a single unit.
    QCOMPARE(decoded.description.toUtf8().size(), sent);
    // The cut may only take text off the end. Half a character left there would decode to
    // something else and would no longer match the start of the original.
    QVERIFY(QString(description).replace("\n", "\r\n").startsWith(decoded.description));
}

QTEST_MAIN(TestUserInfoReply)
#include "tst_UserInfoReply.moc"
