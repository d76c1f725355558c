/*
 * Picks the connection that carries a message to a user, and keeps the message when there is none.
 * A message that finds no connection is copied to the heap and stored as an unsent_message item
 * linked to the user, with a rising send_order, and a connection is requested. SendUnsentMessages
 * later takes those items in that order, sends each over the user's connection and deletes it once
 * sent. The item's key is the copy's pointer, so item and copy have to be disposed of together.
 */
#include "peer/PeerMessenger.h"
#include "store/Clock.h"

#include "store/Data.h"
#include "store/Log.h"

#include <QtEndian>

#include <cstring>

namespace {

const char* const kCategory = "Peer Messenger";

// Used for the log text only. The code is the first four bytes, little-endian: 05 00 00 00 gives
// 5. A message with fewer than four bytes written gives -1 instead of reading past its data.
int CodeOf(const MemStream& i_message) {
    if (i_message.GetWriteIndex() < 4)
        return -1;
    quint32 code = 0;
    std::memcpy(&code, i_message.GetBuffer(), 4);
    return static_cast<int>(qFromLittleEndian(code));
}

} // namespace

void PeerMessenger::SendMessage(QString i_user, MemStream& i_message) {
    Item user = d["user"]->item(i_user);
    Log(kCategory, 1,
        QString("Send %1 message to user %2").arg(MessageCodeToString(CodeOf(i_message)), LogPart(i_user)),
        user);

    const ItemSet sockets = user.items("peer_socket");
    Item chosen;
    // An answer given while the user's message is handled goes back on the connection the
    // message came on, which the user is reading for certain.
    const Item requestSocket = mp_requestSocket && m_requestUser == i_user
                                   ? d["peer_socket"]->hasItem(Value(mp_requestSocket))
                                   : Item();
    // The remembered socket counts only while it is still linked to this same user; otherwise the
    // choice falls through to the number of open connections.
    if (requestSocket.isNotNull() && requestSocket.hasItem("user") == user) {
        Log(kCategory, 2, "Answering on the connection the request came on", user);
        chosen = requestSocket;
    } else if (sockets.size() == 1) {
        Log(kCategory, 2, "Found one existing messaging connection to user", user);
        chosen = sockets.item();
    } else if (sockets.size() > 1) {
        Log(kCategory, 2,
            QString("Found %1 existing messaging connections to user, picking latest").arg(sockets.size()),
            user);
        // By the order of opening: two connections of a first contact open within one second.
        quint64 chosenOrder = 0;
        for (Item socket : sockets) {
            const QDateTime opened = socket.hasItem("connection_open_time").asDateTime();
            const quint64 order = MessagingOpenOrder(socket);
            // The first socket is taken whatever its order, so one is chosen even if that order is
            // 0. After that only a strictly higher order replaces it: with 7, 9, 8 the choice goes
            // 7, then 9, and 8 is passed over.
            if (chosen.isNull()) {
                chosen = socket;
                chosenOrder = order;
                Log(kCategory, 3, QString("First connection opened %1").arg(opened.toString(Qt::TextDate)),
                    user);
            } else if (order > chosenOrder) {
                chosen = socket;
                chosenOrder = order;
                Log(kCategory, 3,
                    QString("Found connection opened %1, exchanging").arg(opened.toString(Qt::TextDate)),
                    user);
            }
        }
    }

    if (chosen.isNotNull()) {
        SendMessage(chosen.asPtr<QTcpSocket>(), i_message, chosen.isConnected("is_obfuscated"));
        return;
    }

    Log(kCategory, 2, "Did not find messaging connection to user, queueing unsent message", user);
    // The copy shares the caller's bytes.
    MemStream* copy = new MemStream(i_message);
    // Keyed by the copy's address, which is how SendUnsentMessages and DeleteUnsentMessage get
    // back to the bytes. The copy lives until DeleteUnsentMessage frees it.
    Item unsent = d["unsent_message"]->item(Value(copy));
    unsent += user;
    // The counter gives the sending order; the time below is text in whole seconds and could not
    // separate two messages queued within one second.
    unsent += d["send_order"]->item(Value(m_nextSendOrder++));
    unsent += d["send_time"]->item(Value(Clock::Now().toString(Qt::TextDate)));
    ConnectToUser(i_user, "P");
}

void PeerMessenger::SendUnsentMessages(QString i_user) {
    Item user = d["user"]->hasItem(i_user);
    Item socket = user.items("peer_socket").item();
    if (socket.isNull())
        return;
    const bool obfuscated = socket.isConnected("is_obfuscated");
    const ItemSet unsent = user.items("unsent_message");
    if (unsent.empty())
        return;
    const QList<Item> ordered = unsent.sortNumericBy("send_order", true);
    Log(kCategory, 1,
        QString("Sending %1 pending peer messages to user %2").arg(ordered.size()).arg(LogPart(i_user)),
        user);
    for (Item message : ordered) {
        // A failed send ends the run and leaves this message and the later ones queued with their
        // order. If 3, 4 and 5 wait and 4 fails, 3 is gone and the next call starts at 4.
        if (!SendMessage(socket.asPtr<QTcpSocket>(), *message.asPtr<MemStream>(), obfuscated))
            return;
        DeleteUnsentMessage(message);
    }
}

void PeerMessenger::DeleteUnsentMessage(Item i_message) {
    MemStream* copy = i_message.asPtr<MemStream>();
    // The item goes first: a later copy may be given the same address.
    i_message.remove();
    delete copy;
}
