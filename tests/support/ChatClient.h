#pragma once

// The chat tabs over the real server connection in this process: the store's schema as the
// composition root declares it, the shell's defaults and colours, both toolbars, the rooms page
// host and the chats page double, a temporary HOME and the URL opener faked. The services are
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
#include "support/FakeChatsForm.h"
#include "support/FakeSecretStore.h"
#include "support/FakeShellWindow.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeUrlOpener.h"
#include "support/InProcessClient.h"
#include "support/RoomsHost.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/SizeManager.h"
#include "widgets/WidgetResources.h"

#include <QApplication>
#include <QSignalSpy>

#include <memory>

class ChatClient {
public:
    ChatClient() = default;
    ~ChatClient() { stop(); }
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    // Makes the services, the toolbars and the pages; empty on success. With a server, the login
    // settings of the user "me" for it are in place.
    QString start(TestServer* ip_server = nullptr) {
        if (!m_home.isValid())
            return "no temporary HOME";
        StartInProcessClient();
        dataSaver->setSecretStore(&m_secrets);
        mp_server = new Server;
        mp_server->CreateData();
        DeclareUserNoteType();
        DeclareUserChatWidgetType();
        DeclareFilterWordType();
        DeclareChatLogFormType();
        DeclareType("sent_empty_share_warning_message", 2, true);
        DeclareRelation("user", "sent_empty_share_warning_message", One, Many);
        FakeChatsForm::DeclarePrivateMessages();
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
        mp_rooms.reset(new RoomsHost(services));
        m_chats.setServices(services);
        if (ip_server) {
            SetGlobal("username", "me");
            SetGlobal("password", "pw-me");
            SetGlobal("server_port", Value(static_cast<int>(ip_server->port())));
        }
        return QString();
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
        m_chats.clear();
    }

    Server* server() const { return mp_server; }
    RoomsHost& rooms() { return *mp_rooms; }
    FakeChatsForm& chats() { return m_chats; }
    ActionSetToolBar* actions() const { return mp_actions; }
    EventToolBar* events() const { return mp_events; }
    FakeShellWindow& shell() { return m_shell; }
    FakeUrlOpener& opener() { return m_opener; }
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
    std::unique_ptr<RoomsHost> mp_rooms;
    FakeChatsForm m_chats;
};
