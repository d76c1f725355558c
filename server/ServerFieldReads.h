#pragma once

#include "store/InputStream.h"
#include "store/MemStream.h"
#include "store/Value.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// Reads of the fields of server messages that the handlers share.
namespace ServerFieldReads {

// A text read as the store keeps it, consuming and failing exactly as reading a QString does.
// Plain ASCII is its own UTF-8 and becomes the value as it stands; anything else goes through
// the common decoding first.
bool ReadValue(MemStream& i_message, Value& o_value);

// A counted list, as the stream reads one: a refused count reads nothing more, a short element
// ends the list with the elements before it. Room is made only for what the frame can hold.
template <class T, class ReadOne>
bool ReadCounted(MemStream& i_message, std::vector<T>& o_list, int i_minBytes, ReadOne i_readOne) {
    o_list.clear();
    quint32 count = 0;
    if (!i_message.Read(count) || count > kMaxStreamCount)
        return false;
    o_list.reserve(qMin<quint32>(count, static_cast<quint32>(i_message.GetPendingReadLength() / i_minBytes)));
    for (quint32 i = 0; i < count; ++i) {
        T element{};
        if (!i_readOne(element))
            return false;
        o_list.push_back(std::move(element));
    }
    return true;
}

bool ReadValues(MemStream& i_message, std::vector<Value>& o_values);

template <class T> bool ReadPlain(MemStream& i_message, std::vector<T>& o_list, int i_minBytes) {
    return ReadCounted(i_message, o_list, i_minBytes,
                       [&](T& o_element) { return i_message.Read(o_element); });
}

bool ReadU16(MemStream& i_message, quint16& o_value);

// Reads a text field; when it cannot be read (past the stream's bound, or past the frame's end),
// o_size holds the byte count it announced, for the log.
bool ReadText(MemStream& i_message, QString& o_text, quint32& o_size);

void LogUnreadable(const QString& i_what, const QString& i_user, quint32 i_size);

// A room's name, a user's name and a text (a room line, a ticker): false, logged as i_what in the
// room, when the text cannot be read.
bool ReadRoomText(MemStream& i_message, QString& o_room, QString& o_name, QString& o_text,
                  const char* i_what);

} // namespace ServerFieldReads
