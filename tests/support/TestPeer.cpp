#include "support/TestPeer.h"

#include "support/WireBytes.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

namespace {

quint32 LittleU32(const char* ip_bytes) {
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(ip_bytes));
}

// The key of group g: the key turned left by g + 1 bits, written without a rotate helper.
quint32 GroupKey(quint32 i_key, qint64 i_group) {
    // Group 0 of key 0x80000001 turns by 1 and gives 0x00000003. Group 31 turns by 32, which is
    // the key itself, so the sequence repeats every 128 bytes.
    const unsigned int bits = static_cast<unsigned int>((i_group + 1) % 32);
    if (bits == 0)
        return i_key;
    return static_cast<quint32>((static_cast<quint64>(i_key) << bits) |
                                (static_cast<quint64>(i_key) >> (32 - bits)));
}

} // namespace

TestPeer::TestPeer(bool i_obfuscated, QObject* ip_parent) : QObject(ip_parent), m_obfuscated(i_obfuscated) {
    connect(&m_server, &QTcpServer::newConnection, this, &TestPeer::onNewConnection);
}

TestPeer::~TestPeer() {
    if (mp_socket) {
        // Unhooked first, so that abort() cannot call slots of an object that is being destroyed.
        mp_socket->disconnect(this);
        mp_socket->abort();
        delete mp_socket;
    }
}

bool TestPeer::connectTo(quint16 i_port, int i_timeoutMs) {
    QTcpSocket* socket = new QTcpSocket(this);
    adopt(socket);
    socket->connectToHost(QHostAddress::LocalHost, i_port);
    // The kernel completes a loopback handshake without the listener's event loop; polling for it
    // would cost a 10 ms sleep per connection.
    return socket->waitForConnected(i_timeoutMs);
}

bool TestPeer::connectFrom(const QHostAddress& i_local, quint16 i_port, int i_timeoutMs) {
    QTcpSocket* socket = new QTcpSocket(this);
    adopt(socket);
    // Fixes the source address the listener will see, so it has to come before connecting; the
    // system picks the port.
    if (!socket->bind(i_local))
        return false;
    socket->connectToHost(QHostAddress::LocalHost, i_port);
    // The kernel completes a loopback handshake without the listener's event loop; polling for it
    // would cost a 10 ms sleep per connection.
    return socket->waitForConnected(i_timeoutMs);
}

bool TestPeer::listen() {
    return m_server.listen(QHostAddress::LocalHost, 0);
}

bool TestPeer::listenOn(const QHostAddress& i_address) {
    return m_server.listen(i_address, 0);
}

bool TestPeer::waitForAccepted(int i_count, int i_timeoutMs) {
    return QTest::qWaitFor([&] { return m_accepted >= i_count; }, i_timeoutMs);
}

void TestPeer::onNewConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_accepted;
        // A newer connection replaces the current one. The old socket is deleted later, from the
        // event loop, in case it is still inside one of its own signals.
        if (mp_socket) {
            mp_socket->disconnect(this);
            mp_socket->abort();
            mp_socket->deleteLater();
        }
        adopt(socket);
    }
}

void TestPeer::adopt(QTcpSocket* ip_socket) {
    mp_socket = ip_socket;
    // Half a frame from the previous connection must not be joined to the first bytes of this one.
    m_pending.clear();
    connect(ip_socket, &QTcpSocket::readyRead, this, &TestPeer::onReadyRead);
}

QByteArray TestPeer::PeerInit(const QString& i_user, const QByteArray& i_type, quint32 i_token) {
    return WireBytes().u8(1).text(i_user).str(i_type).u32(i_token);
}

QByteArray TestPeer::IndirectAnswer(quint32 i_token) {
    return WireBytes().u8(0).u32(i_token);
}

QByteArray TestPeer::Message(quint32 i_code, const QByteArray& i_payload) {
    return WireBytes().u32(i_code).raw(i_payload);
}

QByteArray TestPeer::PlainFrame(const QByteArray& i_body) {
    return WireBytes().u32(static_cast<quint32>(i_body.size())).raw(i_body);
}

QByteArray TestPeer::Mask(const QByteArray& i_bytes, quint32 i_key) {
    QByteArray out(i_bytes);
    // Each group of four bytes has its own key, used low byte first: byte 5 is in group 1 and
    // takes bits 8 to 15 of the key turned by 2. As this is XOR, the same call masks and unmasks.
    for (qint64 i = 0; i < out.size(); ++i) {
        const quint32 k = GroupKey(i_key, i / 4);
        out[static_cast<int>(i)] = static_cast<char>(static_cast<uchar>(out[static_cast<int>(i)]) ^
                                                     static_cast<uchar>((k >> (8 * (i % 4))) & 0xFF));
    }
    return out;
}

QByteArray TestPeer::ObfuscatedFrame(const QByteArray& i_body, quint32 i_key) {
    // The key travels unmasked in front. A body of 10 bytes makes 18: key 4, masked length 4,
    // masked body 10.
    return WireBytes().u32(i_key).raw(Mask(PlainFrame(i_body), i_key));
}

void TestPeer::sendFrame(const QByteArray& i_body) {
    sendFrame(i_body, QRandomGenerator::global()->generate());
}

void TestPeer::sendFrame(const QByteArray& i_body, quint32 i_key) {
    sendRaw(m_obfuscated ? ObfuscatedFrame(i_body, i_key) : PlainFrame(i_body));
}

void TestPeer::sendRaw(const QByteArray& i_bytes) {
    // Without a socket the bytes are dropped silently.
    if (mp_socket) {
        mp_socket->write(i_bytes);
        mp_socket->flush();
    }
}

void TestPeer::stopReading() {
    // Unread data now fills Qt's 4 KiB buffer and then the kernel's, until the sender is held
    // back. The flag also holds for a socket adopted later, but the small buffers do not.
    m_reading = false;
    if (!mp_socket)
        return;
    mp_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    mp_socket->setReadBufferSize(4096);
}

void TestPeer::resumeReading() {
    m_reading = true;
    if (!mp_socket)
        return;
    // A window left at 4 KiB would hold every later answer to a crawl of delayed acknowledgements.
    mp_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1 << 20);
    // Zero lifts the limit. What arrived during the pause has had its readyRead already, so it is
    // read here without waiting for another.
    mp_socket->setReadBufferSize(0);
    readFrom(mp_socket);
}

void TestPeer::onReadyRead() {
    QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket || socket != mp_socket || !m_reading)
        return;
    readFrom(socket);
}

void TestPeer::readFrom(QTcpSocket* ip_socket) {
    const QByteArray bytes = ip_socket->readAll();
    m_received += bytes;
    m_pending += bytes;
    parse();
}

void TestPeer::parse() {
    const int header = m_obfuscated ? 8 : 4;
    while (m_pending.size() >= header) {
        quint32 key = 0;
        quint32 length = 0;
        if (m_obfuscated) {
            key = LittleU32(m_pending.constData());
            length = LittleU32(Mask(m_pending.mid(4, 4), key).constData());
        } else {
            length = LittleU32(m_pending.constData());
        }
        // Added in 64 bits: in 32 bits a length of 0xFFFFFFFF plus 8 would wrap to 7 and pass as
        // complete.
        if (static_cast<quint64>(m_pending.size()) < header + static_cast<quint64>(length))
            return;
        QByteArray body;
        if (m_obfuscated) {
            // Unmask length and body together, so the body continues the length's key sequence.
            body = Mask(m_pending.mid(4, 4 + static_cast<int>(length)), key).mid(4);
            m_keys.append(key);
        } else {
            body = m_pending.mid(4, static_cast<int>(length));
        }
        // The frame leaves the buffer before the signal, so a slot that leads back into parse()
        // through resumeReading() starts at the next frame.
        m_pending.remove(0, header + static_cast<int>(length));
        m_bodies.append(body);
        emit bodyReceived(body);
    }
}

bool TestPeer::waitForBodies(int i_count, int i_timeoutMs) {
    return QTest::qWaitFor([&] { return m_bodies.size() >= i_count; }, i_timeoutMs);
}

bool TestPeer::waitForDisconnected(int i_timeoutMs) {
    return QTest::qWaitFor([&] { return !isConnected(); }, i_timeoutMs);
}

bool TestPeer::isConnected() const {
    // Having no socket counts as disconnected, so waitForDisconnected() succeeds at once if there
    // never was one.
    return mp_socket && mp_socket->state() == QAbstractSocket::ConnectedState;
}

void TestPeer::close() {
    if (mp_socket)
        mp_socket->disconnectFromHost();
}

void TestPeer::abort() {
    if (mp_socket)
        mp_socket->abort();
}
