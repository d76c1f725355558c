#include "views/search/SearchRowKeys.h"

namespace SearchRowOrder {

int freeLead(const SearchRowNumbers& a, const SearchRowNumbers& b) {
    // One key after the other, so that rows equal in one key fall through to the next: texts
    // such as "" and "0" mean the same queue and never make equivalence intransitive.
    if (a.privateMark != b.privateMark)
        return a.privateMark ? -1 : 1;
    if (a.freeSlot != b.freeSlot)
        return b.freeSlot ? -1 : 1;
    if (a.queue != b.queue)
        return a.queue > b.queue ? -1 : 1;
    if (a.speed < b.speed)
        return -1;
    return b.speed < a.speed ? 1 : 0;
}

bool freeLess(const SearchRowKeys& a, const SearchRowKeys& b) {
    const int lead = freeLead(a, b);
    return lead != 0 ? lead < 0 : freeNameLess(a.fileName, b.fileName);
}

bool freeNameLess(QStringView a, QStringView b) {
    return b < a;
}

bool speedLess(const SearchRowNumbers& a, const SearchRowNumbers& b) {
    return a.speed < b.speed;
}

bool sizeLess(const SearchRowNumbers& a, const SearchRowNumbers& b) {
    return a.hasResult && b.hasResult && a.size > b.size;
}

bool bitrateLess(const SearchRowNumbers& a, const SearchRowNumbers& b) {
    return a.hasResult && b.hasResult && a.bitrate > b.bitrate;
}

bool textLess(const QString& a, const QString& b) {
    return a.toLower() < b.toLower();
}

} // namespace SearchRowOrder
