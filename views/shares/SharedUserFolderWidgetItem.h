#pragma once

#include "store/Item.h"

#include <QTreeWidgetItem>

// A folder row of a browsed share. Public folders sort before private ones, then by displayed
// name; the privacy is read from the store through the row's node item each time.
class SharedUserFolderWidgetItem : public QTreeWidgetItem {
public:
    SharedUserFolderWidgetItem() = default;
    // Takes the row's node item out of the store.
    ~SharedUserFolderWidgetItem() override;

    bool operator<(const QTreeWidgetItem& i_other) const override;

    // The "user_share_folder_node" item valued with the row's address, or null; creates nothing.
    static Item NodeOf(const QTreeWidgetItem* ip_row);
    // Whether the row's folder is private.
    static bool IsPrivateRow(const QTreeWidgetItem* ip_row);
};
