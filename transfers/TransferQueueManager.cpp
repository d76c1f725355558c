/*
 * Keeps the books on uploads and downloads: the store's types and relations describe each entry,
 * and the manager reacts to store events, peer messages, timers and the saver's load signals. The
 * constructor does the wiring once, so the store, the saver and the timers it uses have to exist
 * before it. Queued uploads are held both as entries in the store and as keys in m_queuedUploads,
 * which follow the labels of m_orderLine. Download entries are saved, and OnDataLoaded puts those
 * that are neither complete nor paused back to queued. Upload slots are decided by counting
 * entries whose status is joined to is_active.
 */
#include "transfers/TransferQueueManager.h"

#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/PathNode.h"
#include "store/TimerManager.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "transfers/GlobalInt.h"

#include <QDir>
#include <QTimer>

#include <algorithm>
#include <vector>

// Set by the constructor and cleared by the destructor, so it is null before a manager exists and
// after the current one is gone.
TransferQueueManager* transferQueueManager = nullptr;

namespace {

// Relations are written here as "one A has this many B, one B has this many A".
void Relate(const char* i_a, const char* i_b, OneOrMany i_bPerA, OneOrMany i_aPerB) {
    // DeclareRelation takes the two counts the other way round, so they are swapped here.
    // Relate("download_entry", "user", One, Many) therefore says that an entry has one user and a
    // user has many entries.
    DeclareRelation(i_a, i_b, i_aPerB, i_bPerA);
}

void DeclareTypes(std::initializer_list<std::pair<const char*, Primacy>> i_types) {
    for (const auto& type : i_types)
        DeclareType(type.first, type.second, true);
}

// A value already present wins, so a default given here does not overwrite a stored setting.
void SetGlobalWhenUnset(const QString& i_key, const Value& i_value) {
    if (GetGlobal(i_key).isNull())
        SetGlobal(i_key, i_value);
}

// Settings read as a decimal integer and held to a minimum; a non-number reads as 0.
void EnforceMinimum(const QString& i_key, int i_minimum) {
    if (GlobalInt(i_key) < i_minimum)
        SetGlobal(i_key, Value(QString::number(i_minimum)));
}

// Walks the few statuses joined to is_active and adds up their entries, so the entries themselves
// are not visited. With one upload requesting and two uploading the result is 3; queued ones add
// nothing, because their status is not joined.
int ActiveEntryCount(const char* i_statusType, const char* i_entryType) {
    int count = 0;
    for (const Item& status : d["is_active"]->globalItem().items(i_statusType))
        count += static_cast<int>(status.itemCount(i_entryType));
    return count;
}

} // namespace

TransferQueueManager::TransferQueueManager(QObject* parent)
    : QObject(parent), mp_previousProvider(gp_uploadQueueProvider) {
    // mp_previousProvider was filled in the initializer list, before gp_uploadQueueProvider is
    // overwritten here; the destructor needs that earlier value to put it back.
    transferQueueManager = this;
    gp_uploadQueueProvider = this;

    // Some of these types serve uploads too: transfer_req, read_position, last_receipt_time,
    // bytes_per_second and last_status_change_time are related to upload_entry further down and
    // are not declared a second time there.
    DeclareTypes({{"download_entry", 0},
                  {"file_name", 2},
                  {"remote_folder", 1},
                  {"transfer_req", 2},
                  {"remote_transfer_req", 2},
                  {"write_position", 2},
                  {"download_entry_status", 0},
                  {"download_order", 2},
                  {"read_position", 2},
                  {"upload_entry_status", 0},
                  {"upload_order", 2},
                  {"is_active", 2},
                  {"last_receipt_time", 2},
                  {"bytes_per_second", 2},
                  {"place_in_line", 2},
                  {"last_queue_request_time", 2},
                  {"next_place_in_line_request_time", 2},
                  {"download_task", 0},
                  {"subfolder_save_level", 2},
                  {"last_status_change_time", 2},
                  {"single_download", 2},
                  {"download_retry_count", 2},
                  {"local_subfolder", 2}});
    Relate("download_entry", "user", One, Many);
    Relate("download_entry", "file_name", One, Many);
    Relate("download_entry", "remote_folder", One, Many);
    Relate("download_entry", "file_size", One, Many);
    // One on both sides ties a request number to a single download, so an entry can be found from
    // its number without ambiguity. remote_transfer_req is Many on the far side, as two users may
    // pick the same number.
    Relate("download_entry", "transfer_req", One, One);
    Relate("download_entry", "remote_transfer_req", One, Many);
    Relate("download_entry", "download_task", One, One);
    Relate("download_entry", "write_position", One, Many);
    Relate("download_entry", "download_entry_status", One, Many);
    Relate("download_entry", "download_order", One, One);
    Relate("download_entry", "last_receipt_time", One, One);
    Relate("download_entry", "bytes_per_second", One, One);
    Relate("download_entry", "place_in_line", One, Many);
    Relate("download_entry", "subfolder_save_level", One, Many);
    Relate("download_entry", "last_status_change_time", One, Many);
    Relate("download_entry_status", "is_active", One, Many);
    Relate("download_entry", "single_download", One, Many);
    Relate("download_entry", "download_retry_count", One, Many);
    Relate("download_entry", "local_subfolder", One, Many);
    // These two times hang on the user, not on an entry, so all downloads from one user share
    // them.
    Relate("user", "last_queue_request_time", One, Many);
    Relate("user", "next_place_in_line_request_time", One, Many);

    // The manager frees the values it handed out once their items leave the store.
    d["write_position"]->itemRemoved.addHandler(
        new EventHandler<TransferQueueManager, Item>(this, &TransferQueueManager::onPositionItemRemoved));
    d["read_position"]->itemRemoved.addHandler(
        new EventHandler<TransferQueueManager, Item>(this, &TransferQueueManager::onPositionItemRemoved));
    d["last_receipt_time"]->itemRemoved.addHandler(
        new EventHandler<TransferQueueManager, Item>(this, &TransferQueueManager::onReceiptTimeItemRemoved));
    d["bytes_per_second"]->itemRemoved.addHandler(new EventHandler<TransferQueueManager, Item>(
        this, &TransferQueueManager::onBytesPerSecondItemRemoved));

    // The saver is told about download entries and what hangs on them; upload_entry is not
    // registered in this constructor. download_task is not registered either, which is why
    // OnDataLoaded cannot expect a saved "downloading" entry to have a task.
    dataSaver->addSavedType("download_entry");
    for (const char* type : {"user", "file_name", "remote_folder", "file_size", "download_entry_status",
                             "download_order", "subfolder_save_level"})
        dataSaver->addSavedByConnectionType(type, "download_entry");
    dataSaver->addSavedType("single_download");
    dataSaver->addSavedType("local_subfolder");
    // The name of the local file an entry owns, kept with it so that a restart finds the same file.
    DeclareType("local_file_name", 2, true);
    Relate("download_entry", "local_file_name", One, Many);
    dataSaver->addSavedByConnectionType("local_file_name", "download_entry");

    DeclareTypes({{"upload_entry", 0},
                  {"filename_as_requested", 2},
                  {"upload_task", 0},
                  {"effective_upload_order", 2},
                  {"immediate_upload", 2}});
    Relate("upload_entry", "user", One, Many);
    Relate("upload_entry", "shared_file", One, Many);
    Relate("upload_entry", "read_position", One, Many);
    Relate("upload_entry", "upload_entry_status", One, Many);
    Relate("upload_entry", "upload_order", One, One);
    Relate("upload_entry", "transfer_req", One, One);
    Relate("upload_entry_status", "is_active", One, Many);
    Relate("upload_entry", "filename_as_requested", One, Many);
    Relate("upload_entry", "last_status_change_time", One, Many);
    Relate("upload_entry", "last_receipt_time", One, One);
    Relate("upload_entry", "bytes_per_second", One, One);
    Relate("upload_entry", "upload_task", One, One);
    Relate("upload_entry", "effective_upload_order", One, Many);
    Relate("upload_entry", "immediate_upload", One, Many);
    // The type is kept in a member, and one handler serves both joining and parting, so the
    // manager hears of an order number whether an entry gains it or loses it.
    mp_orderType = d["effective_upload_order"];
    mp_orderType->connected.addHandler(new EventHandler<TransferQueueManager, ConnectionInfo>(
        this, &TransferQueueManager::onOrderNumberJoined));
    mp_orderType->disconnected.addHandler(new EventHandler<TransferQueueManager, ConnectionInfo>(
        this, &TransferQueueManager::onOrderNumberJoined));
    // Ranks are kept while none of what makes them changes; without those types, read each time.
    {
        const std::vector<Type*> rankTypes{d.hasType("in_user_list"), d.hasType("user_list_group"),
                                           d.hasType("group_download_priority"), d.hasType("is_privileged")};
        // One missing type is enough to turn the keeping of ranks off: a change that came through
        // it would go unseen and leave a stale rank behind. In that case no handler is attached to
        // the other types either.
        m_ranksFollowed = std::find(rankTypes.begin(), rankTypes.end(), nullptr) == rankTypes.end();
        if (m_ranksFollowed)
            for (Type* type : rankTypes) {
                type->connected.addHandler(new EventHandler<TransferQueueManager, ConnectionInfo>(
                    this, &TransferQueueManager::onRankChanged));
                type->disconnected.addHandler(new EventHandler<TransferQueueManager, ConnectionInfo>(
                    this, &TransferQueueManager::onRankChanged));
            }
        // May be null, since hasType gives null for a type that does not exist; users of this
        // member have to check it.
        mp_privilegedType = d.hasType("is_privileged");
    }
    // The index sorts by the line's labels, so when the line spreads its labels anew, each node's
    // key has to follow or the two orders drift apart. moveTo answers false for an entry the index
    // does not hold, and that is fine to ignore here.
    m_orderLine.setRelabelled([this](const UploadOrderLine::Node& i_node) {
        m_queuedUploads.moveTo(i_node.entry, static_cast<qint64>(i_node.label));
    });
    // The numbers a burst of admissions renumbered are written once the event loop turns.
    mp_orderWriteTimer = new QTimer(this);
    mp_orderWriteTimer->setSingleShot(true);
    mp_orderWriteTimer->setInterval(0);
    connect(mp_orderWriteTimer, &QTimer::timeout, this, &TransferQueueManager::writeUploadOrder);
    // A change to the download list is saved a few seconds later, once for a whole burst.
    mp_downloadSaveTimer = new QTimer(this);
    mp_downloadSaveTimer->setObjectName("downloadSaveTimer");
    mp_downloadSaveTimer->setSingleShot(true);
    mp_downloadSaveTimer->setInterval(kDownloadSaveDelayMs);
    connect(mp_downloadSaveTimer, &QTimer::timeout, this, &TransferQueueManager::DownloadsSaveDue);
    d["download_entry"]->itemAdded.addHandler(
        new EventHandler<TransferQueueManager, Item>(this, &TransferQueueManager::onDownloadListChanged));
    d["download_entry"]->itemRemoved.addHandler(
        new EventHandler<TransferQueueManager, Item>(this, &TransferQueueManager::onDownloadListChanged));
    // The start pass reads the queue from its index, so a removed entry must leave it.
    d["upload_entry"]->itemRemoved.addHandler(
        new EventHandler<TransferQueueManager, Item>(this, &TransferQueueManager::onUploadEntryRemoved));

    // A user's downloads are asked for again whenever the user comes online.
    {
        PathNode* online = new PathNode(&d, "user");
        new PathNode(online, "is_online", ConnectEvent);
        d.addPathEventHandler(
            online, new EventHandler<TransferQueueManager, Item>(this, &TransferQueueManager::OnUserOnline));
    }
    // The manager can be built without a messenger, and each connect to it in this constructor is
    // guarded for that. A messenger created afterwards is not connected by this code, so it has to
    // exist first if peers are to be heard.
    if (peerMessenger)
        connect(peerMessenger, &PeerMessenger::FileTransferRequested, this,
                &TransferQueueManager::OnFileTransferRequest);

    SetGlobalWhenUnset("download_folder", Value(QDir::homePath() + "/Brindlex Downloads"));
    if (peerMessenger) {
        connect(peerMessenger, &PeerMessenger::QueueUploadRequested, this,
                &TransferQueueManager::OnQueueUploadRequested);
        connect(peerMessenger, &PeerMessenger::QueueDownloadRequested, this,
                &TransferQueueManager::OnQueueDownloadRequested);
        connect(peerMessenger, &PeerMessenger::FileConnectionAccepted, this,
                &TransferQueueManager::OnFileConnectionAccepted);
        connect(peerMessenger, &PeerMessenger::FileTransferResponse, this,
                &TransferQueueManager::OnFileTransferResponse);
        connect(peerMessenger, &PeerMessenger::UploadFailed, this,
                &TransferQueueManager::OnUploadFailedNotification);
        connect(peerMessenger, &PeerMessenger::UploadDenied, this,
                &TransferQueueManager::OnUploadDeniedNotification);
        connect(peerMessenger, &PeerMessenger::UploadPlaceInLineRequested, this,
                &TransferQueueManager::OnUploadPlaceInLineRequested);
    }

    // The order counter carries on from a value already present, while the request counter starts
    // again at 1 with each new manager.
    SetGlobalWhenUnset("transfer_order_counter", Value("1"));
    SetGlobal("transfer_req_counter", Value("1"));

    // ActiveEntryCount finds statuses through these joins. An upload that is still requesting or
    // connecting therefore holds a slot just like one that is uploading; a new status that should
    // occupy a slot has to be joined here too.
    Item active = d["is_active"]->globalItem();
    d["download_entry_status"]->item(Value("downloading")) += active;
    for (const char* status : {"requesting", "connecting", "uploading"})
        d["upload_entry_status"]->item(Value(status)) += active;

    // A signal sent before this point would be lost, so the saver must not finish loading before
    // the manager is built.
    connect(dataSaver, &DataSaver::dataLoaded, this, &TransferQueueManager::OnDataLoaded);
    connect(dataSaver, &DataSaver::noData, this, &TransferQueueManager::OnNoData);
    connect(&TimerManager::Obj()->m_fiveMinuteTimer, &QTimer::timeout, this,
            &TransferQueueManager::EveryFiveMinutes);
    connect(&TimerManager::Obj()->m_halfMinuteTimer, &QTimer::timeout, this,
            &TransferQueueManager::EveryHalfMinute);

    // The limit and its switch are set as a pair, and only the limit is tested: when a limit is
    // present, its switch is left as it is.
    if (GetGlobal("upload_speed_limit").isNull()) {
        SetGlobal("upload_speed_limit", Value("0"));
        SetGlobal("upload_speed_limit_enabled", Value("no"));
    }
    if (GetGlobal("download_speed_limit").isNull()) {
        SetGlobal("download_speed_limit", Value("0"));
        SetGlobal("download_speed_limit_enabled", Value("no"));
    }
    if (peerMessenger)
        connect(peerMessenger, &PeerMessenger::DownloadPlaceInLine, this,
                &TransferQueueManager::OnDownloadPlaceInLine);

    DeclareType("denial_reason", 2, true);
    // The arguments run the other way here than in the relations above: one reason may belong to
    // many entries, and an entry has at most one reason.
    Relate("denial_reason", "download_entry", Many, One);
    Relate("denial_reason", "upload_entry", Many, One);
    // Written whatever is there already, unlike the defaults set through SetGlobalWhenUnset.
    // OnDataLoaded later raises this one and the two per-user maximums if they are too low.
    SetGlobal("upload_slots", Value("1"));
    DeclareTypes({{"empty_share_check_status", 2}, {"sent_empty_share_warning_message", 2}});
    Relate("user", "empty_share_check_status", One, Many);
    Relate("user", "sent_empty_share_warning_message", One, Many);
    if (peerMessenger)
        connect(peerMessenger, &PeerMessenger::UserShare, this, &TransferQueueManager::OnUserShare);

    SetGlobal("check_for_empty_shares", Value("no"));
    SetGlobal("empty_share_message",
              Value("It looks like you're not sharing any files. Please share something before downloading "
                    "anything from my own shares. Thanks."));
    // The limit on the number of entries starts switched on and the one on megabytes switched off;
    // each has its own switch, so a maximum can be kept while it is not in use.
    SetGlobal("max_queued_uploads_per_user", Value("200"));
    SetGlobal("max_queued_mb_per_user", Value("500"));
    SetGlobal("max_queued_uploads_per_user_enabled", Value("yes"));
    SetGlobal("max_queued_mb_per_user_enabled", Value("no"));
    SetGlobal("immediately_upload_small_files_enabled", Value("yes"));
    SetGlobal("immediately_upload_small_files_kb", Value("100"));

    DeclareType("excluded_download_extension", 0, true);
    dataSaver->addSavedType("excluded_download_extension");

    // Download file connections, handed over by the peer messenger with their transfer number.
    if (peerMessenger)
        connect(peerMessenger, &PeerMessenger::FileConnectionRequested, this,
                &TransferQueueManager::OnFileConnection);
}

// Each global is reset only while it still names this manager; if another has taken its place
// since, that one stays installed.
TransferQueueManager::~TransferQueueManager() {
    if (gp_uploadQueueProvider == this)
        gp_uploadQueueProvider = mp_previousProvider;
    if (transferQueueManager == this)
        transferQueueManager = nullptr;
}

// Runs once the saved entries are in the store. Statuses are settled first, then missing local
// names are chosen, then the users are tracked; listeners hear of it only when the entries are
// ready.
void TransferQueueManager::OnDataLoaded() {
    m_downloadsLoaded = true;
    Item queued = d["download_entry_status"]->item(Value("queued"));
    ItemSet users;
    // A complete or paused entry keeps its status. Any other, including one with no status at all,
    // goes to queued, since a transfer that was running when the data was saved has no task now.
    for (Item entry : d["download_entry"]->items()) {
        const Item status = entry.hasItem("download_entry_status");
        const QString text = status.isNull() ? QString() : status.asString();
        if (text != "complete" && text != "paused")
            entry += queued;
        entry.items("user", users);
    }
    // Entries saved before local names were kept get theirs now, in the order they were added.
    for (Item entry : d["download_entry"]->items().sortNumericBy("download_order", true))
        if (entry.hasItem("local_file_name").isNull())
            chooseLocalFileName(entry);
    // The users were gathered in a set, so one with ten downloads is tracked once.
    if (gp_server)
        for (const Item& user : users)
            gp_server->TrackUser(user.asString());
    // Directly connected slots run right here, before the speed limits are worked out and the
    // minimums below are applied.
    emit TransfersLoaded();
    DetermineUploadSpeedLimit();
    DetermineDownloadSpeedLimit();
    // A stored max_queued_uploads_per_user of 3 becomes 10, while 200 stays; a text that is no
    // number reads as 0 and so ends at the minimum.
    EnforceMinimum("upload_slots", 1);
    EnforceMinimum("max_queued_uploads_per_user", 10);
    EnforceMinimum("max_queued_mb_per_user", 50);
}

// Starting a running QTimer would begin its wait again, and a steady stream of changes could then
// put the save off without end. Leaving it alone keeps the save at most kDownloadSaveDelayMs
// behind the first unsaved change, as long as the event loop is free.
void TransferQueueManager::onDownloadListChanged(Item) {
    // The load itself is not a change; afterwards the first change of a burst starts the wait.
    if (m_downloadsLoaded && !mp_downloadSaveTimer->isActive())
        mp_downloadSaveTimer->start();
}

// This default is added only when the saver reports no data, so an extension list that was saved
// without it does not get it back on the next start.
void TransferQueueManager::OnNoData() {
    d["excluded_download_extension"]->item(Value(".ini"));
}

// With upload_slots at 2, one upload connecting and one uploading make 2 < 2 false, so nothing
// more may start until one of them leaves its active status.
bool TransferQueueManager::isFreeToUpload() {
    return activeUploadCount() < GlobalInt("upload_slots");
}

// A null status item means that no upload has been given this status yet, which counts as 0. The
// number comes from the store, not from m_queuedUploads, so the two can differ while unshareUser
// is between its two loops.
int TransferQueueManager::queuedUploadCount() {
    const Item queued = d["upload_entry_status"]->hasItem(Value("queued"));
    return queued.isNull() ? 0 : static_cast<int>(queued.itemCount("upload_entry"));
}

int TransferQueueManager::activeUploadCount() const {
    return ActiveEntryCount("upload_entry_status", "upload_entry");
}

int TransferQueueManager::activeDownloadCount() const {
    return ActiveEntryCount("download_entry_status", "download_entry");
}

// The user is marked unshared before anything is taken away, so code that runs during the removals
// already sees the mark. Entries of any status go, not just queued ones; the index ignores those
// it does not hold.
void TransferQueueManager::unshareUser(QString i_user) {
    Item user = d["user"]->item(Value(i_user));
    user += d["unshared"]->globalItem();
    // A set of its own, because the loops below take entries away from the user while walking it.
    const ItemSet entries = user.items("upload_entry");
    // Out of the queue first, so that a slot freed by one removal starts nothing else of the user's.
    for (const Item& entry : entries)
        m_queuedUploads.remove(entry);
    // The refusal goes out before the removal, since it needs the file name as the peer asked for
    // it, which is read from the entry.
    for (Item entry : entries) {
        if (peerMessenger)
            peerMessenger->DenyUpload(i_user, entry.hasItem("filename_as_requested").asString(),
                                      "File not shared.");
        removeUpload(entry);
    }
}

// Only lifts the mark: uploads dropped by unshareUser are not put back, so the user has to ask for
// them again. A name the store does not know changes nothing.
void TransferQueueManager::reshareUser(QString i_user) {
    Item user = d["user"]->hasItem(Value(i_user));
    if (user.isNotNull())
        user.disconnect("unshared");
}
