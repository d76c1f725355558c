#pragma once

#include <QDateTime>
#include <QString>

// The transcript's line forms and its trim rule, as pure functions of their inputs.

// The colours of a transcript line, each a colour name such as "#0066ff" (empty: the default).
struct ChatColours {
    QString timestamp;
    QString username;
    QString ownMessages;
    QString status;
};

// The timestamp modes of "chat_timestamps"; any other value shows no timestamps.
extern const char kPerMessageShort[];
extern const char kPerMessageLong[];
extern const char kActivityBased[];

// Where a long room transcript is cut: above the limit, by the cut and through the next line feed.
constexpr int kTranscriptLimit = 250000;
constexpr int kTranscriptCut = 50000;

// Texts from the network are shown through this: every line or paragraph separator becomes a
// visible mark, so a text cannot start a line that passes for another, and a text longer than
// kDisplayCut characters is cut there with an ellipsis, so one text cannot hold the layout.
constexpr int kDisplayCut = 4096;
extern const QChar kLineMark;
bool IsLineSeparator(QChar i_char);
QString DisplayText(const QString& i_text);

// "* " and the text in the status colour.
QString StatusLineHtml(const QString& i_text, const QString& i_statusColour);

// True when the text, trimmed, begins with "/me "; o_rest is what follows, trimmed again.
bool IsActionLine(const QString& i_text, QString* o_rest = nullptr);

// The long date format of the timestamps and of the activity lines.
QString LongChatTime(const QDateTime& i_time);
// LongChatTime of a moment given in seconds since 1970, in local time, the same text. A list shows
// thousands at once, so the C library converts it without the zone lookup Qt makes on every call,
// and the text is put together from pieces that Qt wrote once.
QString LongChatTimeOf(qint64 i_seconds);
// The local time of the installed clock's moment, to the second. The conversion to local time is
// made once a second, so a burst of lines costs no time-zone lookup per line.
QDateTime ChatNow();
// "h:mm:ss", as the timestamps and the room's connection lines show it.
QString ShortChatTime(const QDateTime& i_time);

// The timestamp part of an ordinary line in the mode; empty for the modes without one.
QString TimestampPart(const QString& i_mode, const QDateTime& i_time, const QString& i_colour);

// An ordinary chat line of the user: timestamp, user and text parts; the own user's text is bold in
// the own colour (names compared exactly).
QString ChatLineHtml(const QString& i_mode, const QString& i_user, const QString& i_text,
                     const QDateTime& i_time, const QString& i_ownName, const ChatColours& i_colours);

// Whether an HTML transcript of that text is cut before the next line; o_rest is what stays.
bool TrimTranscriptHtml(const QString& i_html, QString* o_rest);
