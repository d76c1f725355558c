/*
 * Walks through the matches of one pattern and builds the HTML piece by piece, escaping the text
 * between links and each link separately.
 */
#include "views/chat/ChatLinks.h"

#include "store/TextHelpers.h"

#include <QRegularExpression>

namespace {

// The ampersand goes first, or the one in "&quot;" would be escaped again.
QString AttributeEscaped(const QString& i_text) {
    QString text = i_text;
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return text;
}

} // namespace

QString EscapeWithLinks(const QString& i_text) {
    static const QRegularExpression link(
        QStringLiteral("\\bhttps?://[-a-zA-Z0-9+&@#/%?=~_|!:,.;]*[a-zA-Z0-9+&@#/%=~_|]"));
    QString html;
    int done = 0;
    QRegularExpressionMatchIterator matches = link.globalMatch(i_text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString url = match.captured(0);
        html += EscapeHTML(i_text.mid(done, match.capturedStart() - done));
        html += QLatin1String("<a href=\"") + AttributeEscaped(url) + QLatin1String("\">") + EscapeHTML(url) +
                QLatin1String("</a>");
        done = match.capturedEnd();
    }
    html += EscapeHTML(i_text.mid(done));
    return html;
}
