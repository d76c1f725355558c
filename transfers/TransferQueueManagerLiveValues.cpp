// The live values of the entries (position, rate, last receipt): handed out, looked up and freed
// with their items; and read together for those who show them, without handing out the variables.
#include "store/Clock.h"
#include "store/Data.h"
#include "transfers/TransferQueueManager.h"

// Each live value is a variable in one of three pools (positions, rates, receipt times), and the
// store holds only an item whose text is the variable's address. The new...Item methods allocate
// the variable, give it a first value and return that item; the ...Of methods go back from item
// text to variable, and the on...ItemRemoved handlers release it by the same text. liveValuesOf
// copies through these lookups, so a value the entry lacks keeps its default.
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

// allocate() fills in the address text, so it has to run before the item is made from it. The
// caller gets the variable through op_value and the item as the result.
Item TransferQueueManager::newPositionItem(const char* i_type, qint64** op_value) {
    QString address;
    *op_value = m_positions.allocate(address);
    **op_value = 0;
    return d[i_type]->item(Value(address));
}

Item TransferQueueManager::newBytesPerSecondItem(int** op_value) {
    QString address;
    *op_value = m_bytesPerSecond.allocate(address);
    **op_value = 0;
    return d["bytes_per_second"]->item(Value(address));
}

// The time starts at now rather than empty, because abortStalledTransfers measures from it: a new
// entry gets the full stall time before its first report.
Item TransferQueueManager::newReceiptTimeItem(QDateTime** op_value) {
    QString address;
    *op_value = m_receiptTimes.allocate(address);
    **op_value = Clock::Now();
    return d["last_receipt_time"]->item(Value(address));
}

// Null when there is no item. The pointer leads to the variable itself, so it must not be kept
// past the removal of the item.
qint64* TransferQueueManager::positionOf(const Item& i_item) const {
    return i_item.isNull() ? nullptr : m_positions.find(i_item.asString());
}

int* TransferQueueManager::bytesPerSecondOf(const Item& i_item) const {
    return i_item.isNull() ? nullptr : m_bytesPerSecond.find(i_item.asString());
}

QDateTime* TransferQueueManager::receiptTimeOf(const Item& i_item) const {
    return i_item.isNull() ? nullptr : m_receiptTimes.find(i_item.asString());
}

std::size_t TransferQueueManager::pointerObjectCount() const {
    return m_positions.size() + m_bytesPerSecond.size() + m_receiptTimes.size();
}

void TransferQueueManager::onPositionItemRemoved(Item i_item) {
    m_positions.release(i_item.asString());
}

void TransferQueueManager::onBytesPerSecondItemRemoved(Item i_item) {
    m_bytesPerSecond.release(i_item.asString());
}

void TransferQueueManager::onReceiptTimeItemRemoved(Item i_item) {
    m_receiptTimes.release(i_item.asString());
}
