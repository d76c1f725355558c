#pragma once

// The chat tabs over the real server connection in this process: the store's schema as the
// composition root declares it, the shell's defaults and colours, both toolbars, the rooms page
// and the real chats page, a temporary HOME and the URL opener faked. The services are
// process-wide: one client per process. Header-only, for tests that link the application library.

#include "app/ServiceShutdown.h"
#include "app/ShellDefaults.h"
#include "server/Server.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/TimerManager.h"
#include "store/TypeDeclarations.h"
#include "support/FakeSecretStore.h"
#include "support/FakeShellWindow.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeUrlOpener.h"
#include "support/InProcessClient.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "views/chat/ChatForm.h"
#include "views/chat/ChatsForm.h"
#include "views/chat/MessageListForm.h"
#include "views/chat/RoomForm.h"
#include "views/rooms/RoomsForm.h"
#include "views/users/UserNoteDialog.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/SizeManager.h"
#include "widgets/WidgetResources.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTabWidget>

#include <memory>

class ChatClient {
public:
    ChatClient() = default;
    ~ChatClient() { stop(); }
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    // Makes the services, the toolbars and the pages; empty on success. With a server, the login
    // settings of the user "me" for it are in place. Without i_roomsPage the rooms page is built
    // but not initialised until initRoomsPage(), so entered rooms get no tabs until then.
    QString start(TestServer* ip_server = nullptr, bool i_roomsPage = true) {
        if (!m_home.isValid())
            return "no temporary HOME";
        StartInProcessClient();
        dataSaver->setSecretStore(&m_secrets);
        mp_server = new Server;
        mp_server->CreateData();
        DeclareUserNoteType();
        UserNoteDialog::init();
        DeclareUserChatWidgetType();
        DeclareFilterWordType();
        DeclareChatLogFormType();
        DeclareType("sent_empty_share_warning_message", 2, true);
        DeclareRelation("user", "sent_empty_share_warning_message", One, Many);
        WriteFirstShellDefaults();
        WriteColorSettings(QApplication::palette());
        m_shell.setActive(false);
        mp_actions = new ActionSetToolBar;
        mp_actions->init(nullptr);
        mp_actions->addSetAction("user_chat", "user_chat_log", "Chat Log", ":/icons/note_icon", false);
        mp_events = new EventToolBar;
        mp_events->setShellWindow(&m_shell);
        mp_sizes = new SizeManager;
        const ChatServices services{mp_server, mp_actions, mp_sizes, mp_events};
        m_services = services;
        mp_rooms.reset(new RoomsForm);
        mp_chats.reset(new ChatsForm);
        // The rooms page opens chats on the chats page, as the main window hands it.
        m_services.chats = mp_chats.get();
        if (i_roomsPage)
            initRoomsPage();
        mp_chats->init(services);
        if (ip_server)
            useServer(ip_server);
        return QString();
    }

    // The login settings of the user "me" for the server. A start with a server makes them; after
    // loading client data, which brings the settings it was saved with, they are made again here.
    void useServer(TestServer* ip_server) {
        SetGlobal("username", "me");
        SetGlobal("password", "pw-me");
        SetGlobal("server_port", Value(static_cast<int>(ip_server->port())));
    }

    // Connects and waits for the login; empty on success.
    QString logIn() {
        QSignalSpy connected(mp_server, &Server::Connected);
        mp_server->Connect();
        return connected.wait(kResultTimeoutMs) ? QString() : "not connected";
    }

    // Shutdown as the main window runs it, with the tabs still open: the flag first, then the
    // services, the tabs last.
    void stop() {
        if (!mp_server)
            return;
        g_showIsOver = true;
        mp_server->Disconnect();
        DeleteServices();
        mp_server = nullptr;
        delete mp_events;
        delete mp_actions;
        mp_rooms.reset();
        mp_chats.reset();
    }

    // The rooms page's init, as the main window's step makes it.
    void initRoomsPage() { mp_rooms->init(m_services); }

    Server* server() const { return mp_server; }
    RoomsForm& rooms() { return *mp_rooms; }
    QTabWidget* roomTabs() const { return mp_rooms->tabs(); }
    // The open tab of the room, null when none.
    RoomForm* roomTab(const QString& i_room) const {
        for (int i = 0; i < roomTabs()->count(); ++i)
            if (RoomForm* form = qobject_cast<RoomForm*>(roomTabs()->widget(i)))
                if (form->room() == i_room)
                    return form;
        return nullptr;
    }
    // The user closes the room's tab.
    void closeRoomTab(const QString& i_room) {
        for (int i = 0; i < roomTabs()->count(); ++i)
            if (RoomForm* form = qobject_cast<RoomForm*>(roomTabs()->widget(i)))
                if (form->room() == i_room)
                    emit roomTabs()->tabCloseRequested(i);
    }
    ChatsForm& chats() { return *mp_chats; }
    // The user's open chat tab, null when there is none.
    ChatForm* chatForm(const QString& i_user) const {
        return ChatForm::FromItem(d["user"]->hasItem(Value(i_user)).hasItem("user_chat_widget"));
    }
    // Closes every tab of the chats page but the message list.
    void closeChats() {
        QTabWidget* tabs = mp_chats->tabs();
        for (int index = tabs->count() - 1; index >= 0; --index)
            if (tabs->widget(index) != static_cast<QWidget*>(mp_chats->messageList()))
                delete tabs->widget(index);
    }
    ActionSetToolBar* actions() const { return mp_actions; }
    EventToolBar* events() const { return mp_events; }
    FakeShellWindow& shell() { return m_shell; }
    FakeUrlOpener& opener() { return m_opener; }
    FakeSoundPlayer& sound() { return m_sound; }
    QString home() const { return m_home.path(); }

private:
    TemporaryHome m_home;
    FakeSecretStore m_secrets;
    FakeShellWindow m_shell;
    FakeUrlOpener m_opener;
    FakeSoundPlayer m_sound;
    Server* mp_server = nullptr;
    ActionSetToolBar* mp_actions = nullptr;
    EventToolBar* mp_events = nullptr;
    SizeManager* mp_sizes = nullptr;
    ChatServices m_services;
    std::unique_ptr<RoomsForm> mp_rooms;
    std::unique_ptr<ChatsForm> mp_chats;
};
