/*
 * Sets the manager up and takes it down. The constructor connects the slots to the signals of the
 * server, the peer messenger and the half-minute timer, and declares the item types and relations
 * in which the other methods record children, candidates, depths and levels. The server and the
 * messenger must exist before the manager, because the connections are made to the objects the
 * pointers hold at that moment. The destructor releases the sockets still held.
 */
#include "peer/DNetManager.h"

#include "peer/DNetSockets.h"
#include "peer/DNetState.h"
#include "peer/PeerMessenger.h"
#include "peer/SharedFilesProvider.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/PathNode.h"
#include "store/TimerManager.h"
#include "store/TypeDeclarations.h"

#include <QTcpSocket>

using namespace DNetSockets;
using namespace DNetState;

DNetManager* dnetManager = nullptr;

DNetManager::DNetManager() {
    dnetManager = this;

    connect(gp_server, &Server::DNetParentMinSpeed, this, &DNetManager::OnDNetParentMinSpeed);
    connect(gp_server, &Server::DNetParentSpeedConnectionRatio, this,
            &DNetManager::OnDNetParentSpeedConnectionRatio);
    connect(gp_server, &Server::DNetPossibleParents, this, &DNetManager::OnDNetPossibleParents);
    connect(gp_server, &Server::DNetMessage, this, &DNetManager::OnDNetMessage);
    connect(gp_server, &Server::DNetDeliveryReport, this, &DNetManager::OnDNetDeliveryReport);
    connect(gp_server, &Server::DNetReset, this, &DNetManager::OnDNetReset);

    // OnDNetPossibleParents joins a user to this item before asking for a connection and passes
    // over users that have one.
    DeclareType("attempted_dnet_connection", 2, true);
    DeclareRelation("user", "attempted_dnet_connection", Many, One);

    connect(peerMessenger, &PeerMessenger::DNetConnectionAccepted, this,
            &DNetManager::OnDNetConnectionAccepted);
    connect(peerMessenger, &PeerMessenger::DNetConnectionRequested, this,
            &DNetManager::OnDNetConnectionRequested);
    connect(gp_server, &Server::Connected, this, &DNetManager::OnConnected);

    DeclareType("dnet_global", 0, true);
    DeclareType("dnet_value", 2, true);
    DeclareType("dnet_child", 0, true);
    DeclareType("dnet_child_depth", 2, true);
    DeclareType("dnet_parent_candidate", 0, true);
    DeclareType("dnet_candidate_level", 2, true);
    DeclareType("dnet_candidate_leader", 2, true);
    DeclareRelation("dnet_global", "dnet_value", Many, One);
    // One to one, because OnDNetConnectionRequested goes from a user to its single older child
    // connection when a new one replaces it.
    DeclareRelation("dnet_child", "user", One, One);
    DeclareRelation("dnet_child", "dnet_child_depth", Many, One);
    DeclareRelation("dnet_parent_candidate", "user", Many, One);
    DeclareRelation("dnet_parent_candidate", "dnet_candidate_level", Many, One);
    DeclareRelation("dnet_parent_candidate", "dnet_candidate_leader", Many, One);

    PathNode* uploadSpeed = FollowGlobal("upload_speed");
    d.addPathEventHandler(uploadSpeed,
                          new EventHandler<DNetManager, Item>(this, &DNetManager::OnReceivedOwnUploadSpeed));

    // The shared files answer each search inside the emit, before it is passed on to the children.
    connect(this, &DNetManager::DNetSearchRequest, this,
            [](QString i_user, uint i_req, QString i_searchText) {
                // Looked up at the time of the search, so a provider set later is still used;
                // without one the search is just passed on.
                if (gp_sharedFilesProvider)
                    gp_sharedFilesProvider->onDNetSearchRequest(i_user, i_req, i_searchText);
            });

    connect(&TimerManager::Obj()->m_halfMinuteTimer, &QTimer::timeout, this, &DNetManager::EveryHalfMinute);

    // The level without a parent, the same that OnSocketClosed restores. A child that connects
    // before there is a parent is told this 0.
    SetKey("dnet_level", Value("0"));
}

DNetManager::~DNetManager() {
    // The sockets still held go with the manager; nothing of ours may run for them any more.
    for (QTcpSocket* socket : OwnedSockets()) {
        disconnect(socket, nullptr, this, nullptr);
        socket->deleteLater();
    }
    // A manager constructed after this one has put itself in the pointer, and clearing it then
    // would lose the newer one.
    if (dnetManager == this)
        dnetManager = nullptr;
}
