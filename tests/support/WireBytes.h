#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class MemStream;

// Builds the bytes that a test expects on the wire: little-endian integers, one-byte booleans,
// strings as a u32 byte count and the bytes. Chain the calls, then compare whole buffers.
class WireBytes {
public:
    WireBytes() = default;

    WireBytes& u8(quint8 i_value);
    WireBytes& boolean(bool i_value);
    WireBytes& u16(quint16 i_value);
    WireBytes& u32(quint32 i_value);
    WireBytes& i32(qint32 i_value);
    WireBytes& u64(quint64 i_value);
    WireBytes& i64(qint64 i_value);
    // A u32 byte count, then the bytes as given.
    WireBytes& str(const QByteArray& i_bytes);
    // A u32 byte count, then the UTF-8 of the text.
    WireBytes& text(const QString& i_text);
    // Bytes with no count before them.
    WireBytes& raw(const QByteArray& i_bytes);
    WireBytes& append(const WireBytes& i_other);

    const QByteArray& bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }
    int size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

WireBytes operator+(WireBytes i_left, const WireBytes& i_right);

// Everything written to the stream so far, from its start.
QByteArray StreamBytes(const MemStream& i_stream);
// The bytes not yet read.
QByteArray PendingBytes(const MemStream& i_stream);
// A fresh stream holding the bytes, ready to be read.
MemStream StreamOf(const QByteArray& i_bytes);
