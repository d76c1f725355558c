/*
 * Builds outgoing frames and takes incoming ones apart for the messenger's sockets. Arriving bytes
 * go from ReadSocket through the socket's FrameReader to HandleFrame, which passes each body to
 * HandleMessage and then decides whether reading goes on. A per-socket record in m_socketBuffers
 * holds the reader and the flags that steer this path. Handling a message may remove that record
 * or turn the connection into a file connection, so the record is looked up again after such a
 * call.
 */
#include "peer/Obfuscation.h"
#include "peer/PeerMessenger.h"

#include "store/Data.h"
#include "store/Log.h"

#include <QByteArray>
#include <QHostAddress>
#include <QtEndian>

#include <cstring>

namespace {

const char* const kCategory = "Peer Messenger";
// The activity of a long body is refreshed once per this many bytes.
constexpr quint32 kActivityBlock = 102400;

void PutU32(char* op_target, quint32 i_value) {
    const quint32 le = qToLittleEndian(i_value);
    std::memcpy(op_target, &le, 4);
}

quint32 ReadU32(QTcpSocket* ip_socket) {
    quint32 value = 0;
    ip_socket->read(reinterpret_cast<char*>(&value), 4);
    return qFromLittleEndian(value);
}

} // namespace

bool PeerMessenger::SendMessage(QTcpSocket* ip_socket, MemStream& i_message, bool i_obfuscated) {
    const int length = i_message.GetWriteIndex();
    const int header = i_obfuscated ? 8 : 4;
    QByteArray frame(header + length, Qt::Uninitialized);
    char* bytes = frame.data();
    PutU32(bytes + header - 4, static_cast<quint32>(length));
    if (length > 0)
        std::memcpy(bytes + header, i_message.GetBuffer(), static_cast<std::size_t>(length));
    if (i_obfuscated) {
        const quint32 key = NewObfuscationKey();
        PutU32(bytes, key);
        MaskBytes(bytes + 4, 4 + length, key);
    }
    // The new frame is counted before it is written, so a peer that reads too slowly cannot make
    // the output buffer grow past the limit.
    if (ip_socket->bytesToWrite() + frame.size() > kMaxUnsentBytes) {
        Log(kCategory, 1,
            QString("Output waiting for peer %1 would pass %2 bytes, closing connection")
                .arg(QHostAddress(ip_socket->peerAddress().toIPv4Address()).toString())
                .arg(kMaxUnsentBytes),
            Item());
        // The close signal disposes of a messaging connection.
        ip_socket->abort();
        return false;
    }
    if (ip_socket->write(frame) < 0) {
        Log(kCategory, 1, QString("Error writing message to socket: %1").arg(ip_socket->errorString()),
            Item());
        return false;
    }
    auto record = m_socketBuffers.find(ip_socket);
    if (record != m_socketBuffers.end())
        record->second.m_bytesQueued += frame.size();
    return true;
}

void PeerMessenger::OnSocketReadyToRead() {
    if (QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender()))
        ReadSocket(socket);
}

void PeerMessenger::ReadSocket(QTcpSocket* socket) {
    auto found = m_socketBuffers.find(socket);
    if (found == m_socketBuffers.end()) {
        found = m_socketBuffers.emplace(socket, SocketBufferInfo()).first;
        const Value key(socket);
        Item uninitialized = d["uninitialized_socket"]->hasItem(key);
        if (uninitialized.isNotNull())
            found->second.m_obfuscated = uninitialized.isConnected("is_obfuscated");
        else
            found->second.m_obfuscated = d["peer_socket"]->hasItem(key).isConnected("is_obfuscated");
    }
    SocketBufferInfo& record = found->second;
    // The transfer number has no length in front of it, so these bytes must not reach the frame
    // reader.
    if (record.m_awaitingTransferNumber) {
        TakeTransferNumber(socket);
        return;
    }

    // This copy of the shared pointer keeps the reader alive when a handler erases the record
    // during read().
    const std::shared_ptr<FrameReader> reader = record.mp_reader;
    reader->setUnmask(record.m_obfuscated ? &MaskBytes : nullptr);
    // A messaging connection has said who it is: a body gets its storage at once, at its exact
    // size. Until then the storage grows with the bytes that really arrive.
    const bool known = d["peer_socket"]->hasItem(Value(socket)).isNotNull();
    reader->setCollect(known ? FrameReader::Collect::WholeAtStart : FrameReader::Collect::AsArrives);
    reader->setSlice(SlicedReads::kSliceFrames, SlicedReads::kSliceMs);

    FrameReader::Handlers handlers;
    handlers.body = [this, socket](MemStream& i_body) { return HandleFrame(socket, i_body); };
    handlers.badLength = [this, socket](quint32) { DisposeOfSocket(socket); };
    handlers.progress = [this, socket](quint32 i_before, quint32 i_after) {
        // Going from 102000 to 103000 bytes crosses a block border (0 to 1) and refreshes the
        // activity; going from 103000 to 200000 stays in block 1 and does not.
        if (i_after / kActivityBlock != i_before / kActivityBlock)
            TouchSocketActivity(socket);
    };
    reader->read(*socket, handlers);
    // Bytes already received may bring no further readyRead, so the rest of a cut-off read has to
    // be scheduled.
    if (reader->sliceEnded())
        m_slicedReads.schedule(socket);
}

bool PeerMessenger::HandleFrame(QTcpSocket* ip_socket, MemStream& i_body) {
    // The previous socket is put back afterwards, so a call nested inside another leaves the outer
    // one's value intact.
    QTcpSocket* const outer = mp_readingSocket;
    mp_readingSocket = ip_socket;
    const bool keep = HandleMessage(ip_socket, i_body);
    mp_readingSocket = outer;
    if (!keep) {
        // This is QObject::disconnect: it cuts the socket's signals, so that disposing of it
        // triggers no more slots. It does not close the connection.
        ip_socket->disconnect();
        DisposeOfSocket(ip_socket);
        return false;
    }
    auto found = m_socketBuffers.find(ip_socket);
    if (found == m_socketBuffers.end())
        return false;
    if (found->second.m_passedOff) {
        m_socketBuffers.erase(found);
        return false;
    }
    if (found->second.m_awaitingTransferNumber) {
        // The number may have come in the same read as the message.
        TakeTransferNumber(ip_socket);
        return false;
    }
    return true;
}

void PeerMessenger::TakeTransferNumber(QTcpSocket* ip_socket) {
    auto found = m_socketBuffers.find(ip_socket);
    // With fewer than four bytes the record keeps waiting, and the next ReadSocket call comes back
    // here.
    if (found == m_socketBuffers.end() || ip_socket->bytesAvailable() < 4)
        return;
    const quint32 number = ReadU32(ip_socket);
    // Copied out because erasing the record destroys the original; the signals are cut and the
    // record is gone before the new owner hears of the socket.
    const QString user = found->second.m_user;
    ip_socket->disconnect();
    ip_socket->setProperty("passed_off", "yes");
    m_socketBuffers.erase(found);
    emit FileConnectionRequested(user, ip_socket, number);
}
