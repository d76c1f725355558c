/*
 * Keeps the end of the text in view by moving the text cursor there after the base class handles a
 * resize.
 */
#include "widgets/TextBrowser.h"

#include <QResizeEvent>
#include <QTextCursor>

TextBrowser::TextBrowser(QWidget* parent) : QTextBrowser(parent) {}

void TextBrowser::resizeEvent(QResizeEvent* ip_event) {
    QTextBrowser::resizeEvent(ip_event);
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End, QTextCursor::MoveAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}
