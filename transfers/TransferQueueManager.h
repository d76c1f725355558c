#pragma once

#include "shares/UploadQueueProvider.h"
#include "store/AttributeMap.h"
#include "store/DataHandler.h"
#include "store/FileInfo.h"
#include "store/Item.h"
#include "transfers/LiveTransferValues.h"
#include "transfers/PointerRegistry.h"
#include "transfers/QueuedUploadIndex.h"
#include "transfers/UploadOrderLine.h"
#include "transfers/UploadSettings.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class DownloadTask;
class ItemSet;
class QTcpSocket;
class QTimer;
class Type;
struct ConnectionInfo;

// The transfer engine's one object: every download and upload is an item in the store, and the
// manager reads and reconnects those items. It answers the shared-files subsystem's questions
// about the upload side while it lives.
class TransferQueueManager : public QObject, public DataHandler, public UploadQueueProvider {
    Q_OBJECT

public:
    explicit TransferQueueManager(QObject* parent = nullptr);
    ~TransferQueueManager() override;

    // UploadQueueProvider
    bool isFreeToUpload() override;
    int queuedUploadCount() override;
    void unshareUser(QString i_user) override;
    void reshareUser(QString i_user);

    // The serving order of uploads: higher group priority, then privileged users, then arrival.
    static int GetUserGroupDownloadPriority(const Item& i_user);
    static bool UploadEntrySortCompare(const Item& i_a, const Item& i_b);
    // Places the entry in the line and writes out every number that changed.
    void OrderNewUpload(Item i_entry);
    // Writes the numbers that a renumbering of the line left pending (admissions write them once the
    // event loop turns, or when the upload side is read or changed otherwise).
    void writeUploadOrder();
    bool canAcceptUserInitiatedUploadsFrom(QString i_user);
    // The entry a peer's request text names for that user; creates nothing.
    Item findUploadByRequestedName(QString i_user, QString i_file) const;
    static QString getUploadLocalFileName(const Item& i_entry);

    int activeUploadCount() const;
    int activeDownloadCount() const;

    void setUploadSpeedLimit(int i_kbs);
    void enableUploadSpeedLimit(bool i_on);
    void setDownloadSpeedLimit(int i_kbs);
    void enableDownloadSpeedLimit(bool i_on);
    void DetermineUploadSpeedLimit();
    void DetermineDownloadSpeedLimit();

    // A fresh pointer item of the type holding a value the manager owns until the item is removed.
    Item newPositionItem(const char* i_type, qint64** op_value);
    Item newBytesPerSecondItem(int** op_value);
    Item newReceiptTimeItem(QDateTime** op_value);
    // The values behind pointer items; null for an item value the manager did not hand out.
    qint64* positionOf(const Item& i_item) const;
    int* bytesPerSecondOf(const Item& i_item) const;
    QDateTime* receiptTimeOf(const Item& i_item) const;
    std::size_t pointerObjectCount() const;
    // The position, speed and receipt time of a download or upload entry, read only through the
    // values handed out here: an item whose value names nothing live reads as absent.
    LiveTransferValues liveValuesOf(const Item& i_entry) const;

    int perTaskUploadLimit = 0;
    qint64 uploadCarryMs = 0;
    int perTaskDownloadLimit = 0;
    qint64 downloadCarryMs = 0;
    Item lastOrderedUpload;

signals:
    void DownloadProgressed(Item i_download);
    void UploadProgressed(Item i_upload);
    void TransfersLoaded();
    void DownloadAdded(Item i_download);
    // The download list changed a few seconds ago (once for a burst of changes): what the user
    // queued should be saved now, so that it survives a crash before the next regular save.
    void DownloadsSaveDue();

public slots:
    void OnDataLoaded();
    void OnNoData();
    void OnUploadProgress(qint64 i_offset, int i_bytesPerSecond);
    void OnDownloadProgress(qint64 i_offset, int i_bytesPerSecond);

    // Upload admission, start and slots.
public:
    // True when the file is queued (or already queued or active) for the user; false when it is not
    // shared with that user.
    bool addUpload(QString i_user, QString i_file);
    void SetUploadEntryStatus(Item i_entry, QString i_status);
    // 1 to 99; anything else is ignored.
    void setUploadSlots(int i_slots);
    // The queued entries as the start pass sees them, with the order numbers written out.
    const QueuedUploadIndex& queuedUploads() {
        writeUploadOrder();
        return m_queuedUploads;
    }
public slots:
    void OnQueueUploadRequested(QString i_user, QString i_file);
    void OnUploadPlaceInLineRequested(QString i_user, QString i_fileName);
    void OnUserShare(QString i_user, FileInfoMap& i_share, FileInfoMap& i_privateShare,
                     AttributeTranslationTable& i_translationTable);
    void StartNewUploads();
    void OnFileTransferResponse(QString i_user, uint i_req, bool i_accepted, bool i_receivedFileSize,
                                qint64 i_fileSize, QString i_denialReason);
    void OnFileConnectionAccepted(QString i_user, QTcpSocket* ip_socket);

private:
    // The entry of (user, shared file); creates nothing.
    static Item uploadEntryOf(const Item& i_user, const Item& i_sharedFile);
    // The shared file a path names that the user may have; null when none.
    static Item sharedFileFor(const QString& i_file, const QString& i_user);
    // "Already queued" or a re-queue of an existing entry.
    void requeueExisting(Item i_entry);
    Item newUploadEntry(const Item& i_user, const Item& i_sharedFile, const QString& i_file);
    void startUpload(Item i_entry);
    void sendUploadFailed(const Item& i_entry);
    // SetUploadEntryStatus without writing the order first, for admission and the start pass.
    void setUploadStatus(Item i_entry, const QString& i_status);
    void indexUpload(const Item& i_entry);
    void onUploadEntryRemoved(Item i_entry);
    // OrderNewUpload without writing the numbers that the placing changed.
    void placeUpload(Item i_entry);
    void writeOrderNumber(UploadOrderLine::Node& io_node, qint64 i_number);
    // Reads the line again from the store when someone else changed its numbers.
    void syncOrderLine();
    void onOrderNumberJoined(ConnectionInfo i_info);
    // A user's place in the serving order by group priority and privilege, read once and kept
    // until the user list, its groups or the privileges change.
    std::pair<int, bool> rankOf(const Item& i_user);
    // UploadEntrySortCompare with the kept ranks.
    bool sortsBefore(const Item& i_a, const Item& i_b);
    void onRankChanged(ConnectionInfo i_info);
    std::map<Item, std::pair<int, bool>> m_userRanks;
    bool m_ranksFollowed = false;
    QueuedUploadIndex m_queuedUploads;
    UploadSettings m_uploadSettings;
    UploadOrderLine m_orderLine;
    bool m_orderLineTrusted = false;
    bool m_writingOrder = false;
    // Entries whose number someone else set since the line was last read.
    std::set<Item> m_foreignNumbered;
    QTimer* mp_orderWriteTimer = nullptr;
    Type* mp_orderType = nullptr;
    Type* mp_privilegedType = nullptr;

    // The end of an upload task, and the removal of an upload entry.
public:
    void removeUpload(Item i_entry);
public slots:
    void OnUploadError(QString i_reason);
    void OnUploadComplete();

    // The download task: file connections, what a task reports, and the folders it leaves.
public:
    void RemoveDownloadDownloadingFolderIfAppropriate(Item entry);
    // A zero-size download: the empty file in its complete folder, never over an existing one.
    void completeEmptyDownload(Item i_entry);
    // The entry's running task, or null.
    static DownloadTask* runningDownloadTask(const Item& i_entry);
public slots:
    void OnFileConnection(QString i_user, QTcpSocket* ip_socket, uint i_requestID);
    void OnDownloadError(QString i_reason);
    void OnDownloadComplete();

    // Download entries, their local paths, negotiation with the uploading peer, and the timers.
public:
    Item addDownload(QString i_user, std::string i_file, std::string i_folder, qint64 i_size, bool i_single,
                     int i_subfolderLevel, std::string i_localSubfolder, bool i_paused);
    // The entry of (user, file name, remote folder); creates nothing.
    Item GetDownloadEntry(QString i_user, std::string i_file, std::string i_folder) const;
    // Local paths, used on the file system as they are (transfers/DownloadPaths.h).
    QString getDownloadTargetFolder(Item i_entry, bool i_complete);
    QString getDownloadTargetPath(Item i_entry, bool i_complete);
    bool isDownloadFileComplete(Item i_entry);
    bool hasExcludedDownloadExtension(QString i_name);
    void SetDownloadEntryStatus(Item i_entry, QString i_status);
    void QueueDownloadIfUserOnline(Item i_entry);
    void RequestDownloadPlaceInLine(Item i_entry);
    void requeueDownload(Item i_entry);
    void RequeueUserDownloads(Item i_user);
    void pauseDownload(Item i_entry);
    void resumeDownload(Item i_entry);
    void removeDownload(Item i_entry);
    // Each entry of the set as removeDownload / removeUpload would, in one pass; what follows a
    // removal runs once for the set.
    void removeDownloads(const ItemSet& i_entries);
    // The same for a list of entries, taken over as it is.
    void removeDownloads(std::vector<Item> i_entries);
    void removeUploads(const ItemSet& i_entries);
    bool IsActivelyDownloadingFromUser(QString i_user) const;
public slots:
    void OnFileTransferRequest(QString i_user, int i_direction, uint i_req, std::string i_file,
                               qint64 i_fileSize);
    void OnQueueDownloadRequested(QString i_user, std::string i_fileName, qint64 i_fileSize);
    void OnUploadDeniedNotification(QString i_user, std::string i_file, QString i_reason);
    void OnUploadFailedNotification(QString i_user, std::string i_file);
    void OnDownloadPlaceInLine(QString i_user, std::string i_file, int i_place);
    void EveryHalfMinute();
    void EveryFiveMinutes();

    // The local name of the entry's file (chosen once, kept with the entry).
    static QString localFileNameOf(const Item& i_entry);
    // Gives the entry a local name that no other entry of its folders holds and that names no
    // file which is not this download's.
    void chooseLocalFileName(Item i_entry);

private:
    bool localFileNameTaken(const Item& i_entry, const QString& i_name);
    Item downloadEntryOfPath(const QString& i_user, const std::string& i_path) const;
    Item newDownloadEntry(const QString& i_user, const std::string& i_file, const std::string& i_folder,
                          qint64 i_size, int i_subfolderLevel);
    void abortUploadSetUpTimeOuts(const QDateTime& i_now);
    void requeueAndPollOnlineUsers();
    void abortStalledTransfers(const QDateTime& i_now);
    void quitWhenUploadsFinished(const QDateTime& i_now);

private:
    void onPositionItemRemoved(Item i_item);
    void onBytesPerSecondItemRemoved(Item i_item);
    void onReceiptTimeItemRemoved(Item i_item);
    void OnUserOnline(Item i_user);
    void reportProgress(const char* i_taskType, const char* i_entryType, const char* i_positionType,
                        qint64 i_offset, int i_bytesPerSecond, bool i_upload);

    // Raises the per-task limit by the share that slow tasks of the direction leave unused.
    void handOnIdleShare(const char* i_limitKey, const char* i_statusType, const char* i_entryType,
                         int& io_perTask);
    static constexpr qint64 kShareReviewMs = 5000;
    void onDownloadListChanged(Item i_entry);
    static constexpr int kDownloadSaveDelayMs = 3000;
    QTimer* mp_downloadSaveTimer = nullptr;
    bool m_downloadsLoaded = false;
    qint64 m_lastUploadLimitMs = 0;
    qint64 m_lastDownloadLimitMs = 0;

    PointerRegistry<qint64> m_positions;
    PointerRegistry<int> m_bytesPerSecond;
    PointerRegistry<QDateTime> m_receiptTimes;
    UploadQueueProvider* mp_previousProvider = nullptr;
};

extern TransferQueueManager* transferQueueManager;
