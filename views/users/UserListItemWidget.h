#pragma once

#include "views/users/UserListTexts.h"

#include <QTreeWidgetItem>

// A row of the user list. Its place comes from a key kept beside the row, set with the name and
// whenever the user's online state changes, so a sort looks nothing up.
class UserListItemWidget : public QTreeWidgetItem {
public:
    UserListItemWidget(QTreeWidget* ip_list, const QString& i_user);

    void setOnline(bool i_online);
    bool isOnline() const { return m_key.online; }
    const UserRowKey& key() const { return m_key; }

    bool operator<(const QTreeWidgetItem& i_other) const override;

private:
    UserRowKey m_key;
};
