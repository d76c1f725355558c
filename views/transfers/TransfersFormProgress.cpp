// The Progress, ETA and Kbs columns: each report rewrites the transfer's own row and, grouped, the
// folder and user rows above it from the entries under them.
#include "views/transfers/TransfersForm.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "ui_TransfersForm.h"
#include "views/transfers/TransferDisplayTexts.h"

#include <QProgressBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <charconv>
#include <string>

namespace {

constexpr int kProgressColumn = 4;
constexpr int kEtaColumn = 5;
constexpr int kKbsColumn = 6;
constexpr int kMaxBarHeight = 14;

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

    qint64 sizeOf(const Item& i_entry) const {
        const Item holder = sharedFile ? i_entry.body()->hasItem(sharedFile) : i_entry;
        return holder.isNull() ? 0 : NumberOf(holder.body()->hasItem(size));
    }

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

QProgressBar* TransfersForm::progressBarOf(const QTreeWidgetItem* ip_row) {
    QTreeWidget* tree = ip_row ? ip_row->treeWidget() : nullptr;
    return tree ? qobject_cast<QProgressBar*>(
                      tree->itemWidget(const_cast<QTreeWidgetItem*>(ip_row), kProgressColumn))
                : nullptr;
}

QProgressBar* TransfersForm::ensureProgressBar(QTreeWidgetItem* ip_row) {
    if (QProgressBar* bar = progressBarOf(ip_row))
        return bar;
    QTreeWidget* tree = ip_row->treeWidget();
    if (!tree)
        return nullptr;
    // Made without a parent; the tree takes it over.
    QProgressBar* bar = new QProgressBar;
    bar->setMaximumHeight(kMaxBarHeight);
    tree->setItemWidget(ip_row, kProgressColumn, bar);
    return bar;
}

void TransfersForm::showProgress(QTreeWidgetItem* ip_row, qint64 i_done, double i_percent, qint64 i_eta) {
    ip_row->setText(kEtaColumn, TransferDisplayTexts::etaText(i_eta));
    if (QProgressBar* bar = ensureProgressBar(ip_row)) {
        bar->setFormat(TransferDisplayTexts::progressText(i_done, i_percent));
        bar->setValue(TransferDisplayTexts::progressBarValue(i_percent));
    }
}

void TransfersForm::onDownloadProgress(Item i_download) {
    showTransferProgress(downloadRowOf(i_download), i_download, false);
}

void TransfersForm::onUploadProgress(Item i_upload) {
    showTransferProgress(uploadRowOf(i_upload), i_upload, true);
}

void TransfersForm::showTransferProgress(QTreeWidgetItem* ip_row, const Item& i_entry, bool i_upload) {
    if (!ip_row)
        return;
    const LiveTransferValues live = mp_manager ? mp_manager->liveValuesOf(i_entry) : LiveTransferValues();
    const qint64 size = SizeOf(i_entry, i_upload);
    const bool complete =
        i_entry.hasItem(i_upload ? kUploadSide.status : kDownloadSide.status).asString() == "complete";
    const double percent = TransferDisplayTexts::progressPercent(live.position, size, complete);
    const qint64 eta = TransferDisplayTexts::etaSeconds(size - live.position, live.bytesPerSecond);
    const QString kbs = TransferDisplayTexts::kbsText(live.bytesPerSecond);

    showProgress(ip_row, live.position, percent, eta);
    ip_row->setText(kKbsColumn, kbs);
    if (m_oldStyle)
        return;

    QTreeWidgetItem* folderRow = ip_row->parent();
    QTreeWidgetItem* userRow = folderRow ? folderRow->parent() : nullptr;
    if (!folderRow || !userRow)
        return;
    // Speeds are never summed: a collapsed row shows the speed of whichever transfer reported last.
    if (!isRowExpanded(userRow))
        userRow->setText(kKbsColumn, kbs);
    else if (!isRowExpanded(folderRow))
        folderRow->setText(kKbsColumn, kbs);

    // An expanded user row over a single folder row would repeat that row's totals.
    if (!(isRowExpanded(userRow) && userRow->childCount() <= 1)) {
        if (!showGroupProgress(userRow, i_upload, live.bytesPerSecond))
            return;
    }
    showGroupProgress(folderRow, i_upload, live.bytesPerSecond);
}

bool TransfersForm::showGroupProgress(QTreeWidgetItem* ip_row, bool i_upload, int i_reportingSpeed) {
    qint64 done = 0;
    qint64 remaining = 0;
    qint64 total = 0;
    if (i_upload)
        getUploadsProgressStats(getNodeUploadEntryItems(ip_row), done, remaining, total);
    else
        getDownloadsProgressStats(getNodeDownloadEntryItems(ip_row), done, remaining, total);
    if (total == 0)
        return false;
    const double percent = TransferDisplayTexts::progressPercent(done, total, false);
    showProgress(ip_row, done, percent, TransferDisplayTexts::etaSeconds(remaining, i_reportingSpeed));
    return true;
}
