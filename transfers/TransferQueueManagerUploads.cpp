// The upload queue: admission of requests, the place in line, the empty-share probe, and the start
// of queued entries within the slots up to the hand-over of the file connection to a task.
#include "transfers/TransferQueueManager.h"

#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/MemStream.h"
#include "store/Type.h"
#include "transfers/LocalFileOpen.h"
#include "transfers/TransferTimeText.h"
#include "transfers/UploadTask.h"

#include <QFile>
#include <QTcpSocket>

#include <limits>
#include <set>

namespace {

const char* const kCategory = "Transfer Queue";
constexpr int kMinimumSlots = 1;
constexpr int kMaximumSlots = 99;

bool IsYes(const char* i_key) {
    return IsGlobal(i_key, Value("yes"));
}

// A setting that is not there gives 0, and so does text that is not a number, since toLongLong
// returns 0 when it fails.
qint64 GlobalInt64(const char* i_key) {
    const Item value = GetGlobal(i_key);
    return value.isNull() ? 0 : value.asString().toLongLong();
}

QString StatusOf(const Item& i_entry) {
    const Item status = i_entry.hasItem("upload_entry_status");
    return status.isNull() ? QString() : status.asString();
}

// Activity is read from a link on the status item itself, so which statuses count as active is
// decided in the data and not by a list of names here.
bool IsActiveStatus(const Item& i_entry) {
    const Item status = i_entry.hasItem("upload_entry_status");
    return status.isNotNull() && status.isConnected("is_active");
}

qint64 SizeOf(const Item& i_entry) {
    return i_entry.hasItem("shared_file").hasItem("shared_file_size").asInt64();
}

QString NowText() {
    return TransferTimeText();
}

// The users who have an upload in an active status now.
std::set<Item> UsersWithActiveUploads(int& o_regularActive) {
    // Walks from the active statuses to their entries, so the cost follows the uploads under way
    // and not the length of the queue. Immediate uploads make their user busy but stay out of
    // o_regularActive, because they take no slot.
    std::set<Item> users;
    o_regularActive = 0;
    for (const Item& status : d["is_active"]->globalItem().items("upload_entry_status"))
        for (const Item& entry : status.items("upload_entry")) {
            users.insert(entry.hasItem("user"));
            if (!entry.isConnected("immediate_upload"))
                ++o_regularActive;
        }
    return users;
}

} // namespace

// The status is not looked at, so an entry that finished, failed or was denied is found too. The
// callers rely on this to queue it again instead of making a second entry for the same user and
// file.
Item TransferQueueManager::uploadEntryOf(const Item& i_user, const Item& i_sharedFile) {
    if (i_user.isNull() || i_sharedFile.isNull())
        return Item();
    // From the file's side: a few users ask for one file, while one user may queue thousands.
    for (const Item& entry : i_sharedFile.items("upload_entry"))
        if (entry.hasItem("user") == i_user)
            return entry;
    return Item();
}

Item TransferQueueManager::sharedFileFor(const QString& i_file, const QString& i_user) {
    if (!sharedFoldersManager)
        return Item();
    QString path = i_file;
    // Requested names may use backslashes, while the lookup is made with forward slashes.
    path.replace('\\', '/');
    const Item file = sharedFoldersManager->getSharedFileItem(path);
    if (file.isNull() || !sharedFoldersManager->isFileSharedWithUser(file, i_user))
        return Item();
    return file;
}

// Admission goes from the cheapest refusal to the real work: file not shared, pending shutdown, an
// entry that exists already, then the limits. Each refusal sends its reason to the peer and
// returns before an entry is made.
void TransferQueueManager::OnQueueUploadRequested(QString i_user, QString i_file) {
    Item user = d["user"]->item(Value(i_user));
    Log(kCategory, 1, QString("Queue upload requested by %1 for file %2").arg(i_user, i_file), user);

    const Item file = sharedFileFor(i_file, i_user);
    if (file.isNull()) {
        Log(kCategory, 2, "Denied, file not shared", user);
        if (peerMessenger)
            peerMessenger->DenyUpload(i_user, i_file, "File not shared.");
        return;
    }
    const UploadSettings::Values& settings = m_uploadSettings.values();
    if (settings.finishAndQuit) {
        Log(kCategory, 2, "Denied, pending shutdown.", user);
        if (peerMessenger)
            peerMessenger->DenyUpload(i_user, i_file, "Pending shutdown.");
        return;
    }
    // This comes after the shutdown check but before the limits, so asking again for a known file
    // is refused during a shutdown, yet is not refused for the number or size of the files queued.
    const Item existing = uploadEntryOf(user, file);
    if (existing.isNotNull()) {
        requeueExisting(existing);
        return;
    }

    const bool countLimited = settings.countLimited;
    const bool sizeLimited = settings.sizeLimited;
    // The totals come from the index that indexUpload maintains, which holds entries in status
    // "queued" only. Uploads already requested or running therefore do not count towards either
    // limit.
    if (countLimited || sizeLimited) {
        // Running totals: a user with thousands queued costs no more to admit than one with one.
        const QueuedUploadIndex::Totals queued = m_queuedUploads.queuedBy(user);
        const qint64 count = queued.count;
        const qint64 bytes = queued.bytes;
        // The new file is not in the count yet, so equality already refuses: with a limit of 50, a
        // user with 49 queued files gets one more and a user with 50 does not.
        if (countLimited && count >= settings.countLimit) {
            Log(kCategory, 2, "Denied, too many files already queued by user", user);
            if (peerMessenger)
                peerMessenger->DenyUpload(i_user, i_file, "Too many files");
            return;
        }
        // The division drops the fraction and the requested file is not included. With a limit of
        // 100, 105906175 queued bytes give 100 and pass, while 105906176 give 101 and are refused.
        if (sizeLimited && bytes / 1048576 > settings.sizeLimitMb) {
            Log(kCategory, 2, "Denied, too many megabytes already queued by user", user);
            if (peerMessenger)
                peerMessenger->DenyUpload(i_user, i_file, "Too many megabytes");
            return;
        }
    }

    Item entry = newUploadEntry(user, file, i_file);

    // Read again, in case what the new entry set off changed a setting.
    const UploadSettings::Values& now = m_uploadSettings.values();
    // A user with any check status has been probed before, so the share is asked for once and not
    // on each request. The answer arrives in OnUserShare, which acts on the "requested" status set
    // here.
    if (now.checkEmptyShares && user.hasItem("empty_share_check_status").isNull() &&
        !user.isConnected("in_user_list")) {
        if (peerMessenger)
            peerMessenger->GetUserSharedFiles(i_user);
        user += d["empty_share_check_status"]->item(Value("requested"));
    }
    // The bound is exclusive: with immediateKb at 100, a file of 102399 bytes is immediate and one
    // of 102400 waits for a slot.
    if (now.immediate && file.hasItem("shared_file_size").asInt64() < now.immediateKb * 1024) {
        entry += d["immediate_upload"]->globalItem();
        // newUploadEntry has already indexed the entry as a regular one, so it is placed again to
        // move it among the immediate ones before StartNewUploads looks there.
        indexUpload(entry);
    }
    StartNewUploads();
}

// Starts an upload from this side, without the shutdown check and the limits that a peer's request
// goes through. False means the file is not shared with the user; true also covers an entry that
// was already queued or active.
bool TransferQueueManager::addUpload(QString i_user, QString i_file) {
    const Item user = d["user"]->item(Value(i_user));
    Log(kCategory, 1, QString("Initiating upload to %1 of file %2").arg(i_user, i_file), user);
    const Item file = sharedFileFor(i_file, i_user);
    if (file.isNull()) {
        Log(kCategory, 2, "Can't upload, file is either not shared or not shared with that particular user.",
            user);
        return false;
    }
    // The peer is told before the lookup of an existing entry, so the message goes out even if
    // nothing new is queued here.
    if (peerMessenger)
        peerMessenger->QueueUpload(i_user, i_file, file.hasItem("shared_file_size").asInt64());
    const Item existing = uploadEntryOf(user, file);
    if (existing.isNotNull()) {
        requeueExisting(existing);
        return true;
    }
    newUploadEntry(user, file, i_file);
    StartNewUploads();
    return true;
}

// Queued and active entries are left alone, so a repeated request cannot interrupt a running
// upload. Others go back to "queued" as the same entry, and no new order number is taken for them.
void TransferQueueManager::requeueExisting(Item i_entry) {
    const Item user = i_entry.hasItem("user");
    const QString status = StatusOf(i_entry);
    if (status == "queued" || IsActiveStatus(i_entry)) {
        Log(kCategory, 2, "Already queued", user);
        return;
    }
    Log(kCategory, 2, QString("%1, re-queueing").arg(status), user);
    setUploadStatus(i_entry, "queued");
    StartNewUploads();
}

Item TransferQueueManager::newUploadEntry(const Item& i_user, const Item& i_sharedFile,
                                          const QString& i_file) {
    Item entry = d["upload_entry"]->newItem();
    entry += i_user;
    entry += i_sharedFile;
    entry += d["filename_as_requested"]->item(Value(i_file));
    // takeOrderNumber is called once for each new entry, and the number is stored as text like the
    // other values.
    entry += d["upload_order"]->item(Value(QString::number(m_uploadSettings.takeOrderNumber())));
    placeUpload(entry);
    // Queued once it has its place, so the queued line takes it in one step.
    setUploadStatus(entry, "queued");
    Log(kCategory, 2, "Queued", i_user);
    if (gp_server)
        gp_server->TrackUser(i_user.asString());
    return entry;
}

void TransferQueueManager::OnUploadPlaceInLineRequested(QString i_user, QString i_fileName) {
    // Place numbers are written late, so pending ones must be stored before effective_upload_order
    // is read, or the peer could be told an outdated place.
    writeUploadOrder();
    const Item entry = findUploadByRequestedName(i_user, i_fileName);
    const Item order = entry.hasItem("effective_upload_order");
    if (order.isNull() || !peerMessenger)
        return;
    peerMessenger->SendUploadPlaceInLine(i_user, i_fileName, order.asString().toInt());
}

void TransferQueueManager::OnUserShare(QString i_user, FileInfoMap& i_share, FileInfoMap&,
                                       AttributeTranslationTable&) {
    Item user = d["user"]->hasItem(Value(i_user));
    const Item status = user.hasItem("empty_share_check_status");
    // Only a share that the probe asked for is judged. Lists fetched for other reasons, and a
    // second answer after the status has moved on, end here.
    if (status.isNull() || status.asString() != "requested")
        return;
    if (!i_share.empty()) {
        user += d["empty_share_check_status"]->item(Value("not_empty"));
        return;
    }
    user += d["empty_share_check_status"]->item(Value("empty"));
    const Item message = GetGlobal("empty_share_message");
    const QString text = message.isNull() ? QString() : message.asString();
    // The setting and the user list are checked again because they may have changed between the
    // request and this answer. The "empty" result stays recorded even when no message is sent.
    if (!IsYes("check_for_empty_shares") || user.isConnected("in_user_list") || text.isEmpty())
        return;
    if (gp_server)
        gp_server->SendPrivateChat(i_user, text);
    Log("Shared", 1, QString("Sent empty share warning message to user %1").arg(i_user), Item());
    user += d["sent_empty_share_warning_message"]->item(Value(text));
}

// Starts what may start now, in two passes over the users: immediate entries without a limit, then
// regular entries while slots are free. It is called after whatever may add an entry or free a
// slot or a user, and it returns at once when nothing is queued.
void TransferQueueManager::StartNewUploads() {
    if (m_queuedUploads.size() == 0)
        return;
    syncOrderLine();
    int regularActive = 0;
    // Both passes share this set, so a user served in the immediate pass gets no regular upload in
    // the same call.
    std::set<Item> busyUsers = UsersWithActiveUploads(regularActive);
    // A pass starts at most one entry per user, the user's first in the line, so it walks the
    // users' first entries. Each start may change the lines, so every step looks up the next key
    // afresh.
    const auto startNext = [&](bool i_immediate, int* io_free) {
        const auto& heads = m_queuedUploads.headKeys(i_immediate);
        std::pair<qint64, Item> after{std::numeric_limits<qint64>::min(), Item()};
        bool first = true;
        while (!io_free || *io_free > 0) {
            // Searching for the first key above the last one works even when starting an upload
            // has taken that last key out of the set.
            auto it = first ? heads.begin() : heads.upper_bound(after);
            first = false;
            if (it == heads.end())
                return;
            after = *it;
            const Item user = it->second;
            // Users who are offline or busy are passed over without using up a slot, so they do
            // not hold back those behind them.
            if (!user.isConnected("is_online") || busyUsers.count(user))
                continue;
            Item entry = m_queuedUploads.headOf(user, i_immediate);
            if (entry.isNull())
                continue;
            busyUsers.insert(user);
            startUpload(entry);
            if (io_free)
                --*io_free;
        }
    };
    startNext(true, nullptr);
    // With 3 slots and 2 regular uploads active, one more may start. If the slots were lowered to
    // 3 while 5 were running, the result is -2 and the regular pass is left out.
    int free = static_cast<int>(m_uploadSettings.values().uploadSlots) - regularActive;
    if (free > 0)
        startNext(false, &free);
}

void TransferQueueManager::startUpload(Item i_entry) {
    const qint64 size = SizeOf(i_entry);
    const QString user = i_entry.hasItem("user").asString();
    // The peer quotes this number in its answer, and OnFileTransferResponse finds the entry by it.
    // Without a messenger it is 0.
    const unsigned int number =
        peerMessenger
            ? peerMessenger->RequestUpload(user, i_entry.hasItem("filename_as_requested").asString(), size)
            : 0;
    // Leaving "queued" also takes the entry out of the queue index, so the running pass and later
    // ones do not meet it again.
    setUploadStatus(i_entry, "requesting");
    i_entry += d["transfer_req"]->item(Value(QString::number(number)));
    // setUploadStatus works out the limit again only when an upload stops being active, so the
    // start of one has to ask for it here.
    DetermineUploadSpeedLimit();
}

void TransferQueueManager::SetUploadEntryStatus(Item i_entry, QString i_status) {
    // Whoever changes an entry from outside admission may read the numbers next.
    writeUploadOrder();
    setUploadStatus(i_entry, i_status);
}

// Status changes in this code end up here, which keeps the task, the peer, the speed limit and the
// queue index in step with the status. It does not start new uploads; callers do that once their
// own changes are done.
void TransferQueueManager::setUploadStatus(Item i_entry, const QString& i_status) {
    // Must be read before the new status is attached, as the work below depends on the step from
    // active to inactive.
    const bool wasActive = IsActiveStatus(i_entry);
    i_entry += d["upload_entry_status"]->item(Value(i_status));
    i_entry += d["last_status_change_time"]->item(Value(NowText()));
    if (wasActive && !IsActiveStatus(i_entry)) {
        if (UploadTask* task = UploadTask::fromItem(i_entry.hasItem("upload_task")))
            task->exit();
        // Reached only from an active status, so aborting an entry that was merely waiting in the
        // queue sends the peer nothing.
        if (i_status == "aborted") {
            sendUploadFailed(i_entry);
            const Item user = i_entry.hasItem("user");
            Log(kCategory, 1,
                QString("Upload of %1 to %2 aborted, sending upload failed notification.")
                    .arg(i_entry.hasItem("shared_file").hasItem("shared_file_name").asString(),
                         user.asString()),
                user);
        }
        DetermineUploadSpeedLimit();
    }
    m_uploadSettings.setOwnVGlobal("last_upload_state_change", Value(NowText()));
    // Comes last because indexUpload reads the new status to decide whether the entry belongs in
    // the queue.
    indexUpload(i_entry);
}

void TransferQueueManager::sendUploadFailed(const Item& i_entry) {
    if (!peerMessenger)
        return;
    std::string file = i_entry.hasItem("filename_as_requested").asString().toStdString();
    // The name is cut at its first NUL, so "ab", NUL, "c" is sent as "ab".
    const std::size_t zero = file.find('\0');
    if (zero != std::string::npos)
        file.resize(zero);
    MemStream message;
    message.Write(static_cast<unsigned int>(PM_UPLOAD_FAILED));
    message.Write(file);
    peerMessenger->SendMessage(i_entry.hasItem("user").asString(), message);
}

// Values outside 1 to 99 are ignored and the old setting stays. Lowering the number stops no
// running upload; it only keeps new ones from starting until enough have ended.
void TransferQueueManager::setUploadSlots(int i_slots) {
    if (i_slots < kMinimumSlots || i_slots > kMaximumSlots)
        return;
    const qint64 old = GlobalInt64("upload_slots");
    SetGlobal("upload_slots", Value(QString::number(i_slots)));
    if (i_slots > old)
        StartNewUploads();
}

void TransferQueueManager::OnFileTransferResponse(QString i_user, uint i_req, bool i_accepted, bool, qint64,
                                                  QString i_denialReason) {
    const Item user = d["user"]->hasItem(Value(i_user));
    Log(kCategory, 1,
        QString("Received file transfer response from user %1 for req %2, transfer %3")
            .arg(i_user)
            .arg(i_req)
            .arg(i_accepted ? "accepted" : "not accepted"),
        user);
    // A number from the peer finds an item; it never makes one.
    const Item req = d["transfer_req"]->hasItem(Value(QString::number(i_req)));
    if (req.isNull()) {
        Log(kCategory, 2, "req not found", user);
        return;
    }
    // Uploads and downloads are both found through transfer_req items, so a number that belongs to
    // a download is left alone here.
    if (req.hasItem("download_entry").isNotNull()) {
        Log(kCategory, 2, "Found download, not processing", user);
        return;
    }
    Item entry = req.hasItem("upload_entry");
    if (entry.isNull()) {
        Log(kCategory, 2, "Neither upload or download attached to req, weird", user);
        return;
    }
    Log(kCategory, 2, "Found upload", user);
    const Item owner = entry.hasItem("user");
    // The number alone is not enough: the answer must come from the user the entry belongs to, or
    // one peer could change another's upload.
    if (owner != user) {
        Log(kCategory, 2,
            QString("Upload user %1 not the same as user who opened the connection, not doing anything")
                .arg(owner.asString()),
            user);
        return;
    }
    if (!i_accepted) {
        Log(kCategory, 2, QString("Upload was not accepted, marking denied. Reason: %1").arg(i_denialReason),
            user);
        entry += d["denial_reason"]->item(Value(i_denialReason));
        SetUploadEntryStatus(entry, "denied");
        StartNewUploads();
        return;
    }
    const QString status = StatusOf(entry);
    // A late or repeated acceptance must not move an entry that is already connecting, uploading
    // or finished back to "connecting".
    if (status != "requesting") {
        Log(kCategory, 2,
            QString("Upload no longer in requesting phase, instead status is %1. Not processing.")
                .arg(status),
            user);
        return;
    }
    // Opened without blocking, and only a regular file counts: a FIFO is a read error.
    QFile file;
    if (OpenRegularFileForReading(file, getUploadLocalFileName(entry))) {
        // Opening was only a test that the file can be read. The upload task is later given the
        // path, not this handle.
        file.close();
        Log(kCategory, 2, "Requesting file connection to user", user);
        if (peerMessenger)
            peerMessenger->RequestFileConnectionToUser(i_user);
        // OnFileConnectionAccepted finds the entry by this status when the connection arrives.
        SetUploadEntryStatus(entry, "connecting");
        return;
    }
    Log(kCategory, 2,
        "File could not be opened, marking local error and sending denial message. Shouldn't we have done "
        "this "
        "before we requested the transfer?",
        user);
    if (peerMessenger)
        peerMessenger->DenyUpload(i_user, entry.hasItem("filename_as_requested").asString(),
                                  "File read error.");
    SetUploadEntryStatus(entry, "local error");
    StartNewUploads();
}

// The connection carries no entry, so the match is an entry that belongs to this user and is in
// status "connecting". A socket without a match is disposed of; otherwise it is handed to a new
// task.
void TransferQueueManager::OnFileConnectionAccepted(QString i_user, QTcpSocket* ip_socket) {
    if (!ip_socket)
        return;
    const Item user = d["user"]->hasItem(Value(i_user));
    Item entry;
    const Item connecting = d["upload_entry_status"]->hasItem(Value("connecting"));
    if (user.isNotNull() && connecting.isNotNull())
        entry = user.items("upload_entry").common(connecting.items("upload_entry")).item();
    if (entry.isNull()) {
        ip_socket->deleteLater();
        return;
    }
    QDateTime* p_time = nullptr;
    int* p_rate = nullptr;
    const Item timeItem = newReceiptTimeItem(&p_time);
    const Item rateItem = newBytesPerSecondItem(&p_rate);
    SetUploadEntryStatus(entry, "uploading");
    entry += timeItem;
    entry += rateItem;
    qint64* p_position = nullptr;
    entry += newPositionItem("read_position", &p_position);

    const quint32 number = entry.hasItem("transfer_req").asString().toUInt();
    // This is QObject's disconnect: it detaches all receivers from the socket's signals before the
    // task takes over, and leaves the network connection open.
    ip_socket->disconnect();
    UploadTask* task = new UploadTask(ip_socket, getUploadLocalFileName(entry), number);
    // The link must exist before the task runs, because the slots for its end get from the sending
    // task back to the entry through it.
    entry += d["upload_task"]->item(Value(task));
    connect(task, &UploadTask::uploadError, this, &TransferQueueManager::OnUploadError);
    connect(task, &UploadTask::uploadProgress, this, &TransferQueueManager::OnUploadProgress);
    connect(task, &UploadTask::uploadComplete, this, &TransferQueueManager::OnUploadComplete);
    // Started after the signals are connected, so an early error or completion is not lost.
    task->start();
}

void TransferQueueManager::indexUpload(const Item& i_entry) {
    // The label is used as the sort key in the queue, so the line has to be up to date before
    // labelOf is asked.
    syncOrderLine();
    if (StatusOf(i_entry) == "queued")
        m_queuedUploads.place(i_entry, static_cast<qint64>(m_orderLine.labelOf(i_entry)),
                              i_entry.isConnected("immediate_upload"), i_entry.hasItem("user"),
                              SizeOf(i_entry));
    else
        m_queuedUploads.remove(i_entry);
}

// Clears the entry from each structure here that could still refer to it, so a later pass over the
// queue or the line does not come across a removed entry.
void TransferQueueManager::onUploadEntryRemoved(Item i_entry) {
    m_queuedUploads.remove(i_entry);
    m_orderLine.remove(i_entry);
    m_foreignNumbered.erase(i_entry);
    if (i_entry == lastOrderedUpload)
        lastOrderedUpload = Item();
}
