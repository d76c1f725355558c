/*
 * Appends values to one byte buffer in wire order and copies bytes into and out of a MemStream for
 * comparison. Each builder call returns the same object, so fields land in the order of the chain.
 */
#include "support/WireBytes.h"

#include "store/MemStream.h"

#include <QtEndian>

namespace {

// The parameter type of the calling method fixes the width: u16(0x1234) adds 34 12, while u32(15)
// adds 0F 00 00 00.
template <class T> void AppendLittleEndian(QByteArray& io_bytes, T i_value) {
    char buffer[sizeof(T)];
    qToLittleEndian<T>(i_value, buffer);
    io_bytes.append(buffer, static_cast<int>(sizeof(T)));
}

} // namespace

WireBytes& WireBytes::u8(quint8 i_value) {
    m_bytes.append(static_cast<char>(i_value));
    return *this;
}

WireBytes& WireBytes::boolean(bool i_value) {
    return u8(i_value ? 1 : 0);
}

WireBytes& WireBytes::u16(quint16 i_value) {
    AppendLittleEndian(m_bytes, i_value);
    return *this;
}

WireBytes& WireBytes::u32(quint32 i_value) {
    AppendLittleEndian(m_bytes, i_value);
    return *this;
}

WireBytes& WireBytes::i32(qint32 i_value) {
    AppendLittleEndian(m_bytes, i_value);
    return *this;
}

WireBytes& WireBytes::u64(quint64 i_value) {
    AppendLittleEndian(m_bytes, i_value);
    return *this;
}

WireBytes& WireBytes::i64(qint64 i_value) {
    AppendLittleEndian(m_bytes, i_value);
    return *this;
}

// An empty string still adds its count, four zero bytes.
WireBytes& WireBytes::str(const QByteArray& i_bytes) {
    u32(static_cast<quint32>(i_bytes.size()));
    m_bytes.append(i_bytes);
    return *this;
}

// The count is of UTF-8 bytes, not characters: "é" gives 02 00 00 00 C3 A9.
WireBytes& WireBytes::text(const QString& i_text) {
    return str(i_text.toUtf8());
}

WireBytes& WireBytes::raw(const QByteArray& i_bytes) {
    m_bytes.append(i_bytes);
    return *this;
}

WireBytes& WireBytes::append(const WireBytes& i_other) {
    return raw(i_other.m_bytes);
}

// The left side is a copy, so a named operand keeps its bytes.
WireBytes operator+(WireBytes i_left, const WireBytes& i_right) {
    return i_left.append(i_right);
}

// Starts at the buffer's beginning, so bytes already read are included.
QByteArray StreamBytes(const MemStream& i_stream) {
    return QByteArray(i_stream.GetBuffer(), i_stream.GetWriteIndex());
}

QByteArray PendingBytes(const MemStream& i_stream) {
    return QByteArray(i_stream.GetReadBuffer(), i_stream.GetPendingReadLength());
}

MemStream StreamOf(const QByteArray& i_bytes) {
    MemStream stream;
    stream.WriteBuf(i_bytes.constData(), i_bytes.size());
    return stream;
}
