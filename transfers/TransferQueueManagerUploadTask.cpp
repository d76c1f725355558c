// How the manager takes the end of an upload task, and the removal of an upload entry.
#include "transfers/TransferQueueManager.h"

#include "server/Server.h"
#include "store/Data.h"
#include "store/Log.h"
#include "store/Type.h"
#include "transfers/UploadTask.h"

namespace {

// OnUploadComplete compares with a strict greater-than, so a file of exactly 1048576 bytes is not
// reported and one of 1048577 is.
constexpr qint64 kSmallestReportedUploadBytes = 1048576;

// The entry of the task that sent the signal; null for anything that is not a known task.
Item EntryOfTask(QObject* ip_sender) {
    if (!ip_sender)
        return Item();
    const Item task = d["upload_task"]->hasItem(Value(ip_sender));
    return task.hasItem("upload_entry");
}

QString SharedFilePath(const Item& i_entry) {
    const Item file = i_entry.hasItem("shared_file");
    return file.hasItem("shared_file_folder").asString() + '/' + file.hasItem("shared_file_name").asString();
}

} // namespace

void TransferQueueManager::OnUploadError(QString i_reason) {
    Item entry = EntryOfTask(sender());
    if (entry.isNull())
        return;
    const Item user = entry.hasItem("user");
    Log("Transfer Queue", 1,
        QString("Error uploading %1 to %2. %3").arg(SharedFilePath(entry), user.asString(), i_reason), user);
    // The status changes before new uploads are started, because StartNewUploads counts the
    // entries whose status is active and would otherwise still find this one holding its slot.
    SetUploadEntryStatus(entry, "aborted");
    StartNewUploads();
}

void TransferQueueManager::OnUploadComplete() {
    Item entry = EntryOfTask(sender());
    if (entry.isNull())
        return;
    const Item rateItem = entry.hasItem("bytes_per_second");
    // A missing rate counts as 0, and a speed of 0 is logged but not sent to the server.
    const int* p_rate = bytesPerSecondOf(rateItem);
    const int speed = p_rate ? *p_rate : 0;
    Log("Transfer Queue", 1, QString("Recording upload speed of %1").arg(speed), rateItem);
    const qint64 size = entry.hasItem("shared_file").hasItem("shared_file_size").asInt64();
    if (size > kSmallestReportedUploadBytes && speed > 0 && gp_server)
        gp_server->SendUploadSpeed(speed);
    SetUploadEntryStatus(entry, "complete");
    StartNewUploads();
}

void TransferQueueManager::removeUpload(Item i_entry) {
    if (i_entry.isNull())
        return;
    // The task is reached through the entry, so it must be told to exit before the entry is
    // removed.
    const Item task = i_entry.hasItem("upload_task");
    if (UploadTask* p_task = UploadTask::fromItem(task))
        p_task->exit();
    // Without this the manager would go on holding an entry that is about to be removed.
    if (i_entry == lastOrderedUpload)
        lastOrderedUpload = Item();
    i_entry.remove();
    // The removed entry may have held a slot or kept its user busy, so the queue is tried again.
    StartNewUploads();
}
