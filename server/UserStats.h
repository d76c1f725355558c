#pragma once

#include "store/Persistent.h"

#include <QMetaType>
#include <QtGlobal>

#include <list>

// A user's statistics as the server reports them; 20 bytes on the wire, in field order.
class UserStats final : public Persistent {
public:
    UserStats() = default;
    UserStats(qint32 i_averageSpeed, qint64 i_count1, qint32 i_fileCount, qint32 i_count2)
        : m_averageSpeed(i_averageSpeed), m_count1(i_count1), m_fileCount(i_fileCount), m_count2(i_count2) {}
    UserStats(const UserStats&) = default;
    UserStats& operator=(const UserStats&) = default;
    ~UserStats() = default;

    // Stops at the first short read; fields read before it keep their new values.
    bool Read(InputStream& i_stream) override;
    bool Write(OutputStream& i_stream) const override;

    bool operator==(const UserStats& i_other) const {
        return m_averageSpeed == i_other.m_averageSpeed && m_count1 == i_other.m_count1 &&
               m_fileCount == i_other.m_fileCount && m_count2 == i_other.m_count2;
    }

    qint32 m_averageSpeed = 0;
    qint64 m_count1 = 0; // passed on, not interpreted
    qint32 m_fileCount = 0;
    qint32 m_count2 = 0; // passed on, not interpreted
};

Q_DECLARE_METATYPE(UserStats)
