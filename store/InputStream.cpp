/*
 * Decodes the wire types on top of ReadBuffer, the one operation a concrete stream supplies. Wider
 * integers share a little-endian helper, text builds on the byte string, and strings and
 * containers take their lengths from ReadCount, which applies the limit. Wider integers and
 * strings are assigned only once their bytes have been read, so a failure leaves the caller's
 * value alone.
 */
#include "store/InputStream.h"

#include "store/MemStream.h"
#include "store/Persistent.h"
#include "store/TextHelpers.h"

#include <QtEndian>

#include <cstring>

namespace {

// Collecting the bytes first makes the result independent of the host's byte order: 01 02 00 00
// gives 513 everywhere.
template <class T> bool ReadLittleEndian(InputStream& i_stream, T& o_value) {
    unsigned char bytes[sizeof(T)];
    if (!i_stream.ReadBuffer(bytes, sizeof(T)))
        return false;
    o_value = qFromLittleEndian<T>(bytes);
    return true;
}

} // namespace

bool InputStream::Read(bool& o_value) {
    unsigned char byte = 0;
    if (!ReadBuffer(&byte, 1))
        return false;
    o_value = byte != 0;
    return true;
}

bool InputStream::Read(char& o_value) {
    return ReadBuffer(&o_value, 1);
}
bool InputStream::Read(signed char& o_value) {
    return ReadBuffer(&o_value, 1);
}
bool InputStream::Read(unsigned char& o_value) {
    return ReadBuffer(&o_value, 1);
}

bool InputStream::Read(int& o_value) {
    qint32 value = 0;
    if (!ReadLittleEndian(*this, value))
        return false;
    o_value = value;
    return true;
}

bool InputStream::Read(unsigned int& o_value) {
    quint32 value = 0;
    if (!ReadLittleEndian(*this, value))
        return false;
    o_value = value;
    return true;
}

// Takes eight bytes from the stream on every platform, because long is four bytes on Windows and
// eight on 64-bit Linux; the cast then fits the value to the local width.
bool InputStream::Read(long& o_value) {
    qint64 value = 0;
    if (!ReadLittleEndian(*this, value))
        return false;
    o_value = static_cast<long>(value);
    return true;
}

bool InputStream::Read(unsigned long& o_value) {
    quint64 value = 0;
    if (!ReadLittleEndian(*this, value))
        return false;
    o_value = static_cast<unsigned long>(value);
    return true;
}

bool InputStream::Read(long long& o_value) {
    qint64 value = 0;
    if (!ReadLittleEndian(*this, value))
        return false;
    o_value = value;
    return true;
}

bool InputStream::Read(unsigned long long& o_value) {
    quint64 value = 0;
    if (!ReadLittleEndian(*this, value))
        return false;
    o_value = value;
    return true;
}

bool InputStream::Read(std::string& o_bytes) {
    quint32 length = 0;
    if (!ReadCount(length))
        return false;
    // A length that the stream cannot hold fails before anything is allocated.
    if (!MayHold(length))
        return false;
    std::string bytes(length, '\0');
    if (length > 0 && !ReadBuffer(&bytes[0], length))
        return false;
    // Cut only after the full announced length was consumed, so the next field starts in the right
    // place: length 5 with "ab\0cd" yields "ab" and still uses up all 5 bytes.
    bytes.resize(strnlen(bytes.data(), bytes.size()));
    o_bytes.swap(bytes);
    return true;
}

bool InputStream::Read(QString& o_text) {
    std::string bytes;
    if (!Read(bytes))
        return false;
    o_text = ToQString(bytes);
    return true;
}

bool InputStream::Read(StreamReadable& o_record) {
    return o_record.Read(*this);
}

// The limit itself is accepted: 131072 passes and 131073 fails, with the four count bytes consumed
// either way.
bool InputStream::ReadCount(quint32& o_count) {
    if (!Read(o_count))
        return false;
    return o_count <= kMaxStreamCount;
}

bool InputStream::MayHold(quint32 i_length) {
    // For other streams the answer is true and ReadBuffer settles the matter; the allocation made
    // before that is still bounded by the count limit.
    if (const MemStream* memory = dynamic_cast<const MemStream*>(this))
        return static_cast<quint32>(memory->GetPendingReadLength()) >= i_length;
    return true;
}
