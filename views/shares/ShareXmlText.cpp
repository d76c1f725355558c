/*
 * Makes a single pass over the UTF-16 units. A refused unit becomes exactly one U+FFFD, so the
 * output is as long as the input and the reserved size is enough.
 */
#include "views/shares/ShareXmlText.h"

namespace {

const QChar kReplacement(0xFFFD);

bool IsAllowedBmp(ushort i_unit) {
    if (i_unit < 0x20)
        return i_unit == 0x09 || i_unit == 0x0A || i_unit == 0x0D;
    return i_unit != 0xFFFE && i_unit != 0xFFFF;
}

} // namespace

QString XmlSafeText(const QString& i_text) {
    QString out;
    out.reserve(i_text.size());
    const int count = i_text.size();
    for (int i = 0; i < count; ++i) {
        const QChar unit = i_text.at(i);
        if (unit.isHighSurrogate()) {
            if (i + 1 < count && i_text.at(i + 1).isLowSurrogate()) {
                out.append(unit);
                // Steps past the low half as well; otherwise the next turn would take it for a
                // lone surrogate and replace it.
                out.append(i_text.at(++i));
            } else {
                out.append(kReplacement);
            }
        } else if (unit.isLowSurrogate() || !IsAllowedBmp(unit.unicode())) {
            out.append(kReplacement);
        } else {
            out.append(unit);
        }
    }
    return out;
}
