#pragma once

#include "store/Item.h"

#include <QDialog>

// Adds a shared folder (a null folder) or edits the access of an existing one. For now it only
// holds the folder it was opened for; the access controls come with the share views.
class AddSharedFolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddSharedFolderDialog(Item i_folder, QWidget* parent = nullptr);

    Item folder() const { return m_folder; }

private:
    Item m_folder;
};
