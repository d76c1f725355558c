#pragma once

#include <QString>

class QTextBrowser;

// Appends one paragraph as plain text: log lines carry names, queries and file names from the
// network, which must never be read as markup. Keeps the view at the bottom when it was there.
void AppendPlainLine(QTextBrowser* ip_browser, const QString& i_line);
