#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "views/chat/ChatServices.h"
#include "widgets/RoomTabWidget.h"

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTabBar>
#include <QVector>
#include <QWidget>

#include <memory>

class ChatForm;
class MessageListForm;
class QTabWidget;

// A tab bar that measures each tab title once. The bar lays out all its tabs at every insertion
// and close button, and measuring a title shapes its text: a burst of new tabs would cost the
// square of their number in text shaping.
class ChatTabBar : public QTabBar {
public:
    explicit ChatTabBar(QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int i_index) const override;
    void changeEvent(QEvent* ip_event) override;

private:
    // What a tab's size hint depends on, besides the font and style the bar has at the time.
    struct SizeKey {
        QString text;
        qint64 icon;
        QSize iconSize;
        QSize left;
        QSize right;
        int shape;
        int place;
        bool documentMode;
        bool operator==(const SizeKey& i_other) const;
    };
    friend uint qHash(const SizeKey& i_key, uint i_seed) {
        return qHash(i_key.text, i_seed) ^ qHash(i_key.icon) ^ uint(i_key.place);
    }

    mutable QHash<SizeKey, QSize> m_sizes;
};

// The chat tabs, under the same class name as the room tabs, with a bar that measures titles once.
class ChatTabWidget : public RoomTabWidget {
public:
    explicit ChatTabWidget(QWidget* parent = nullptr);
};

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
    // How many new tabs of a turn go in at once before further ones wait for a slice.
    static constexpr int kImmediateTabs = 4;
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
    void insertChatTab(ChatForm* ip_form, const QString& i_title);
    void insertPendingTabs();
    void beginBurst();
    void endBurstWhenQuiet();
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
    int m_tabsThisTurn = 0;
    // While new senders keep coming, turn after turn, every new tab waits for a slice.
    bool m_burst = false;
    int m_quietTurns = 0;
    quint64 m_newTabs = 0;
    quint64 m_newTabsSeen = 0;
};

// The private chats page; null while there is none.
