/*
 * Converts sockets to store values and back, gathers the network's sockets into one list without
 * duplicates, and closes a socket or cuts its signals.
 */
#include "peer/DNetSockets.h"

#include "peer/DNetState.h"
#include "store/Data.h"
#include "store/ItemSet.h"

#include <QTcpSocket>

#include <algorithm>

namespace DNetSockets {

Value Handle(QTcpSocket* ip_socket) {
    return Value(ip_socket);
}

QTcpSocket* SocketOf(Item i_item) {
    return i_item.asPtr<QTcpSocket>();
}

std::vector<QTcpSocket*> OwnedSockets() {
    std::vector<QTcpSocket*> sockets;
    const Item parent = DNetState::KeyValue("dnet_parent_socket");
    if (parent.isNotNull())
        sockets.push_back(SocketOf(parent));
    for (const Item& candidate : g("dnet_parent_candidate"))
        sockets.push_back(SocketOf(candidate));
    for (const Item& child : g("dnet_child"))
        sockets.push_back(SocketOf(child));
    // std::unique drops only neighbouring equals, so the sort must come first; a socket held both
    // as candidate and as child is then returned once, and the result is in address order.
    std::sort(sockets.begin(), sockets.end());
    sockets.erase(std::unique(sockets.begin(), sockets.end()), sockets.end());
    sockets.erase(std::remove(sockets.begin(), sockets.end(), nullptr), sockets.end());
    return sockets;
}

void CloseNow(QTcpSocket* ip_socket) {
    ip_socket->abort();
}

void DisconnectSocketSignals(QTcpSocket* ip_socket) {
    // A null receiver and method cut the signal from whatever is connected to it; signals other
    // than these three stay connected.
    QObject::disconnect(ip_socket, &QIODevice::readyRead, nullptr, nullptr);
    QObject::disconnect(ip_socket, &QAbstractSocket::errorOccurred, nullptr, nullptr);
    QObject::disconnect(ip_socket, &QAbstractSocket::disconnected, nullptr, nullptr);
}

} // namespace DNetSockets
