#pragma once

// What the peer-message tests share: a messenger (PeerFixture::Env) with one messaging connection
// from a TestPeer introduced as a user, and byte builders for the records inside the messages.

#include "peer/PeerFixture.h"
#include "peer/PeerMessenger.h"

#include <zlib.h>

#include <vector>

namespace PeerMessageFixture {

using namespace PeerFixture;

// A TestPeer that connected to the messenger's plain port and introduced itself with "P".
inline bool Introduce(TestPeer& i_peer, Env& i_env, const QString& i_user) {
    return i_env.introduce(i_peer, i_user);
}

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

// A valid zlib stream that inflates to i_size zero bytes, made without holding them.
inline QByteArray ZlibBomb(qint64 i_size) {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::vector<Bytef> zeros(1 << 20, 0);
    std::vector<Bytef> chunk(1 << 16);
    QByteArray out;
    qint64 left = i_size;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 take = std::min<qint64>(left, static_cast<qint64>(zeros.size()));
        left -= take;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(take);
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, flush);
            out.append(reinterpret_cast<const char*>(chunk.data()),
                       static_cast<int>(chunk.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

} // namespace PeerMessageFixture
