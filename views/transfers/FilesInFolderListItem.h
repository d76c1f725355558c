#pragma once

#include <QTreeWidgetItem>

// One file row of the folder download dialog's list.
class FilesInFolderListItem : public QTreeWidgetItem {
public:
    FilesInFolderListItem();
    ~FilesInFolderListItem() override;
};
