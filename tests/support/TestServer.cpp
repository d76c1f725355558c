#include "support/TestServer.h"

#include "support/WireBytes.h"

#include <QHostAddress>
#include <QTest>
#include <QtEndian>

namespace {

// The client never sends frames this large; anything above is a broken stream.
const quint32 kLargestFrame = 16 * 1024 * 1024;

} // namespace

QByteArray TestServer::Frame::bytes() const
{
    return WireBytes().u32(static_cast<quint32>(payload.size() + 4)).u32(code).raw(payload);
}

TestServer::TestServer(QObject* ip_parent) : QObject(ip_parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &TestServer::onNewConnection);
}

TestServer::~TestServer()
{
    if (mp_client)
        mp_client->abort();
}

bool TestServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QList<quint32> TestServer::codes() const
{
    QList<quint32> result;
    for (const Frame& frame : m_frames)
        result.append(frame.code);
    return result;
}

QList<TestServer::Frame> TestServer::framesOf(quint32 i_code) const
{
    QList<Frame> result;
    for (const Frame& frame : m_frames)
        if (frame.code == i_code)
            result.append(frame);
    return result;
}

bool TestServer::hasClient() const
{
    return mp_client && mp_client->state() == QAbstractSocket::ConnectedState;
}

bool TestServer::waitForConnection(int i_count, int i_timeoutMs)
{
    return QTest::qWaitFor([&] { return m_connections >= i_count && hasClient(); }, i_timeoutMs);
}

bool TestServer::waitForFrames(int i_count, int i_timeoutMs)
{
    return QTest::qWaitFor([&] { return m_frames.size() >= i_count; }, i_timeoutMs);
}

bool TestServer::waitForCode(quint32 i_code, int i_timeoutMs)
{
    return QTest::qWaitFor([&] { return !framesOf(i_code).isEmpty(); }, i_timeoutMs);
}

bool TestServer::waitForClientGone(int i_timeoutMs)
{
    return QTest::qWaitFor([&] { return !hasClient(); }, i_timeoutMs);
}

void TestServer::send(quint32 i_code, const QByteArray& i_payload)
{
    Frame frame;
    frame.code = i_code;
    frame.payload = i_payload;
    sendRaw(frame.bytes());
}

void TestServer::sendRaw(const QByteArray& i_bytes)
{
    if (!mp_client)
        return;
    mp_client->write(i_bytes);
    mp_client->flush();
}

void TestServer::setReply(quint32 i_onCode, quint32 i_replyCode, const QByteArray& i_replyPayload)
{
    m_replies.insert(i_onCode, qMakePair(i_replyCode, i_replyPayload));
}

void TestServer::dropConnection()
{
    if (mp_client)
        mp_client->disconnectFromHost();
}

QByteArray TestServer::LoginAccepted(bool i_supporter)
{
    return WireBytes().u8(1).str("Welcome").u32(0x0100007f).str("0123456789abcdef0123456789abcdef").u8(
        i_supporter ? 1 : 0);
}

QByteArray TestServer::LoginRefused(const QByteArray& i_reason)
{
    return WireBytes().u8(0).str(i_reason);
}

void TestServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // One client at a time: a new one replaces the old.
        if (mp_client) {
            mp_client->disconnect(this);
            mp_client->abort();
            mp_client->deleteLater();
        }
        mp_client = socket;
        m_pending.clear();
        ++m_connections;
        connect(socket, &QTcpSocket::readyRead, this, &TestServer::onReadyRead);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (mp_client == socket)
                emit clientDisconnected();
            socket->deleteLater();
        });
        emit clientConnected();
    }
}

void TestServer::onReadyRead()
{
    QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket || socket != mp_client)
        return;
    m_pending.append(socket->readAll());
    while (m_pending.size() >= 4) {
        const quint32 length = qFromLittleEndian<quint32>(m_pending.constData());
        if (length < 4 || length > kLargestFrame) {
            socket->abort();
            m_pending.clear();
            return;
        }
        if (static_cast<quint32>(m_pending.size()) < 4 + length)
            return;
        Frame frame;
        frame.code = qFromLittleEndian<quint32>(m_pending.constData() + 4);
        frame.payload = m_pending.mid(8, static_cast<int>(length) - 4);
        m_pending.remove(0, static_cast<int>(length) + 4);
        m_frames.append(frame);
        emit frameReceived(frame.code, frame.payload);
        const auto reply = m_replies.constFind(frame.code);
        if (reply != m_replies.constEnd())
            send(reply->first, reply->second);
    }
}
