#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "views/chat/ChatServices.h"

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class ChatForm;
class MessageListForm;
class QTabWidget;

namespace Ui {
class ChatsForm;
}

// The private chats page: the message list as its first tab, then one chat tab per user. The one
// place where a user's chat tab is made, found and brought forward.
class ChatsForm : public QWidget, public DataHandler {
    Q_OBJECT
public:
    explicit ChatsForm(QWidget* parent = nullptr);
    ~ChatsForm() override;

    // Before the client data is loaded: the services the tabs use, the stored messages' types and
    // saving rules, and the chat logger.
    void init(const ChatServices& i_services);

    // The user's chat tab, made (as the last tab, not current) when there is none; never null.
    ChatForm* GetChatForm(QString i_user);
    // The user's chat tab as GetChatForm gives it, brought forward with the focus in its input.
    void OpenChatForm(QString i_user);
    // After the load: the message list as tab 0, without a close button.
    void OpenMessageList();

    QTabWidget* tabs() const;
    // New tabs of a burst that wait for their turn.
    int pendingTabCount() const { return m_pendingTabs.size(); }
    // The message list, null before OpenMessageList.
    MessageListForm* messageList() const { return mp_messageList; }

public slots:
    void OnChatTabClosed(int i_index);

public:
    void OnUserOnline(Item i_user);
    void OnUserOffline(Item i_user);

private:
    void setTabIcon(const Item& i_user, bool i_online);
    void addChatTab(ChatForm* ip_form, bool i_online, const QString& i_user);
    void insertChatTab(ChatForm* ip_form, const QString& i_user);
    void insertPendingTabs();
    bool insertNowIfPending(ChatForm* ip_form);

    // What a turn spends on new tabs before further ones wait, and a slice of waiting ones.
    static constexpr qint64 kImmediateTabsMs = 20;
    static constexpr qint64 kTabSliceMs = 50;

    std::unique_ptr<Ui::ChatsForm> mp_ui;
    ChatServices m_services;
    MessageListForm* mp_messageList = nullptr;
    // The icon each chat tab shows, by its page.
    QHash<const QWidget*, bool> m_tabOnline;
    // New tabs waiting for their turn, in order, with their users.
    QList<QPair<QPointer<ChatForm>, QString>> m_pendingTabs;
    qint64 m_tabTimeThisTurn = 0;
};

// The private chats page; null while there is none.
