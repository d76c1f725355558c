/*
 * Keeps the sums behind a user or folder row as running totals and turns them into one status
 * word. Adding and subtracting are exact opposites, so a part must leave with the same kind and
 * bytes it came with, or the sums drift. The two aggregate methods test the per-kind counts in
 * order of precedence, and the last function yields the kind that indexes those counts.
 */
#include "views/transfers/TransferRowTotals.h"

void TransferRowTotals::add(const TransferContribution& i_part) {
    done += i_part.done;
    remaining += i_part.remaining;
    total += i_part.total;
    ++entries;
    ++counts[static_cast<int>(i_part.kind)];
}

void TransferRowTotals::subtract(const TransferContribution& i_part) {
    done -= i_part.done;
    remaining -= i_part.remaining;
    total -= i_part.total;
    --entries;
    --counts[static_cast<int>(i_part.kind)];
}

QString TransferRowTotals::downloadAggregate() const {
    // The first rule that matches wins: one transferring entry among five complete ones makes the
    // whole row "downloading".
    if (count(TransferStatusKind::Transferring) > 0)
        return QStringLiteral("downloading");
    if (count(TransferStatusKind::Queued) > 0)
        return QStringLiteral("queued");
    // No entries at all counts as complete.
    if (count(TransferStatusKind::Complete) == entries)
        return QStringLiteral("complete");
    if (count(TransferStatusKind::Paused) > 0)
        return QStringLiteral("paused");
    if (count(TransferStatusKind::Denied) > 0)
        return QStringLiteral("denied");
    if (count(TransferStatusKind::Aborted) > 0)
        return QStringLiteral("aborted");
    // Left for mixes no rule names: one complete and one Other entry give 1 against 2 above, so no
    // word fits.
    return QString();
}

QString TransferRowTotals::uploadAggregate() const {
    if (count(TransferStatusKind::Transferring) > 0)
        return QStringLiteral("uploading");
    if (count(TransferStatusKind::Queued) > 0)
        return QStringLiteral("queued");
    if (count(TransferStatusKind::Complete) == entries)
        return QStringLiteral("complete");
    if (count(TransferStatusKind::Denied) > 0)
        return QStringLiteral("denied");
    if (count(TransferStatusKind::Aborted) > 0)
        return QStringLiteral("aborted");
    return QString();
}

TransferStatusKind TransferStatusKindOf(const QString& i_status, bool i_upload) {
    // Only the word of the asked side matches: "uploading" with i_upload false ends as Other.
    if (i_status == (i_upload ? QLatin1String("uploading") : QLatin1String("downloading")))
        return TransferStatusKind::Transferring;
    if (i_status == QLatin1String("queued"))
        return TransferStatusKind::Queued;
    if (i_status == QLatin1String("complete"))
        return TransferStatusKind::Complete;
    if (i_status == QLatin1String("paused"))
        return TransferStatusKind::Paused;
    if (i_status == QLatin1String("denied"))
        return TransferStatusKind::Denied;
    if (i_status == QLatin1String("aborted"))
        return TransferStatusKind::Aborted;
    return TransferStatusKind::Other;
}
