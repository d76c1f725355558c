/*
 * Builds frames for the distributed network: a 4-byte little-endian length that counts the body
 * alone, then the body. The message functions return bare bodies beginning with a code byte, so a
 * caller passes them through FrameOf once before writing to a socket.
 */
#include "peer/DNetFrames.h"

#include "peer/DNetManager.h"

#include <QtEndian>

namespace DNetFrames {

QByteArray FrameOf(const char* ip_bytes, int i_length) {
    QByteArray frame;
    frame.reserve(4 + i_length);
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(i_length), length);
    frame.append(length, 4);
    frame.append(ip_bytes, i_length);
    return frame;
}

// Takes the stream from its start up to the write index, wherever its read position stands.
QByteArray FrameOf(const MemStream& i_message) {
    return FrameOf(i_message.GetBuffer(), i_message.GetWriteIndex());
}

MemStream LevelMessage(qint32 i_level) {
    MemStream message;
    message.Write(static_cast<quint8>(DNetManager::kLevel));
    message.Write(i_level);
    return message;
}

MemStream GroupLeaderMessage(const QString& i_leader) {
    MemStream message;
    message.Write(static_cast<quint8>(DNetManager::kGroupLeader));
    message.Write(i_leader);
    return message;
}

} // namespace DNetFrames
