/*
 * Lets the result filter read, show and hide one folder row and its files straight from the live
 * tree, keeping nothing but the row pointer. A file's index is its child position, so it must lie
 * within 0 to fileCount() - 1; child() gives null beyond that.
 */
#include "views/search/ResultTreeFolder.h"

#include "views/search/SearchResultListItem.h"
#include "views/search/SearchResultRows.h"

#include <QTreeWidgetItem>

using namespace SearchResultRows;

namespace {

// Rows of another class have no whole text, so their column text stands in.
QString WholeText(const QTreeWidgetItem* ip_row, int i_column) {
    const auto* row = dynamic_cast<const SearchResultListItem*>(ip_row);
    return row ? row->wholeText(i_column) : ip_row->text(i_column);
}

} // namespace

QString ResultTreeFolder::folderText() const {
    return WholeText(mp_row, kFolder);
}

int ResultTreeFolder::fileCount() const {
    return mp_row->childCount();
}

QString ResultTreeFolder::fileText(int i_file) const {
    return WholeText(mp_row->child(i_file), kFile);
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
