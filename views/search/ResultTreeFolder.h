#pragma once

#include "views/search/ResultFilter.h"

class QTreeWidgetItem;

// A folder row read through its child rows, for a pass over the whole tab.
class ResultTreeFolder : public ResultFilterFolder {
public:
    explicit ResultTreeFolder(QTreeWidgetItem* ip_row) : mp_row(ip_row) {}
    QString folderText() const override;
    int fileCount() const override;
    QString fileText(int i_file) const override;
    Item fileItem(int i_file) const override;
    void setFileShown(int i_file, bool i_shown) override;
    void setFolderShown(bool i_shown) override;

private:
    QTreeWidgetItem* mp_row;
};
