#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtGlobal>

// A stand-in for the central server on 127.0.0.1: it accepts one client at a time, records every
// frame the client sends (a u32 length, a u32 code, the payload), sends frames or raw bytes on
// request, answers chosen codes by script, and drops the connection when asked.
class TestServer : public QObject {
    Q_OBJECT
public:
    struct Frame {
        quint32 code = 0;
        QByteArray payload;
        // The whole frame as it came: length, code and payload.
        QByteArray bytes() const;
    };

    explicit TestServer(QObject* ip_parent = nullptr);
    ~TestServer() override;

    // Listens on 127.0.0.1 on a free port.
    bool listen();
    quint16 port() const { return m_server.serverPort(); }

    QList<Frame> frames() const { return m_frames; }
    QList<quint32> codes() const;
    // The frames of one code, in arrival order.
    QList<Frame> framesOf(quint32 i_code) const;
    void clearFrames() { m_frames.clear(); }
    int connectionCount() const { return m_connections; }
    bool hasClient() const;

    // Each runs the event loop until the condition holds or the time is up.
    bool waitForConnection(int i_count = 1, int i_timeoutMs = 5000);
    bool waitForFrames(int i_count, int i_timeoutMs = 5000);
    bool waitForCode(quint32 i_code, int i_timeoutMs = 5000);
    bool waitForClientGone(int i_timeoutMs = 5000);

    // Sends one frame: length, code, payload.
    void send(quint32 i_code, const QByteArray& i_payload = QByteArray());
    // Sends the bytes as they are, to feed the client odd framing.
    void sendRaw(const QByteArray& i_bytes);
    // Every frame of the code that arrives from now on is answered with this frame.
    void setReply(quint32 i_onCode, quint32 i_replyCode, const QByteArray& i_replyPayload);
    void clearReplies() { m_replies.clear(); }
    // Closes the client's connection from the server's side.
    void dropConnection();

    // The frame a successful login reply consists of, with the supporter byte.
    static QByteArray LoginAccepted(bool i_supporter = false);
    static QByteArray LoginRefused(const QByteArray& i_reason);

signals:
    void frameReceived(quint32 i_code, QByteArray i_payload);
    void clientConnected();
    void clientDisconnected();

private slots:
    void onNewConnection();
    void onReadyRead();

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> mp_client;
    QByteArray m_pending;
    QList<Frame> m_frames;
    QMap<quint32, QPair<quint32, QByteArray>> m_replies;
    int m_connections = 0;
};
