#pragma once

#include "store/Item.h"
#include "views/search/SearchRowKeys.h"

#include <QString>
#include <QTreeWidgetItem>

// One row of a results tree: a user, folder or file row of the grouped view, or a flat-list row.
// It orders itself by the tree's sort column and, when destroyed, removes the node items that
// name it. Every live row is in one registry, through which a node item's address is followed.
class SearchResultListItem : public QTreeWidgetItem {
public:
    explicit SearchResultListItem(QTreeWidget* ip_tree);
    explicit SearchResultListItem(QTreeWidgetItem* ip_parent);
    ~SearchResultListItem() override;

    void setData(int i_column, int i_role, const QVariant& i_value) override;
    bool operator<(const QTreeWidgetItem& i_other) const override;

    // The stored result's size and bitrate, for the "Size" and "Attributes" orders.
    void setResultKeys(qint64 i_size, qint32 i_bitrate);
    const SearchRowKeys& keys() const { return m_keys; }
    // The text set on the column: the folder and file cells show it cut for display when it is
    // very long, while the order, the filter and the marks read it whole.
    QString wholeText(int i_column) const;
    // Sets the folder cell from a stored folder: a very long one is made whole only when the
    // order or the filter first reads it.
    void setFolder(const QString& i_stored);

    // The value of the node items that name a row: its address in decimal.
    static QString nodeKey(const QTreeWidgetItem* ip_row);
    // The live row a node item names; null for a null item, a stale or a foreign address.
    static SearchResultListItem* rowOfNode(const Item& i_node);
    static bool isLive(const QTreeWidgetItem* ip_row);
    static int liveCount();

private:
    const QString& wholeFolder() const;

    SearchRowKeys m_keys;
    mutable QString m_folder;
    // The stored folder while m_folder is still to be made from it; null otherwise.
    mutable QString m_folderSource;
};
