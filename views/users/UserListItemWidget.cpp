/*
 * Sorts rows by a key that starts as offline; setOnline changes only the key, so a row moves at
 * the next sort.
 */
#include "views/users/UserListItemWidget.h"

UserListItemWidget::UserListItemWidget(QTreeWidget* ip_list, const QString& i_user)
    : QTreeWidgetItem(ip_list), m_key(MakeUserRowKey(i_user, false)) {
    setText(0, i_user);
}

void UserListItemWidget::setOnline(bool i_online) {
    m_key.online = i_online;
}

bool UserListItemWidget::operator<(const QTreeWidgetItem& i_other) const {
    // Every row of the list is one of these.
    return UserRowLess(m_key, static_cast<const UserListItemWidget&>(i_other).m_key);
}
