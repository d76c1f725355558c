/*
 * Turns chat texts, names and moments into the text and HTML of transcript lines. Texts and user
 * names pass through DisplayText first, which cuts them and replaces separators, then through
 * EscapeWithLinks, and are put between the colour tags last. Two caches are the only state kept
 * between calls: the ready-made date pieces of LongChatTimeOf and the last second converted by
 * ChatNow. TrimTranscriptHtml works on a whole transcript rather than on one line.
 */
#include "views/chat/ChatLine.h"

#include "store/Clock.h"
#include "views/chat/ChatLinks.h"

#include <ctime>

const char kPerMessageShort[] = "per_message_short";
const char kPerMessageLong[] = "per_message_long";
const char kActivityBased[] = "activity_based";
const QChar kLineMark(0x21B5);

bool IsLineSeparator(QChar i_char) {
    switch (i_char.unicode()) {
    case '\n':
    case '\r':
    case 0x0B:
    case 0x0C:
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x85:
    case 0x2028:
    case 0x2029:
    // The text document's own frame marks, which would start a block of their own.
    case 0xFDD0:
    case 0xFDD1:
        return true;
    default:
        return false;
    }
}

QString DisplayText(const QString& i_text) {
    // -1 means that nothing is cut. A text of 5000 characters keeps its first 4096 and gains the
    // ellipsis; one of exactly 4096 is left whole.
    const int cut = i_text.size() > kDisplayCut ? kDisplayCut : -1;
    const int length = cut < 0 ? i_text.size() : cut;
    int first = 0;
    while (first < length && !IsLineSeparator(i_text.at(first)))
        ++first;
    // The usual short text without separators is returned as it came, with no copy of its
    // characters.
    if (first == length && cut < 0)
        return i_text;
    QString shown = i_text.left(length);
    // A surrogate pair is never split by the cut.
    if (cut > 0 && shown.at(length - 1).isHighSurrogate())
        shown.chop(1);
    // Starts at the first separator found above, since the characters before it were already
    // checked.
    for (int i = first; i < shown.size(); ++i)
        if (IsLineSeparator(shown.at(i)))
            shown[i] = kLineMark;
    if (cut > 0)
        shown += QChar(0x2026);
    return shown;
}

namespace {

// i_html goes in unchanged, so the caller must have escaped it already.
QString Coloured(const QString& i_colour, const QString& i_html) {
    return QLatin1String("<font color=\"") + i_colour + QLatin1String("\">") + i_html +
           QLatin1String("</font>");
}

} // namespace

QString StatusLineHtml(const QString& i_text, const QString& i_statusColour) {
    // The cut must come before the escaping: it then counts characters as typed and cannot split
    // an entity such as "&amp;" or a link's markup.
    return QLatin1String("* ") + Coloured(i_statusColour, EscapeWithLinks(DisplayText(i_text)));
}

bool IsActionLine(const QString& i_text, QString* o_rest) {
    // Trimming comes first, so leading spaces do not hide an action, while "/me " with nothing
    // after it becomes "/me" and is not one. o_rest is written only when the result is true.
    const QString trimmed = i_text.trimmed();
    if (!trimmed.startsWith(QLatin1String("/me ")))
        return false;
    if (o_rest)
        *o_rest = trimmed.mid(4).trimmed();
    return true;
}

QString LongChatTime(const QDateTime& i_time) {
    return i_time.toString(QStringLiteral("MMM d h:mm:ss ap"));
}

QString LongChatTimeOf(qint64 i_seconds) {
    const time_t seconds = static_cast<time_t>(i_seconds);
    struct tm local;
    // Qt takes over where the quick way cannot go: a moment that time_t cannot hold, a failed
    // conversion, or a leap second numbered 60, which would lie past the end of the seconds array.
    if (seconds != i_seconds || !localtime_r(&seconds, &local) || local.tm_sec > 59)
        return LongChatTime(QDateTime::fromSecsSinceEpoch(i_seconds, Qt::LocalTime));
    // The text put together from Qt's own text of each field, made once: the format's fields are
    // each written alone, and its hours are 12-hour ones because of its "ap".
    struct Pieces {
        QString months[12];
        QString days[31];
        QString hours[24];
        QString markers[24];
        QString minutes[60];
        QString seconds[60];
    };
    static const Pieces pieces = [] {
        Pieces made;
        for (int m = 0; m < 12; ++m)
            made.months[m] = QDate(2001, m + 1, 1).toString(QStringLiteral("MMM"));
        // January serves because it has all 31 days; the year does not show in the text.
        for (int d = 0; d < 31; ++d)
            made.days[d] = QDate(2001, 1, d + 1).toString(QStringLiteral("d"));
        for (int h = 0; h < 24; ++h) {
            // The hour must be formatted together with "ap", or Qt would write it in 24-hour form.
            // The result is then split at the colon: hour 13 gives "1" and its afternoon marker,
            // hour 0 gives "12" and its morning marker.
            const QString both = QTime(h, 0).toString(QStringLiteral("h:ap"));
            const int colon = both.indexOf(QLatin1Char(':'));
            made.hours[h] = both.left(colon);
            made.markers[h] = both.mid(colon + 1);
        }
        for (int n = 0; n < 60; ++n) {
            made.minutes[n] = QTime(0, n).toString(QStringLiteral("mm"));
            made.seconds[n] = QTime(0, 0, n).toString(QStringLiteral("ss"));
        }
        return made;
    }();
    const QChar space(QLatin1Char(' '));
    const QChar colon(QLatin1Char(':'));
    // tm_mon counts from 0 but tm_mday from 1, hence the one subtraction. Month 0, day 5, 13:07:09
    // gives "Jan 5 1:07:09 pm" with English names.
    return pieces.months[local.tm_mon] + space + pieces.days[local.tm_mday - 1] + space +
           pieces.hours[local.tm_hour] + colon + pieces.minutes[local.tm_min] + colon +
           pieces.seconds[local.tm_sec] + space + pieces.markers[local.tm_hour];
}

QDateTime ChatNow() {
    static qint64 s_second = -1;
    static QDateTime s_local;
    const qint64 second = Clock::NowMs() / 1000;
    // Compares for difference, not for a later second, so a clock set back is converted anew as
    // well. The validity test covers the first call.
    if (second != s_second || !s_local.isValid()) {
        s_second = second;
        s_local = QDateTime::fromSecsSinceEpoch(second, Qt::LocalTime);
    }
    return s_local;
}

QString ShortChatTime(const QDateTime& i_time) {
    return i_time.toString(QStringLiteral("h:mm:ss"));
}

QString TimestampPart(const QString& i_mode, const QDateTime& i_time, const QString& i_colour) {
    if (i_mode == QLatin1String(kPerMessageShort))
        return QLatin1Char('[') + Coloured(i_colour, ShortChatTime(i_time)) + QLatin1Char(']');
    if (i_mode == QLatin1String(kPerMessageLong))
        return QLatin1Char('[') + Coloured(i_colour, LongChatTime(i_time)) + QLatin1Char(']');
    return QString();
}

QString ChatLineHtml(const QString& i_mode, const QString& i_user, const QString& i_text,
                     const QDateTime& i_time, const QString& i_ownName, const ChatColours& i_colours) {
    QString line = TimestampPart(i_mode, i_time, i_colours.timestamp);
    line += QLatin1Char('[') + Coloured(i_colours.username, EscapeWithLinks(DisplayText(i_user))) +
            QLatin1String("] ");
    // The own name is compared as received below, while the name shown above has been through
    // DisplayText.
    const QString text = EscapeWithLinks(DisplayText(i_text));
    if (i_user == i_ownName)
        line += QLatin1String("<b>") + Coloured(i_colours.ownMessages, text) + QLatin1String("</b>");
    else
        line += text;
    return line;
}

bool TrimTranscriptHtml(const QString& i_html, QString* o_rest) {
    if (i_html.size() <= kTranscriptLimit)
        return false;
    // Example: of 250001 characters 200001 remain here; with the next line feed at index 120
    // another 121 go, leaving 199880. Removing through the feed keeps the rest from starting in
    // the middle of a line or tag. Without a feed the rest starts right at the cut.
    QString rest = i_html.mid(kTranscriptCut);
    const int feed = rest.indexOf(QLatin1Char('\n'));
    if (feed >= 0)
        rest.remove(0, feed + 1);
    if (o_rest)
        *o_rest = rest;
    return true;
}
