/*
 * Loads a saved data file into the store in three steps that must run in order: ReadDataFile
 * collects records and pairs of ids, RemoveDuplicates sorts the records and rewrites the pairs as
 * record indices, and ApplyDataFile makes the items and connects them. The pairs vector holds ids
 * before the second step and indices after it, so applying the data without that step would index
 * the records by raw ids. Items are made only in the last step, so a read that throws has added
 * none.
 */
#include "store/LoadedDataFile.h"

#include "store/BulkWriter.h"
#include "store/Data.h"
#include "store/DataFileReader.h"
#include "store/ItemBody.h"
#include "store/Log.h"
#include "store/Type.h"

#include <algorithm>

namespace {

const char* const kCategory = "Configuration Data";

// The first number fills the upper 32 bits, so sorting packed pairs orders them by first and then
// by second: (1, 2) becomes 0x100000002.
quint64 packPair(quint32 i_first, quint32 i_second) {
    return (static_cast<quint64>(i_first) << 32) | i_second;
}

quint32 firstOf(quint64 i_pair) {
    return static_cast<quint32>(i_pair >> 32);
}

quint32 secondOf(quint64 i_pair) {
    return static_cast<quint32>(i_pair & 0xffffffffu);
}

} // namespace

LoadedDataFile ReadDataFile(QFile& io_file, const SavedTypeRules& i_rules, bool i_oldLayout) {
    DataFileReader reader(io_file);
    LoadedDataFile loaded;
    // A type record holds at least its name's length and its item count.
    const qint32 typeCount = reader.readCount(8);
    for (qint32 t = 0; t < typeCount; ++t) {
        std::string name;
        reader.readString(name);
        // The flag byte exists only in the old layout; the order of the test keeps it from being
        // read, and the position from shifting, in the other one.
        const bool omitted = i_oldLayout && reader.readByte() != 0;
        // Only what a save writes comes back: a file can make no items of types kept for the run
        // only, such as those holding object addresses.
        Type* type = d.hasType(name);
        if (type && !i_rules.isRegistered(type))
            type = nullptr;
        // An item takes at least four bytes for its id, and four more for its value's length
        // unless values are omitted.
        const qint32 itemCount = reader.readCount(omitted ? 4 : 8);
        if (!type && itemCount > 0)
            Log(kCategory, 2,
                QString("Skipping %1 item(s) of the type \"%2\", which is not saved")
                    .arg(itemCount)
                    .arg(QString::fromStdString(name.substr(0, 200))),
                Item());
        for (qint32 n = 0; n < itemCount; ++n) {
            const qint32 id = reader.readInt();
            // Items of a skipped type are still read through, so that the reader stands at the
            // next type record afterwards.
            if (!type) {
                if (!omitted)
                    reader.skipString();
                continue;
            }
            LoadedRecord record{id, DataSaver::ItemInfo()};
            record.info.type = type;
            record.info.valueOmitted = omitted;
            if (!omitted)
                reader.readString(record.info.value);
            loaded.records.push_back(std::move(record));
        }
    }
    const qint32 connectionCount = reader.readCount(8);
    loaded.pairs.reserve(static_cast<std::size_t>(connectionCount));
    for (qint32 n = 0; n < connectionCount; ++n) {
        const quint32 low = static_cast<quint32>(reader.readInt());
        const quint32 high = static_cast<quint32>(reader.readInt());
        loaded.pairs.push_back(packPair(low, high));
    }
    return loaded;
}

void RemoveDuplicates(LoadedDataFile& io_file) {
    std::vector<LoadedRecord>& records = io_file.records;
    // Files written by a save are in order already.
    const auto byId = [](const LoadedRecord& a, const LoadedRecord& b) { return a.id < b.id; };
    // The sort must be stable: records of one id stay in file order, and the loop below keeps the
    // last of them.
    if (!std::is_sorted(records.begin(), records.end(), byId))
        std::stable_sort(records.begin(), records.end(), byId);
    std::size_t kept = 0;
    for (std::size_t n = 0; n < records.size(); ++n) {
        // Ids 3, 3, 5 skip the first 3, move the second to slot 0 and the 5 to slot 1.
        if (n + 1 < records.size() && records[n + 1].id == records[n].id)
            continue;
        // Moving a record onto itself could lose its value.
        if (kept != n)
            records[kept] = std::move(records[n]);
        ++kept;
    }
    records.resize(kept);

    // Ids are unique and ascending here, so they have no gaps when last - first + 1 equals their
    // number: 5, 6, 7 give 3, and the index of 7 is 7 - 5 = 2. The 64-bit arithmetic keeps the
    // difference of distant ids from overflowing.
    const bool dense = records.empty() || static_cast<qint64>(records.back().id) - records.front().id + 1 ==
                                              static_cast<qint64>(records.size());
    auto indexOf = [&](qint32 i_id) -> qint64 {
        if (records.empty())
            return -1;
        if (dense) {
            const qint64 index = static_cast<qint64>(i_id) - records.front().id;
            return index >= 0 && index < static_cast<qint64>(records.size()) ? index : -1;
        }
        const auto it = std::lower_bound(records.begin(), records.end(), i_id,
                                         [](const LoadedRecord& r, qint32 id) { return r.id < id; });
        return it != records.end() && it->id == i_id ? it - records.begin() : -1;
    };
    std::vector<quint64>& pairs = io_file.pairs;
    kept = 0;
    for (quint64 pair : pairs) {
        const qint64 low = indexOf(static_cast<qint32>(firstOf(pair)));
        const qint64 high = indexOf(static_cast<qint32>(secondOf(pair)));
        if (low < 0 || high < 0) {
            ++io_file.dropped;
            continue;
        }
        // The write position never runs ahead of the pair being read, so no unread pair is
        // overwritten.
        pairs[kept++] = packPair(static_cast<quint32>(low), static_cast<quint32>(high));
    }
    pairs.resize(kept);
    // std::unique removes only neighbouring duplicates, so the pairs must be in order first.
    if (!std::is_sorted(pairs.begin(), pairs.end()))
        std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

std::size_t ApplyDataFile(LoadedDataFile& io_file) {
    // Bodies removed by a handler meanwhile stay allocated until the writer is done, and the
    // store joins no removed item.
    BulkWriter writer(d);
    std::map<Type*, std::size_t> counts;
    for (std::size_t n = 0; n < io_file.records.size();) {
        // The records of one type mostly come in one run.
        Type* type = io_file.records[n].info.type;
        std::size_t end = n + 1;
        while (end < io_file.records.size() && io_file.records[end].info.type == type)
            ++end;
        // Counts add up over separate runs, so each type is reserved once with its total.
        counts[type] += end - n;
        n = end;
    }
    for (const auto& entry : counts)
        writer.reserve(entry.first, entry.second);
    // All items are made before the first connection, since a pair may name any two records. The
    // values are moved out of the records here.
    for (LoadedRecord& record : io_file.records) {
        DataSaver::ItemInfo& info = record.info;
        info.item =
            info.valueOmitted ? info.type->newItem() : info.type->newItem(Value(std::move(info.value)));
    }

    std::size_t unrelated = 0;
    for (quint64 pair : io_file.pairs) {
        const Item a = io_file.records[firstOf(pair)].info.item;
        const Item b = io_file.records[secondOf(pair)].info.item;
        // A pair naming one record twice ends here too, and is not counted as unrelated.
        if (a.isNull() || b.isNull() || a == b)
            continue;
        if (!writer.connect(a.body(), b.body()))
            ++unrelated;
    }
    return unrelated;
}
