/*
 * Escapes a copy of the text by three replacements in turn.
 */
#include "platform/NotificationMarkup.h"

QString EscapeNotificationMarkup(const QString& i_text) {
    QString text = i_text;
    // Comes first, or the "&" of a fresh "&lt;" would be escaped again.
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return text;
}
