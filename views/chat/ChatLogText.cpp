/*
 * Builds log entries and their form in the file. Both entry functions differ only in how they make
 * the time stamp and share the rest; ChatLogFileEntry then takes the whole entry, so a line break
 * in a user name is indented like one in the text.
 */
#include "views/chat/ChatLogText.h"

#include "views/chat/ChatLine.h"

namespace {

const char kActionPrefix[] = "/me ";

} // namespace

namespace {

QString ChatLineWithStamp(const QString& i_user, const QString& i_text, const QString& stamp) {
    const QString trimmed = i_text.trimmed();
    // "/me waves" from ann becomes "[T] * ann waves". Other texts keep their outer spaces, as the
    // trimmed copy serves actions only.
    if (trimmed.startsWith(QLatin1String(kActionPrefix)))
        return "[" + stamp + "] * " + i_user + " " + trimmed.mid(4).trimmed();
    return "[" + stamp + "][" + i_user + "] " + i_text;
}

} // namespace

QString ConstructChatLine(const QString& i_user, const QString& i_text, const QDateTime& i_time) {
    return ChatLineWithStamp(i_user, i_text, i_time.toString("MMM d h:mm:ss ap"));
}

QString ConstructChatLineAt(const QString& i_user, const QString& i_text, qint64 i_seconds) {
    return ChatLineWithStamp(i_user, i_text, LongChatTimeOf(i_seconds));
}

QByteArray ChatLogFileEntry(const QString& i_line) {
    // Every kind of line break starts a continuation line; a CR LF pair is one break.
    QString line = i_line;
    // Must precede the loop, which would otherwise make two breaks of the pair.
    line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar& c : line)
        if (IsLineSeparator(c))
            c = QLatin1Char('\n');
    QByteArray entry = line.toUtf8();
    // The closing line feed is added afterwards so that it gets no indent: "a", CR LF, "b" gives
    // "a", then "  b".
    entry.replace('\n', "\n  ");
    entry.append('\n');
    return entry;
}

bool ContainsFilterWord(const QString& i_text, const QStringList& i_words) {
    if (i_words.isEmpty())
        return false;
    const QString text = i_text.toLower();
    for (const QString& word : i_words)
        if (!word.isEmpty() && text.contains(word))
            return true;
    return false;
}
