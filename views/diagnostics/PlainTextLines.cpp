#include "views/diagnostics/PlainTextLines.h"

#include "store/Log.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

namespace {

const char kHasLines[] = "brindlex_has_lines";
const char kFollows[] = "brindlex_follows_bottom";

bool Follows(const QTextBrowser* ip_browser) {
    const QVariant follows = ip_browser->property(kFollows);
    return !follows.isValid() || follows.toBool();
}

// Once per view: the user's scrolling decides whether it follows, and a view that follows stays
// at the bottom whatever changes the range (new lines laid out later, a resize, being shown).
void WatchScrolling(QTextBrowser* ip_browser) {
    QScrollBar* bar = ip_browser->verticalScrollBar();
    ip_browser->setProperty(kFollows, true);
    QObject::connect(bar, &QScrollBar::valueChanged, ip_browser, [ip_browser, bar](int i_value) {
        ip_browser->setProperty(kFollows, i_value >= bar->maximum());
    });
    QObject::connect(bar, &QScrollBar::rangeChanged, ip_browser, [ip_browser, bar](int, int i_maximum) {
        if (Follows(ip_browser))
            bar->setValue(i_maximum);
    });
}

bool IsBreak(QChar i_c) {
    const ushort c = i_c.unicode();
    // What a text cursor takes as the start of a block, and the line separator.
    return c == '\n' || c == '\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
           c == 0xfdd0 || c == 0xfdd1;
}

} // namespace

QString PlainViewLine(const QString& i_line) {
    QString line = CutLogText(i_line, kMaxPlainLineChars);
    QChar* data = nullptr;
    for (int n = 0; n < line.size(); ++n)
        if (IsBreak(line.at(n))) {
            if (!data)
                data = line.data();
            data[n] = QLatin1Char(' ');
        }
    return line;
}

void AppendPlainLine(QTextBrowser* ip_browser, const QString& i_line, int i_maxChars) {
    QTextDocument* document = ip_browser->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // The document starts with one empty paragraph, which takes the first line, even an empty one.
    if (ip_browser->property(kHasLines).toBool()) {
        cursor.insertBlock();
    } else {
        ip_browser->setProperty(kHasLines, true);
        WatchScrolling(ip_browser);
    }
    cursor.insertText(PlainViewLine(i_line));
    // The oldest lines go while the text is over its bound; the newest line always stays.
    while (document->characterCount() > i_maxChars && document->blockCount() > 1) {
        QTextCursor oldest(document->firstBlock());
        oldest.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        oldest.removeSelectedText();
    }
    QScrollBar* bar = ip_browser->verticalScrollBar();
    if (Follows(ip_browser))
        bar->setValue(bar->maximum());
}
