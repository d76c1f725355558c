/*
 * Creates rows tagged UserType, the first item type Qt leaves to applications.
 */
#include "views/transfers/FilesInFolderListItem.h"

FilesInFolderListItem::FilesInFolderListItem() : QTreeWidgetItem(UserType) {}

FilesInFolderListItem::~FilesInFolderListItem() = default;
