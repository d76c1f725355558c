#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The chat log's text rules, as pure functions of their inputs.

// One entry without its line feed: "[T][user] text", or "[T] * user rest" for a "/me " line.
QString ConstructChatLine(const QString& i_user, const QString& i_text, const QDateTime& i_time);
// The same entry for a moment in seconds since 1970, in local time, without Qt's zone lookup.
QString ConstructChatLineAt(const QString& i_user, const QString& i_text, qint64 i_seconds);

// The entry as the file holds it, with its line feed: every line break of any kind (CR, LF, NEL,
// U+2028, U+2029 ...) ends a physical line, and every line after the first begins with two spaces,
// so a line break in a received text never starts a line that looks like an entry.
QByteArray ChatLogFileEntry(const QString& i_line);

// Whether the text, lower-cased, holds one of the words as stored (case-sensitively); empty words
// are skipped, as one would match everything.
bool ContainsFilterWord(const QString& i_text, const QStringList& i_words);
