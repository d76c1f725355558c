#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "views/chat/ChatServices.h"
#include "views/chat/ChatTranscript.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <vector>

class ChatsForm;
class QRoomUserListItemWidget;
class QTreeWidgetItem;

namespace Ui {
class RoomForm;
}

// The tab of one entered room: its transcript and input on the left, its users on the right.
// Built by the rooms page when the room's "in_room" is joined; closing it leaves the room.
class RoomForm : public QWidget, public DataHandler {
    Q_OBJECT
public:
    RoomForm(QString i_room, QWidget* ip_parent, const ChatServices& i_services);
    ~RoomForm() override;

    // After the tab has been added: stored geometry and the input's focus.
    void init();

    QString room() const { return m_room; }
    QWidget* GetChatEdit() const;
    void AddStatusMessage(QString i_text);
    const ChatTranscript& transcript() const { return *mp_transcript; }

public slots:
    void OnRoomChat(QString i_room, QString i_user, QString i_chat);
    void OnEnterPressed();
    void OnConnected();
    void OnDisconnected();
    void CheckChatInactivity();
    void OnURLClicked(QUrl i_url);
    void OnUserItemClicked(QTreeWidgetItem* ip_item, int i_column);
    void OnUserItemDoubleClicked(QTreeWidgetItem* ip_item, int i_column);
    void OnUserListContextMenuRequested(QPoint i_point);

public:
    // Store handlers.
    void OnUserAdded(Item i_user);
    void OnUserRemoved(Item i_user);
    void OnOperatorAdded(Item i_user);
    void OnOperatorRemoved(Item i_user);
    void OnLeftRoom(Item i_room);
    void OnRoomAutojoinOn(Item i_room);
    void OnRoomAutojoinOff(Item i_room);
    void OnRoomActivityAlertOn(Item i_room);
    void OnRoomActivityAlertOff(Item i_room);
    void OnUserNoteChanged(Item i_user);
    void OnUserNoteRemoved(Item i_user);

private:
    void setUpUserList();
    void subscribe();
    void setActionText(const char* i_key, const QString& i_text);
    QRoomUserListItemWidget* rowOf(const Item& i_user) const;
    void setOperatorWeight(const Item& i_user, int i_weight);
    void setNoteIcon(const Item& i_user, bool i_note);
    // After a burst of additions and removals: the new rows get their cells in slices bounded in
    // time, then go to their places at once, and the room's user count is rewritten.
    void scheduleUserListUpdate();
    void updateUserList();
    // False when the user has gone from the room meanwhile.
    bool fillRow(QRoomUserListItemWidget* ip_row);
    void insertRows(std::vector<QRoomUserListItemWidget*>& io_rows);
    void placeRow(QRoomUserListItemWidget* ip_row);
    void onSortIndicatorChanged(int i_column, Qt::SortOrder i_order);

    std::unique_ptr<Ui::RoomForm> mp_ui;
    QString m_room;
    Item m_roomItem;
    QPointer<Server> mp_server;
    QPointer<ActionSetToolBar> mp_actions;
    SizeManager* mp_sizes;
    QPointer<EventToolBar> mp_events;
    QPointer<ChatsForm> mp_chats;
    std::unique_ptr<ChatTranscript> mp_transcript;
    bool m_left = false;
    // Rows by user name, the text of their column 2, listed or not yet.
    QHash<QString, QRoomUserListItemWidget*> m_rows;
    // Rows added since the last update in their order, owned here until the update puts them in
    // the list; the first m_filled have their cells. A user who left meanwhile leaves a row
    // marked as dropped, deleted by the update.
    std::vector<QRoomUserListItemWidget*> m_pending;
    std::size_t m_filled = 0;
    bool m_updatePending = false;
};
