#include "views/search/ResultTreeFolder.h"

#include "views/search/SearchResultRows.h"

#include <QTreeWidgetItem>

using namespace SearchResultRows;

QString ResultTreeFolder::folderText() const {
    return mp_row->text(kFolder);
}

int ResultTreeFolder::fileCount() const {
    return mp_row->childCount();
}

QString ResultTreeFolder::fileText(int i_file) const {
    return mp_row->child(i_file)->text(kFile);
}

Item ResultTreeFolder::fileItem(int i_file) const {
    return NodeOf("search_result_node", mp_row->child(i_file)).hasItem("search_result");
}

void ResultTreeFolder::setFileShown(int i_file, bool i_shown) {
    SetShown(mp_row->child(i_file), i_shown);
}

void ResultTreeFolder::setFolderShown(bool i_shown) {
    SetShown(mp_row, i_shown);
}
