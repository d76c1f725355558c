#pragma once

// Byte builders for the records inside peer messages: one file record, and zlib of a payload.
// Header only; the tests that include it link zlib through the peer library.

#include "support/WireBytes.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <zlib.h>

namespace RecordBytes {

// One FileInfo record: presence byte, name, size, empty text, attributes.
inline WireBytes File(const QByteArray& i_name, qint64 i_size,
                      const QList<QPair<qint32, qint32>>& i_attributes = {}) {
    WireBytes bytes;
    bytes.u8(1).str(i_name).i64(i_size).u32(0).u32(static_cast<quint32>(i_attributes.size()));
    for (const auto& attribute : i_attributes)
        bytes.i32(attribute.first).i32(attribute.second);
    return bytes;
}

// zlib (RFC 1950) of the bytes.
inline QByteArray Zlib(const QByteArray& i_bytes) {
    uLongf size = compressBound(static_cast<uLong>(i_bytes.size()));
    QByteArray out(static_cast<int>(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(i_bytes.constData()), static_cast<uLong>(i_bytes.size()),
              Z_DEFAULT_COMPRESSION);
    out.resize(static_cast<int>(size));
    return out;
}

} // namespace RecordBytes
