#pragma once

// What the peer-message tests share: a messenger (PeerFixture::Env) with one messaging connection
// from a TestPeer introduced as a user, and byte builders for the records inside the messages.

#include "peer/PeerFixture.h"
#include "peer/PeerMessenger.h"
#include "support/RecordBytes.h"

#include <zlib.h>

#include <vector>

namespace PeerMessageFixture {

using namespace PeerFixture;

// A TestPeer that connected to the messenger's plain port and introduced itself with "P".
inline bool Introduce(TestPeer& i_peer, Env& i_env, const QString& i_user) {
    return i_env.introduce(i_peer, i_user);
}

// The record and zlib builders live in support/, shared with the views tests.
using RecordBytes::File;
using RecordBytes::Zlib;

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
