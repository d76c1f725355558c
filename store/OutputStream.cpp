/*
 * Encodes values as bytes and hands them to the derived class's WriteBuffer, reporting failure
 * through the returned bool. Wider integers go through WriteLittleEndian, so the host's byte order
 * does not matter, and strings send their size through WriteCount first. Nothing is taken back on
 * failure: a count may already be written when its bytes fail.
 */
#include "store/OutputStream.h"

#include "store/Persistent.h"

#include <QByteArray>
#include <QtEndian>

#include <limits>

namespace {

template <class T> bool WriteLittleEndian(OutputStream& i_stream, T i_value) {
    unsigned char bytes[sizeof(T)];
    qToLittleEndian<T>(i_value, bytes);
    return i_stream.WriteBuffer(bytes, sizeof(T));
}

} // namespace

bool OutputStream::Write(bool i_value) {
    const unsigned char byte = i_value ? 1 : 0;
    return WriteBuffer(&byte, 1);
}

bool OutputStream::Write(char i_value) {
    return WriteBuffer(&i_value, 1);
}
bool OutputStream::Write(signed char i_value) {
    return WriteBuffer(&i_value, 1);
}
bool OutputStream::Write(unsigned char i_value) {
    return WriteBuffer(&i_value, 1);
}
bool OutputStream::Write(int i_value) {
    return WriteLittleEndian<qint32>(*this, i_value);
}
bool OutputStream::Write(unsigned int i_value) {
    return WriteLittleEndian<quint32>(*this, i_value);
}
// The size of long differs between platforms, so it is widened to eight bytes everywhere.
bool OutputStream::Write(long i_value) {
    return WriteLittleEndian<qint64>(*this, i_value);
}
bool OutputStream::Write(unsigned long i_value) {
    return WriteLittleEndian<quint64>(*this, i_value);
}
bool OutputStream::Write(long long i_value) {
    return WriteLittleEndian<qint64>(*this, i_value);
}
bool OutputStream::Write(unsigned long long i_value) {
    return WriteLittleEndian<quint64>(*this, i_value);
}

bool OutputStream::Write(const std::string& i_bytes) {
    if (!WriteCount(i_bytes.size()))
        return false;
    return i_bytes.empty() || WriteBuffer(i_bytes.data(), i_bytes.size());
}

bool OutputStream::Write(const QString& i_text) {
    const QByteArray utf8 = i_text.toUtf8();
    // The count is in UTF-8 bytes, not characters; a text of "ab", NUL, "cd" is written as the
    // count 2 and "ab".
    int length = utf8.indexOf('\0');
    if (length < 0)
        length = utf8.size();
    if (!WriteCount(static_cast<std::size_t>(length)))
        return false;
    return length == 0 || WriteBuffer(utf8.constData(), static_cast<unsigned long>(length));
}

bool OutputStream::Write(const StreamWritable& i_record) {
    return i_record.Write(*this);
}

bool OutputStream::WriteCount(std::size_t i_count) {
    // A count that does not fit its u32 field cannot be encoded.
    if (i_count > std::numeric_limits<quint32>::max())
        return false;
    // The cast picks the four-byte overload; a 64-bit size_t would otherwise be written as eight
    // bytes.
    return Write(static_cast<quint32>(i_count));
}
