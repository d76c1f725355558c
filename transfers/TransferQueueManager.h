#pragma once

#include "shares/UploadQueueProvider.h"
#include "store/DataHandler.h"
#include "store/Item.h"
#include "transfers/PointerRegistry.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtGlobal>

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
    void OrderNewUpload(Item i_entry);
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

public slots:
    void OnDataLoaded();
    void OnNoData();
    void OnUploadProgress(qint64 i_offset, int i_bytesPerSecond);
    void OnDownloadProgress(qint64 i_offset, int i_bytesPerSecond);

private:
    void onPositionItemRemoved(Item i_item);
    void onBytesPerSecondItemRemoved(Item i_item);
    void onReceiptTimeItemRemoved(Item i_item);
    void OnUserOnline(Item i_user);
    void reportProgress(const char* i_taskType, const char* i_entryType, const char* i_positionType,
                        qint64 i_offset, int i_bytesPerSecond, bool i_upload);

    PointerRegistry<qint64> m_positions;
    PointerRegistry<int> m_bytesPerSecond;
    PointerRegistry<QDateTime> m_receiptTimes;
    UploadQueueProvider* mp_previousProvider = nullptr;
};

extern TransferQueueManager* transferQueueManager;
