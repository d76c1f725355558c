#pragma once

#include "peer/PeerMessageDecoders.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>

// Decodes received share lists on a worker thread, so a list of a million files never holds the
// event loop, and hands each back on the owner's thread. One list decodes at a time; while it
// does, at most kMaxWaiting lists wait, one per user (a newer list replaces the one waiting).
class ShareListDecoder : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxWaiting = 4;
    // Called on the owner's thread with the result and the list (valid during the call only).
    using Done = std::function<void(DecodeResult, SharedFileList&)>;

    explicit ShareListDecoder(QObject* parent = nullptr, qint64 i_budget = kShareListDecodeBudget);
    // Waits for the list being decoded; what waits is never decoded.
    ~ShareListDecoder() override;

    // Takes the body of a share list message after its code. False when it was dropped: as many
    // lists wait as may and none is the user's.
    bool decode(const QString& i_user, const QByteArray& i_body, Done i_done);
    // Lists being decoded or waiting.
    int pending() const { return static_cast<int>(m_waiting.size()) + (m_running ? 1 : 0); }

private:
    struct Job {
        QString user;
        QByteArray body;
        Done done;
    };
    void startNext();
    void finish(DecodeResult i_result, std::shared_ptr<SharedFileList> i_list);

    const qint64 m_budget;
    std::deque<Job> m_waiting;
    bool m_running = false;
    Done m_runningDone;
    // Last, so that it is destroyed first and waits for the decode before the rest goes.
    QThreadPool m_pool;
};
