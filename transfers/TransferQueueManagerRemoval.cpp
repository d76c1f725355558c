// Removing many entries at once: each task is stopped and each entry removed in one pass, and
// what follows a removal (the speed limits, the next uploads) runs once for the whole set.
#include "transfers/TransferQueueManager.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "transfers/DownloadTask.h"
#include "transfers/UploadTask.h"

#include <absl/container/flat_hash_set.h>

#include <vector>

void TransferQueueManager::removeDownloads(const ItemSet& i_entries) {
    // A task's exit may change the store; the set is read before.
    removeDownloads(std::vector<Item>(i_entries.begin(), i_entries.end()));
}

void TransferQueueManager::removeDownloads(std::vector<Item> i_entries) {
    Data::Busy busy(d);
    // Looked up once for the set, not by name for every entry.
    Type* const entryType = d["download_entry"];
    Type* const taskType = d["download_task"];
    const std::vector<Item> entries = std::move(i_entries);
    // Few entries are downloading or have a task; those are found from the statuses and the tasks,
    // so that the entries of a large set are not each read twice, here and in their removal.
    absl::flat_hash_set<const ItemBody*> busyEntries;
    for (const Item& status : d["is_active"]->globalItem().items("download_entry_status"))
        if (const ItemSet* active = status.body()->partners(entryType))
            for (const Item& entry : *active)
                busyEntries.insert(entry.body());
    const std::size_t active = busyEntries.size();
    for (const Item& task : taskType->items())
        busyEntries.insert(task.body()->hasItem(entryType).body());
    busyEntries.erase(nullptr);
    bool anyActive = false;
    if (!busyEntries.empty()) {
        Type* const statusType = d["download_entry_status"];
        Type* const activeType = d["is_active"];
        for (const Item& entry : entries) {
            if (entry.isNull() || !busyEntries.contains(entry.body()) || entry.body()->removed)
                continue;
            ItemBody* body = entry.body();
            if (active > 0 && !anyActive) {
                const Item status = body->hasItem(statusType);
                anyActive = status.isNotNull() && status.body()->isConnected(activeType);
            }
            // Only an entry with a task can have one running.
            if (body->isConnected(taskType)) {
                if (DownloadTask* task = runningDownloadTask(entry))
                    task->exit();
            }
        }
    }
    // In one store removal, each entry after the one before; one may take others with it.
    d.removeItems(entries);
    if (anyActive)
        DetermineDownloadSpeedLimit();
}

void TransferQueueManager::removeUploads(const ItemSet& i_entries) {
    bool any = false;
    {
        Data::Busy busy(d);
        for (Item entry : std::vector<Item>(i_entries.begin(), i_entries.end())) {
            if (entry.isNull() || entry.body()->removed)
                continue;
            if (UploadTask* task = UploadTask::fromItem(entry.hasItem("upload_task")))
                task->exit();
            if (entry == lastOrderedUpload)
                lastOrderedUpload = Item();
            entry.remove();
            any = true;
        }
    }
    if (any)
        StartNewUploads();
}
