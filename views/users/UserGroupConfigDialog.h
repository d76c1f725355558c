#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"

#include <QDialog>

#include <memory>

class QListWidgetItem;

namespace Ui {
class UserGroupConfigDialog;
}

// Every user-list group with its download priority and accept-uploads flag, and deletion. One at
// a time, reached through userGroupConfigDialog; every change is stored at once.
class UserGroupConfigDialog : public QDialog, public DataHandler {
    Q_OBJECT
public:
    explicit UserGroupConfigDialog(QWidget* ip_parent);
    ~UserGroupConfigDialog() override;

public slots:
    void OnCurrentGroupItemChanged(QListWidgetItem* ip_currentItem, QListWidgetItem* ip_lastItem);
    void OnPrioritySpinValueChanged(int i_value);
    void OnAcceptUploadsCheckboxToggled(bool i_toggled);
    void OnDeleteClicked();

public:
    void OnUserGroupAdded(Item i_group);
    void OnUserGroupRemoved(Item i_group);

private:
    void enableControls(bool i_enabled);
    // The group of the current row, or null.
    Item currentGroup() const;

    std::unique_ptr<Ui::UserGroupConfigDialog> mp_ui;
};

extern UserGroupConfigDialog* userGroupConfigDialog;
