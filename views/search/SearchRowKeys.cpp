#include "views/search/SearchRowKeys.h"

namespace SearchRowOrder {

bool freeLess(const SearchRowKeys& a, const SearchRowKeys& b) {
    // One key after the other, so that rows equal in one key fall through to the next: texts
    // such as "" and "0" mean the same queue and never make equivalence intransitive.
    if (a.privateMark != b.privateMark)
        return a.privateMark;
    if (a.freeSlot != b.freeSlot)
        return b.freeSlot;
    if (a.queue != b.queue)
        return a.queue > b.queue;
    if (a.speed != b.speed)
        return a.speed < b.speed;
    return b.fileName < a.fileName;
}

bool speedLess(const SearchRowKeys& a, const SearchRowKeys& b) {
    return a.speed < b.speed;
}

bool sizeLess(const SearchRowKeys& a, const SearchRowKeys& b) {
    return a.hasResult && b.hasResult && a.size > b.size;
}

bool bitrateLess(const SearchRowKeys& a, const SearchRowKeys& b) {
    return a.hasResult && b.hasResult && a.bitrate > b.bitrate;
}

bool textLess(const QString& a, const QString& b) {
    return a.toLower() < b.toLower();
}

} // namespace SearchRowOrder
