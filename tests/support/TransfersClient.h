#pragma once

// The transfers view over the real engine in this process: the services in the composition root's
// order, the form in a tab page with both toolbars, a temporary HOME, and the desktop seams
// (opener, sound) faked. The event toolbar reports to a main window that is not active, so every
// completion alert goes out as a balloon. The services are process-wide: one client per process.
// Header-only, for tests that link the application library.

#include "app/AwayManager.h"
#include "app/ServiceShutdown.h"
#include "app/ShellDefaults.h"
#include "peer/DNetManager.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/DelayedInvoker.h"
#include "store/FileInfo.h"
#include "store/GlobalSettings.h"
#include "store/TimerManager.h"
#include "store/Type.h"
#include "support/FakeSecretStore.h"
#include "support/FakeShellWindow.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeUrlOpener.h"
#include "support/FreePorts.h"
#include "support/InProcessClient.h"
#include "support/TemporaryHome.h"
#include "support/TestPeer.h"
#include "support/TestServer.h"
#include "support/TestTimeouts.h"
#include "transfers/TransferQueueManager.h"
#include "views/search/SearchForm.h"
#include "views/shares/ShareForm.h"
#include "views/shares/SharesForm.h"
#include "views/transfers/TransfersForm.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/WidgetResources.h"

#include <QApplication>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <list>
#include <memory>

class TransfersClient {
public:
    TransfersClient() = default;
    ~TransfersClient() {
        mp_tabs.reset();
        delete mp_eventBar;
        delete mp_actionBar;
        DeleteServices();
    }
    TransfersClient(const TransfersClient&) = delete;
    TransfersClient& operator=(const TransfersClient&) = delete;

    // Makes the services and the form and loads the client data from HOME; i_beforeLoad runs right
    // before the load. With a server, the login settings for it are in place before the load, as
    // they are for a client that logged in before. "download_folder" is HOME/downloads afterwards.
    // Empty on success.
    QString start(TestServer* ip_server = nullptr, const std::function<void()>& i_beforeLoad = {}) {
        if (!m_home.isValid())
            return "no temporary HOME";
        TimerManager* timers = StartInProcessClient();
        dataSaver->setSecretStore(&m_secrets);
        Server* server = new Server;
        server->CreateData();
        AwayManager::Obj();
        new PeerMessenger;
        new DelayedInvoker;
        new DNetManager;
        new SharedFoldersManager;
        mp_manager = new TransferQueueManager;
        WriteColorSettings(QApplication::palette());

        m_shell.setActive(false);
        mp_actionBar = new ActionSetToolBar;
        mp_eventBar = new EventToolBar;
        mp_eventBar->setShellWindow(&m_shell);
        mp_tabs.reset(new QTabWidget);
        mp_form = new TransfersForm;
        mp_tabs->addTab(mp_form, "Transfers");
        // A second page, so that the transfers page can be out of view.
        mp_tabs->addTab(new QWidget, "Other");
        TransfersServices services;
        services.manager = mp_manager;
        services.actionBar = mp_actionBar;
        services.dataSaver = dataSaver;
        services.halfMinuteTimer = &timers->m_halfMinuteTimer;
        services.eventToolBar = mp_eventBar;
        services.server = server;
        services.openSearchResults = [this](unsigned i_ticket, const QString& i_text) {
            if (mp_search)
                mp_search->createSearchForm(i_ticket, i_text, SearchType::All);
        };
        mp_form->init(services);
        // The shares page, between the transfers form and the search page as in the main window.
        mp_shares = new SharesForm;
        mp_tabs->addTab(mp_shares, "Browse");
        SharesServices shareServices;
        shareServices.messenger = peerMessenger;
        shareServices.sharedFiles = sharedFoldersManager;
        shareServices.transfers = mp_manager;
        shareServices.actionBar = mp_actionBar;
        mp_shares->init(shareServices);
        mp_shares->setEventToolBar(mp_eventBar);
        // The search page, with the services the composition root hands it.
        mp_search = new SearchForm;
        mp_tabs->addTab(mp_search, "Search");
        SearchServices searchServices;
        searchServices.server = server;
        searchServices.shares = sharedFoldersManager;
        searchServices.transfers = mp_manager;
        searchServices.messenger = peerMessenger;
        searchServices.invoker = delayedInvoker;
        searchServices.actionBar = mp_actionBar;
        searchServices.browseFolder = [this](const QString& i_user, const std::string& i_folder) {
            if (ShareForm* tab = mp_shares->OpenShareBrowse(i_user))
                tab->BrowseToFolderBytes(i_folder);
        };
        mp_search->init(searchServices);
        mp_search->setEventToolBar(mp_eventBar);
        mp_tabs->show();

        if (ip_server) {
            const quint16 ports = FreePortPair();
            if (ports == 0)
                return "no free ports";
            SetGlobal("username", "me");
            SetGlobal("password", "pw-me");
            SetGlobal("use_upnp", "no");
            SetGlobal("use_natpmp", "no");
            SetGlobal("server_port", Value(static_cast<int>(ip_server->port())));
            SetGlobal("listening_port", Value(static_cast<int>(ports)));
            SetGlobal("obfuscated_listening_port", Value(static_cast<int>(ports) + 1));
        }
        if (i_beforeLoad)
            i_beforeLoad();
        QSignalSpy loaded(mp_manager, &TransferQueueManager::TransfersLoaded);
        dataSaver->load(m_home.dataFolder());
        if (loaded.count() != 1)
            return "the transfers were not loaded";
        SetGlobal("download_folder", Value(downloadFolder()));
        return QString();
    }

    // Connects to the server given to start() and waits until it has logged in and told its ports;
    // empty on success.
    QString logIn(TestServer& io_server) {
        QSignalSpy connected(gp_server, &Server::Connected);
        gp_server->Connect();
        if (!connected.wait(kResultTimeoutMs))
            return "not connected";
        return io_server.waitForListening("me") ? QString() : "not listening";
    }

    // The usual start: the server brokers and accepts the login, listens, and the client starts
    // and logs in to it; empty on success.
    QString startLoggedIn(TestServer& io_server) {
        io_server.setBrokering(true);
        io_server.setReply(1, 1, TestServer::LoginAccepted());
        if (!io_server.listen())
            return "the test server cannot listen";
        const QString started = start(&io_server);
        return started.isEmpty() ? logIn(io_server) : started;
    }

    // A test peer that connected to the messenger's plain port and introduced itself as i_user;
    // with i_from, from that loopback address (127.0.0.2, say).
    static bool introducePeer(TestPeer& i_peer, const QString& i_user,
                              const QHostAddress& i_from = QHostAddress()) {
        if (!peerMessenger)
            return false;
        const bool connected = i_from.isNull() ? i_peer.connectTo(peerMessenger->ListeningPort())
                                               : i_peer.connectFrom(i_from, peerMessenger->ListeningPort());
        if (!connected)
            return false;
        i_peer.sendFrame(TestPeer::PeerInit(i_user, "P"));
        return QTest::qWaitFor(
            [&] {
                const Item user = d["user"]->hasItem(Value(i_user));
                return user.isNotNull() && user.itemCount("peer_socket") > 0;
            },
            kResultTimeoutMs);
    }

    QString downloadFolder() const { return m_home.path() + "/downloads"; }
    QString home() const { return m_home.path(); }
    QString dataFolder() const { return m_home.dataFolder(); }

    TransfersForm* form() const { return mp_form; }
    SearchForm* search() const { return mp_search; }
    SharesForm* shares() const { return mp_shares; }
    EventToolBar* eventBar() const { return mp_eventBar; }
    TransferQueueManager* manager() const { return mp_manager; }
    ActionSetToolBar* actionBar() const { return mp_actionBar; }
    QTabWidget* tabs() const { return mp_tabs.get(); }
    FakeShellWindow& shell() { return m_shell; }
    FakeUrlOpener& opener() { return m_opener; }

    // One user's reply of files ("folder\\name", 1000 bytes each), as the peer messenger hands it
    // to the shared-files subsystem.
    static void answerSearch(const QString& i_user, unsigned int i_ticket, const QStringList& i_paths) {
        std::list<FileInfo> open;
        for (const QString& path : i_paths) {
            FileInfo info;
            info.name = path.toStdString();
            info.size = 1000;
            open.push_back(info);
        }
        std::list<FileInfo> locked;
        sharedFoldersManager->onReceivedSearchResults(i_user, i_ticket, open, locked, true, 100, 0);
    }

    // The text the toolbar shows for the widget's action of that key; empty when none was set.
    static QString widgetActionText(QWidget* ip_widget, const QString& i_key) {
        const Item widget = d["toolbar_action_widget"]->hasItem(
            Value(QString::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(ip_widget)))));
        const Item key = d["toolbar_action_id"]->hasItem(Value(i_key));
        if (widget.isNull() || key.isNull())
            return QString();
        return d.item(widget, key, "widget_action_text").asString();
    }

private:
    TemporaryHome m_home;
    FakeSecretStore m_secrets;
    FakeShellWindow m_shell;
    FakeUrlOpener m_opener;
    FakeSoundPlayer m_sound;
    std::unique_ptr<QTabWidget> mp_tabs;
    TransfersForm* mp_form = nullptr;
    SearchForm* mp_search = nullptr;
    SharesForm* mp_shares = nullptr;
    TransferQueueManager* mp_manager = nullptr;
    ActionSetToolBar* mp_actionBar = nullptr;
    EventToolBar* mp_eventBar = nullptr;
};
