/*
 * Room user row ordered by a stored key rather than its cells; without a tree it compares as if
 * column 2 were sorted.
 */
#include "views/chat/QRoomUserListItemWidget.h"

#include <QTreeWidget>

QRoomUserListItemWidget::QRoomUserListItemWidget(QTreeWidget* parent) : QTreeWidgetItem(parent) {}

QRoomUserListItemWidget::~QRoomUserListItemWidget() = default;

bool QRoomUserListItemWidget::operator<(const QTreeWidgetItem& i_other) const {
    // A row of another class has no such key.
    const auto* other = dynamic_cast<const QRoomUserListItemWidget*>(&i_other);
    if (!other)
        return QTreeWidgetItem::operator<(i_other);
    const QTreeWidget* tree = treeWidget();
    return RoomUserLess(m_key, other->m_key, tree ? tree->sortColumn() : 2);
}
