// Whether we can take children, and how many.
#include "peer/DNetManager.h"
#include "peer/DNetState.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"

using namespace DNetState;

// Both parts are truncated towards zero like the plain formula. For S = 1536 and ratio 4: q = 1
// and r = 512 give 10 + 5120 / 1024 = 15, and 15 / 4 makes 3 children. A negative speed gives zero
// or less.
qint64 DNetManager::ChildCapacity(qint64 i_uploadSpeed, qint32 i_ratio) {
    if (i_ratio <= 0)
        return 0;
    // S * 10 / 1024 without forming S * 10: S = q * 1024 + r, q and r of the same sign.
    const qint64 scaled = (i_uploadSpeed / 1024) * 10 + (i_uploadSpeed % 1024) * 10 / 1024;
    return scaled / i_ratio;
}

// Does nothing until the minimum speed, the ratio and our own upload speed are all known. Each of
// the three arrives on its own and calls this again.
void DNetManager::DetermineCanParent() {
    if (m_parentMinSpeed == -1 || m_parentSpeedConnectionRatio == -1)
        return;
    const Item speed = GetGlobal("upload_speed");
    if (speed.isNull())
        return;
    const qint64 uploadSpeed = speed.asInt64();
    LogLine(1, "Determining whether we can accept child connections.");
    bool answer = false;
    // The two refusals below leave this at 0, which makes OnDNetConnectionRequested close new
    // children; -1 would let them in.
    m_childCapacity = 0;
    // Widened before multiplying: a minimum of 3000000 times 1024 is 3072000000, beyond a 32-bit
    // int.
    if (uploadSpeed < static_cast<qint64>(m_parentMinSpeed) * 1024) {
        LogLine(2, "Below minimum parent speed, so no.");
    } else if (m_parentSpeedConnectionRatio <= 0) {
        LogLine(2, QString("Parent speed connection ratio %1 is not usable, so no.")
                       .arg(m_parentSpeedConnectionRatio));
    } else {
        const qint64 children = static_cast<qint64>(d["dnet_child"]->itemCount());
        const qint64 capacity = ChildCapacity(uploadSpeed, m_parentSpeedConnectionRatio);
        m_childCapacity = capacity;
        LogLine(2,
                QString("Currently have %1 child connections, max capacity %2").arg(children).arg(capacity));
        answer = children < capacity;
    }
    // The server hears of changes only. OnConnected sets m_canParent back to false, so a yes is
    // sent again in a new session.
    if (answer == m_canParent) {
        LogLine(2, "No status change, not notifying.");
        return;
    }
    m_canParent = answer;
    LogLine(2, "Status changed, sending notification.");
    gp_server->SendDNetCanParent(answer);
}

void DNetManager::OnDNetParentMinSpeed(int i_speed) {
    LogLine(1, QString("Received parent min speed %1, currently not processing").arg(i_speed));
    m_parentMinSpeed = i_speed;
    DetermineCanParent();
}

void DNetManager::OnDNetParentSpeedConnectionRatio(int i_ratio) {
    LogLine(1, QString("Received parent speed connection ratio %1, currently not processing").arg(i_ratio));
    m_parentSpeedConnectionRatio = i_ratio;
    DetermineCanParent();
}

void DNetManager::OnReceivedOwnUploadSpeed(Item) {
    DetermineCanParent();
}
