// What the server brokers between clients: addresses, connection requests, searches and the
// distributed network.
#include "server/Server.h"
#include "server/ServerFieldReads.h"
#include "server/ServerStoreWrites.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"

#include <list>
#include <utility>

using namespace ServerFieldReads;
using namespace ServerStoreWrites;

namespace {

// The smallest possible parent on the wire: an empty name, an address and a port.
const int kMinParentEntryBytes = 12;

} // namespace

void Server::HandlePeerAddress(MemStream& i_message) {
    QString name;
    quint32 address = 0;
    qint32 port = 0;
    quint32 obfuscationType = 0;
    quint16 obfuscatedPort = 0;
    i_message.Read(name);
    i_message.Read(address);
    i_message.Read(port);
    i_message.Read(obfuscationType);
    ReadU16(i_message, obfuscatedPort);
    // Our own address is the loopback one the peer messenger set at login; the request stays.
    if (name == GetGlobal("username").asString())
        return;
    emit UserAddressReceived(name, address, port, obfuscationType == 1 ? obfuscatedPort : 0);
    UserItem(name).disconnect("user_address_request");
}

void Server::HandleConnectToPeer(MemStream& i_message) {
    QString name;
    QString type;
    quint32 address = 0;
    qint32 port = 0;
    quint32 token = 0;
    bool privileged = false;
    quint32 obfuscationType = 0;
    quint32 obfuscatedPort = 0;
    i_message.Read(name);
    i_message.Read(type);
    i_message.Read(address);
    i_message.Read(port);
    i_message.Read(token);
    i_message.Read(privileged);
    i_message.Read(obfuscationType);
    if (obfuscationType == 1)
        i_message.Read(obfuscatedPort);
    // The messenger records this address before it makes the request, so the request is served
    // here and not at an address recorded earlier, which may be stale.
    emit PeerConnectionRequested(name, type, address, port, token,
                                 static_cast<int>(obfuscationType == 1 ? obfuscatedPort : 0));
    if (privileged)
        UserItem(name).newItem("is_privileged");
}

void Server::HandleCantConnectToPeer(MemStream& i_message) {
    quint32 token = 0;
    i_message.Read(token);
    emit IndirectPeerConnectionFailure(token);
}

void Server::HandleFileSearch(MemStream& i_message) {
    QString name;
    quint32 ticket = 0;
    QString text;
    i_message.Read(name);
    i_message.Read(ticket);
    i_message.Read(text);
    emit DirectFileSearch(name, ticket, text);
}

void Server::HandleSearchCorrelations(MemStream& i_message) {
    QString searchText;
    std::list<std::pair<QString, qint32>> terms;
    i_message.Read(searchText);
    i_message.Read(terms);
    // The search types belong to the shared files; until they are declared there is nowhere to
    // keep the terms, and looking them up would end the process.
    if (d.hasType("search_request_text") && d.hasType("search_correlation") &&
        d.hasType("correlation_text") && d.hasType("correlation_rank")) {
        Item text = FindOrMake("search_request_text", searchText);
        text.items("search_correlation").remove();
        for (const auto& term : terms) {
            Item correlation = text.newItem("search_correlation");
            correlation += FindOrMake("correlation_text", term.first);
            correlation += FindOrMake("correlation_rank", Value(static_cast<int>(term.second)));
        }
    }
    emit SearchCorrelations(searchText);
}

void Server::HandleWishListWait(MemStream& i_message) {
    quint32 seconds = 0;
    i_message.Read(seconds);
    emit WishListWait(seconds);
}

void Server::HandleParentMinSpeed(MemStream& i_message) {
    qint32 speed = 0;
    i_message.Read(speed);
    emit DNetParentMinSpeed(speed);
}

void Server::HandleParentSpeedConnectionRatio(MemStream& i_message) {
    qint32 ratio = 0;
    i_message.Read(ratio);
    emit DNetParentSpeedConnectionRatio(ratio);
}

void Server::HandleDNetMessage(MemStream& i_message) {
    // The listener reads the embedded message from its code byte on; what it leaves unread is
    // dropped with the frame.
    emit DNetMessage(i_message);
}

void Server::HandlePossibleParents(MemStream& i_message) {
    std::list<std::pair<QString, TCPAddress>> parents;
    quint32 count = 0;
    i_message.Read(count);
    // Bounded by what the frame can hold, so an absurd count costs nothing.
    if (count > kMaxStreamCount)
        count = 0;
    count =
        qMin<quint32>(count, static_cast<quint32>(i_message.GetPendingReadLength() / kMinParentEntryBytes));
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        quint32 address = 0;
        qint32 port = 0;
        // A cut entry is not passed on; the ones before it are.
        if (!i_message.Read(name) || !i_message.Read(address) || !i_message.Read(port))
            break;
        parents.emplace_back(name, TCPAddress(address, port));
    }
    emit DNetPossibleParents(parents);
}

void Server::HandleDNetDeliveryReport(MemStream& i_message) {
    qint32 value = 0;
    i_message.Read(value);
    emit DNetDeliveryReport(value);
}
