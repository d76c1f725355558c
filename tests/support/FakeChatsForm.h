#pragma once

// The private chats page for tests: real chat tabs in a tab widget of its own, one per user, made
// on the first request, and a record of what was asked. Installed as the chats page while it
// lives. Header-only, for tests that link the views library.

#include "server/Server.h"
#include "store/Data.h"
#include "store/TypeDeclarations.h"
#include "views/chat/ChatForm.h"
#include "views/chat/ChatServices.h"
#include "views/chat/ChatsForm.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/SizeManager.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QTabWidget>

#include <memory>

class FakeChatsForm : public ChatsForm {
public:
    FakeChatsForm() : mp_previous(chatsForm) { chatsForm = this; }
    ~FakeChatsForm() override {
        clear();
        chatsForm = mp_previous;
    }
    FakeChatsForm(const FakeChatsForm&) = delete;
    FakeChatsForm& operator=(const FakeChatsForm&) = delete;

    // What the tabs are handed; until set, the process-wide services of the moment.
    void setServices(const ChatServices& i_services) {
        m_services = i_services;
        m_servicesSet = true;
    }

    // The stored conversations, as the chats page declares them.
    static void DeclarePrivateMessages() {
        DeclareType("private_message", 1, false);
        DeclareType("private_message_time", 2, true);
        DeclareType("private_message_text", 2, true);
        DeclareType("private_message_direction", 2, true);
        DeclareRelation("private_message", "user", Many, One);
        DeclareRelation("private_message", "private_message_time", Many, One);
        DeclareRelation("private_message", "private_message_text", Many, One);
        DeclareRelation("private_message", "private_message_direction", Many, One);
    }

    ChatForm* GetChatForm(QString i_user) override {
        m_requested << i_user;
        DeclarePrivateMessages();
        Item user = d["user"]->item(Value(i_user));
        if (ChatForm* open = ChatForm::FromItem(user.hasItem("user_chat_widget")))
            return open;
        const ChatServices services =
            m_servicesSet ? m_services : ChatServices{gp_server, actionBar, sizeManager, eventToolBar};
        ChatForm* form = new ChatForm(i_user, tabs(), tabs(), services);
        tabs()->addTab(form,
                       QIcon(user.isConnected("is_online") ? ":/icons/online_icon" : ":/icons/offline_icon"),
                       QString(i_user).replace('&', "&&"));
        if (services.server)
            services.server->TrackUser(i_user);
        return form;
    }

    void OpenChatForm(QString i_user) override {
        m_opened << i_user;
        GetChatForm(i_user)->Focus();
    }

    // The user's open tab, null when there is none.
    ChatForm* form(const QString& i_user) const {
        const Item user = d["user"]->hasItem(Value(i_user));
        return ChatForm::FromItem(user.hasItem("user_chat_widget"));
    }
    QTabWidget* tabs() {
        if (!mp_tabs)
            mp_tabs.reset(new QTabWidget);
        return mp_tabs.get();
    }
    QStringList requested() const { return m_requested; }
    QStringList opened() const { return m_opened; }
    // Closes every tab and forgets the record.
    void clear() {
        mp_tabs.reset();
        m_requested.clear();
        m_opened.clear();
    }

private:
    ChatsForm* mp_previous;
    ChatServices m_services;
    bool m_servicesSet = false;
    std::unique_ptr<QTabWidget> mp_tabs;
    QStringList m_requested;
    QStringList m_opened;
};
