#pragma once

#include "store/Item.h"
#include "views/search/ResultFilter.h"

#include <utility>
#include <vector>

class SearchResultListItem;

// A folder row and its file rows found through their node items, for one user's batch.
class ResultNodeFolder : public ResultFilterFolder {
public:
    ResultNodeFolder(SearchResultListItem* ip_row, const Item& i_folderNode);
    QString folderText() const override;
    int fileCount() const override;
    QString fileText(int i_file) const override;
    Item fileItem(int i_file) const override;
    void setFileShown(int i_file, bool i_shown) override;
    void setFolderShown(bool i_shown) override;

private:
    SearchResultListItem* mp_row;
    std::vector<std::pair<SearchResultListItem*, Item>> m_files;
};
