#pragma once

#include "peer/SharedFilesProvider.h"
#include "server/UserStats.h"
#include "shares/FileScanner.h"
#include "shares/TwinIndex.h"
#include "store/AttributeMap.h"
#include "store/DataHandler.h"
#include "store/FileInfo.h"
#include "store/Item.h"
#include "store/ItemSet.h"
#include "store/MemStream.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The local share index: the schema of everything about files offered or sought, the scanning
// worker on its own thread, the merge of its results into the store in slices, the walks of the
// GUI thread, folder codes, path lookups and the search tokens of shared files.
class Type;

class SharedFoldersManager : public QObject, public DataHandler, public SharedFilesProvider {
    Q_OBJECT
public:
    // A background merge turn ends after the folder that takes it above this many files, inside
    // a folder once it has merged kMergeSliceMaxFiles, and once it has run kMergeSliceMs by Clock
    // (what a turn costs varies: the first ones fill freshly reserved indexes).
    static constexpr int kMergeSliceFiles = 1000;
    static constexpr int kMergeSliceMaxFiles = 2000;
    static constexpr qint64 kMergeSliceMs = 10;

    explicit SharedFoldersManager(QObject* parent = nullptr);
    ~SharedFoldersManager() override;

    // After the client data is loaded: clears stale audio marks and starts the background scan.
    void init();

    // Codes and lookups.
    QString getFolderCode(QString i_folder);
    QString getSharedFileFolderCodedPath(Item i_folder);
    QString getSharedFileCodedPath(Item i_file);
    QString decodePath(QString i_path);
    static QString getAbsoluteFileName(QString i_path);
    Item getSharedFileItem(QString i_path);

    // The token index and its twins. A file has the tokens of its name, joined to it, and those
    // of its folder, joined to the folder.
    void tokenizeSharedFile(Item i_file);
    // The files that have every one of the tokens, in their folder or name.
    ItemSet filesWithTokens(const std::set<QString>& i_tokens);
    static bool isFileNameScannable(QString i_name);
    // The same for a name's UTF-8 bytes.
    static bool isFileNameScannable(std::string_view i_name);
    void onSharedFileNameAdded(Item i_name);
    void onSharedFileFolderAdded(Item i_folder);
    // The names and folders whose lookup twin is that of the normalised text.
    ItemSet namesWithTwin(const QString& i_normalised) const { return m_nameTwins.items(i_normalised); }
    ItemSet foldersWithTwin(const QString& i_normalised) const { return m_folderTwins.items(i_normalised); }

    // The walks of the GUI thread.
    void rescanShares();
    Item addSharedFolder(QString i_path);
    void scanSharedFolder(QString i_root, QString i_folder, std::set<QString>& i_visited);

    // The worker; tests and benchmarks drive it directly.
    FileScanner& fileScanner() { return scanner; }
    // Whether the background merge of this run has yet to finish (requested and not done).
    bool isMergePending() const { return m_mergePending; }

    // Answering searches.
    bool processSearch(QString i_user, uint i_req, QString i_search);
    void fileItemsToFileInfoList(ItemSet& i_files, std::list<FileInfo>& o_list);

    // Who may see what of the own shares.
    ItemSet getUserSharedFolders(QString i_user);
    ItemSet getUserVisibleNotSharedFolders(QString i_user);
    bool isFileSharedWithUser(Item i_file, QString i_user);
    bool isUserAddressUnshared(QString i_user);
    // A user seen at the address of an unshared user is unshared too.
    void onUserAddress(Item i_user);
    // Drops the stored copy of a browsed user's share.
    void removeUserShare(QString i_user);

    // The share as one user may see it.
    void getSharedFilesAsUserShare(QString i_user, FileInfoMap& o_public, FileInfoMap& o_private,
                                   AttributeTranslationTable& io_table);
    void folderItemToFileInfoMap(Item i_folder, FileInfoMap& o_files, AttributeTranslationTable& io_table);
    MemStream getSharedFilesMessage(QString i_user) override;
    // The list a user we know nothing of gets: for a connection that claims a name without coming
    // from the address the server reported for it.
    MemStream getSharedFilesMessageForUnknownUser(QString i_user) override;

    // Results of the own searches. A tab (the results of one search, or of every search of one
    // wish-list term) holds at most the result limit when it is on, and never more than
    // kMaxResultsPerTab: a reply is cut to what its tab may still take before anything is stored,
    // and the search is stopped then. A reply logs at most kMaxFilteredLogLines results filtered
    // out, and then how many more.
    static constexpr qint64 kMaxResultsPerTab = 100000;
    static constexpr qint64 kMaxFilteredLogLines = 100;
    // A reply is stored a slice per turn: a slice ends once its records' names and a fixed cost per
    // record reach this many bytes. What a slice leaves waits, and so do the replies that come
    // meanwhile, in the order they came.
    static constexpr qint64 kReplySliceBytes = 2 * 1024 * 1024;
    static void setReplySliceBytes(qint64 i_bytes);
    // Replies taken in and not yet stored to the end.
    int repliesInStore() const { return static_cast<int>(m_replies.size()); }
    Item fileInfoToUserFileItem(FileInfo i_file, QString i_user, Item i_request, Item i_wish);
    static QString getFileItemDisplayString(Item i_item);

public slots:
    void onFoldersRescanned();
    void onFileScanned(QString i_file, int i_bitrate, int i_length, int i_sampleRate, int i_bitsPerSample);
    void onDirectFileSearch(QString i_user, uint i_req, QString i_search);
    void onDNetSearchRequest(QString i_user, quint32 i_req, QString i_searchText) override;
    void onFilesInFoldersRequested(QString i_user, uint i_req, QString i_folder);
    void onReceivedSearchResults(QString i_user, uint i_req, std::list<FileInfo>& i_publicResults,
                                 std::list<FileInfo>& i_privateResults, bool i_freeSlots, int i_uploadSpeed,
                                 int i_uploadsInQueue);
    void onConnectedToServer();
    void onReceivedUserStats(QString i_user, UserStats i_stats);

signals:
    void searchResults(Item i_searchResults);
    void sharedFilesRescanned(int i_filesAdded, int i_filesRemoved);
    void searchProcessed(QString i_search, bool i_match);
    void folderScanningStarted();
    void indexedFileCountUpdated(QString i_folderScanned, qint64 i_count);
    void folderScanningFinished();

private:
    void declareSchema();
    // Whether the user is to be served as named: false while a message of that name from a
    // connection that is not at the reported address is being handled.
    static bool isRequesterVouched(const QString& i_user);
    // The folders as the user sees them, or as a user we know nothing of (the user's own
    // "unshared" flag still denies everything).
    ItemSet sharedFoldersFor(const QString& i_user, bool i_vouched);
    ItemSet visibleNotSharedFoldersFor(const QString& i_user, bool i_vouched);
    // Whether the user sees more of the shares than a user we know nothing of.
    bool seesMoreThanUnknownUser(const QString& i_user);
    void getSharedFilesAsUserShare(QString i_user, bool i_vouched, FileInfoMap& o_public,
                                   FileInfoMap& o_private);
    MemStream sharedFilesMessage(QString i_user, bool i_vouched);
    void subscribeUserAddress();
    void onSharedFileNameRemoved(Item i_name);
    // A shared file or folder removed: a folder paused by the merge is read again when it resumes.
    void onSharedFileRemoved(Item i_file);
    void onSharedFileFolderRemoved(Item i_folder);
    // The tokens of a folder path, which every file of that folder has.
    std::vector<Item> folderTokens(const QString& i_folder);
    // Joins a folder to its tokens, unless it has them already.
    void tokenizeSharedFolder(Item i_folder);
    void tokenizeSharedFileName(Item i_file);
    // The same with the name and token types looked up by the caller, once for many files.
    void tokenizeSharedFileName(Item i_file, Type* i_names, Type* i_tokens);
    // Calls i_take with every file that has all the tokens (none when a token is unknown), the
    // smallest token's files first; stops when i_take returns false.
    template <class Take> void forEachFileWithTokens(const std::set<QString>& i_tokens, Take i_take);
    // Queues the reading of a file's audio properties, unless a request for it is still out.
    void queueScanFile(const QString& i_path);
    // A share root as it is kept: no trailing separator (but "/" itself), no runs of "/".
    static QString normalizedRoot(const QString& i_path);
    Item addNormalizedSharedFolder(const QString& i_path);
    // Replaces a stored root written otherwise by its normalised twin, with its access settings.
    void normalizeStoredRoot(Item i_root);
    // Store handler: a share root goes; its folders and files follow once it is gone.
    void onSharedFolderRemoved(Item i_root);
    // Removes every folder that no share root holds any more, with its files; their count.
    qint32 removeOrphanedFolders();
    // The audio types of the local index, looked up once for a whole answer.
    struct AudioTypes {
        AudioTypes();
        Type* bitrate;
        Type* mode;
        Type* length;
        Type* sampleRate;
        Type* bits;
    };
    // The audio pairs of a file in the order 0, 2, 1, 4, 5.
    static AttributeMap audioAttributes(Item i_file, const AudioTypes& i_types);
    // The same from the file's audio partners, read already (null where it has none).
    struct AudioItems {
        Item bitrate;
        Item mode;
        Item length;
        Item sampleRate;
        Item bits;
    };
    static AttributeMap audioAttributes(const AudioItems& i_items);
    // Per share root: its parent folder and that folder's code, both as UTF-8.
    typedef std::map<ItemBody*, std::pair<std::string, std::string>> RootCodes;
    // The coded path of a folder as UTF-8 (getSharedFileFolderCodedPath), each root coded once.
    std::string codedFolderBytes(Item i_folder, RootCodes& io_roots, Type* i_shareRoots);
    // The code followed by the zlib stream of the body; false when compression fails.
    static bool compressMessage(quint32 i_code, MemStream& i_body, MemStream& o_message);
    // The files joined to every token, smallest posting list first; empty above the cap.
    std::vector<Item> searchCandidates(const std::set<QString>& i_tokens, bool& o_tooMany);
    // The sender of a reply and the requests whose earlier results from it count as repeats.
    struct GivenResults {
        Item sender;
        ItemSet requests;
        Type* results = nullptr;
        Type* batches = nullptr;
        Type* requestType = nullptr;
    };
    static GivenResults givenResults(Item i_user, Item i_request, Item i_wish);
    // Whether the sender already gave a result of this folder and name for one of the requests:
    // the rarer one's results are looked up in the other's set, so that a reply costs its own
    // results however many the sender gave before, and only a result of both is read.
    static bool givenBefore(const GivenResults& i_given, Item i_folder, Item i_name);
    // The folder and name items of the results a reply stored so far.
    typedef std::set<std::pair<const ItemBody*, const ItemBody*>> StoredPairs;
    // Stores a result unless the sender gave it before, or it repeats one of io_inReply (when
    // given), which it joins.
    Item storeResult(const FileInfo& i_file, const GivenResults& i_given, StoredPairs* io_inReply);
    // The results stored for the request, and for the tab of the request or its wish-list term.
    qint64 storedResults(const Item& i_request);
    qint64 resultsOfTab(const Item& i_request, const Item& i_wish);
    // What a tab may hold: the result limit when it is on, never more than kMaxResultsPerTab.
    static qint64 resultCap();
    void onSearchRequestRemoved(Item i_request);
    struct ReplyInStore;
    // Stores the waiting replies a slice at a time until the slice is spent.
    void storeReplies();
    // Checks a reply before anything of it is stored; false when it is dropped whole.
    bool startReply(ReplyInStore& io_reply);
    // Stores the next records of the reply within io_budget; true once it is stored to the end.
    bool storeReplySlice(ReplyInStore& io_reply, qint64& io_budget);
    void finishReply(ReplyInStore& io_reply);
    // Flags the search stopped, with its log line, unless it is stopped already.
    void stopSearchAt(Item i_request, const QString& i_text, qint64 i_count);

    // The lookup twins of names and folders; filled by the store's events from construction on.
    TwinIndex m_nameTwins;
    TwinIndex m_folderTwins;
    QThread scannerThread;
    FileScanner scanner;
    qint32 filesAdded = 0;
    qint32 filesRemoved = 0;
    std::set<QString> foldersInScan;
    qint64 indexedFileCount = 0;
    bool m_mergePending = false;
    // Whether the running merge has grown the store's indexes for what it brings.
    bool m_mergeIndexesReserved = false;
    void reserveIndexesFor(const FileScanner::ScanResults& i_results);
    // The next merge turn, on a timer rather than a posted call: the window's own timers then run
    // between any two turns, where posted calls would let two turns run back to back.
    QTimer m_mergeTurnTimer;
    // A folder whose merge a turn left part-way: the files the scan listed from `next` on are yet
    // to be merged, and `known` holds the indexed files not met so far, by name. It is used again
    // only while no shared file or folder was removed meanwhile and the folder holds as many files
    // as it did (none was made in it); else it is built anew.
    struct PausedFolder {
        bool paused = false;
        bool filesChanged = false;
        QString root;
        QString folder;
        std::size_t next = 0;
        std::size_t files = 0;
        std::unordered_map<std::string, Item> known;
    };
    PausedFolder m_pausedFolder;
    // Roots walked on the GUI thread while the background merge was pending: their walk is newer
    // than the worker's, so the merge leaves them alone.
    std::set<QString> m_rootsRescannedDuringMerge;
    // Folders the running GUI-thread walk has seen, per root; the others are cut after it.
    std::map<QString, std::set<QString>> m_foldersSeenByWalk;
    // Files whose audio request is out, by cleaned path.
    std::set<QString> m_audioRequests;
    bool m_removalQueued = false;
    // Names that cannot be shared, each logged once.
    std::set<QString> m_loggedSkippedNames;
    void logSkippedNames(const QStringList& i_names);
    // Stored results per request in the store, by ticket.
    std::map<uint, qint64> m_resultCounts;
    // The reply being stored first, then those that wait behind it.
    std::deque<std::shared_ptr<ReplyInStore>> m_replies;
    // The next slice, on a timer so that the window's own timers run between slices.
    QTimer m_replyTurnTimer;
};

extern SharedFoldersManager* sharedFoldersManager;
