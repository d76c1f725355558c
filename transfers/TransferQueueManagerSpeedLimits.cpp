// The speed limits: a total limit shared among the running tasks, and what an idle task leaves over.
#include "store/Clock.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "transfers/GlobalInt.h"
#include "transfers/TransferQueueManager.h"

namespace {

// The per-task share of a total limit: L / n, at least 1; L itself with nothing running.
void DetermineLimit(const char* i_limitKey, const char* i_enabledKey, int i_active, int& o_perTask,
                    qint64& io_carryMs) {
    const int limit = GlobalInt(i_limitKey);
    if (limit > 0 && IsGlobal(i_enabledKey, Value("yes"))) {
        o_perTask = i_active > 0 ? qMax(1, limit / i_active) : limit;
        io_carryMs = 0;
    } else {
        o_perTask = 0;
    }
}

} // namespace

void TransferQueueManager::setUploadSpeedLimit(int i_kbs) {
    SetGlobal("upload_speed_limit", Value(QString::number(i_kbs)));
    DetermineUploadSpeedLimit();
}

void TransferQueueManager::enableUploadSpeedLimit(bool i_on) {
    SetGlobal("upload_speed_limit_enabled", Value(i_on ? "yes" : "no"));
    DetermineUploadSpeedLimit();
}

void TransferQueueManager::setDownloadSpeedLimit(int i_kbs) {
    SetGlobal("download_speed_limit", Value(QString::number(i_kbs)));
    DetermineDownloadSpeedLimit();
}

void TransferQueueManager::enableDownloadSpeedLimit(bool i_on) {
    SetGlobal("download_speed_limit_enabled", Value(i_on ? "yes" : "no"));
    DetermineDownloadSpeedLimit();
}

void TransferQueueManager::DetermineUploadSpeedLimit() {
    DetermineLimit("upload_speed_limit", "upload_speed_limit_enabled", activeUploadCount(),
                   perTaskUploadLimit, uploadCarryMs);
    handOnIdleShare("upload_speed_limit", "upload_entry_status", "upload_entry", perTaskUploadLimit);
    m_lastUploadLimitMs = Clock::NowMs();
}

void TransferQueueManager::DetermineDownloadSpeedLimit() {
    DetermineLimit("download_speed_limit", "download_speed_limit_enabled", activeDownloadCount(),
                   perTaskDownloadLimit, downloadCarryMs);
    handOnIdleShare("download_speed_limit", "download_entry_status", "download_entry", perTaskDownloadLimit);
    m_lastDownloadLimitMs = Clock::NowMs();
}

void TransferQueueManager::handOnIdleShare(const char* i_limitKey, const char* i_statusType,
                                           const char* i_entryType, int& io_perTask) {
    if (io_perTask <= 0)
        return;
    // A task that moved less than half its share (a slow reader or a slow disk) leaves the rest
    // of it to the others; a task that has not reported yet is not counted as slow.
    const qint64 share = static_cast<qint64>(io_perTask) * 1024;
    qint64 slowBytes = 0;
    int slow = 0;
    int active = 0;
    for (const Item& status : d["is_active"]->globalItem().items(i_statusType))
        for (const Item& entry : status.items(i_entryType)) {
            ++active;
            const int rate = liveValuesOf(entry).bytesPerSecond;
            if (rate > 0 && rate < share / 2) {
                ++slow;
                slowBytes += rate;
            }
        }
    if (slow == 0 || slow == active)
        return;
    const qint64 rest = static_cast<qint64>(GlobalInt(i_limitKey)) * 1024 - slowBytes;
    io_perTask = qMax<int>(io_perTask, static_cast<int>(rest / (active - slow) / 1024));
}
