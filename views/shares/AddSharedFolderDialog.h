#pragma once

#include "store/Item.h"

#include <QDialog>

class SharedFoldersManager;

namespace Ui {
class AddSharedFolderDialog;
}

// Shares a further folder (a null folder item) or changes who may reach one that is shared
// already. Nothing reaches the store before OK; the window deletes itself once closed.
class AddSharedFolderDialog : public QDialog {
    Q_OBJECT
public:
    // ip_shares adds and scans a new folder; not owned.
    AddSharedFolderDialog(Item i_folder, SharedFoldersManager* ip_shares, QWidget* parent = nullptr);
    ~AddSharedFolderDialog() override;

    Item folder() const { return m_folder; }
    Ui::AddSharedFolderDialog* form() const { return mp_ui; }

public slots:
    void accept() override;
    void OnSelectFolderClicked();
    void OnAccessibleToEveryoneCheckStateChanged(int i_checkState);
    void OnAccessibleToUserListCheckStateChanged(int i_checkState);
    void OnEveryoneCheckBoxToggled(bool i_checked);

private:
    void storeAccess(Item i_folder);

    Ui::AddSharedFolderDialog* mp_ui;
    Item m_folder;
    SharedFoldersManager* mp_shares;
};
