#pragma once

#include "store/Item.h"

#include <QSet>

class QTreeWidgetItem;

// The rows of a share tab and the store items they show. Each row is recorded in the store as a
// node item valued with the row's address and is followed back only while this registry holds it.
class ShareRowRegistry {
public:
    void addFolderRow(const QTreeWidgetItem* ip_row, const Item& i_folder);
    void addFileRow(const QTreeWidgetItem* ip_row, const Item& i_file);

    Item folderOfRow(const QTreeWidgetItem* ip_row) const;
    Item fileOfRow(const QTreeWidgetItem* ip_row) const;
    QTreeWidgetItem* rowOfFolder(const Item& i_folder) const;
    QTreeWidgetItem* rowOfFile(const Item& i_file) const;

    // Take the rows' node items out of the store and forget the rows; the rows stay.
    void forgetFolderRows();
    void forgetFileRows();

private:
    QSet<const QTreeWidgetItem*> m_folderRows;
    // The rows of the file list; what a folder change takes out.
    QSet<const QTreeWidgetItem*> m_fileRows;
};
