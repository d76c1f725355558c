/*
 * Lets the folder filter work on real list rows, by pairing each file's row with its store node.
 * The pairs are gathered once at construction, so the rows must outlive this object's use.
 */
#include "views/search/ResultNodeFolder.h"

#include "store/ItemSet.h"
#include "views/search/SearchResultListItem.h"
#include "views/search/SearchResultRows.h"

using namespace SearchResultRows;

ResultNodeFolder::ResultNodeFolder(SearchResultListItem* ip_row, const Item& i_folderNode) : mp_row(ip_row) {
    // Nodes without a row are skipped, so file indexes count the gathered rows, not the store's
    // nodes.
    for (const Item& node : i_folderNode.items("search_result_node"))
        if (SearchResultListItem* file = SearchResultListItem::rowOfNode(node))
            m_files.push_back({file, node});
}

QString ResultNodeFolder::folderText() const {
    return mp_row->wholeText(kFolder);
}

int ResultNodeFolder::fileCount() const {
    return static_cast<int>(m_files.size());
}

QString ResultNodeFolder::fileText(int i_file) const {
    return m_files[i_file].first->wholeText(kFile);
}

Item ResultNodeFolder::fileItem(int i_file) const {
    // The result is looked up per call, so filters without attributes never pay for it.
    return m_files[i_file].second.hasItem("search_result");
}

void ResultNodeFolder::setFileShown(int i_file, bool i_shown) {
    SetShown(m_files[i_file].first, i_shown);
}

void ResultNodeFolder::setFolderShown(bool i_shown) {
    SetShown(mp_row, i_shown);
}
