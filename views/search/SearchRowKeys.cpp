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
    // Up to the first difference in ASCII, lowering maps one unit to one unit, so texts are
    // compared in place; a text with other units before it is lowered whole.
    const QChar* left = a.constData();
    const QChar* right = b.constData();
    for (int n = 0, common = qMin(a.size(), b.size()); n < common; ++n) {
        ushort l = left[n].unicode();
        ushort r = right[n].unicode();
        if (l >= 0x80 || r >= 0x80)
            return a.toLower() < b.toLower();
        if (l >= 'A' && l <= 'Z')
            l = ushort(l + ('a' - 'A'));
        if (r >= 'A' && r <= 'Z')
            r = ushort(r + ('a' - 'A'));
        if (l != r)
            return l < r;
    }
    // Lowering never shortens a text to nothing, so the longer one stays longer.
    return a.size() < b.size();
}

} // namespace SearchRowOrder
