/*
 * Loads and stores a text followed by a list of number pairs, giving up at the first stream call
 * that fails.
 */
#include "store/AttributeMap.h"

#include "store/InputStream.h"
#include "store/OutputStream.h"

bool AttributeMap::Read(InputStream& i_stream) {
    if (!i_stream.Read(text))
        return false;
    // Old pairs go before the count is checked, so a failed read leaves the list empty or partly
    // filled.
    attributes.clear();
    quint32 count = 0;
    if (!i_stream.Read(count) || count > kMaxStreamCount)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        std::pair<qint32, qint32> attribute;
        if (!i_stream.Read(attribute.first) || !i_stream.Read(attribute.second))
            return false;
        attributes.push_back(attribute);
    }
    return true;
}

bool AttributeMap::Write(OutputStream& i_stream) const {
    if (!i_stream.Write(text))
        return false;
    return i_stream.Write(attributes);
}
