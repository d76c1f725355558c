// The Progress, ETA and Kbs columns. A report moves the kept totals of the folder and user rows
// above the transfer by what changed, and leaves the cells to write; one queued call writes each
// changed row once per burst. The bars are painted by TransferProgressDelegate.
#include "views/transfers/TransferColumns.h"
#include "views/transfers/TransfersForm.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "ui_TransfersForm.h"
#include "views/transfers/TransferDisplayTexts.h"
#include "views/transfers/TransferRow.h"

#include "views/transfers/TransferProgressDelegate.h"

#include <QMetaObject>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <charconv>
#include <string>

namespace {

// The store type names of one direction, so that the same functions can serve downloads and
// uploads.
struct Side {
    const char* entry;
    const char* status;
    const char* transferring;
    const char* position;
};

constexpr Side kDownloadSide = {"download_entry", "download_entry_status", "downloading", "write_position"};
constexpr Side kUploadSide = {"upload_entry", "upload_entry_status", "uploading", "read_position"};

// A decimal value as the engine writes it; anything else reads as 0.
qint64 NumberOf(const Item& i_item) {
    if (i_item.isNull())
        return 0;
    const std::string& text = i_item.body()->value.bytes();
    qint64 number = 0;
    // from_chars stops at the first character that doesn't fit and succeeds if it read a number
    // before it: "12ab" gives 12, while "ab", empty text or a number too large for 64 bits gives
    // 0.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return result.ec == std::errc() ? number : 0;
}

// The types and status items a report reads, looked up once per sum rather than per entry.
struct SideTypes {
    explicit SideTypes(const Side& i_side, bool i_upload)
        : status(d[i_side.status]), position(d[i_side.position]),
          sharedFile(i_upload ? d["shared_file"] : nullptr),
          size(i_upload ? d["shared_file_size"] : d["file_size"]),
          complete(status->hasItem(Value("complete"))), aborted(status->hasItem(Value("aborted"))),
          transferring(status->hasItem(Value(i_side.transferring))),
          queued(status->hasItem(Value("queued"))) {}

    // A download carries its size itself, an upload through its shared file; a null sharedFile
    // type marks the download side. An upload without a shared file has size 0.
    qint64 sizeOf(const Item& i_entry) const {
        const Item holder = sharedFile ? i_entry.body()->hasItem(sharedFile) : i_entry;
        return holder.isNull() ? 0 : NumberOf(holder.body()->hasItem(size));
    }

    // Members are initialised in declaration order and the status items below are looked up
    // through this one, so it must stay declared before them.
    Type* status;
    Type* position;
    Type* sharedFile;
    Type* size;
    Item complete;
    Item aborted;
    Item transferring;
    Item queued;
};

qint64 SizeOf(const Item& i_entry, bool i_upload) {
    return i_entry.isNull() ? 0 : SideTypes(i_upload ? kUploadSide : kDownloadSide, i_upload).sizeOf(i_entry);
}

// Complete entries count with their full size, the other three statuses with their live position,
// and any other status adds nothing. A complete entry of 100 and a running one of 200 at position
// 50 give done 150, remaining 150 and total 300. Done plus remaining equals total.
void SumProgress(const TransferQueueManager* ip_manager, const ItemSet& i_entries, const Side& i_side,
                 bool i_upload, qint64& o_done, qint64& o_remaining, qint64& o_total) {
    o_done = 0;
    o_remaining = 0;
    o_total = 0;
    if (i_entries.empty())
        return;
    const SideTypes types(i_side, i_upload);
    for (const Item& entry : i_entries) {
        if (entry.isNull())
            continue;
        const Item status = entry.body()->hasItem(types.status);
        if (status.isNull())
            continue;
        if (status == types.complete) {
            const qint64 size = types.sizeOf(entry);
            o_done += size;
            o_total += size;
        } else if (status == types.aborted || status == types.transferring || status == types.queued) {
            const qint64 size = types.sizeOf(entry);
            // Only a value the engine handed out is read; most queued entries have none.
            const Item positionItem = entry.body()->hasItem(types.position);
            const qint64* live =
                positionItem.isNull() || !ip_manager ? nullptr : ip_manager->positionOf(positionItem);
            // Without a live position the entry counts as not begun, so its whole size remains.
            const qint64 position = live ? *live : 0;
            o_done += position;
            o_remaining += size - position;
            o_total += size;
        }
    }
}

} // namespace

void TransfersForm::getDownloadsProgressStats(const ItemSet& i_entries, qint64& o_done, qint64& o_remaining,
                                              qint64& o_total) const {
    SumProgress(mp_manager, i_entries, kDownloadSide, false, o_done, o_remaining, o_total);
}

void TransfersForm::getUploadsProgressStats(const ItemSet& i_entries, qint64& o_done, qint64& o_remaining,
                                            qint64& o_total) const {
    SumProgress(mp_manager, i_entries, kUploadSide, true, o_done, o_remaining, o_total);
}

// An entry without a status gives an empty part. The kind is set even for a status that
// SumProgress leaves out of the sums.
TransferContribution TransfersForm::contributionOf(const Item& i_entry, bool i_upload) const {
    TransferContribution part;
    const Item status = i_entry.hasItem(i_upload ? kUploadSide.status : kDownloadSide.status);
    if (status.isNull())
        return part;
    part.kind = TransferStatusKindOf(status.asString(), i_upload);
    // The same sums as getDownloadsProgressStats over a set of this one entry.
    ItemSet one;
    one.insert(i_entry);
    SumProgress(mp_manager, one, i_upload ? kUploadSide : kDownloadSide, i_upload, part.done, part.remaining,
                part.total);
    return part;
}

// The pointer leads into m_rowTotals, so use it before anything is added to or taken from that
// container. Null means the row has no totals yet.
const TransferRowTotals* TransfersForm::keptTotalsOf(const QTreeWidgetItem* ip_row) const {
    const auto found = m_rowTotals.constFind(ip_row);
    return found == m_rowTotals.constEnd() ? nullptr : &found.value();
}

// Replaces the part this file row last added to its folder and user rows by the current one,
// without summing the siblings again. If the last part had 100 done and the new one has 150, a
// folder total of 400 becomes 450. Each file row remembers its own part, and the totals stay right
// only while that memory matches what was added.
void TransfersForm::recount(const Item& i_entry, QTreeWidgetItem* ip_fileRow, bool i_upload) {
    if (m_oldStyle || !ip_fileRow)
        return;
    QTreeWidgetItem* folderRow = ip_fileRow->parent();
    QTreeWidgetItem* userRow = folderRow ? folderRow->parent() : nullptr;
    auto* fileRow = dynamic_cast<TransferRow*>(ip_fileRow);
    if (!folderRow || !userRow || !fileRow)
        return;
    const TransferContribution now = contributionOf(i_entry, i_upload);
    const TransferContribution* last = fileRow->countedPart();
    if (last && *last == now)
        return;
    for (QTreeWidgetItem* row : {folderRow, userRow}) {
        // The first transfer counted under a row creates the row's totals here.
        TransferRowTotals& totals = m_rowTotals[row];
        if (last)
            totals.subtract(*last);
        totals.add(now);
    }
    // Stored only after both rows have moved, since the old part is needed for both subtractions.
    fileRow->setCountedPart(now);
}

// Takes a file row's part out of the totals above it. Call it while the row still hangs under its
// folder and user rows; once detached, its part would be forgotten without being subtracted.
void TransfersForm::uncount(QTreeWidgetItem* ip_fileRow) {
    auto* fileRow = dynamic_cast<TransferRow*>(ip_fileRow);
    const TransferContribution* last = fileRow ? fileRow->countedPart() : nullptr;
    if (!last)
        return;
    QTreeWidgetItem* folderRow = fileRow->parent();
    QTreeWidgetItem* userRow = folderRow ? folderRow->parent() : nullptr;
    for (QTreeWidgetItem* row : {folderRow, userRow}) {
        // Looked up with find, unlike in recount, so that a row without totals does not get new
        // ones here.
        const auto totals = row ? m_rowTotals.find(row) : m_rowTotals.end();
        if (totals != m_rowTotals.end())
            totals.value().subtract(*last);
    }
    // With the part cleared, a second call returns early and subtracts nothing twice.
    fileRow->clearCountedPart();
}

// Reads what is written in the cell, so values still waiting in m_pendingCells do not show up
// here. A cell that never got a value has shown set to false.
TransfersForm::ProgressCell TransfersForm::progressOf(const QTreeWidgetItem* ip_row) {
    ProgressCell cell;
    if (!ip_row)
        return cell;
    const QVariant value = ip_row->data(TransferColumn::kProgress, TransferProgressDelegate::ValueRole);
    cell.shown = value.isValid();
    cell.value = value.toInt();
    cell.text = ip_row->data(TransferColumn::kProgress, TransferProgressDelegate::TextRole).toString();
    return cell;
}

// The reference leads into a hash and may become invalid when another row is added, so finish with
// it before asking for the next row.
TransfersForm::PendingCells& TransfersForm::pendingFor(QTreeWidgetItem* ip_row) {
    queuePendingWrite();
    return m_pendingCells[ip_row];
}

// The flag lets through one queued call until writePendingRows runs: 50 reports handled before
// control returns to the event loop cause one write.
void TransfersForm::queuePendingWrite() {
    if (m_pendingWriteQueued)
        return;
    m_pendingWriteQueued = true;
    QMetaObject::invokeMethod(this, &TransfersForm::writePendingRows, Qt::QueuedConnection);
}

void TransfersForm::writePendingRows() {
    // Reset before the work, so that a report arriving from here on queues a new write.
    m_pendingWriteQueued = false;
    const QHash<QTreeWidgetItem*, PendingCells> pending = std::move(m_pendingCells);
    // A moved-from container has no promised content, so it is emptied explicitly before new cells
    // go in.
    m_pendingCells.clear();
    if (pending.isEmpty())
        return;
    // Only cell data changes here. With the models' signals held, a write does not make the view
    // search its rows for the cell's place; the viewports repaint once afterwards.
    const QSignalBlocker holdDownloads(mp_ui->downloadsList->model());
    const QSignalBlocker holdUploads(mp_ui->uploadsList->model());
    for (auto it = pending.constBegin(); it != pending.constEnd(); ++it) {
        // A row that went meanwhile has left the registry and its pending cells with it.
        QTreeWidgetItem* row = it.key();
        // Until this check the pointer serves only as a key and is not followed, because its row
        // may have been deleted.
        if (!m_liveRows.contains(row))
            continue;
        const PendingCells& cells = it.value();
        // Each column has its own flag, so a row that only got a speed keeps its progress and ETA
        // cells.
        if (cells.progress) {
            row->setData(TransferColumn::kProgress, TransferProgressDelegate::TextRole, cells.progressText);
            row->setData(TransferColumn::kProgress, TransferProgressDelegate::ValueRole, cells.value);
        }
        if (cells.eta)
            row->setText(TransferColumn::kEta, cells.etaText);
        if (cells.kbs)
            row->setText(TransferColumn::kKbs, cells.kbsText);
    }
    // With the model signals blocked the views learn of no change, so without these two calls the
    // new values could stay unpainted. update only schedules the painting, which comes after the
    // blockers are gone.
    mp_ui->downloadsList->viewport()->update();
    mp_ui->uploadsList->viewport()->update();
}

// Fills in the progress and ETA cells and leaves the Kbs part alone, which callers set on their
// own. A later report in the same burst overwrites the earlier values.
void TransfersForm::pendProgress(QTreeWidgetItem* ip_row, qint64 i_done, double i_percent, qint64 i_eta) {
    PendingCells& cells = pendingFor(ip_row);
    cells.eta = true;
    // A row at rest (nothing done yet, or nothing left to wait for) shows what thousands of
    // others show: one copy serves them all.
    const QString eta = TransferDisplayTexts::etaText(i_eta);
    cells.etaText = i_eta == 0 ? sharedRowText(eta) : eta;
    cells.progress = true;
    const QString progress = TransferDisplayTexts::progressText(i_done, i_percent);
    cells.progressText = i_done == 0 ? sharedRowText(progress) : progress;
    cells.value = TransferDisplayTexts::progressBarValue(i_percent);
}

void TransfersForm::onDownloadProgress(Item i_download) {
    showTransferProgress(downloadRowOf(i_download), i_download, false);
}

void TransfersForm::onUploadProgress(Item i_upload) {
    showTransferProgress(uploadRowOf(i_upload), i_upload, true);
}

// Shows one report in the file row and, outside the old style, in the folder and user rows above
// it. Nothing is written to the cells here; the values wait for writePendingRows.
void TransfersForm::showTransferProgress(QTreeWidgetItem* ip_row, const Item& i_entry, bool i_upload) {
    if (!ip_row)
        return;
    // Without a manager the default values stand in for the live ones, and the row is still
    // updated.
    const LiveTransferValues live = mp_manager ? mp_manager->liveValuesOf(i_entry) : LiveTransferValues();
    const qint64 size = SizeOf(i_entry, i_upload);
    const bool complete =
        i_entry.hasItem(i_upload ? kUploadSide.status : kDownloadSide.status).asString() == "complete";
    const double percent = TransferDisplayTexts::progressPercent(live.position, size, complete);
    const qint64 eta = TransferDisplayTexts::etaSeconds(size - live.position, live.bytesPerSecond);
    const QString kbs = live.bytesPerSecond == 0 ? sharedRowText(TransferDisplayTexts::kbsText(0))
                                                 : TransferDisplayTexts::kbsText(live.bytesPerSecond);

    pendProgress(ip_row, live.position, percent, eta);
    PendingCells& own = pendingFor(ip_row);
    own.kbs = true;
    own.kbsText = kbs;
    if (m_oldStyle)
        return;

    QTreeWidgetItem* folderRow = ip_row->parent();
    QTreeWidgetItem* userRow = folderRow ? folderRow->parent() : nullptr;
    if (!folderRow || !userRow)
        return;
    // Must come before the group rows are shown, because showGroupProgress reads the totals that
    // this call updates.
    recount(i_entry, ip_row, i_upload);
    // Speeds are never summed: a collapsed row shows the speed of whichever transfer reported last.
    if (!isRowExpanded(userRow)) {
        // A collapsed user row hides its folders, so it takes the speed itself; a collapsed folder
        // takes it only under an expanded user row. With both expanded, the file row alone shows
        // it.
        PendingCells& cells = pendingFor(userRow);
        cells.kbs = true;
        cells.kbsText = kbs;
    } else if (!isRowExpanded(folderRow)) {
        PendingCells& cells = pendingFor(folderRow);
        cells.kbs = true;
        cells.kbsText = kbs;
    }

    // An expanded user row over a single folder row would repeat that row's totals.
    if (!(isRowExpanded(userRow) && userRow->childCount() <= 1)) {
        // The folder's entries are part of the user's sum, so when the user row has nothing to
        // show, the folder row is skipped too.
        if (!showGroupProgress(userRow, live.bytesPerSecond))
            return;
    }
    showGroupProgress(folderRow, live.bytesPerSecond);
}

// Returns false and leaves the cells as they are when the row has no totals or their sum is 0,
// which would give no meaningful percentage.
bool TransfersForm::showGroupProgress(QTreeWidgetItem* ip_row, int i_reportingSpeed) {
    const TransferRowTotals* totals = keptTotalsOf(ip_row);
    if (!totals || totals->total == 0)
        return false;
    const double percent = TransferDisplayTexts::progressPercent(totals->done, totals->total, false);
    // The ETA divides what remains in the whole group by the speed of the one reporting transfer,
    // so it can jump between reports when several transfers run at different speeds.
    pendProgress(ip_row, totals->done, percent,
                 TransferDisplayTexts::etaSeconds(totals->remaining, i_reportingSpeed));
    return true;
}
