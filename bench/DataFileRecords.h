#pragma once

// The records of a client data file parsed without the store, and the bare containers
// (bench/BareStore.h) built from them: the baseline of a load.
// The same parser serves bench/datafile_bench.cpp, which can include this header.

#include "bench/BareStore.h"

#include <QByteArray>
#include <QtEndian>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BenchRecords {

// The records of a data file of the current layout, as the loader reads them.
struct ParsedFile {
    struct Kind {
        std::string name;
        std::vector<std::pair<qint32, std::string_view>> items;
    };
    std::vector<Kind> kinds;
    std::vector<std::pair<qint32, qint32>> pairs;
};

// Trusts the file: it was written by the saver a moment ago. The values stay in i_bytes, so that
// parsing leaves nothing on the heap for the builds that follow to reuse.
inline ParsedFile parse(const QByteArray& i_bytes) {
    const char* at = i_bytes.constData();
    auto readInt = [&at] {
        const qint32 value = qFromLittleEndian<qint32>(at);
        at += 4;
        return value;
    };
    auto readString = [&] {
        const qint32 length = readInt();
        const std::string_view text(at, static_cast<std::size_t>(length));
        at += length;
        return text;
    };
    ParsedFile parsed;
    parsed.kinds.resize(static_cast<std::size_t>(readInt()));
    for (ParsedFile::Kind& kind : parsed.kinds) {
        kind.name = std::string(readString());
        kind.items.resize(static_cast<std::size_t>(readInt()));
        for (auto& item : kind.items) {
            item.first = readInt();
            item.second = readString();
        }
    }
    parsed.pairs.resize(static_cast<std::size_t>(readInt()));
    for (auto& pair : parsed.pairs) {
        pair.first = readInt();
        pair.second = readInt();
    }
    return parsed;
}

// The bare containers' version of the load: a node per record, found or made by value, and the
// pairs joined in file order. Returns the number of joins made.
inline std::size_t buildBare(const ParsedFile& i_parsed, std::vector<std::unique_ptr<BareKind>>& o_kinds) {
    std::vector<BareNode*> byId;
    for (const ParsedFile::Kind& kind : i_parsed.kinds) {
        o_kinds.emplace_back(new BareKind);
        BareKind* bare = o_kinds.back().get();
        bare->index.reserve(kind.items.size());
        for (const auto& item : kind.items) {
            if (byId.size() <= static_cast<std::size_t>(item.first))
                byId.resize(static_cast<std::size_t>(item.first) + 1);
            byId[static_cast<std::size_t>(item.first)] = bare->make(std::string(item.second));
        }
    }
    const std::vector<BareListener*> none;
    std::size_t joins = 0;
    for (const auto& pair : i_parsed.pairs) {
        bareJoin(byId[static_cast<std::size_t>(pair.first)], byId[static_cast<std::size_t>(pair.second)],
                 none);
        ++joins;
    }
    return joins;
}

} // namespace BenchRecords
