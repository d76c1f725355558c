#pragma once

#include "views/chat/RoomRowKeys.h"

#include <QTreeWidgetItem>

class QTreeWidget;

// A row of the room list: column 0 the room's name, column 1 its user count (empty for 0). The
// sort key follows the cells as they are set; the own user's roles are read from the room's item
// then, and again on refreshRoles() when they change.
class QRoomListItemWidget : public QTreeWidgetItem {
public:
    explicit QRoomListItemWidget(QTreeWidget* parent = nullptr);
    ~QRoomListItemWidget() override;

    bool operator<(const QTreeWidgetItem& i_other) const override;
    void setData(int i_column, int i_role, const QVariant& i_value) override;

    void refreshRoles();
    const RoomListKey& key() const { return m_key; }

private:
    void refreshRoles(const QString& i_room);

    RoomListKey m_key;
};
