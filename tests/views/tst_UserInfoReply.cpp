// The answer to another user's request for the local user's information: whole frames as they
// leave over the plain and the obfuscated port, and each decoded back.
#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessageDecoders.h"
#include "store/MemStream.h"
#include "store/TypeDeclarations.h"
#include "support/FakeUploadQueue.h"
#include "support/LogCapture.h"
#include "support/LoggedInMessenger.h"
#include "support/TemporaryHome.h"
#include "views/users/UserListForm.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include <sys/stat.h>

namespace {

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

private:
    TemporaryHome m_home;
    LoggedInMessenger m_client;
    std::unique_ptr<FakeUploadQueue> mp_uploads;
    std::unique_ptr<UserListForm> mp_form;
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
    QTest::newRow("lines get carriage returns")
        << false << "a\nb"
        << "unset" << 0 << 0 << false << Body("a\r\nb", 0, {}, 0, 0, false) << false;
    QTest::newRow("a carriage return already there")
        << false << "a\r\nb"
        << "unset" << 0 << 0 << false << Body("a\r\r\nb", 0, {}, 0, 0, false) << false;
    QTest::newRow("missing file") << false << ""
                                  << "missing" << 0 << 0 << false << Body("", 0, {}, 0, 0, false) << false;
    QTest::newRow("empty file") << false << ""
                                << "empty" << 0 << 0 << false << Body("", 1, {}, 0, 0, false) << false;
    QTest::newRow("real picture") << false << "me"
                                  << "png" << 0 << 0 << false << Body("me", 1, png, 0, 0, false) << false;
    QTest::newRow("over one message") << false << ""
                                      << "huge" << 0 << 0 << false << Body("", 0, {}, 0, 0, false) << true;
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
    const QString path = m_home.path() + "/picture-" + QString::number(m_peers);
    if (picture == "unset") {
        ClearGlobal("user_picture_file");
    } else {
        SetGlobal("user_picture_file", Value(path));
        if (picture == "empty" || picture == "png" || picture == "huge") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (picture == "png")
                file.write(Png());
            // Sparse: one byte more than fits beside the other fields.
            if (picture == "huge")
                QVERIFY(file.resize(PeerMessenger::kMaxMessageLength - 22 + 1));
        } else if (picture == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
    }

    LogCapture log;
    const QString user = QString("asker%1").arg(++m_peers);
    TestPeer peer(obfuscated);
    QVERIFY(peer.connectTo(obfuscated ? m_client.obfuscatedPort() : m_client.port()));
    peer.sendFrame(TestPeer::PeerInit(user, "P"));
    peer.sendFrame(TestPeer::Message(PM_USER_INFO_REQUEST));
    QVERIFY(peer.waitForBodies(1));
    QCOMPARE(peer.bodies().first(), body);
    if (!obfuscated)
        QCOMPARE(peer.received(), TestPeer::PlainFrame(body));

    MemStream stream = StreamOf(body.mid(4));
    UserInfoReply decoded;
    QCOMPARE(DecodeUserInfoReply(stream, decoded), DecodeResult::Decoded);
    QCOMPARE(decoded.description, QString(description).replace("\n", "\r\n"));
    QCOMPARE(decoded.hasPicture, picture == "empty" || picture == "png");
    QCOMPARE(decoded.picture, picture == "png" ? Png() : QByteArray());
    QCOMPARE(decoded.uploadSlots, uploadSlots);
    QCOMPARE(decoded.queuedUploads, queued);
    QCOMPARE(decoded.freeUploadSlot, free);

    bool tooLarge = false;
    for (const LogCapture::Entry& entry : log.entries())
        tooLarge |= entry.text.contains("too large for one message");
    QCOMPARE(tooLarge, logged);
    QFile::remove(path);
}

QTEST_MAIN(TestUserInfoReply)
#include "tst_UserInfoReply.moc"
