#pragma once

#include "views/chat/RoomRowKeys.h"

#include <QTreeWidgetItem>

class QTreeWidget;

// A row of a room's user list; it sorts by the key its creator gives it with the cells.
class QRoomUserListItemWidget : public QTreeWidgetItem {
public:
    explicit QRoomUserListItemWidget(QTreeWidget* parent = nullptr);
    ~QRoomUserListItemWidget() override;

    bool operator<(const QTreeWidgetItem& i_other) const override;

    const RoomUserKey& key() const { return m_key; }
    void setKey(const RoomUserKey& i_key) { m_key = i_key; }

private:
    RoomUserKey m_key;
};
