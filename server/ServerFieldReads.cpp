/*
 * Reads length-prefixed texts, counted lists and small integers out of a server message, checking
 * each announced size against what the frame still holds. Failures come back as false, and for
 * room texts they are also logged with the announced size, which ReadText notes before it tries
 * the read.
 */
#include "server/ServerFieldReads.h"

#include "store/Item.h"
#include "store/Log.h"
#include "store/TextHelpers.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <string>

namespace ServerFieldReads {

bool ReadValue(MemStream& i_message, Value& o_value) {
    quint32 length = 0;
    // Checked before the buffer is made, so a false length cannot cause a large allocation.
    if (!i_message.Read(length) || length > kMaxStreamCount ||
        static_cast<quint32>(i_message.GetPendingReadLength()) < length)
        return false;
    std::string bytes(length, '\0');
    if (length > 0 && !i_message.ReadBuffer(&bytes[0], length))
        return false;
    // The text ends at its first zero byte: five bytes "ab", zero, "cd" become "ab".
    bytes.resize(strnlen(bytes.data(), bytes.size()));
    const bool ascii =
        std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return (static_cast<uchar>(c) & 0x80) == 0; });
    o_value = ascii ? Value(std::move(bytes)) : Value(ToQString(bytes));
    return true;
}

bool ReadValues(MemStream& i_message, std::vector<Value>& o_values) {
    // Four is the least an element can take, its length field alone.
    return ReadCounted(i_message, o_values, 4, [&](Value& o_value) { return ReadValue(i_message, o_value); });
}

bool ReadU16(MemStream& i_message, quint16& o_value) {
    uchar bytes[2];
    if (!i_message.ReadBuffer(bytes, 2))
        return false;
    o_value = qFromLittleEndian<quint16>(bytes);
    return true;
}

bool ReadText(MemStream& i_message, QString& o_text, quint32& o_size) {
    o_size = 0;
    // Only looks at the length; the read below consumes it. With fewer than four bytes left the
    // size stays 0.
    if (i_message.GetPendingReadLength() >= 4)
        o_size = qFromLittleEndian<quint32>(i_message.GetReadBuffer());
    return i_message.Read(o_text);
}

void LogUnreadable(const QString& i_what, const QString& i_user, quint32 i_size) {
    Log("server", 1,
        QString("%1 from %2 could not be read: its text has %3 bytes").arg(i_what, i_user).arg(i_size),
        Item());
}

bool ReadRoomText(MemStream& i_message, QString& o_room, QString& o_name, QString& o_text,
                  const char* i_what) {
    quint32 size = 0;
    i_message.Read(o_room);
    i_message.Read(o_name);
    if (ReadText(i_message, o_text, size))
        return true;
    LogUnreadable(QString("%1 in %2").arg(QLatin1String(i_what), o_room), o_name, size);
    return false;
}

} // namespace ServerFieldReads
