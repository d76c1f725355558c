#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "views/chat/ChatServices.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>

class QFont;
class QRoomListItemWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class Server;

namespace Ui {
class RoomsForm;
}

// The rooms page: the tabs of the entered rooms, their walls and log viewers on the left, every
// room the store knows on the right, with its user count and the own role in its name's font.
class RoomsForm : public QWidget, public DataHandler {
    Q_OBJECT
public:
    explicit RoomsForm(QWidget* ip_parent = nullptr);
    ~RoomsForm() override;

    // Once, after the client data has been loaded; the services come from the composition root.
    void init(const ChatServices& i_services);

    QTabWidget* tabs() const;
    QTreeWidget* roomList() const;

    // Store callbacks, each with the room.
    void OnRoomAdded(Item i_room);
    void OnRoomUserCountChanged(Item i_room);
    void OnBecomingRoomOwner(Item i_room);
    void OnBecomingRoomOperator(Item i_room);
    void OnBecomingRoomMember(Item i_room);
    void OnLosingRoomRole(Item i_room);
    void OnEnteredRoom(Item i_room);

public slots:
    void OnRoomListContextMenuRequested(QPoint i_point);
    void OnPrivateRoomAddEnabled(bool i_enabled);
    void OnConnected();
    void OnToolBarActionTriggered(QWidget* ip_widget, QString i_action);
    void OnEnterRoom();
    void OnRoomTabClosed(int i_index);
    void OnRoomListItemDoubleClicked(QTreeWidgetItem* ip_item, int i_column);

private:
    // The room's row through its "room_node", when that row is one of this page's.
    QRoomListItemWidget* rowOf(const Item& i_room) const;
    // The room's row, made when it has none.
    QRoomListItemWidget* ensureRow(Item i_room);
    // A role changed: the row's key follows, the font is written, and one sort follows the burst.
    void setRoleFont(QRoomListItemWidget* ip_row, const QFont& i_font);
    // One queued call per burst writes the counts, and sorts once when the order may have changed.
    void scheduleFlush();
    void flushRoomList();

    void showCreateRoomDialog();
    void toggleFlag(const QString& i_room, const char* i_flag);
    void openChatLog(const QString& i_room);
    void openWall(const QString& i_room);
    void giveUpMembership(const QString& i_room);
    void giveUpOwnership(const QString& i_room);

    std::unique_ptr<Ui::RoomsForm> mp_ui;
    QPointer<Server> mp_server;
    ChatServices m_services;
    QSet<QRoomListItemWidget*> m_rows;
    QHash<QRoomListItemWidget*, QString> m_pendingCounts;
    bool m_rolesChanged = false;
    bool m_flushPending = false;
};
