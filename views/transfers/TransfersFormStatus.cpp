#include "views/transfers/TransfersForm.h"

#include "store/Data.h"
#include "store/Type.h"
#include "ui_TransfersForm.h"
#include "views/transfers/TransferDisplayTexts.h"

#include <QBrush>
#include <QColor>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

constexpr int kStatusColumn = 3;
constexpr int kEtaColumn = 5;
constexpr int kKbsColumn = 6;
constexpr int kPlaceColumn = 8;

// The colour of a setting as the store holds it now; a setting without a usable colour draws
// in the default text colour.
QColor SettingColor(const QString& i_setting) {
    QColor color;
    if (d.hasType("color_setting") && d.hasType("color_setting_value")) {
        const Item setting = d["color_setting"]->item(Value(i_setting));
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

void TransfersForm::setItemColorByStatus(QTreeWidgetItem* ip_row, const QString& i_status) const {
    if (!ip_row)
        return;
    const QBrush brush(SettingColor(TransferDisplayTexts::statusColorSetting(i_status)));
    for (int column = 0; column < ip_row->columnCount(); ++column)
        ip_row->setForeground(column, brush);
}

QString TransfersForm::getDownloadEntriesAggregateStatus(const ItemSet& i_entries) const {
    return TransferDisplayTexts::getDownloadEntriesAggregateStatus(i_entries);
}

QString TransfersForm::getUploadEntriesAggregateStatus(const ItemSet& i_entries) const {
    return TransferDisplayTexts::getUploadEntriesAggregateStatus(i_entries);
}

void TransfersForm::showDownloadAggregate(QTreeWidgetItem* ip_row) {
    if (!ip_row)
        return;
    const QString aggregate = getDownloadEntriesAggregateStatus(getNodeDownloadEntryItems(ip_row));
    if (!isRowExpanded(ip_row))
        ip_row->setText(kStatusColumn, statusText(aggregate));
    setItemColorByStatus(ip_row, aggregate);
}

void TransfersForm::showUploadAggregate(QTreeWidgetItem* ip_row) {
    if (!ip_row)
        return;
    const QString aggregate = getUploadEntriesAggregateStatus(getNodeUploadEntryItems(ip_row));
    if (!isRowExpanded(ip_row))
        ip_row->setText(kStatusColumn, statusText(aggregate));
    setItemColorByStatus(ip_row, aggregate);
}

void TransfersForm::showRowStatus(Item i_entry, QTreeWidgetItem* ip_row, const QString& i_status) {
    const QString text =
        i_status == "denied" ? denialText(i_entry.hasItem("denial_reason").asString()) : i_status;
    ip_row->setText(kStatusColumn, statusText(text));
}

void TransfersForm::onDownloadEntryStatusChange(Item i_entry) {
    QTreeWidgetItem* row = downloadRowOf(i_entry);
    if (!row)
        return;
    const QString status = i_entry.hasItem("download_entry_status").asString();
    setItemColorByStatus(row, status);
    if (status == "complete")
        emit downloadComplete(i_entry);
    row->setText(kPlaceColumn, QString());
    showRowStatus(i_entry, row, status);
    // While the saved downloads are put in, the rows above take their aggregate once at the end.
    if (m_filling)
        return;
    if (!m_oldStyle) {
        QTreeWidgetItem* folderRow = row->parent();
        showDownloadAggregate(folderRow);
        showDownloadAggregate(folderRow ? folderRow->parent() : nullptr);
    }
    updateActiveTransferCounts();
}

void TransfersForm::onUploadEntryStatusChange(Item i_entry) {
    QTreeWidgetItem* row = uploadRowOf(i_entry);
    if (!row)
        return;
    const QString status = i_entry.hasItem("upload_entry_status").asString();
    setItemColorByStatus(row, status);
    showRowStatus(i_entry, row, status);
    if (!m_oldStyle) {
        QTreeWidgetItem* folderRow = row->parent();
        showUploadAggregate(folderRow);
        showUploadAggregate(folderRow ? folderRow->parent() : nullptr);
    }
    updateActiveTransferCounts();
}

void TransfersForm::onItemExpanded(QTreeWidgetItem* ip_item) {
    const auto clear = [ip_item]() {
        ip_item->setText(kStatusColumn, QString());
        ip_item->setText(kEtaColumn, QString());
        ip_item->setText(kKbsColumn, QString());
        discardProgressBar(ip_item);
    };
    if (ip_item->treeWidget() == mp_ui->downloadsList &&
        (isDownloadUserRow(ip_item) || isDownloadFolderRow(ip_item)))
        clear();
    if (ip_item->treeWidget() == mp_ui->uploadsList &&
        (isUploadUserRow(ip_item) || isUploadFolderRow(ip_item)))
        clear();
}

void TransfersForm::onItemCollapsed(QTreeWidgetItem* ip_item) {
    if (isDownloadUserRow(ip_item) || isDownloadFolderRow(ip_item))
        ip_item->setText(kStatusColumn,
                         statusText(getDownloadEntriesAggregateStatus(getNodeDownloadEntryItems(ip_item))));
    if (isUploadUserRow(ip_item) || isUploadFolderRow(ip_item))
        ip_item->setText(kStatusColumn,
                         statusText(getUploadEntriesAggregateStatus(getNodeUploadEntryItems(ip_item))));
}

void TransfersForm::recolorEntries() {
    for (const Item& node : g("download_list_node"))
        setItemColorByStatus(rowOfNode(node),
                             node.hasItem("download_entry").hasItem("download_entry_status").asString());
    for (const Item& node : g("upload_list_node"))
        setItemColorByStatus(rowOfNode(node),
                             node.hasItem("upload_entry").hasItem("upload_entry_status").asString());
    for (const char* type : {"download_list_folder_node", "download_list_user_node"})
        for (const Item& node : g(type))
            showDownloadAggregate(rowOfNode(node));
    for (const char* type : {"upload_list_folder_node", "upload_list_user_node"})
        for (const Item& node : g(type))
            showUploadAggregate(rowOfNode(node));
}
