#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"

#include <QDialog>
#include <QString>

#include <memory>

class QListWidgetItem;

namespace Ui {
class UserGroupsDialog;
}

// The groups of one listed user as a checklist, and new groups by name. Every tick is stored at
// once; not modal; deletes itself when closed.
class UserGroupsDialog : public QDialog, public DataHandler {
    Q_OBJECT
public:
    UserGroupsDialog(QString i_user, QWidget* ip_parent);
    ~UserGroupsDialog() override;

    QString user() const { return m_user; }

public slots:
    void OnNewGroupButtonClicked();
    void OnGroupItemChanged(QListWidgetItem* ip_item);

public:
    void OnUserGroupAdded(Item i_group);
    void OnUserGroupRemoved(Item i_group);

private:
    void addRow(const QString& i_group, bool i_checked);

    std::unique_ptr<Ui::UserGroupsDialog> mp_ui;
    QString m_user;
};
