// The transcript's line forms, its link finding and its trim rule, as pure functions.
#include "views/chat/ChatLine.h"
#include "views/chat/ChatLinks.h"

#include <QTest>
#include <QTextDocument>

#include <ctime>
#include <limits>

namespace {

// The four colours all differ, so a line that used the wrong one would not match the expected
// HTML.
ChatColours DefaultColours() {
    ChatColours colours;
    colours.timestamp = "#0066ff";
    colours.username = "#0033ff";
    colours.ownMessages = "#00aaff";
    colours.status = "#339933";
    return colours;
}

// The hour, minute and second are all below ten, which shows that the hour is left unpadded while
// the others get a zero: 9:05:07.
QDateTime Morning() {
    return QDateTime(QDate(2026, 3, 5), QTime(9, 5, 7));
}

// What the viewer shows of an HTML line.
QString Plain(const QString& i_html) {
    QTextDocument document;
    document.setHtml(i_html);
    return document.toPlainText();
}

} // namespace

// Most tests are tables: a _data() slot declares the columns and rows, and the slot of the same
// name runs once for each row. Column names must agree with the QFETCH variables, or the row fails
// at run time.
class TestChatLine : public QObject {
    Q_OBJECT
private slots:
    void chatLine_data();
    void chatLine();
    void actionLine_data();
    void actionLine();
    void statusLine();
    void links_data();
    void links();
    void trim_data();
    void trim();
    void longTimeOfSeconds_data();
    void longTimeOfSeconds();
    void longTimeOfSecondsOverAYear();
};

void TestChatLine::chatLine_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    // The opening shared by the rows for user1. Its trailing space separates the name from the
    // text; a timestamp, where there is one, joins on with no space.
    const QString name = "[<font color=\"#0033ff\">user1</font>] ";
    QTest::newRow("short") << "per_message_short"
                           << "user1"
                           << "hello"
                           << "[<font color=\"#0066ff\">9:05:07</font>]" + name + "hello"
                           << "[9:05:07][user1] hello";
    // Built from the format, which gives the month's short name, an unpadded day and a twelve-hour
    // time.
    const QString longTime = Morning().toString("MMM d h:mm:ss ap");
    QTest::newRow("long") << "per_message_long"
                          << "user1"
                          << "hello"
                          << "[<font color=\"#0066ff\">" + longTime + "</font>]" + name + "hello"
                          << "[" + longTime + "][user1] hello";
    // This mode puts no timestamp on the line itself, so the result equals that of no_timestamps.
    QTest::newRow("activity based") << "activity_based"
                                    << "user1"
                                    << "hello" << name + "hello"
                                    << "[user1] hello";
    QTest::newRow("none") << "no_timestamps"
                          << "user1"
                          << "hello" << name + "hello"
                          << "[user1] hello";
    // Mode names are matched with their case, and an unknown one is no error: the line just has no
    // timestamp.
    QTest::newRow("unknown mode") << "Per_Message_Short"
                                  << "user1"
                                  << "hello" << name + "hello"
                                  << "[user1] hello";
    // The user equals the own name passed in, so the text becomes bold and takes the colour for
    // own messages. The name keeps the colour other names have.
    QTest::newRow("own") << "no_timestamps"
                         << "me"
                         << "hi"
                         << "[<font color=\"#0033ff\">me</font>] <b><font color=\"#00aaff\">hi</font></b>"
                         << "[me] hi";
    // "Me" is not "me": the own name is compared with its case, so this is shown as someone else's
    // line.
    QTest::newRow("own name in other case") << "no_timestamps"
                                            << "Me"
                                            << "hi"
                                            << "[<font color=\"#0033ff\">Me</font>] hi"
                                            << "[Me] hi";
    // Both the name and the text are escaped. The plain column shows the tags come back as literal
    // characters and not as formatting.
    QTest::newRow("tags literal")
        << "no_timestamps"
        << "<i>u</i>"
        << "<b>x</b>"
        << "[<font color=\"#0033ff\">&lt;i&gt;u&lt;/i&gt;</font>] &lt;b&gt;x&lt;/b&gt;"
        << "[<i>u</i>] <b>x</b>";
    // HTML would collapse the run into one space, so the second is written as a no-break space.
    // toPlainText() turns it back into an ordinary one.
    QTest::newRow("two spaces stay two") << "no_timestamps"
                                         << "user1"
                                         << "a  b" << name + "a &nbsp;b"
                                         << "[user1] a  b";
    QTest::newRow("link") << "no_timestamps"
                          << "user1"
                          << "see http://a.b/c now"
                          << name + "see <a href=\"http://a.b/c\">http://a.b/c</a> now"
                          << "[user1] see http://a.b/c now";
}

void TestChatLine::chatLine() {
    QFETCH(QString, mode);
    QFETCH(QString, user);
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QString, plain);
    // The HTML is compared exactly, then rendered through a document, which catches markup that
    // matches the table but reads wrongly.
    const QString line = ChatLineHtml(mode, user, text, Morning(), "me", DefaultColours());
    QCOMPARE(line, html);
    QCOMPARE(Plain(line), plain);
}

void TestChatLine::actionLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("action");
    QTest::addColumn<QString>("rest");
    QTest::newRow("spaces around") << "  /me waves " << true << "waves";
    QTest::newRow("plain") << "/me waves" << true << "waves";
    // An action needs text after the command. The next row comes to the same thing, since the
    // outer spaces do not count as text.
    QTest::newRow("alone") << "/me" << false << QString();
    QTest::newRow("alone with spaces") << "  /me  " << false << QString();
    QTest::newRow("capitals") << "/ME x" << false << QString();
    QTest::newRow("letter after") << "/mex" << false << QString();
    // The spaces around the rest go, but the run inside it stays.
    QTest::newRow("rest trimmed") << "/me   waves  twice  " << true << "waves  twice";
}

void TestChatLine::actionLine() {
    QFETCH(QString, text);
    QFETCH(bool, action);
    QFETCH(QString, rest);
    QString found;
    QCOMPARE(IsActionLine(text, &found), action);
    // When the line is no action, nothing is asked of the output string.
    if (action)
        QCOMPARE(found, rest);
}

void TestChatLine::statusLine() {
    QCOMPARE(StatusLineHtml("user1 waves", "#339933"),
             QString("* <font color=\"#339933\">user1 waves</font>"));
    // The text is escaped even though the line is already HTML, and an empty colour leaves an
    // empty attribute instead of dropping the font tag.
    QCOMPARE(StatusLineHtml("a & <b>", ""), QString("* <font color=\"\">a &amp; &lt;b&gt;</font>"));
    QCOMPARE(Plain(StatusLineHtml("Disconnected at 9:05:07.", "#339933")),
             QString("* Disconnected at 9:05:07."));
}

void TestChatLine::links_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("none") << "no link here"
                          << "no link here";
    // The closing bracket ends the link, and both brackets are escaped outside it.
    QTest::newRow("in angle brackets") << "<http://a.b>"
                                       << "&lt;<a href=\"http://a.b\">http://a.b</a>&gt;";
    // The ampersand is escaped in the target as well as in the visible text; once the HTML is
    // parsed, the target is the address as typed.
    QTest::newRow("https query with ampersand")
        << "https://x.y/p?a=1&b=2 ok"
        << "<a href=\"https://x.y/p?a=1&amp;b=2\">https://x.y/p?a=1&amp;b=2</a> ok";
    // The dots inside the address are kept, and only the final one falls outside the link.
    QTest::newRow("trailing dot left out") << "go http://a.b/c."
                                           << "go <a href=\"http://a.b/c\">http://a.b/c</a>.";
    QTest::newRow("two") << "http://a.b https://c.d"
                         << "<a href=\"http://a.b\">http://a.b</a> <a href=\"https://c.d\">https://c.d</a>";
    QTest::newRow("ftp plain") << "ftp://x"
                               << "ftp://x";
    QTest::newRow("no scheme plain") << "www.x.y"
                                     << "www.x.y";
    // A scheme directly after a letter starts no link, though the bracket row shows that other
    // characters may stand before it.
    QTest::newRow("inside a word") << "xhttp://a.b"
                                   << "xhttp://a.b";
    QTest::newRow("query before a full stop")
        << "see http://example.com/a?b=1."
        << "see <a href=\"http://example.com/a?b=1\">http://example.com/a?b=1</a>.";
    QTest::newRow("trailing comma left out")
        << "https://a.org/x, http://b.net"
        << "<a href=\"https://a.org/x\">https://a.org/x</a>, <a href=\"http://b.net\">http://b.net</a>";
    QTest::newRow("upper-case scheme plain") << "HTTP://example.com"
                                             << "HTTP://example.com";
    // The rule for runs of spaces also holds right before a link: the second space is still
    // written as a no-break space.
    QTest::newRow("spaces before") << "a  http://a.b"
                                   << "a &nbsp;<a href=\"http://a.b\">http://a.b</a>";
}

void TestChatLine::links() {
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(EscapeWithLinks(text), html);
}

void TestChatLine::trim_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<QString>("rest");
    // The longest text left alone. Anything longer loses its first 50000 characters, and then
    // whatever remains up to and including the next line feed, if there is one.
    const QString limit(250000, 'x');
    QTest::newRow("at the limit") << limit << false << QString();
    // With 250001 characters and no line feed, just the 50000 go and 200001 remain.
    QTest::newRow("one over, no line feed") << limit + "y" << true << limit.mid(50000) + "y";
    // 250015 characters in all. The cut leaves ten letters and the line feed; those eleven go too,
    // so the remaining text starts with a whole line at "rest".
    QString withFeed = QString(50010, 'a') + "\nrest" + QString(200000, 'b');
    QTest::newRow("through the next line feed") << withFeed << true << "rest" + QString(200000, 'b');
    QString feedAtCut = QString(49999, 'a') + "\n" + QString(200001, 'b');
    // The cut takes the line feed itself; what follows is kept up to the next one, which is none.
    QTest::newRow("line feed inside the cut") << feedAtCut << true << QString(200001, 'b');
    // 250001 characters again, but here the line feed is the first one left after the cut. It is
    // removed as well, so 200000 remain.
    QString feedRightAfter = QString(50000, 'a') + "\n" + QString(200000, 'b');
    QTest::newRow("line feed right after the cut") << feedRightAfter << true << QString(200000, 'b');
}

void TestChatLine::trim() {
    QFETCH(QString, html);
    QFETCH(bool, trimmed);
    QFETCH(QString, rest);
    QString left;
    QCOMPARE(TrimTranscriptHtml(html, &left), trimmed);
    if (trimmed)
        QCOMPARE(left, rest);
}

// Local time in several zones, each checked against the text and against Qt's own conversion.
void TestChatLine::longTimeOfSeconds_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // Midnight is written as 12 am, not 0, and the day is not padded.
    QTest::newRow("epoch") << QByteArray("UTC") << qint64(0) << "Jan 1 12:00:00 am";
    QTest::newRow("afternoon") << QByteArray("UTC") << qint64(1772716029) << "Mar 5 1:07:09 pm";
    // July is four hours behind UTC in this zone and the January row below five, so a fixed offset
    // could not satisfy both.
    QTest::newRow("summer time") << QByteArray("America/New_York") << qint64(1782910800)
                                 << "Jul 1 9:00:00 am";
    QTest::newRow("winter time") << QByteArray("America/New_York") << qint64(1768487405)
                                 << "Jan 15 9:30:05 am";
    QTest::newRow("before the change")
        << QByteArray("America/New_York") << qint64(1772951400) << "Mar 8 1:30:00 am";
    // One hour after the row above by the seconds, but two by the clock: 1:30 is followed by 3:30,
    // as the hour from 2 to 3 is skipped that day.
    QTest::newRow("after the change")
        << QByteArray("America/New_York") << qint64(1772955000) << "Mar 8 3:30:00 am";
    QTest::newRow("half hour") << QByteArray("Asia/Kolkata") << qint64(1772681707) << "Mar 5 9:05:07 am";
    // This zone is 14 hours ahead, so 11:00 UTC on December 31 is already 1:00 on January 1.
    QTest::newRow("next day") << QByteArray("Pacific/Kiritimati") << qint64(1798714800) << "Jan 1 1:00:00 am";
    // Outside the C library's years: Qt's conversion, whatever it makes of it.
    QTest::newRow("far off") << QByteArray("UTC") << std::numeric_limits<qint64>::min() / 1000 << QString();
}

void TestChatLine::longTimeOfSeconds() {
    QFETCH(QByteArray, zone);
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    const QByteArray old = qgetenv("TZ");
    // The variable alone is not enough: tzset() makes the C library read the new zone before the
    // conversion.
    qputenv("TZ", zone);
    ::tzset();
    const QString ours = LongChatTimeOf(seconds);
    // Both texts are made while the row's zone is in force. The checks come after the old value is
    // put back, because a failing QCOMPARE returns at once and would leave this zone set for later
    // rows.
    const QString qts = LongChatTime(QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime));
    qputenv("TZ", old);
    ::tzset();
    // A null text marks a row with no fixed expectation, which is then held only against Qt's
    // result.
    if (!text.isNull())
        QCOMPARE(ours, text);
    QCOMPARE(ours, qts);
}

// Every month, day, hour, minute and second field, in a zone without and one with summer time,
// against Qt's conversion.
void TestChatLine::longTimeOfSecondsOverAYear() {
    const qint64 start = 1767225600; // 2026-01-01 00:00:00 UTC
    const QByteArray old = qgetenv("TZ");
    // Differences are gathered, not checked in the loop, so that a failure cannot leave the test
    // with the zone changed, and the report names zone, seconds and both texts.
    QStringList differ;
    for (const char* zone : {"UTC", "America/New_York"}) {
        qputenv("TZ", zone);
        ::tzset();
        // An hour and seven seconds per step: the hour moves on each time while minutes and
        // seconds drift by seven. Over the roughly 8767 steps of a zone the drift adds up to about
        // 17 hours, so every minute and second value comes up. The loop ends early at five
        // differences, a limit shared by both zones.
        for (qint64 seconds = start; seconds < start + 366 * 86400 && differ.size() < 5; seconds += 3607) {
            const QString ours = LongChatTimeOf(seconds);
            const QString qts = LongChatTime(QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime));
            if (ours != qts)
                differ << QString("%1 %2: %3 / %4").arg(zone).arg(seconds).arg(ours, qts);
        }
    }
    qputenv("TZ", old);
    ::tzset();
    QCOMPARE(differ, QStringList());
}

QTEST_MAIN(TestChatLine)
#include "tst_ChatLine.moc"
