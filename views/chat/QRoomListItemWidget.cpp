/*
 * Room list row that sorts by a key instead of its cell texts. setData() keeps the key in step
 * with the cells, and the roles in it come from the store.
 */
#include "views/chat/QRoomListItemWidget.h"

#include "store/Data.h"
#include "store/Type.h"

#include <QTreeWidget>

QRoomListItemWidget::QRoomListItemWidget(QTreeWidget* parent) : QTreeWidgetItem(parent) {}

QRoomListItemWidget::~QRoomListItemWidget() = default;

bool QRoomListItemWidget::operator<(const QTreeWidgetItem& i_other) const {
    const auto* other = dynamic_cast<const QRoomListItemWidget*>(&i_other);
    if (!other)
        return QTreeWidgetItem::operator<(i_other);
    // A row outside a tree compares as if column 0 were sorted.
    const QTreeWidget* tree = treeWidget();
    return RoomListLess(m_key, other->m_key, tree ? tree->sortColumn() : 0);
}

// Only writes with Qt::DisplayRole, as setText() makes them, reach the key.
void QRoomListItemWidget::setData(int i_column, int i_role, const QVariant& i_value) {
    // The key first: the tree may sort as soon as the cell changes.
    if (i_role == Qt::DisplayRole && i_column == 0) {
        m_key.foldedName = i_value.toString().toCaseFolded();
        // The new name is passed on, because text(0) still gives the old one here.
        refreshRoles(i_value.toString());
    } else if (i_role == Qt::DisplayRole && i_column == 1) {
        m_key.users = RoomCountOf(i_value.toString());
    }
    QTreeWidgetItem::setData(i_column, i_role, i_value);
}

// Updates the key only; the row does not move until the tree sorts again.
void QRoomListItemWidget::refreshRoles() {
    refreshRoles(text(0));
}

// Type is written with its scope, since QTreeWidgetItem has an enumerator of that name.
void QRoomListItemWidget::refreshRoles(const QString& i_room) {
    // The store's global, not the row's private data.
    const ::Type* rooms = ::d.hasType("room");
    const Item room = rooms ? rooms->hasItem(Value(i_room)) : Item();
    auto flag = [&](const char* i_type) { return ::d.hasType(i_type) && room.isConnected(i_type); };
    m_key.owned = flag("is_owner");
    m_key.operated = flag("is_operator");
    m_key.member = flag("is_member");
}
