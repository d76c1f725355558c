#pragma once

#include "store/Item.h"
#include "store/Value.h"

#include <vector>

class QTcpSocket;

// The sockets of the distributed network as the store holds them.
namespace DNetSockets {

Value Handle(QTcpSocket* ip_socket);
QTcpSocket* SocketOf(Item i_item);

// Every socket that still belongs to us: the parent, the candidates and the children.
std::vector<QTcpSocket*> OwnedSockets();

// Closes at once, dropping what is still queued for writing, so that disconnected() and with it
// the loss of the connection are handled now even when the peer reads nothing.
void CloseNow(QTcpSocket* ip_socket);

void DisconnectSocketSignals(QTcpSocket* ip_socket);

} // namespace DNetSockets
