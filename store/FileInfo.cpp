/*
 * Reads and writes a file record as a marker byte, name, size and attributes, and orders records
 * for use in sets. Both directions must keep the same field order.
 */
#include "store/FileInfo.h"

#include "store/InputStream.h"
#include "store/OutputStream.h"

#include <algorithm>
#include <cstring>

bool FileInfo::Read(InputStream& i_stream) {
    unsigned char present = 0;
    if (!i_stream.Read(present))
        return false;
    if (present == 0)
        return true;
    if (!i_stream.Read(name))
        return false;
    // When this read fails, the name is already the new one while the size keeps its old value.
    qint64 newSize = 0;
    if (!i_stream.Read(newSize))
        return false;
    size = newSize;
    return attributes.Read(i_stream);
}

bool FileInfo::Write(OutputStream& i_stream) const {
    return i_stream.Write(static_cast<unsigned char>(1)) && i_stream.Write(name) && i_stream.Write(size) &&
           attributes.Write(i_stream);
}

bool FileInfo::operator<(const FileInfo& i_other) const {
    const std::size_t common = std::min(name.size(), i_other.name.size());
    // "ab" and "abc" agree over the 2 common bytes, so the length decides and "ab" comes first.
    const int order = common == 0 ? 0 : std::memcmp(name.data(), i_other.name.data(), common);
    if (order != 0)
        return order < 0;
    if (name.size() != i_other.name.size())
        return name.size() < i_other.name.size();
    return size < i_other.size;
}
