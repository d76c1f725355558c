/*
 * Declares the store's types and relations for searches, the local share index and browsed shares,
 * and runs the scanning worker on its own thread. The constructor declares the schema, starts the
 * worker and connects its answers; init() then tidies the stored roots and queues the first walk,
 * whose results come back to the GUI thread to be merged. Two zero-interval timers carry on the
 * merge and the storing of replies in turns. The data saver is used unchecked, so it must exist
 * before the manager is constructed.
 */
#include "shares/SharedFoldersManager.h"

#include "peer/PeerMessenger.h"
#include "server/Server.h"

#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/TypeDeclarations.h"

#include <QDir>
#include <QMetaObject>
#include <QStringList>

SharedFoldersManager* sharedFoldersManager = nullptr;

namespace {

// The audio values a result, a browsed file or a local file may carry.
const char* const kAudioTypes[] = {"bitrate_mode", "bitrate", "sample_rate", "bits_per_sample",
                                   "length_seconds"};

// Relations are written here as "one A has this many B, one B has this many A".
void Relate(const char* i_a, const char* i_b, OneOrMany i_bPerA, OneOrMany i_aPerB) {
    // DeclareRelation takes the two counts the other way round. Relate("search_request",
    // "search_results", Many, One) reads: one request has many batches of results, and a batch
    // belongs to one request.
    DeclareRelation(i_a, i_b, i_aPerB, i_bPerA);
}

// The last argument is true for each type in the list, so a type that needs false, such as
// search_request, is declared on its own.
void DeclareTypes(std::initializer_list<std::pair<const char*, Primacy>> i_types) {
    for (const auto& type : i_types)
        DeclareType(type.first, type.second, true);
}

void SavedWhileJoined(const char* i_type, const char* i_partner) {
    dataSaver->addSavedByConnectionType(i_type, i_partner);
}

} // namespace

SharedFoldersManager::SharedFoldersManager(QObject* parent) : QObject(parent) {
    sharedFoldersManager = this;
    // init() reads and clears items of these types, so they are declared here, in the constructor.
    declareSchema();

    // The worker runs from here to the destructor; requests reach it as queued calls.
    scannerThread.start(QThread::InheritPriority);
    // Qt refuses to move an object that has a parent, so the scanner must stay without one.
    scanner.moveToThread(&scannerThread);
    // Each walk and each file read ends in one answer, always queued to the GUI thread.
    connect(&scanner, &FileScanner::foldersRescanned, this, &SharedFoldersManager::onFoldersRescanned,
            Qt::QueuedConnection);
    connect(&scanner, &FileScanner::fileScanned, this, &SharedFoldersManager::onFileScanned,
            Qt::QueuedConnection);
    // The timers are members as well as children. Members are destroyed before the QObject base
    // deletes its children, and each timer leaves its parent then, so none is deleted twice.
    m_replyTurnTimer.setParent(this);
    m_replyTurnTimer.setSingleShot(true);
    // A zero interval fires on a coming pass of the event loop; being single-shot, the timer gives
    // one turn per start and must be started again for the next slice.
    m_replyTurnTimer.setInterval(0);
    connect(&m_replyTurnTimer, &QTimer::timeout, this, &SharedFoldersManager::storeReplies);
    m_mergeTurnTimer.setParent(this);
    m_mergeTurnTimer.setObjectName("mergeTurn");
    m_mergeTurnTimer.setSingleShot(true);
    m_mergeTurnTimer.setInterval(0);
    // The slot that takes the worker's answer also runs the later merge turns, so it must cope
    // with being entered while a merge is part-way.
    connect(&m_mergeTurnTimer, &QTimer::timeout, this, &SharedFoldersManager::onFoldersRescanned);

    // Distributed searches reach onDNetSearchRequest through the provider pointer, which the
    // distributed-network manager calls inside its own emit; a second connection would answer twice.
    gp_sharedFilesProvider = this;
    // A messenger or server that is null now is not connected here, so both have to be created
    // before this manager if their signals are to reach it.
    if (peerMessenger) {
        // The slot takes its result lists by non-const reference, which a queued connection cannot
        // carry, so the messenger has to live on this thread.
        connect(peerMessenger, &PeerMessenger::ReceivedSearchResults, this,
                &SharedFoldersManager::onReceivedSearchResults);
        connect(peerMessenger, &PeerMessenger::SharedFilesInFolderRequested, this,
                &SharedFoldersManager::onFilesInFoldersRequested);
    }
    if (gp_server) {
        connect(gp_server, &Server::Connected, this, &SharedFoldersManager::onConnectedToServer);
        connect(gp_server, &Server::ReceivedUserStats, this, &SharedFoldersManager::onReceivedUserStats);
        connect(gp_server, &Server::DirectFileSearch, this, &SharedFoldersManager::onDirectFileSearch);
    }
}

// Each type declared here is declared before the relations that name it; keep that order when
// adding one. The types user, is_private and user_list_group are only related here, not declared.
void SharedFoldersManager::declareSchema() {
    DeclareType("shared_folder", 0, true);
    dataSaver->addSavedType("shared_folder");

    // Searches, their results, the wish list and related searches.
    DeclareType("search_request", 0, false);
    DeclareTypes({{"search_request_text", 0},
                  {"search_results", 0},
                  {"search_result", 1},
                  {"search_results_user_available", 2},
                  {"search_results_user_speed", 2},
                  {"search_results_uploads_in_queue", 2},
                  {"search_result_file_name", 2},
                  {"search_result_file_folder", 2},
                  {"file_size", 2},
                  {"search_stopped", 2},
                  {"discard_repeated_results", 2},
                  {"wish_list_item", 0},
                  {"wish_list_item_enabled", 2},
                  {"received_results_from_users", 1},
                  {"search_correlation", 1},
                  {"correlation_text", 2},
                  {"correlation_rank", 2}});
    Relate("wish_list_item", "wish_list_item_enabled", One, Many);
    Relate("wish_list_item", "discard_repeated_results", One, Many);
    Relate("search_request", "search_request_text", One, Many);
    Relate("search_request", "wish_list_item", One, Many);
    Relate("search_request", "search_results", Many, One);
    Relate("search_results", "search_result", Many, One);
    Relate("search_results", "user", One, Many);
    Relate("search_results", "search_results_user_available", One, Many);
    Relate("search_results", "search_results_user_speed", One, Many);
    Relate("search_results", "search_results_uploads_in_queue", One, Many);
    Relate("search_result", "search_result_file_name", One, Many);
    Relate("search_result", "search_result_file_folder", One, Many);
    Relate("search_result", "file_size", One, Many);
    Relate("search_result", "is_private", One, Many);
    Relate("search_request", "search_stopped", One, Many);
    Relate("wish_list_item", "received_results_from_users", One, One);
    // A wish-list item has one such set; the set holds many users, and a user may be in the sets
    // of many items.
    Relate("received_results_from_users", "user", Many, Many);
    Relate("search_request_text", "search_correlation", Many, One);
    Relate("search_correlation", "correlation_text", One, Many);
    Relate("search_correlation", "correlation_rank", One, Many);
    // Of the search types only the wish-list side is marked for saving here; requests and their
    // results are not.
    for (const char* type : {"discard_repeated_results", "wish_list_item", "wish_list_item_enabled",
                             "received_results_from_users"})
        dataSaver->addSavedType(type);
    SavedWhileJoined("user", "received_results_from_users");

    // Declared once and related to three owners: search results here, shared files and browsed
    // files further down, which rely on this loop having run.
    for (const char* type : kAudioTypes) {
        DeclareType(type, 2, true);
        Relate("search_result", type, One, Many);
    }

    // The local index.
    DeclareTypes({{"shared_file", 1},
                  {"shared_file_name", 1},
                  {"shared_file_lowercase_name", 2},
                  {"shared_file_folder", 1},
                  {"shared_file_folder_lowercase_name", 2},
                  {"shared_file_size", 2},
                  {"shared_public", 2},
                  {"shared_userlist", 2},
                  {"is_scanned", 2},
                  {"visible_to_non_shared", 2}});
    // Many to many, because one share root may lie inside another: a folder under both must stay
    // when only one of them is removed.
    Relate("shared_folder", "shared_file_folder", Many, Many);
    Relate("shared_file", "shared_file_folder", One, Many);
    Relate("shared_file_folder", "shared_file_folder_lowercase_name", One, Many);
    // Files of the same name in different folders share one name item, and with it the lower-case
    // form.
    Relate("shared_file", "shared_file_name", One, Many);
    Relate("shared_file_name", "shared_file_lowercase_name", One, Many);
    Relate("shared_file", "shared_file_size", One, Many);
    Relate("shared_folder", "shared_public", One, Many);
    Relate("shared_folder", "shared_userlist", One, Many);
    Relate("shared_folder", "visible_to_non_shared", One, Many);
    Relate("shared_file_folder", "is_scanned", One, Many);
    Relate("shared_folder", "user_list_group", Many, Many);
    SavedWhileJoined("shared_public", "shared_folder");
    SavedWhileJoined("shared_userlist", "shared_folder");

    // The lookup twins, before the load, so that the loaded names and folders get theirs too; the
    // names and folders already in the store (from an earlier manager) get theirs at once.
    for (Item name : d["shared_file_name"]->items())
        m_nameTwins.add(name);
    for (Item folder : d["shared_file_folder"]->items())
        m_folderTwins.add(folder);
    d["shared_file_name"]->itemAdded.addHandler(
        new EventHandler<SharedFoldersManager, Item>(this, &SharedFoldersManager::onSharedFileNameAdded));
    d["shared_file_folder"]->itemAdded.addHandler(
        new EventHandler<SharedFoldersManager, Item>(this, &SharedFoldersManager::onSharedFileFolderAdded));
    d["shared_file_name"]->itemRemoved.addHandler(
        new EventHandler<SharedFoldersManager, Item>(this, &SharedFoldersManager::onSharedFileNameRemoved));
    d["shared_file_folder"]->itemRemoved.addHandler(
        new EventHandler<SharedFoldersManager, Item>(this, &SharedFoldersManager::onSharedFileFolderRemoved));
    d["shared_file"]->itemRemoved.addHandler(
        new EventHandler<SharedFoldersManager, Item>(this, &SharedFoldersManager::onSharedFileRemoved));
    // A request that goes takes its results along: its count goes too.
    d["search_request"]->itemRemoved.addHandler(
        new EventHandler<SharedFoldersManager, Item>(this, &SharedFoldersManager::onSearchRequestRemoved));
    // An unshared root takes its folders and files along, even those whose names other shares keep.
    d["shared_folder"]->itemRemoved.addHandler(
        new EventHandler<SharedFoldersManager, Item>(this, &SharedFoldersManager::onSharedFolderRemoved));

    DeclareTypes({{"folder_name", 0}, {"folder_code", 2}});
    // One to one, so that a code leads back to a single folder name.
    Relate("folder_name", "folder_code", One, One);
    dataSaver->addSavedType("folder_name");
    dataSaver->addSavedType("folder_code");

    // The browsed shares of other users.
    DeclareTypes({{"user_share", 0},
                  {"user_share_folder", 1},
                  {"user_share_folder_parent", 1},
                  {"user_share_folder_child", 1},
                  {"user_share_folder_name", 2},
                  {"user_share_file", 1},
                  {"user_share_file_name", 2}});
    Relate("user_share", "user", One, One);
    Relate("user_share", "user_share_folder", Many, One);
    Relate("user_share_folder", "user_share_folder_name", One, Many);
    Relate("user_share_folder", "user_share_file", Many, One);
    // The folder tree is built from two linking items. A folder with three subfolders has three
    // child items, each joined to one parent item, which in turn belongs to one subfolder; a
    // folder thus has at most one parent.
    Relate("user_share_folder", "user_share_folder_parent", One, One);
    Relate("user_share_folder", "user_share_folder_child", Many, One);
    Relate("user_share_folder", "is_private", One, Many);
    Relate("user_share_folder_parent", "user_share_folder_child", One, One);
    Relate("user_share_file", "user_share_file_name", One, Many);
    Relate("user_share_file", "file_size", One, Many);

    DeclareType("search_token", 2, true);
    Relate("search_token", "shared_file", Many, Many);
    // Path tokens are joined to the folder instead of to each file in it: for 1000 files and two
    // path tokens that is two joins, not 2000. A search must therefore look at both relations.
    Relate("search_token", "shared_file_folder", Many, Many);

    for (const char* type : kAudioTypes)
        Relate("shared_file", type, One, Many);
    Relate("shared_file", "is_scanned", One, Many);
    dataSaver->addSavedType("is_scanned");
    for (const char* type : kAudioTypes)
        SavedWhileJoined(type, "shared_file");
    // Saving follows a chain from the share root: folders hang on roots, files on folders, names
    // and sizes on files. Lower-case names and search tokens carry no save mark here.
    SavedWhileJoined("shared_file", "shared_file_folder");
    SavedWhileJoined("shared_file_name", "shared_file");
    SavedWhileJoined("shared_file_folder", "shared_folder");
    SavedWhileJoined("shared_file_size", "shared_file");
    for (const char* type : kAudioTypes)
        Relate("user_share_file", type, One, Many);

    DeclareType("unshared", 2, true);
    Relate("user", "unshared", One, Many);
    dataSaver->addSavedType("unshared");
    // This is a second reason to save a user, beside being in a wish-list item's set of received
    // results.
    SavedWhileJoined("user", "unshared");
    dataSaver->addSavedType("visible_to_non_shared");
}

SharedFoldersManager::~SharedFoldersManager() {
    // A walk stops at its next folder and a file being read finishes; queued requests are dropped.
    scanner.Quit();
    // quit() takes effect only once the running request has returned, so the walk is told to stop
    // first; otherwise the wait below would last until the whole walk was done.
    scannerThread.quit();
    // The scanner and the thread object are destroyed as members after this body, and destroying a
    // QThread that still runs aborts the program.
    scannerThread.wait();
    // Cleared only while it still points here, so that destroying an older manager leaves a newer
    // one's pointer in place.
    if (sharedFoldersManager == this)
        sharedFoldersManager = nullptr;
    if (gp_sharedFilesProvider == this)
        gp_sharedFilesProvider = nullptr;
}

void SharedFoldersManager::init() {
    subscribeUserAddress();
    // Audio attributes written by older versions are read again.
    if (GetGlobal("audio_attributes_version").asInt() <= 4) {
        // The mark is joined to folders as well as files, so this clears it for both.
        d["is_scanned"]->removeAllItems();
        SetGlobal("audio_attributes_version", "5");
    }

    // Roots written with a trailing "/" or doubled separators are kept in one form only.
    const ItemSet stored = g("shared_folder");
    for (Item root : stored)
        normalizeStoredRoot(root);
    // The roots are fetched again, since those replaced above are different items now.
    QStringList roots;
    for (Item root : g("shared_folder"))
        roots << root.asString();
    // Set before the walk is queued, so that a root rescanned on the GUI thread from here on
    // counts as newer than the worker's results. The set is emptied so that roots noted earlier
    // are not left out of this merge.
    m_mergePending = true;
    m_rootsRescannedDuringMerge.clear();
    FileScanner* worker = &scanner;
    // With the worker as context the lambda runs on the scanner thread, after init() has returned;
    // hence the roots are captured by copy and the manager is not touched.
    QMetaObject::invokeMethod(
        worker, [worker, roots] { worker->scanFolders(roots); }, Qt::QueuedConnection);
}

void SharedFoldersManager::queueScanFile(const QString& i_path) {
    // A rescan while the worker is still reading meets the same unread files again.
    if (!m_audioRequests.insert(QDir::cleanPath(i_path)).second)
        return;
    FileScanner* worker = &scanner;
    QMetaObject::invokeMethod(
        worker, [worker, i_path] { worker->scanFile(i_path); }, Qt::QueuedConnection);
}
