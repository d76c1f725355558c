#pragma once

#include "peer/PeerMessageDecoders.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

class UploadQueueProvider;

// What the local user tells another user who asks for user information. The description and the
// picture are read once per change of either setting and kept: a request costs no disk read. The
// picture goes only when the whole message fits one peer message; else it is left out and a line
// is logged. A description longer than a receiver takes is cut to its bound. The upload figures
// are read now.
UserInfoReply OwnUserInfo(UploadQueueProvider* ip_uploads, const QString& i_asker);

// Requests answered per user: kBurst at once, then one every kIntervalMs; the rest are dropped.
// Users back at their full burst are forgotten, so it holds at most kMaxUsers at once.
class UserInfoAnswerRate {
public:
    static constexpr qint64 kIntervalMs = 5000;
    static constexpr int kBurst = 3;
    static constexpr int kMaxUsers = 4096;

    // Whether a request from the user at that time is answered; counts it when it is.
    bool mayAnswer(const QString& i_user, qint64 i_nowMs);

private:
    struct Allowance {
        // Answers the user may still have, in thousandths, as of lastMs.
        qint64 milliAnswers = 0;
        qint64 lastMs = 0;
    };
    // The allowance now, grown by the time since it was last counted.
    static qint64 current(const Allowance& i_allowance, qint64 i_nowMs);

    QHash<QString, Allowance> m_users;
};
