#pragma once

#include "support/TestTimeouts.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtGlobal>

// A stand-in for another client on 127.0.0.1, speaking the peer frames plainly or obfuscated.
// It either connects to a port or listens and takes the connections made to it (the newest one
// is the one it talks on). What arrives is cut into frames and, when obfuscated, unmasked here,
// by a masking written apart from the client's own, so a test checks one against the other.
class TestPeer : public QObject {
    Q_OBJECT
public:
    explicit TestPeer(bool i_obfuscated = false, QObject* ip_parent = nullptr);
    ~TestPeer() override;

    bool obfuscated() const { return m_obfuscated; }

    // Connects to 127.0.0.1 at the port and waits for the connection.
    bool connectTo(quint16 i_port, int i_timeoutMs = kResultTimeoutMs);
    // Connects from another loopback address (127.0.0.2, say) to 127.0.0.1 at the port.
    bool connectFrom(const QHostAddress& i_local, quint16 i_port, int i_timeoutMs = kResultTimeoutMs);
    // Listens on 127.0.0.1 on a free port.
    bool listen();
    // Listens on another loopback address on a free port.
    bool listenOn(const QHostAddress& i_address);
    quint16 port() const { return m_server.serverPort(); }
    int acceptedCount() const { return m_accepted; }
    bool waitForAccepted(int i_count = 1, int i_timeoutMs = kResultTimeoutMs);

    // The first messages of a connection: [u8 1][str user][str type][u32 token], [u8 0][u32 token].
    static QByteArray PeerInit(const QString& i_user, const QByteArray& i_type, quint32 i_token = 0);
    static QByteArray IndirectAnswer(quint32 i_token);
    // A message on an established connection: [u32 code][payload].
    static QByteArray Message(quint32 i_code, const QByteArray& i_payload = QByteArray());

    // [u32 length][body].
    static QByteArray PlainFrame(const QByteArray& i_body);
    // [u32 key][length and body masked with the key]; group g XORed with the key rotated g + 1.
    static QByteArray ObfuscatedFrame(const QByteArray& i_body, quint32 i_key);
    // The same XOR sequence over bytes that follow a key, which masks and unmasks alike.
    static QByteArray Mask(const QByteArray& i_bytes, quint32 i_key);

    // Sends one frame of the body, masked with a fresh key when obfuscated, or with i_key.
    void sendFrame(const QByteArray& i_body);
    void sendFrame(const QByteArray& i_body, quint32 i_key);
    void sendRaw(const QByteArray& i_bytes);

    // Bodies of the complete frames received so far, in order, unmasked; and their keys.
    QList<QByteArray> bodies() const { return m_bodies; }
    QList<quint32> keys() const { return m_keys; }
    // Every byte received, as it came.
    QByteArray received() const { return m_received; }
    bool waitForBodies(int i_count, int i_timeoutMs = kResultTimeoutMs);
    bool waitForDisconnected(int i_timeoutMs = kResultTimeoutMs);
    bool isConnected() const;
    QTcpSocket* socket() const { return mp_socket; }

    void close();
    void abort();

    // Stops taking what arrives, with a small receive window, so that the sender has to keep
    // what it writes; resumeReading() takes everything again.
    void stopReading();
    void resumeReading();

signals:
    void bodyReceived(QByteArray i_body);

private slots:
    void onNewConnection();
    void onReadyRead();

private:
    void adopt(QTcpSocket* ip_socket);
    void readFrom(QTcpSocket* ip_socket);
    void parse();

    bool m_reading = true;

    bool m_obfuscated;
    QTcpServer m_server;
    QPointer<QTcpSocket> mp_socket;
    int m_accepted = 0;
    QByteArray m_received;
    QByteArray m_pending;
    QList<QByteArray> m_bodies;
    QList<quint32> m_keys;
};
