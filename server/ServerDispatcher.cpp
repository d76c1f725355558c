// The dispatcher of server messages: each code to its handler, and the login reply. Every field
// starts zero or empty, so a payload that ends early leaves defined values; handlers that change a
// setting or a credential apply only what they read in full.
#include "server/MessageCodes.h"
#include "server/Server.h"
#include "store/GlobalSettings.h"

// Routes each decoded server message by its code to one handler, which reads the payload from the
// same stream and turns it into store changes or signals. The connection state decides what gets
// through: nothing is handled while offline, and a login reply counts only while connecting. That
// reply moves the state on, to logged in on success or back to offline on refusal, and a refusal
// also closes the socket. Codes without a case are dropped, so a new message needs both a case
// here and a handler that reads its fields in wire order.
void Server::HandleMessage(int i_code, MemStream& i_message) {
    if (m_state == kOffline)
        return;
    // Taken ahead of the switch because it depends on the state: a login reply that comes when the
    // client is already logged in is dropped and changes nothing.
    if (i_code == SM_LOGIN) {
        if (m_state == kConnecting)
            HandleLoginReply(i_message);
        return;
    }
    switch (i_code) {
    case SM_ADD_USER:
        HandleAddUser(i_message);
        break;
    case SM_GET_USER_STATUS:
        HandleUserStatus(i_message);
        break;
    case SM_SAY_CHATROOM:
        HandleRoomChat(i_message);
        break;
    case SM_JOIN_ROOM:
        HandleJoinRoom(i_message);
        break;
    case SM_LEAVE_ROOM:
        HandleLeaveRoom(i_message);
        break;
    case SM_USER_JOINED_ROOM:
        HandleUserJoinedRoom(i_message);
        break;
    case SM_USER_LEFT_ROOM:
        HandleUserLeftRoom(i_message);
        break;
    case SM_MESSAGE_USER:
        HandlePrivateMessage(i_message);
        break;
    case SM_GET_USER_STATS:
        HandleUserStats(i_message);
        break;
    case SM_RELOGGED:
        HandleRelogged();
        break;
    case SM_ROOM_LIST:
        HandleRoomList(i_message);
        break;
    case SM_ADMIN_MESSAGE:
        HandleAdminMessage(i_message);
        break;
    case SM_PRIVILEGED_LIST:
        HandlePrivilegedList(i_message);
        break;
    case SM_GET_OWN_PRIVILEGES_STATUS:
        HandleOwnPrivilegesStatus(i_message);
        break;
    case SM_GET_ROOM_TICKER:
        HandleRoomTickers(i_message);
        break;
    case SM_ROOM_TICKER_USER_ADDED:
        HandleRoomTickerAdded(i_message);
        break;
    // The full list replaces the users on the room's link, while the two codes after it add or
    // remove one user. The operator codes further down use the same two handlers with the
    // "room_operators" link.
    case SM_ROOM_MEMBERS:
        HandleRoomMembers(i_message, "room_members");
        break;
    case SM_ADD_ROOM_MEMBER:
        HandleRoomLinkMember(i_message, "room_members", true);
        break;
    case SM_REMOVE_ROOM_MEMBER:
        HandleRoomLinkMember(i_message, "room_members", false);
        break;
    // From here the message concerns the client's own role, so it carries a room name and no user
    // name; the handlers mark the room itself.
    case SM_ADD_ROOM_MEMBERSHIP:
        HandleAddRoomMembership(i_message);
        break;
    case SM_REMOVE_ROOM_MEMBERSHIP:
        HandleRemoveRoomMembership(i_message);
        break;
    case SM_ENABLE_PRIVATE_ROOM_ADD:
        HandleEnablePrivateRoomAdd(i_message);
        break;
    case SM_CHANGE_PASSWORD:
        HandleChangePassword(i_message);
        break;
    case SM_ADD_ROOM_OPERATOR:
        HandleRoomLinkMember(i_message, "room_operators", true);
        break;
    case SM_REMOVE_ROOM_OPERATOR:
        HandleRoomLinkMember(i_message, "room_operators", false);
        break;
    case SM_ADD_ROOM_OPERATORSHIP:
        HandleRoomOperatorship(i_message, true);
        break;
    case SM_REMOVE_ROOM_OPERATORSHIP:
        HandleRoomOperatorship(i_message, false);
        break;
    case SM_ROOM_OPERATORS:
        HandleRoomMembers(i_message, "room_operators");
        break;
    case SM_UNNAMED_ROOM_AUTOJOIN_REMOVED:
        HandleRoomAutojoinRemoved(i_message);
        break;
    case SM_GET_PEER_ADDRESS:
        HandlePeerAddress(i_message);
        break;
    case SM_CONNECT_TO_PEER:
        HandleConnectToPeer(i_message);
        break;
    case SE_CANT_CONNECT_TO_PEER:
        HandleCantConnectToPeer(i_message);
        break;
    // The same code serves both directions with different fields: coming in, a user name precedes
    // the ticket and the text, while FileSearch sends the ticket and the text alone.
    case SM_FILE_SEARCH:
        HandleFileSearch(i_message);
        break;
    case SM_SEARCH_CORRELATIONS:
        HandleSearchCorrelations(i_message);
        break;
    case SM_WISHLIST_WAIT:
        HandleWishListWait(i_message);
        break;
    case SM_SET_PARENT_MIN_SPEED:
        HandleParentMinSpeed(i_message);
        break;
    case SM_SET_PARENT_SPEED_CONNECTION_RATIO:
        HandleParentSpeedConnectionRatio(i_message);
        break;
    case SM_DNET_MESSAGE:
        HandleDNetMessage(i_message);
        break;
    case SM_POSSIBLE_PARENTS:
        HandlePossibleParents(i_message);
        break;
    case SM_DNET_DELIVERY_REPORT:
        HandleDNetDeliveryReport(i_message);
        break;
    case SM_DNET_RESET:
        emit DNetReset();
        break;
    default:
        break; // not ours, or not handled: ignored without a trace
    }
}

// Settles the connection attempt. A reply too short to hold the success byte leaves it 0 and so
// counts as a refusal.
void Server::HandleLoginReply(MemStream& i_message) {
    quint8 success = 0;
    i_message.Read(success);
    if (success != 0) {
        QString greeting;
        quint32 number = 0;
        QString text;
        quint8 supporter = 0; // optional: a reply that ends before it counts as 0
        // The first three fields are read only to bring the stream to the supporter byte, so their
        // order and types must stay as they are.
        i_message.Read(greeting);
        i_message.Read(number);
        i_message.Read(text);
        i_message.Read(supporter);
        // Written at every successful login, so a mark left by an earlier one does not outlive a
        // reply without it.
        if (supporter != 0)
            SetGlobal("is_supporter", "yes");
        else
            ClearGlobal("is_supporter");
        // Set before the call, so that whatever it starts already finds the logged-in state.
        m_state = kLoggedIn;
        OnConnectedToServer();
        return;
    }
    QString reason;
    i_message.Read(reason);
    // Emitted before the state changes, so a directly connected slot still finds kConnecting. Once
    // kOffline is set, HandleMessage drops anything that still arrives.
    emit ConnectionFailed(reason);
    m_state = kOffline;
    ++m_connectionGeneration;
    m_socket.close();
}
