#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <vector>

// Peer sockets whose frame reader stopped at the end of a slice, read again in the next turn of
// the event loop, in the order they stopped: no readyRead() comes for bytes already buffered.
// A socket that closes while frames it brought still wait has its close handled once they are
// read, as it was before reads were sliced.
class SlicedReads : public QObject {
    Q_OBJECT
public:
    // Frames handled per socket in one slice, at most, and the time one slice may take.
    static constexpr int kSliceFrames = 200;
    static constexpr int kSliceMs = 10;

    using Read = std::function<void(QTcpSocket*)>;
    explicit SlicedReads(Read i_read, QObject* ip_parent = nullptr);

    // The socket's reader stopped at the end of a slice.
    void schedule(QTcpSocket* ip_socket);
    bool isScheduled(const QTcpSocket* ip_socket) const;
    // The socket closed: when frames it brought still wait, i_onDrained runs once they are read
    // and true is returned; otherwise nothing is kept and false is returned.
    bool deferClose(QTcpSocket* ip_socket, std::function<void()> i_onDrained);

private:
    struct Entry {
        QPointer<QTcpSocket> socket;
        std::function<void()> onDrained;
    };

    void readScheduled();
    Entry* entryOf(const QTcpSocket* ip_socket);

    Read m_read;
    QTimer m_timer;
    std::vector<Entry> m_entries;
};
