#include "views/diagnostics/PlainTextLines.h"

#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

namespace {
const char kHasLines[] = "brindlex_has_lines";
}

void AppendPlainLine(QTextBrowser* ip_browser, const QString& i_line) {
    QScrollBar* bar = ip_browser->verticalScrollBar();
    const bool atBottom = bar->isVisible() && bar->value() >= bar->maximum();
    QTextDocument* document = ip_browser->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // The document starts with one empty paragraph, which takes the first line, even an empty one.
    if (ip_browser->property(kHasLines).toBool())
        cursor.insertBlock();
    else
        ip_browser->setProperty(kHasLines, true);
    cursor.insertText(i_line);
    if (atBottom)
        bar->setValue(bar->maximum());
}
