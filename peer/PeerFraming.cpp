#include "peer/Obfuscation.h"
#include "peer/PeerMessenger.h"

#include "store/Data.h"
#include "store/Log.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

const char* const kCategory = "Peer Messenger";
// The activity of a long body is refreshed once per this many bytes.
constexpr quint32 kActivityBlock = 102400;
// What a socket that has not told us who it is may have us buffer per read.
constexpr qint64 kUnauthenticatedChunk = 65536;

void PutU32(char* op_target, quint32 i_value)
{
    const quint32 le = qToLittleEndian(i_value);
    std::memcpy(op_target, &le, 4);
}

quint32 ReadU32(QTcpSocket* ip_socket)
{
    quint32 value = 0;
    ip_socket->read(reinterpret_cast<char*>(&value), 4);
    return qFromLittleEndian(value);
}

} // namespace

bool PeerMessenger::SendMessage(QTcpSocket* ip_socket, MemStream& i_message, bool i_obfuscated)
{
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
    if (ip_socket->write(frame) < 0) {
        Log(kCategory, 1, QString("Error writing message to socket: %1").arg(ip_socket->errorString()), Item());
        return false;
    }
    return true;
}

void PeerMessenger::OnSocketReadyToRead()
{
    QTcpSocket* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;

    if (m_socketBuffers.find(socket) == m_socketBuffers.end()) {
        SocketBufferInfo& record = m_socketBuffers[socket];
        const Value key(socket);
        Item uninitialized = d["uninitialized_socket"]->hasItem(key);
        if (uninitialized.isNotNull())
            record.m_obfuscated = uninitialized.isConnected("is_obfuscated");
        else
            record.m_obfuscated = d["peer_socket"]->hasItem(key).isConnected("is_obfuscated");
    }

    qint64 avail = socket->bytesAvailable();
    while (true) {
        auto found = m_socketBuffers.find(socket);
        if (found == m_socketBuffers.end())
            return;
        SocketBufferInfo* record = &found->second;

        if (record->m_awaitingTransferNumber) {
            if (avail < 4)
                return;
            const quint32 number = ReadU32(socket);
            const QString user = record->m_user;
            socket->disconnect();
            socket->setProperty("passed_off", "yes");
            m_socketBuffers.erase(found);
            emit FileConnectionRequested(user, socket, number);
            return;
        }

        if (!record->m_haveLength) {
            quint32 length = 0;
            if (record->m_obfuscated) {
                if (avail < 8)
                    return;
                record->m_key = BitRotateLeft(ReadU32(socket), 1);
                length = ReadU32(socket) ^ record->m_key;
                avail -= 8;
            } else {
                if (avail < 4)
                    return;
                length = ReadU32(socket);
                avail -= 4;
            }
            if (length > kMaxMessageLength) {
                DisposeOfSocket(socket);
                return;
            }
            record->m_messageLength = length;
            record->m_haveLength = true;
        }

        MemStream& buffer = record->m_buffer;
        const quint32 buffered = static_cast<quint32>(buffer.GetWriteIndex());
        if (buffered < record->m_messageLength) {
            if (avail <= 0)
                return;
            const quint32 missing = record->m_messageLength - buffered;
            qint64 got = 0;
            if (d["peer_socket"]->hasItem(Value(socket)).isNotNull()) {
                // A messaging connection: the body's storage is made once, at its exact size.
                if (buffered == 0)
                    buffer.EnsureBufferCapacity(static_cast<int>(record->m_messageLength));
                got = socket->read(buffer.GetWriteBuffer(), std::min<qint64>(missing, avail));
                if (got > 0)
                    buffer.AdvanceWriteIndex(static_cast<int>(got));
            } else {
                // Nobody has said who they are yet: the buffer grows with the bytes that really
                // arrive, not with the length that was announced.
                char chunk[kUnauthenticatedChunk];
                got = socket->read(chunk, std::min<qint64>({missing, avail, kUnauthenticatedChunk}));
                if (got > 0)
                    buffer.WriteBuffer(chunk, static_cast<unsigned long>(got));
            }
            if (got <= 0)
                return;
            avail -= got;
            const quint32 now = static_cast<quint32>(buffer.GetWriteIndex());
            if (now / kActivityBlock != buffered / kActivityBlock)
                TouchSocketActivity(socket);
            if (now < record->m_messageLength)
                continue;
        }

        MemStream message = record->m_obfuscated
                                ? Deobfuscate(buffer.GetBuffer(), static_cast<int>(record->m_messageLength), record->m_key)
                                : buffer;
        QTcpSocket* const outer = mp_readingSocket;
        mp_readingSocket = socket;
        const bool keep = HandleMessage(socket, message);
        mp_readingSocket = outer;
        if (!keep) {
            socket->disconnect();
            DisposeOfSocket(socket);
            return;
        }
        found = m_socketBuffers.find(socket);
        if (found == m_socketBuffers.end())
            return;
        if (found->second.m_passedOff) {
            m_socketBuffers.erase(found);
            return;
        }
        found->second.m_haveLength = false;
        found->second.m_buffer.Reset();
    }
}
