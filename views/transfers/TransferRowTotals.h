#pragma once

#include <QString>
#include <QtGlobal>

// The statuses the aggregate rules and the progress sums tell apart; every other status is Other.
enum class TransferStatusKind : quint8 { Other, Transferring, Queued, Complete, Paused, Denied, Aborted };
constexpr int kTransferStatusKinds = 7;

// What one entry adds to the rows above it: one entry in one status, and its bytes.
struct TransferContribution {
    TransferStatusKind kind = TransferStatusKind::Other;
    qint64 done = 0;
    qint64 remaining = 0;
    qint64 total = 0;

    bool operator==(const TransferContribution& i_other) const {
        return kind == i_other.kind && done == i_other.done && remaining == i_other.remaining &&
               total == i_other.total;
    }
    bool operator!=(const TransferContribution& i_other) const { return !(*this == i_other); }
};

// The kept sums of a user or folder row, moved by the difference each event brings rather than
// recounted from the entries.
struct TransferRowTotals {
    qint64 done = 0;
    qint64 remaining = 0;
    qint64 total = 0;
    int entries = 0;
    int counts[kTransferStatusKinds] = {};

    void add(const TransferContribution& i_part);
    void subtract(const TransferContribution& i_part);
    int count(TransferStatusKind i_kind) const { return counts[static_cast<int>(i_kind)]; }

    // The aggregate status value of the entries counted, by the rules of each side.
    QString downloadAggregate() const;
    QString uploadAggregate() const;
};

// The kind of a status value; i_transferring is "downloading" or "uploading".
TransferStatusKind TransferStatusKindOf(const QString& i_status, bool i_upload);
