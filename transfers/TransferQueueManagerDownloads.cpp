// The download side's entries and their local paths, and the negotiation with the uploading peer:
// queue requests, transfer requests, denials, failure notices and the user's commands.
#include "transfers/TransferQueueManager.h"

#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/MemStream.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "transfers/DownloadPaths.h"
#include "transfers/DownloadTask.h"
#include "transfers/TransferTimeText.h"

#include <QFileInfo>

namespace {

const char* const kCategory = "Transfer Queue";
// How long after a new queued download, and after a re-queue, the place in line is asked for.
constexpr qint64 kFirstPlaceRequestSecs = 10;
constexpr qint64 kRequeuePlaceRequestSecs = 30;
constexpr int kMaxFailureRequeues = 3;

// Gives the current time as text, or the time i_plusSecs from now for the stored "next request"
// times. Zero takes the shared TransferTimeText form.
QString NowText(qint64 i_plusSecs = 0) {
    return i_plusSecs == 0 ? TransferTimeText() : Clock::Now().addSecs(i_plusSecs).toString(Qt::TextDate);
}

QString StatusOf(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").asString();
}

// Activity is read from the status item's link to "is_active", not from the status name, so
// whatever status the store marks that way counts as active here.
bool IsActive(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").isConnected("is_active");
}

bool IsOnline(const Item& i_user) {
    return i_user.isConnected("is_online");
}

// The path the peer knows the file by: remote folder, "\", file name.
std::string RemotePath(const Item& i_entry) {
    return i_entry.hasItem("remote_folder").asStdString() + "\\" + i_entry.hasItem("file_name").asStdString();
}

// Does nothing when the entry has no task or its task is already finalized, because
// runningDownloadTask then gives null. Callers therefore need not check first.
void StopTask(const Item& i_entry) {
    if (DownloadTask* task = TransferQueueManager::runningDownloadTask(i_entry))
        task->exit();
}

} // namespace

// Finds the entry by intersecting three keys: user, file name and remote folder. It walks the
// entries of the rarest key and tests each against the other two. If the user has 5000 entries,
// the file name 2 and the folder 300, only 2 entries are looked at.
Item TransferQueueManager::GetDownloadEntry(QString i_user, std::string i_file, std::string i_folder) const {
    const Item keys[] = {d["user"]->hasItem(Value(i_user)), d["file_name"]->hasItem(Value(i_file)),
                         d["remote_folder"]->hasItem(Value(i_folder))};
    const Item* fewest = nullptr;
    for (const Item& key : keys) {
        // A key the store has never seen cannot belong to an entry, so the search ends here
        // without creating an item for text that may come from a peer.
        if (key.isNull())
            return Item();
        if (!fewest || key.itemCount("download_entry") < fewest->itemCount("download_entry"))
            fewest = &key;
    }
    for (const Item& entry : fewest->items("download_entry")) {
        bool joined = true;
        // The candidates were taken from the fewest key, so only the other two links need testing.
        // The comparison is by address within the keys array.
        for (const Item& key : keys)
            joined = joined && (&key == fewest || entry.isConnected(key));
        if (joined)
            return entry;
    }
    return Item();
}

// The reverse of RemotePath: the path is split into the same file name and folder texts that
// newDownloadEntry stores, so a peer's path finds the entry only if both parts match.
Item TransferQueueManager::downloadEntryOfPath(const QString& i_user, const std::string& i_path) const {
    return GetDownloadEntry(i_user, GetFileName(i_path), GetFolder(i_path));
}

// Makes an entry every time, without looking for an existing one, so callers search with
// GetDownloadEntry or downloadEntryOfPath first. The status, the local name and the download order
// are still unset on return and are the caller's to add.
Item TransferQueueManager::newDownloadEntry(const QString& i_user, const std::string& i_file,
                                            const std::string& i_folder, qint64 i_size,
                                            int i_subfolderLevel) {
    Item entry = d["download_entry"]->newItem();
    entry += d["user"]->item(Value(i_user));
    entry += d["file_name"]->item(Value(i_file));
    entry += d["remote_folder"]->item(Value(i_folder));
    entry += d["file_size"]->item(Value(static_cast<long long>(i_size)));
    entry += d["subfolder_save_level"]->item(Value(i_subfolderLevel));
    return entry;
}

Item TransferQueueManager::addDownload(QString i_user, std::string i_file, std::string i_folder,
                                       qint64 i_size, bool i_single, int i_subfolderLevel,
                                       std::string i_localSubfolder, bool i_paused) {
    Item entry = GetDownloadEntry(i_user, i_file, i_folder);
    // A second request for the same user, file and folder gets the existing entry back unchanged:
    // its size, pause state and subfolder are not updated from the new arguments.
    if (entry.isNotNull())
        return entry;
    entry = newDownloadEntry(i_user, i_file, i_folder, i_size, i_subfolderLevel);
    if (!i_localSubfolder.empty())
        entry += d["local_subfolder"]->item(Value(i_localSubfolder));
    if (i_single)
        entry += d["single_download"]->globalItem();
    // This must follow the subfolder and single-download links, which help decide the target
    // folder, and precede the size checks below, whose paths contain the chosen name.
    chooseLocalFileName(entry);
    // The counter is a global kept as text. With "41" stored, this entry gets order 41 and the
    // global becomes "42". RequeueUserDownloads sorts by this number.
    const qint64 order = GetGlobal("transfer_order_counter").asString().toLongLong();
    entry += d["download_order"]->item(Value(static_cast<long long>(order)));
    SetGlobal("transfer_order_counter", Value(QString::number(order + 1)));

    // An empty file needs no peer: completeEmptyDownload creates it and sets the final status,
    // "complete" or, if the file cannot be made, "aborted".
    if (i_size == 0) {
        completeEmptyDownload(entry);
        return entry;
    }
    if (isDownloadFileComplete(entry)) {
        SetDownloadEntryStatus(entry, "complete");
        return entry;
    }
    if (gp_server)
        gp_server->TrackUser(i_user);
    // A paused entry is stored and announced, but the peer is not asked for the file and no
    // place-in-line request is scheduled for the user.
    if (i_paused) {
        SetDownloadEntryStatus(entry, "paused");
    } else {
        SetDownloadEntryStatus(entry, "queued");
        Item user = entry.hasItem("user");
        // When the user is offline nothing is sent and the entry just stays "queued"; OnUserOnline
        // later asks for it through RequeueUserDownloads.
        if (IsOnline(user) && peerMessenger)
            peerMessenger->QueueDownload(i_user, i_folder + "\\" + i_file);
        user += d["next_place_in_line_request_time"]->item(Value(NowText(kFirstPlaceRequestSecs)));
    }
    emit DownloadAdded(entry);
    return entry;
}

// The folder is worked out from the current global settings at each call and is not stored with
// the entry, so changing a setting also changes the path of existing entries.
QString TransferQueueManager::getDownloadTargetFolder(Item i_entry, bool i_complete) {
    const QString base = DownloadBaseFolder(GetGlobal("download_folder").asString(),
                                            !IsGlobal("dont_split_downloads", Value("yes")), i_complete);
    const std::string remoteFolder = i_entry.hasItem("remote_folder").asStdString();
    if (remoteFolder.empty())
        return base;
    // Both conditions are needed: the setting alone does not flatten entries that were not added
    // as single downloads.
    if (IsGlobal("dont_create_subfolders_for_single_downloads", Value("yes")) &&
        i_entry.isConnected("single_download"))
        return base;
    return base + DownloadSubfolders(remoteFolder, i_entry.hasItem("subfolder_save_level").asInt(),
                                     i_entry.hasItem("local_subfolder").asStdString());
}

QString TransferQueueManager::getDownloadTargetPath(Item i_entry, bool i_complete) {
    return getDownloadTargetFolder(i_entry, i_complete) + "/" + localFileNameOf(i_entry);
}

// Looks only in the complete folder and compares sizes, not contents. For an entry of 1000 bytes,
// a file of 1000 or 1200 bytes passes and one of 999 does not.
bool TransferQueueManager::isDownloadFileComplete(Item i_entry) {
    const QFileInfo file(getDownloadTargetPath(i_entry, true));
    return file.isFile() && file.size() >= i_entry.hasItem("file_size").asInt64();
}

bool TransferQueueManager::hasExcludedDownloadExtension(QString i_name) {
    for (const Item& extension : d["excluded_download_extension"]->items()) {
        // The stored text is matched as a plain ending, with no dot implied: "mp3" matches
        // "song.MP3" and also "notmp3".
        const QString suffix = extension.asString();
        // An empty ending would exclude every file.
        if (!suffix.isEmpty() && i_name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Besides storing the status and its time, this handles leaving the active state: it stops the
// task, stamps the user's last queue request time and has the speed limit worked out again.
void TransferQueueManager::SetDownloadEntryStatus(Item i_entry, QString i_status) {
    // Has to be read before the new status is attached, since the comparison below needs the state
    // the entry is leaving.
    const bool wasActive = IsActive(i_entry);
    const Item status = d["download_entry_status"]->item(Value(i_status));
    i_entry += status;
    i_entry += d["last_status_change_time"]->item(Value(NowText()));
    const bool isActive = status.isConnected("is_active");
    if (wasActive && !isActive) {
        StopTask(i_entry);
        Item user = i_entry.hasItem("user");
        if (user.isNotNull())
            user += d["last_queue_request_time"]->item(Value(NowText()));
    }
    // Only a change into or out of the active state alters how many downloads share the bandwidth.
    // Going from "queued" to "denied", with neither marked active, skips this.
    if (wasActive != isActive)
        DetermineDownloadSpeedLimit();
}

// Handles both directions of a peer's transfer request. For direction 1 it finds or creates the
// download entry, ties the request number to it and accepts. OnFileConnection later uses that
// number to match the incoming socket to the entry.
void TransferQueueManager::OnFileTransferRequest(QString i_user, int i_direction, uint i_req,
                                                 std::string i_file, qint64 i_fileSize) {
    // Here the peer wants a file from this side. The request is answered with "Queued" and the
    // file goes through the normal upload queue, so a peer cannot start a transfer ahead of the
    // line.
    if (i_direction != 1) {
        if (peerMessenger)
            peerMessenger->DenyTransferRequest(i_user, i_req, "Queued");
        OnQueueUploadRequested(i_user, ToQString(i_file));
        return;
    }
    Item user = d["user"]->hasItem(Value(i_user));
    Log(kCategory, 1,
        QString("Received upload request from %1 for file %2, req %3")
            .arg(i_user, ToQString(i_file))
            .arg(i_req),
        user);
    auto deny = [&](const char* i_log, const char* i_reason) {
        Log(kCategory, 2, i_log, user);
        if (peerMessenger)
            peerMessenger->DenyTransferRequest(i_user, i_req, i_reason);
    };
    Item entry = downloadEntryOfPath(i_user, i_file);
    if (entry.isNull()) {
        // The peer offers a file that was not asked for. An entry is made for it only if this user
        // may send files unasked; otherwise the offer is refused and nothing is stored.
        if (!canAcceptUserInitiatedUploadsFrom(i_user)) {
            deny("Denied, Cancelled", "Cancelled");
            return;
        }
        entry = newDownloadEntry(i_user, GetFileName(i_file), GetFolder(i_file), i_fileSize, 0);
        chooseLocalFileName(entry);
        user = entry.hasItem("user");
        const qint64 order = GetGlobal("transfer_order_counter").asString().toLongLong();
        entry += d["download_order"]->item(Value(static_cast<long long>(order)));
        SetGlobal("transfer_order_counter", Value(QString::number(order + 1)));
        if (gp_server)
            gp_server->TrackUser(i_user);
        SetDownloadEntryStatus(entry, "queued");
    }
    // Read once, after a new entry has been set to "queued". The checks below rely on this value
    // even after the entry's status changes.
    const QString status = StatusOf(entry);
    if (status == "complete") {
        deny("Denied, Complete", "Complete");
        return;
    }
    if (status == "paused") {
        deny("Denied, Paused", "Cancelled");
        return;
    }
    // One transfer number names one entry of the user.
    const Item held = d["remote_transfer_req"]->hasItem(Value(i_req));
    // OnFileConnection takes the first of the user's entries that carries the number. If entry A
    // held 7 and the same user now uses 7 for entry B, A loses it, so the socket goes to B.
    // Entries of other users keep their 7.
    for (Item other : held.items("download_entry"))
        if (other != entry && other.isConnected(user))
            other -= held;
    entry += d["remote_transfer_req"]->item(Value(i_req));
    // OnFileConnection turns away a socket while the entry's task is running, so the old transfer
    // is told to stop before the new one is accepted.
    if (status == "downloading") {
        Log(kCategory, 2, "Transfer is already downloading, cancelling...", user);
        SetDownloadEntryStatus(entry, "aborted");
    }
    if (peerMessenger)
        peerMessenger->AcceptTransferRequest(i_user, i_req, false, 0);
    Log(kCategory, 2, "Accepted", user);
}

void TransferQueueManager::OnQueueDownloadRequested(QString i_user, std::string i_fileName,
                                                    qint64 i_fileSize) {
    // An offer from a user without this permission is dropped without a reply. An allowed one
    // becomes an ordinary entry: not single, not paused and with subfolder level 0.
    if (canAcceptUserInitiatedUploadsFrom(i_user))
        addDownload(i_user, GetFileName(i_fileName), GetFolder(i_fileName), i_fileSize, false, 0,
                    std::string(), false);
}

void TransferQueueManager::OnUploadDeniedNotification(QString i_user, std::string i_file, QString i_reason) {
    const Item user = d["user"]->hasItem(Value(i_user));
    Log(kCategory, 1,
        QString("Received peer notification from %1 that upload of %2 was denied, reason: %3")
            .arg(i_user, ToQString(i_file), i_reason),
        user);
    Item entry = downloadEntryOfPath(i_user, i_file);
    if (entry.isNull()) {
        Log(kCategory, 2, "Download not found.", user);
        return;
    }
    // The file is already here: a late refusal must not hide that.
    if (StatusOf(entry) == "complete") {
        Log(kCategory, 2, "Download found, already complete, ignoring.", user);
        return;
    }
    const QString reason = i_reason.toLower();
    // These two refusals are about the peer's queue limits, so the entry stays "queued" and
    // RequeueUserDownloads will try it again; a "denied" entry is skipped there. The whole text
    // must match, ignoring case: "Too many files" does, "Too many files today" does not.
    if (reason == "too many files" || reason == "too many megabytes") {
        Log(kCategory, 2, "Download found, too many files, marking as queued.", user);
        SetDownloadEntryStatus(entry, "queued");
        return;
    }
    Log(kCategory, 2, "Download found, marking as denied.", user);
    entry += d["denial_reason"]->item(Value(i_reason));
    SetDownloadEntryStatus(entry, "denied");
}

void TransferQueueManager::OnUploadFailedNotification(QString i_user, std::string i_file) {
    const Item user = d["user"]->hasItem(Value(i_user));
    Log(kCategory, 1,
        QString("Received peer notification from %1 that upload of %2 failed").arg(i_user, ToQString(i_file)),
        user);
    Item entry = downloadEntryOfPath(i_user, i_file);
    if (entry.isNull()) {
        Log(kCategory, 2, "Download not found.", user);
        return;
    }
    Log(kCategory, 2, "Download found!", user);
    const int retries = entry.hasItem("download_retry_count").asInt();
    // Counts of 0, 1 and 2 lead to another request and are stored as 1, 2 and 3. At 3 the notice
    // is only logged, which keeps a file that fails again and again from being requested forever.
    if (retries >= kMaxFailureRequeues) {
        Log(kCategory, 2, "Requeue denied.", user);
        return;
    }
    QueueDownloadIfUserOnline(entry);
    Item entryUser = entry.hasItem("user");
    entryUser += d["last_queue_request_time"]->item(Value(NowText()));
    entry += d["download_retry_count"]->item(Value(retries + 1));
}

// Sends the request without touching the entry's status; callers that want it to read "queued"
// must set that themselves.
void TransferQueueManager::QueueDownloadIfUserOnline(Item i_entry) {
    const Item user = i_entry.hasItem("user");
    const std::string path = RemotePath(i_entry);
    if (IsOnline(user)) {
        Log(kCategory, 1,
            QString("User %1 appears to still be online, re-queueing %2")
                .arg(user.asString(), ToQString(path)),
            user);
        if (peerMessenger)
            peerMessenger->QueueDownload(user.asString(), path);
    } else {
        Log(kCategory, 1,
            QString("User %1 offline, not re-queueing %2").arg(user.asString(), ToQString(path)), user);
    }
}

// The place is kept only for a download that exists; a reply about an unknown file creates
// nothing.
void TransferQueueManager::OnDownloadPlaceInLine(QString i_user, std::string i_file, int i_place) {
    Item entry = downloadEntryOfPath(i_user, i_file);
    if (entry.isNotNull())
        entry += d["place_in_line"]->item(Value(i_place));
}

void TransferQueueManager::RequestDownloadPlaceInLine(Item i_entry) {
    const Item user = i_entry.hasItem("user");
    std::string path = RemotePath(i_entry);
    // A std::string can hold a zero byte in its middle. The path is cut at the first one, so
    // "music\song" followed by a zero byte and more text is sent as "music\song".
    const std::string::size_type nul = path.find('\0');
    if (nul != std::string::npos)
        path.resize(nul);
    // The order of the writes is the message layout: the code first, then the path.
    MemStream message;
    message.Write(static_cast<unsigned int>(PM_UPLOAD_PLACE_IN_LINE_REQUEST));
    message.Write(path);
    Log(kCategory, 1,
        QString("Requesting place in line for download of %1 from %2")
            .arg(i_entry.hasItem("file_name").asString(), user.asString()),
        user);
    if (peerMessenger)
        peerMessenger->SendMessage(user.asString(), message);
}

// Asks the peer again for an entry that is waiting, denied or aborted. Whether the user is online
// is not checked here; resumeDownload tests that before calling.
void TransferQueueManager::requeueDownload(Item i_entry) {
    const QString status = StatusOf(i_entry);
    if (status == "complete" || status == "paused" || IsActive(i_entry))
        return;
    // The file may have reached the complete folder since the entry was queued, in which case
    // asking the peer would fetch it a second time.
    if (isDownloadFileComplete(i_entry)) {
        SetDownloadEntryStatus(i_entry, "complete");
        return;
    }
    const Item user = i_entry.hasItem("user");
    if (peerMessenger)
        peerMessenger->QueueDownload(user.asString(), RemotePath(i_entry));
    SetDownloadEntryStatus(i_entry, "queued");
    Log(kCategory, 2, QString("Queueing %1").arg(i_entry.hasItem("file_name").asString()), user);
}

void TransferQueueManager::RequeueUserDownloads(Item i_user) {
    const ItemSet entries = i_user.items("download_entry");
    if (entries.empty())
        return;
    Log(kCategory, 1, QString("Requeueing downloads from user %1").arg(i_user.asString()), i_user);
    // Requests go out sorted by the number addDownload gave each entry, compared as numbers, so
    // that 10 is not placed next to 1 as it would be in text order.
    for (const Item& entry : entries.sortNumericBy("download_order", true)) {
        const QString status = StatusOf(entry);
        // A denied entry is not asked for again automatically, though a direct call to
        // requeueDownload still accepts it.
        if (status != "complete" && status != "denied")
            requeueDownload(entry);
    }
    // Both times belong to the user, not to single entries, so they are written once after the
    // loop, even if every entry was skipped.
    i_user += d["last_queue_request_time"]->item(Value(NowText()));
    i_user += d["next_place_in_line_request_time"]->item(Value(NowText(kRequeuePlaceRequestSecs)));
}

// Both directions react to the user's arrival: waiting downloads are asked for again, then the
// upload start pass runs.
void TransferQueueManager::OnUserOnline(Item i_user) {
    Log(kCategory, 1, QString("User %1 went online").arg(i_user.asString()), i_user);
    RequeueUserDownloads(i_user);
    StartNewUploads();
}

void TransferQueueManager::pauseDownload(Item i_entry) {
    if (StatusOf(i_entry) == "complete")
        return;
    // The task is told to stop before the entry reads "paused". From then on OnFileConnection and
    // OnFileTransferRequest turn the peer away until the download is resumed.
    StopTask(i_entry);
    i_entry += d["download_entry_status"]->item(Value("paused"));
}

void TransferQueueManager::resumeDownload(Item i_entry) {
    if (StatusOf(i_entry) != "paused")
        return;
    // The status has to change first, because requeueDownload ignores an entry that is still
    // "paused". If the user is offline, the entry waits as "queued" for OnUserOnline.
    i_entry += d["download_entry_status"]->item(Value("queued"));
    if (IsOnline(i_entry.hasItem("user")))
        requeueDownload(i_entry);
}

// The active state is read and the task stopped while the entry still has its links, since both
// are found through them. The speed limit is worked out last, when the removed entry no longer
// takes part.
void TransferQueueManager::removeDownload(Item i_entry) {
    const bool wasActive = IsActive(i_entry);
    StopTask(i_entry);
    i_entry.remove();
    if (wasActive)
        DetermineDownloadSpeedLimit();
}

// Tests for the exact status "downloading", not for the wider "is_active" mark that IsActive uses.
bool TransferQueueManager::IsActivelyDownloadingFromUser(QString i_user) const {
    const Item user = d["user"]->hasItem(Value(i_user));
    for (const Item& entry : user.items("download_entry"))
        if (StatusOf(entry) == "downloading")
            return true;
    return false;
}
