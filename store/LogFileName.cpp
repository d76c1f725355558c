/*
 * Encodes names reversibly by escaping "%" as well: "a/b" becomes "a%2Fb", while a literal "a%2Fb"
 * becomes "a%252Fb".
 */
#include "store/LogFileName.h"

QString SafeLogName(const QString& i_name) {
    QString safe;
    safe.reserve(i_name.size());
    for (const QChar c : i_name) {
        if (c == QLatin1Char('%'))
            safe += QLatin1String("%25");
        else if (c == QLatin1Char('/'))
            safe += QLatin1String("%2F");
        else if (c == QChar(0))
            safe += QLatin1String("%00");
        else
            safe += c;
    }
    return safe;
}
