#include "app/ServiceShutdown.h"

#include "peer/DNetManager.h"
#include "peer/PeerMessenger.h"
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/DelayedInvoker.h"
#include "transfers/TransferQueueManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTcpSocket>

#include <set>

namespace {

void DeleteOutgoingPeerSockets() {
    // A socket can stand in more than one of these lists; each is deleted once.
    std::set<PeerSocket*> outgoing;
    for (const char* type :
         {"peer_socket", "connect_to_peer_request_socket", "peer_connection_request_socket"}) {
        if (!d.hasType(type))
            continue;
        for (Item item : g(type))
            if (PeerSocket* socket = qobject_cast<PeerSocket*>(item.asPtr<QTcpSocket>()))
                outgoing.insert(socket);
    }
    for (PeerSocket* socket : outgoing)
        delete socket;
}

} // namespace

void DeleteServices() {
    DeleteOutgoingPeerSockets();
    delete transferQueueManager;
    // Stops the scanning worker and waits for it.
    delete sharedFoldersManager;
    delete delayedInvoker;
    delete dnetManager;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete peerMessenger;
    delete gp_server;
}
