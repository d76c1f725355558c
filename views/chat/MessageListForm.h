#pragma once

#include "store/Item.h"
#include "views/chat/ChatServices.h"

#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <ctime>
#include <memory>

class ChatsForm;
class QTreeWidgetItem;

namespace Ui {
class MessageListForm;
}

// The first tab of the chats page: every private message received or sent is stored, and one row
// per partner shows that conversation's newest message, the most recent conversation on top.
class MessageListForm : public QWidget {
    Q_OBJECT
public:
    MessageListForm(QWidget* ip_parent, const ChatServices& i_services);
    ~MessageListForm() override;

    void AddMessageToList(Item i_message);

    // The stored messages kept per partner, the newest; the older go as a flood passes the bound.
    static constexpr int kKeptMessages = 20000;
    // The row of the user, or null; through its "message_list_node" item.
    QTreeWidgetItem* rowOf(const QString& i_user) const;

public slots:
    void OnPrivateChat(QString i_user, QString i_chat, time_t i_time, bool i_spontaneous);
    void OnPrivateChatSent(QString i_user, QString i_chat);
    void OnItemDoubleClicked(QTreeWidgetItem* ip_row);
    void OnContextMenuRequested(QPoint i_point);
    void OnRemoveChatFromList();
    void OnActionBarTriggered(QWidget* ip_widget, QString i_action);

private:
    void record(const QString& i_user, const QString& i_text, qint64 i_time, const char* i_direction);
    void keepNewest(Item i_user);
    void fill();
    QTreeWidgetItem* newRow(Item i_user);
    // The user's row, moved to the top or made there.
    QTreeWidgetItem* topRow(Item i_user);
    QString userOf(QTreeWidgetItem* ip_row) const;

    std::unique_ptr<Ui::MessageListForm> mp_ui;
    QPointer<Server> mp_server;
    QPointer<ChatsForm> mp_chats;
    // The rows that live, so an address read from the store is followed only to one of them.
    QSet<QTreeWidgetItem*> m_rows;
};
