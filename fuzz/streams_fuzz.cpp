// Feeds arbitrary bytes to every reader of the wire encoding: scalars, strings, containers and
// the shared records. Each selector byte picks the next read; reads must fail cleanly, never
// crash or allocate beyond what the input holds, and what they accept must encode back to
// something that reads the same.
#include "store/AttributeMap.h"
#include "store/FileInfo.h"
#include "store/MemStream.h"
#include "store/TextHelpers.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <list>
#include <map>
#include <set>
#include <string>

namespace {

bool SameFile(const FileInfo& a, const FileInfo& b) {
    return a.name == b.name && a.size == b.size && a.attributes.text == b.attributes.text &&
           a.attributes.attributes == b.attributes.attributes;
}

bool SameFiles(const FileInfoSet& a, const FileInfoSet& b) {
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (!SameFile(*i, *j))
            return false;
    return true;
}

// What was read, written again and read back, must be what was read.
template <class T, class Same> void RoundTrip(const T& i_value, Same i_same) {
    MemStream stream;
    if (!stream.Write(i_value))
        std::abort();
    T back{};
    if (!stream.Read(back) || !i_same(i_value, back) || stream.GetPendingReadLength() != 0)
        std::abort();
}

template <class T> void RoundTripEqual(const T& i_value) {
    RoundTrip(i_value, [](const T& a, const T& b) { return a == b; });
}

void ReadOne(MemStream& io_stream, unsigned char i_selector) {
    switch (i_selector % 16) {
    case 0: {
        bool value = false;
        io_stream.Read(value);
        break;
    }
    case 1: {
        unsigned char value = 0;
        io_stream.Read(value);
        break;
    }
    case 2: {
        qint32 value = 0;
        quint32 other = 0;
        io_stream.Read(value);
        io_stream.Read(other);
        break;
    }
    case 3: {
        qint64 value = 0;
        quint64 other = 0;
        io_stream.Read(value);
        io_stream.Read(other);
        break;
    }
    case 4: {
        std::string bytes;
        if (io_stream.Read(bytes)) {
            if (bytes.size() > kMaxStreamCount || bytes.find('\0') != std::string::npos)
                std::abort();
            RoundTripEqual(bytes);
        }
        break;
    }
    case 5: {
        QString text;
        if (io_stream.Read(text)) {
            // The text that a peer sent is shown; showing it must not lose its way either.
            (void)ToQString(text.toStdString());
        }
        break;
    }
    case 6: {
        FileInfo file;
        if (file.Read(io_stream))
            RoundTrip(file, SameFile);
        break;
    }
    case 7: {
        AttributeMap map;
        map.Read(io_stream);
        break;
    }
    case 8: {
        std::list<FileInfo> files;
        if (io_stream.Read(files) && files.size() > kMaxStreamCount)
            std::abort();
        break;
    }
    case 9: {
        FileInfoSet files;
        if (io_stream.Read(files))
            RoundTrip(files, SameFiles);
        break;
    }
    case 10: {
        FileInfoMap share;
        if (io_stream.Read(share)) {
            RoundTrip(share, [](const FileInfoMap& a, const FileInfoMap& b) {
                if (a.size() != b.size())
                    return false;
                for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
                    if (i->first != j->first || !SameFiles(i->second, j->second))
                        return false;
                return true;
            });
        }
        break;
    }
    case 11: {
        AttributeTranslationTable table;
        if (io_stream.Read(table))
            RoundTripEqual(table);
        break;
    }
    case 12: {
        std::list<QString> texts;
        io_stream.Read(texts);
        break;
    }
    case 13: {
        std::set<std::string> names;
        if (io_stream.Read(names))
            RoundTripEqual(names);
        break;
    }
    case 14: {
        std::map<std::string, std::list<std::pair<quint32, qint64>>> nested;
        if (io_stream.Read(nested))
            RoundTripEqual(nested);
        break;
    }
    default: {
        std::pair<quint32, std::list<quint32>> pair;
        io_stream.Read(pair);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ip_data, size_t i_size) {
    if (i_size > 16 * 1024 * 1024)
        return 0;
    MemStream stream;
    stream.WriteBuf(ip_data, static_cast<long>(i_size));
    // A copy shares the buffer: reads through either move the same index.
    MemStream alias(stream);
    int rounds = 0;
    while (stream.GetPendingReadLength() > 0 && rounds++ < 64) {
        unsigned char selector = 0;
        if (!alias.Read(selector))
            break;
        const int before = stream.GetReadIndex();
        ReadOne(stream, selector);
        if (stream.GetReadIndex() < before || stream.GetReadIndex() > stream.GetWriteIndex())
            std::abort();
    }
    return 0;
}
