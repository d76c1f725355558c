// The engine's watchdog and pacer on the half-minute timer, and the five-minute clearing of the
// download retry counts.
#include "transfers/TransferQueueManager.h"

#include "store/Clock.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/Type.h"
#include "transfers/DownloadTask.h"
#include "transfers/UploadTask.h"

#include <QCoreApplication>

#include <vector>

namespace {

const char* const kCategory = "Transfer Queue";
// Compared with <=, so an age of 29999 ms is left alone and 30000 ms is aborted.
constexpr qint64 kUploadSetUpLimitMs = 29999;
constexpr qint64 kRequeueAfterMs = 599999;
constexpr qint64 kPlaceInLinePollSecs = 600;
// Compared with > in whole seconds: 30 is still fine, 31 is a stall.
constexpr qint64 kStallSecs = 30;
constexpr qint64 kQuietBeforeQuitSecs = 300;

// A stored time; invalid when missing or unparsable, which makes every difference 0.
QDateTime TimeOf(const Item& i_time) {
    return i_time.isNull() ? QDateTime() : QDateTime::fromString(i_time.asString(), Qt::TextDate);
}

// The 0 for an invalid time is below every limit here, so an entry without a usable time is never
// taken as overdue.
qint64 MsecsBetween(const QDateTime& i_from, const QDateTime& i_to) {
    return i_from.isValid() && i_to.isValid() ? i_from.msecsTo(i_to) : 0;
}

qint64 SecsBetween(const QDateTime& i_from, const QDateTime& i_to) {
    return i_from.isValid() && i_to.isValid() ? i_from.secsTo(i_to) : 0;
}

// The entries whose status is one of these texts, taken before anything changes them.
std::vector<Item> EntriesWithStatus(const char* i_statusType, const char* i_entryType,
                                    std::initializer_list<const char*> i_statuses) {
    std::vector<Item> entries;
    for (const char* text : i_statuses)
        for (const Item& entry : d[i_statusType]->hasItem(Value(text)).items(i_entryType))
            entries.push_back(entry);
    return entries;
}

// Copied out first, since aborting a task may change the status sets the loops would be walking.
std::vector<Item> ActiveEntries(const char* i_statusType, const char* i_entryType) {
    std::vector<Item> entries;
    for (const Item& status : d["is_active"]->globalItem().items(i_statusType))
        for (const Item& entry : status.items(i_entryType))
            entries.push_back(entry);
    return entries;
}

} // namespace

// Set-up timeouts come first and may start new uploads, so the quit check at the end counts what
// is running or queued after that.
void TransferQueueManager::EveryHalfMinute() {
    const QDateTime now = Clock::Now();
    abortUploadSetUpTimeOuts(now);
    requeueAndPollOnlineUsers();
    abortStalledTransfers(now);
    quitWhenUploadsFinished(now);
}

// The counts are removed, not set to zero: afterwards no entry has one.
void TransferQueueManager::EveryFiveMinutes() {
    d["download_retry_count"]->removeAllItems();
}

void TransferQueueManager::abortUploadSetUpTimeOuts(const QDateTime& i_now) {
    bool aborted = false;
    for (Item entry :
         EntriesWithStatus("upload_entry_status", "upload_entry", {"requesting", "connecting"})) {
        if (MsecsBetween(TimeOf(entry.hasItem("last_status_change_time")), i_now) <= kUploadSetUpLimitMs)
            continue;
        const Item user = entry.hasItem("user");
        // Logged before the status is set, because the message reads the phase that timed out from
        // the entry's present status.
        Log(kCategory, 1,
            QString("Upload of %1 to %2 timed out in %3 phase, aborting")
                .arg(entry.hasItem("shared_file").hasItem("shared_file_name").asString(), user.asString(),
                     entry.hasItem("upload_entry_status").asString()),
            Item());
        SetUploadEntryStatus(entry, "aborted");
        aborted = true;
    }
    // Once after the loop, so that several timeouts lead to one round of starting uploads.
    if (aborted)
        StartNewUploads();
}

void TransferQueueManager::requeueAndPollOnlineUsers() {
    // Gathered into a set before any request is made; only online users with at least one download
    // entry matter here.
    ItemSet users;
    for (const Item& flag : d["is_online"]->items())
        for (const Item& user : flag.items("user"))
            if (user.itemCount("download_entry") > 0)
                users.insert(user);
    for (Item user : users) {
        if (IsActivelyDownloadingFromUser(user.asString()))
            continue;
        // A user never asked is requeued at once, one asked before only when more than 599999 ms
        // have passed. A stored time that does not parse counts as 0 ms ago and holds the requeue
        // back.
        const Item asked = user.hasItem("last_queue_request_time");
        if (asked.isNull() || MsecsBetween(TimeOf(asked), Clock::Now()) > kRequeueAfterMs)
            RequeueUserDownloads(user);
    }
    for (Item user : users) {
        // Checked again rather than remembered from the first loop, as requeuing may have changed
        // what is downloading.
        if (IsActivelyDownloadingFromUser(user.asString()))
            continue;
        // Here a missing or unparsable time lets the poll go ahead, unlike in the requeue check
        // above.
        const QDateTime next = TimeOf(user.hasItem("next_place_in_line_request_time"));
        if (next.isValid() && Clock::Now() < next)
            continue;
        const ItemSet queued =
            user.items("download_entry").connected("download_entry_status", Value("queued"));
        for (const Item& entry : queued.sortNumericBy("download_order", true))
            RequestDownloadPlaceInLine(entry);
        // Set even when nothing was queued, so each user is polled at most once in 600 seconds: a
        // poll at 12:00:00 allows the next from 12:10:00.
        user += d["next_place_in_line_request_time"]->item(
            Value(Clock::Now().addSecs(kPlaceInLinePollSecs).toString(Qt::TextDate)));
    }
}

// An entry is aborted only if it has both a live receipt time and a task. A report that arrives
// after i_now was taken gives a negative difference, which is no stall.
void TransferQueueManager::abortStalledTransfers(const QDateTime& i_now) {
    for (const Item& entry : ActiveEntries("download_entry_status", "download_entry")) {
        const QDateTime* last = receiptTimeOf(entry.hasItem("last_receipt_time"));
        DownloadTask* task = runningDownloadTask(entry);
        if (last && task && SecsBetween(*last, i_now) > kStallSecs)
            task->abort("Timed out.");
    }
    // For uploads the same variable holds the time of the last progress report, written by
    // reportProgress.
    for (const Item& entry : ActiveEntries("upload_entry_status", "upload_entry")) {
        const QDateTime* last = receiptTimeOf(entry.hasItem("last_receipt_time"));
        UploadTask* task = UploadTask::fromItem(entry.hasItem("upload_task"));
        if (last && task && SecsBetween(*last, i_now) > kStallSecs)
            task->abort("Timed out.");
    }
}

void TransferQueueManager::quitWhenUploadsFinished(const QDateTime& i_now) {
    if (!IsVGlobal("finish_uploads_and_quit", Value("yes")))
        return;
    // If this time does not parse, the difference is 0 and the program keeps running.
    const QDateTime lastChange =
        QDateTime::fromString(GetVGlobal("last_upload_state_change").asString(), Qt::TextDate);
    // All three must hold: more than 300 seconds since the last upload state change, no active
    // upload and none queued. The quiet time keeps a short gap between two uploads from ending the
    // program.
    if (SecsBetween(lastChange, i_now) > kQuietBeforeQuitSecs && activeUploadCount() == 0 &&
        queuedUploadCount() == 0)
        QCoreApplication::exit(0);
}
