// The live values of an entry for those who show them, without handing out the variables.
#include "store/Data.h"
#include "transfers/TransferQueueManager.h"

LiveTransferValues TransferQueueManager::liveValuesOf(const Item& i_entry) const {
    LiveTransferValues values;
    if (i_entry.isNull())
        return values;
    const char* positionType = nullptr;
    if (i_entry.type() == d["download_entry"])
        positionType = "write_position";
    else if (i_entry.type() == d["upload_entry"])
        positionType = "read_position";
    else
        return values;
    if (const qint64* position = positionOf(i_entry.hasItem(positionType)))
        values.position = *position;
    if (const int* rate = bytesPerSecondOf(i_entry.hasItem("bytes_per_second")))
        values.bytesPerSecond = *rate;
    if (const QDateTime* time = receiptTimeOf(i_entry.hasItem("last_receipt_time")))
        values.lastReceiptTime = *time;
    return values;
}
