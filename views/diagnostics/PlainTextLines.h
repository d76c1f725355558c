#pragma once

#include <QString>

class QTextBrowser;

// A log view's bounds besides its lines: a line longer than kMaxPlainLineChars is cut, the cut
// marked, and past kMaxPlainViewChars characters the view's oldest lines go.
constexpr int kMaxPlainLineChars = 4096;
constexpr int kMaxPlainViewChars = 4000000;

// Appends one paragraph as plain text: log lines carry names, queries and file names from the
// network, which must never be read as markup, and a line break inside a line cannot start
// another. A view at the bottom (as a view without a scroll bar yet is) follows new lines, and
// stays there when its size changes, until the user scrolls up; back at the bottom it follows
// again.
void AppendPlainLine(QTextBrowser* ip_browser, const QString& i_line, int i_maxChars = kMaxPlainViewChars);

// The line as the view shows it: cut to kMaxPlainLineChars, line and paragraph breaks made spaces.
QString PlainViewLine(const QString& i_line);
