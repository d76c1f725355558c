#pragma once

#include "store/MemStream.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The frames the distributed network writes to its children.
namespace DNetFrames {

QByteArray FrameOf(const char* ip_bytes, int i_length);
QByteArray FrameOf(const MemStream& i_message);
MemStream LevelMessage(qint32 i_level);
MemStream GroupLeaderMessage(const QString& i_leader);

} // namespace DNetFrames
