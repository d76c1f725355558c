// Progress reported by the running tasks, written to their entries' live values.
#include "store/AddressText.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "transfers/TransferQueueManager.h"

// Turns a task's progress signal into writes to the live variables of its entry, then announces
// the entry. Both slots only pick the type names and the direction for reportProgress, which finds
// the entry through the sending task.
void TransferQueueManager::OnUploadProgress(qint64 i_offset, int i_bytesPerSecond) {
    reportProgress("upload_task", "upload_entry", "read_position", i_offset, i_bytesPerSecond, true);
}

void TransferQueueManager::OnDownloadProgress(qint64 i_offset, int i_bytesPerSecond) {
    reportProgress("download_task", "download_entry", "write_position", i_offset, i_bytesPerSecond, false);
}

void TransferQueueManager::reportProgress(const char* i_taskType, const char* i_entryType,
                                          const char* i_positionType, qint64 i_offset, int i_bytesPerSecond,
                                          bool i_upload) {
    // The task is known only as the signal's sender, so a direct call, which has none, changes
    // nothing.
    if (!sender())
        return;
    const QString address = AddressText(sender());
    const Item task = d[i_taskType]->hasItem(Value(address));
    if (task.isNull())
        return;
    const Item entry = task.hasItem(i_entryType);
    if (entry.isNull())
        return;
    // The offset replaces the position; it is not added to it.
    if (qint64* position = positionOf(entry.hasItem(i_positionType)))
        *position = i_offset;
    if (int* rate = bytesPerSecondOf(entry.hasItem("bytes_per_second")))
        *rate = i_bytesPerSecond;
    if (QDateTime* time = receiptTimeOf(entry.hasItem("last_receipt_time")))
        *time = Clock::Now();
    // The shares are looked at again now and then, so that an idle task's share goes to the others.
    const qint64 now = Clock::NowMs();
    // This comes after the writes above because sharing out the limit reads the rates just
    // reported. Determining a limit also resets its last time, which spaces the reviews; a share
    // of 0 means no limit, so there is nothing to review.
    if (i_upload && perTaskUploadLimit > 0 && now - m_lastUploadLimitMs >= kShareReviewMs)
        DetermineUploadSpeedLimit();
    else if (!i_upload && perTaskDownloadLimit > 0 && now - m_lastDownloadLimitMs >= kShareReviewMs)
        DetermineDownloadSpeedLimit();
    if (i_upload)
        emit UploadProgressed(entry);
    else
        emit DownloadProgressed(entry);
}
