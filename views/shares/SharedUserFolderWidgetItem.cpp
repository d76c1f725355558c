/*
 * Ties a tree row to its store node through the row's address. The node goes with the row, or a
 * later row at the same address would find it.
 */
#include "views/shares/SharedUserFolderWidgetItem.h"

#include "store/Data.h"
#include "store/Type.h"

SharedUserFolderWidgetItem::~SharedUserFolderWidgetItem() {
    NodeOf(this).remove();
}

Item SharedUserFolderWidgetItem::NodeOf(const QTreeWidgetItem* ip_row) {
    ::Type* nodes = ::d.hasType("user_share_folder_node");
    return nodes ? nodes->hasItem(Value(ip_row)) : Item();
}

bool SharedUserFolderWidgetItem::IsPrivateRow(const QTreeWidgetItem* ip_row) {
    return NodeOf(ip_row).hasItem("user_share_folder").isConnected("is_private");
}

bool SharedUserFolderWidgetItem::operator<(const QTreeWidgetItem& i_other) const {
    const bool mine = IsPrivateRow(this);
    const bool theirs = IsPrivateRow(&i_other);
    // A public row against a private one gives true whatever their names are.
    if (mine != theirs)
        return !mine;
    return text(0) < i_other.text(0);
}
