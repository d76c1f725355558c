/*
 * Ties the rows of a share tab to store items in both directions. Adding a row puts its address in
 * a set and joins a node item valued with that address to the folder or file. Lookups go through
 * the node item, while the set decides whether an address is one of this registry's rows.
 * Forgetting removes the node items and then empties the set.
 */
#include "views/shares/ShareRowRegistry.h"

#include "store/Data.h"
#include "store/NodeItem.h"
#include "store/Type.h"

#include <QTreeWidgetItem>

namespace {

const char kFolderNode[] = "user_share_folder_node";
const char kFileNode[] = "user_share_file_node";

QTreeWidgetItem* RegisteredRow(const Item& i_node, const QSet<const QTreeWidgetItem*>& i_rows) {
    if (i_node.isNull())
        return nullptr;
    // The address is looked up in the set, not dereferenced, so a node item left by a row this
    // registry does not hold gives null.
    const auto* row = i_node.asPtr<const QTreeWidgetItem>();
    return i_rows.contains(row) ? const_cast<QTreeWidgetItem*>(row) : nullptr;
}

void ForgetRows(const char* i_type, QSet<const QTreeWidgetItem*>& io_rows) {
    // Without the type there are no node items to remove, but the set is still emptied.
    Type* nodes = d.hasType(i_type);
    if (nodes) {
        for (const QTreeWidgetItem* row : qAsConst(io_rows))
            nodes->hasItem(Value(row)).remove();
    }
    io_rows.clear();
}

} // namespace

void ShareRowRegistry::addFolderRow(const QTreeWidgetItem* ip_row, const Item& i_folder) {
    m_folderRows.insert(ip_row);
    Item node = d[kFolderNode]->newItem(Value(ip_row));
    node += i_folder;
}

void ShareRowRegistry::addFileRow(const QTreeWidgetItem* ip_row, const Item& i_file) {
    m_fileRows.insert(ip_row);
    Item node = d[kFileNode]->newItem(Value(ip_row));
    node += i_file;
}

QTreeWidgetItem* ShareRowRegistry::rowOfFolder(const Item& i_folder) const {
    return RegisteredRow(i_folder.hasItem(kFolderNode), m_folderRows);
}

QTreeWidgetItem* ShareRowRegistry::rowOfFile(const Item& i_file) const {
    return RegisteredRow(i_file.hasItem(kFileNode), m_fileRows);
}

Item ShareRowRegistry::folderOfRow(const QTreeWidgetItem* ip_row) const {
    // A null or unregistered row ends here with a null item, before the store is asked.
    if (!ip_row || !m_folderRows.contains(ip_row))
        return Item();
    return NodeItem(kFolderNode, ip_row).hasItem("user_share_folder");
}

Item ShareRowRegistry::fileOfRow(const QTreeWidgetItem* ip_row) const {
    if (!ip_row || !m_fileRows.contains(ip_row))
        return Item();
    return NodeItem(kFileNode, ip_row).hasItem("user_share_file");
}

void ShareRowRegistry::forgetFolderRows() {
    ForgetRows(kFolderNode, m_folderRows);
}

void ShareRowRegistry::forgetFileRows() {
    ForgetRows(kFileNode, m_fileRows);
}
