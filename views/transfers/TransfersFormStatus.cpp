/*
 * Turns entry statuses into the Status text and row colour of the download and upload trees. A
 * status change colours and labels the file row first, then recounts it, and then the folder and
 * user rows above take an aggregate from their kept totals. The recount has to come before the
 * aggregates, since they read nothing but those totals. Expanding a group row blanks its summary
 * cells, and collapsing it writes the Status text again. A change of colour settings leads to one
 * queued pass over the rows of both trees.
 */
#include "views/transfers/TransfersForm.h"

#include "store/Data.h"
#include "store/Type.h"
#include "ui_TransfersForm.h"
#include "views/transfers/TransferColumns.h"
#include "views/transfers/TransferDisplayTexts.h"
#include "views/transfers/TransferRow.h"

#include <QBrush>
#include <QColor>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// Colours come from the settings: a handful at a time, a few more after each change.
constexpr int kMaxRowBrushes = 64;
// The size is tested with > before an insert, so the set can reach 257 texts; the next call then
// empties it, even when it asks for a text already held.
constexpr int kMaxStatusTexts = 256;

// The colour of a setting as the store holds it now; a setting without a usable colour draws
// in the default text colour.
QColor SettingColor(const QString& i_setting) {
    QColor color;
    if (d.hasType("color_setting") && d.hasType("color_setting_value")) {
        const Item setting = d["color_setting"]->item(Value(i_setting));
        // A missing or unreadable colour name leaves the colour invalid, which the return below
        // turns into black.
        color.setNamedColor(setting.hasItem("color_setting_value").asString());
    }
    return color.isValid() ? color : QColor(Qt::black);
}

} // namespace

QString TransfersForm::statusText(const QString& i_status) {
    return TransferDisplayTexts::statusText(i_status);
}

QString TransfersForm::denialText(const QString& i_reason) {
    return TransferDisplayTexts::denialText(i_reason);
}

// Accepts null because recolorEntriesNow passes on whatever rowOfNode finds, and that is null for
// a node without a live row.
void TransfersForm::setItemColorByStatus(QTreeWidgetItem* ip_row, const QString& i_status) const {
    if (!ip_row)
        return;
    const QColor color = SettingColor(TransferDisplayTexts::statusColorSetting(i_status));
    // One shared brush per colour, rather than one allocated for every row.
    if (m_rowBrushes.size() > kMaxRowBrushes)
        m_rowBrushes.clear();
    // The key is the colour and not the setting, so two statuses set to the same colour share one
    // brush.
    auto known = m_rowBrushes.find(color.rgba());
    if (known == m_rowBrushes.end())
        known = m_rowBrushes.insert(color.rgba(), QBrush(color));
    const QBrush brush = known.value();
    // The form's own rows keep one brush for the whole row.
    if (auto* row = dynamic_cast<TransferRow*>(ip_row)) {
        row->setRowForeground(brush);
        return;
    }
    for (int column = 0; column < ip_row->columnCount(); ++column)
        ip_row->setForeground(column, brush);
}

QString TransfersForm::getDownloadEntriesAggregateStatus(const ItemSet& i_entries) const {
    return TransferDisplayTexts::getDownloadEntriesAggregateStatus(i_entries);
}

QString TransfersForm::getUploadEntriesAggregateStatus(const ItemSet& i_entries) const {
    return TransferDisplayTexts::getUploadEntriesAggregateStatus(i_entries);
}

// The colour follows the aggregate at all times, but the text is written only while the row is
// collapsed, because an expanded row leaves Status to its children.
void TransfersForm::showDownloadAggregate(QTreeWidgetItem* ip_row) {
    const TransferRowTotals* totals = keptTotalsOf(ip_row);
    if (!totals)
        return;
    const QString aggregate = totals->downloadAggregate();
    if (!isRowExpanded(ip_row))
        ip_row->setText(TransferColumn::kStatus, statusText(aggregate));
    setItemColorByStatus(ip_row, aggregate);
}

void TransfersForm::showUploadAggregate(QTreeWidgetItem* ip_row) {
    const TransferRowTotals* totals = keptTotalsOf(ip_row);
    if (!totals)
        return;
    const QString aggregate = totals->uploadAggregate();
    if (!isRowExpanded(ip_row))
        ip_row->setText(TransferColumn::kStatus, statusText(aggregate));
    setItemColorByStatus(ip_row, aggregate);
}

void TransfersForm::refreshGroupStatus(QTreeWidgetItem* ip_row, bool i_upload) {
    if (i_upload)
        showUploadAggregate(ip_row);
    else
        showDownloadAggregate(ip_row);
}

// Strings in Qt share their data when copied, so rows with equal text hold one buffer. Emptying
// the set does not disturb rows that already took their copy.
QString TransfersForm::sharedRowText(const QString& i_text) {
    // A denial reason comes from the peer: the set is bounded, and starts again when full.
    if (m_statusTexts.size() > kMaxStatusTexts)
        m_statusTexts.clear();
    auto known = m_statusTexts.constFind(i_text);
    if (known == m_statusTexts.constEnd())
        known = m_statusTexts.insert(i_text);
    return *known;
}

// For a denied entry the reason replaces the status word; the result of denialText then goes
// through statusText like any other status.
void TransfersForm::showRowStatus(Item i_entry, QTreeWidgetItem* ip_row, const QString& i_status) {
    const QString text =
        i_status == "denied" ? denialText(i_entry.hasItem("denial_reason").asString()) : i_status;
    ip_row->setText(TransferColumn::kStatus, sharedRowText(statusText(text)));
}

void TransfersForm::onDownloadEntryStatusChange(Item i_entry) {
    QTreeWidgetItem* row = downloadRowOf(i_entry);
    if (!row)
        return;
    const QString status = i_entry.hasItem("download_entry_status").asString();
    setItemColorByStatus(row, status);
    // Slots connected directly run here, before the row's new text is set and before the totals
    // count the new status.
    if (status == "complete")
        emit downloadComplete(i_entry);
    // A place in line belongs to the earlier status; onDownloadPlaceInLine fills the cell again
    // when a new place arrives.
    row->setText(TransferColumn::kPlace, QString());
    showRowStatus(i_entry, row, status);
    recount(i_entry, row, false);
    // While the saved downloads are put in, the rows above take their aggregate once at the end.
    if (m_filling)
        return;
    // Old style rows sit at the top level and have no folder or user row to update.
    if (!m_oldStyle) {
        QTreeWidgetItem* folderRow = row->parent();
        showDownloadAggregate(folderRow);
        showDownloadAggregate(folderRow ? folderRow->parent() : nullptr);
    }
    updateActiveTransferCounts();
}

// Follows the download path, but without a place to clear, a completion signal or a wait for the
// initial fill.
void TransfersForm::onUploadEntryStatusChange(Item i_entry) {
    QTreeWidgetItem* row = uploadRowOf(i_entry);
    if (!row)
        return;
    const QString status = i_entry.hasItem("upload_entry_status").asString();
    setItemColorByStatus(row, status);
    showRowStatus(i_entry, row, status);
    recount(i_entry, row, true);
    if (!m_oldStyle) {
        QTreeWidgetItem* folderRow = row->parent();
        showUploadAggregate(folderRow);
        showUploadAggregate(folderRow ? folderRow->parent() : nullptr);
    }
    updateActiveTransferCounts();
}

void TransfersForm::onItemExpanded(QTreeWidgetItem* ip_item) {
    const auto clear = [this, ip_item]() {
        ip_item->setText(TransferColumn::kStatus, QString());
        ip_item->setText(TransferColumn::kEta, QString());
        ip_item->setText(TransferColumn::kKbs, QString());
        clearProgressCell(ip_item);
        // A report before the expansion no longer fills the row.
        m_pendingCells.remove(ip_item);
    };
    // File rows and old style rows match neither test, so they keep their cells when expanded.
    if (ip_item->treeWidget() == mp_ui->downloadsList &&
        (isDownloadUserRow(ip_item) || isDownloadFolderRow(ip_item)))
        clear();
    if (ip_item->treeWidget() == mp_ui->uploadsList &&
        (isUploadUserRow(ip_item) || isUploadFolderRow(ip_item)))
        clear();
}

// Only Status comes back here; the ETA, speed and progress cells stay blank. The colour needs no
// work, since the aggregates kept it current while the row was open.
void TransfersForm::onItemCollapsed(QTreeWidgetItem* ip_item) {
    const TransferRowTotals* totals = keptTotalsOf(ip_item);
    if (!totals)
        return;
    if (isDownloadUserRow(ip_item) || isDownloadFolderRow(ip_item))
        ip_item->setText(TransferColumn::kStatus, statusText(totals->downloadAggregate()));
    if (isUploadUserRow(ip_item) || isUploadFolderRow(ip_item))
        ip_item->setText(TransferColumn::kStatus, statusText(totals->uploadAggregate()));
}

void TransfersForm::recolorEntries() {
    // "Default Colors" changes many settings in a row; the rows are recoloured once for them.
    if (m_recolorQueued)
        return;
    m_recolorQueued = true;
    // The queued call runs once control is back in the event loop, after the whole series of
    // setting changes made in one go.
    QMetaObject::invokeMethod(this, &TransfersForm::recolorEntriesNow, Qt::QueuedConnection);
}

void TransfersForm::recolorEntriesNow() {
    // Cleared before the work starts, so that a change arriving from here on queues another pass.
    m_recolorQueued = false;
    // Colours and texts only: the models' signals are held, and the viewports repaint once.
    const QSignalBlocker holdDownloads(mp_ui->downloadsList->model());
    const QSignalBlocker holdUploads(mp_ui->uploadsList->model());
    for (const Item& node : g("download_list_node"))
        setItemColorByStatus(rowOfNode(node),
                             node.hasItem("download_entry").hasItem("download_entry_status").asString());
    for (const Item& node : g("upload_list_node"))
        setItemColorByStatus(rowOfNode(node),
                             node.hasItem("upload_entry").hasItem("upload_entry_status").asString());
    // Group rows have no entry status of their own, so they are coloured from their totals.
    for (const char* type : {"download_list_folder_node", "download_list_user_node"})
        for (const Item& node : g(type))
            showDownloadAggregate(rowOfNode(node));
    for (const char* type : {"upload_list_folder_node", "upload_list_user_node"})
        for (const Item& node : g(type))
            showUploadAggregate(rowOfNode(node));
    // With the model signals blocked the views have not heard of the new colours; without these
    // calls the old ones would stay until something else caused a repaint.
    mp_ui->downloadsList->viewport()->update();
    mp_ui->uploadsList->viewport()->update();
}
