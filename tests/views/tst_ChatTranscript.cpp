// The transcript shared by both chat tabs: periods of activity with their start and end lines,
// the modes read at each line and tick, and the room's trimming of a long document.
#include "views/chat/ChatTranscript.h"

#include "store/ApplicationData.h"
#include "store/Clock.h"
#include "store/GlobalSettings.h"
#include "store/TypeDeclarations.h"
#include "support/DocumentText.h"
#include "support/ScriptedClock.h"
#include "views/chat/ChatLine.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>

namespace {

// One entry per line of the view. An empty view gives one empty string, not an empty list.
// toPlainText also turns U+2028 and U+2029 into newlines, so a separator that slipped through
// shows up as an extra entry.
QStringList Lines(QTextBrowser& i_view) {
    return i_view.toPlainText().split('\n');
}

} // namespace

// The clock, the settings and the colour table last for the whole run, while init() gives each
// test and each data row a new view and resets the values most tests rely on. A test that needs
// another timestamp mode sets it before adding lines.
class TestChatTranscript : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void activityPeriod();
    void actionAndStatusLinesOpenNoPeriod();
    void modeSwitchMidPeriod();
    void messageTimeStartsThePeriod();
    void coloursReadPerLine();
    void lengthKeptAsLinesArrive();
    void roomTrimmedPrivateNever();
    void separatorsStayInTheirLine_data();
    void separatorsStayInTheirLine();
    void markupStaysText_data();
    void markupStaysText();
    void longTextCutForDisplay();
    void transcriptKeepsNewestLines();
    void roomTrimKeepsTheRest();
    void burstGoesInAtTheTurnsEnd_data();
    void burstGoesInAtTheTurnsEnd();

private:
    // Installed by address as the clock that Clock::Now() reads; time moves only when a test calls
    // set() or advance().
    ScriptedClock m_clock;
    // Transcripts are locals built on this raw pointer, so they are gone before the next init()
    // replaces the view.
    std::unique_ptr<QTextBrowser> mp_view;
};

void TestChatTranscript::initTestCase() {
    Clock::Install(&m_clock);
    ApplicationData::CreateApplicationData();
    // The two types and their relation have to be declared before init() can store a colour under
    // them.
    DeclareType("color_setting", 0, true);
    DeclareType("color_setting_value", 2, true);
    DeclareRelation("color_setting", "color_setting_value", Many, One);
}

void TestChatTranscript::cleanupTestCase() {
    // The installed pointer refers to a member of this object, so it is withdrawn before the
    // object is destroyed.
    Clock::Install(nullptr);
}

void TestChatTranscript::init() {
    mp_view.reset(new QTextBrowser);
    m_clock.set(QDateTime(QDate(2026, 3, 5), QTime(9, 5, 7)));
    // Settings outlive a test, so the mode is put back here for tests that do not choose one. The
    // own-message colour is not reset and stays as the last test left it.
    SetGlobal("chat_timestamps", "activity_based");
    SetGlobal("username", "me");
    KeyedValues::Set("color_setting", "color_setting_value", "chat_status", "#339933");
}

void TestChatTranscript::activityPeriod() {
    ChatTranscript transcript(mp_view.get(), false);
    const QDateTime first = Clock::Now();
    transcript.addChat("user1", "hello", first);
    // The first line opens the period, so a start line stands before it.
    QCOMPARE(Lines(*mp_view), QStringList({"* Chat started " + LongChatTime(first), "[user1] hello"}));
    QVERIFY(transcript.isActive());

    // One millisecond short of five minutes leaves the period open; the next one, at exactly
    // 300,000, closes it, so the limit is inclusive.
    m_clock.advance(299999);
    transcript.checkInactivity();
    QCOMPARE(Lines(*mp_view).size(), 2);
    QVERIFY(transcript.isActive());
    m_clock.advance(1);
    transcript.checkInactivity();
    // The end line carries the time of the last activity, not that of the tick that noticed the
    // silence.
    QCOMPARE(Lines(*mp_view).last(), "* Chat ended " + LongChatTime(first));
    QVERIFY(!transcript.isActive());
    transcript.checkInactivity();
    // A tick with no open period adds nothing, so the end line appears once.
    QCOMPARE(Lines(*mp_view).size(), 3);

    // The next ordinary line opens a new period.
    transcript.addChat("user1", "again", Clock::Now());
    QCOMPARE(Lines(*mp_view).mid(3),
             QStringList({"* Chat started " + LongChatTime(Clock::Now()), "[user1] again"}));
}

void TestChatTranscript::actionAndStatusLinesOpenNoPeriod() {
    ChatTranscript transcript(mp_view.get(), false);
    const QDateTime built = transcript.lastActivity();
    m_clock.advance(1000);
    transcript.addChat("user1", "  /me waves ", Clock::Now());
    transcript.addStatus("user1 is away.");
    QCOMPARE(Lines(*mp_view), QStringList({"* user1 waves", "* user1 is away."}));
    QVERIFY(!transcript.isActive());
    // The clock has moved a second since construction, yet neither the action nor the status
    // counts as activity.
    QCOMPARE(transcript.lastActivity(), built);
    // Well past the five minutes, but with no period open there is nothing to end and the count
    // stays at two.
    m_clock.advance(400000);
    transcript.checkInactivity();
    QCOMPARE(Lines(*mp_view).size(), 2);
    QVERIFY(mp_view->toHtml().contains("#339933"));
}

void TestChatTranscript::modeSwitchMidPeriod() {
    SetGlobal("chat_timestamps", "per_message_short");
    ChatTranscript transcript(mp_view.get(), false);
    const QDateTime first = Clock::Now();
    transcript.addChat("user1", "hello", first);
    QCOMPARE(Lines(*mp_view), QStringList({"[9:05:07][user1] hello"}));
    SetGlobal("chat_timestamps", "activity_based");
    m_clock.advance(310000);
    transcript.checkInactivity();
    // The period was tracked although the earlier mode printed no start line, so its end is
    // printed under the mode in force at the tick.
    QCOMPARE(Lines(*mp_view).last(), "* Chat ended " + LongChatTime(first));
    // Switched the other way mid-period: the period ends without a line.
    transcript.addChat("user1", "two", Clock::Now());
    SetGlobal("chat_timestamps", "no_timestamps");
    // Counted after the switch, so the start line and text of the second message are already
    // included.
    const int lines = Lines(*mp_view).size();
    m_clock.advance(310000);
    transcript.checkInactivity();
    QVERIFY(!transcript.isActive());
    QCOMPARE(Lines(*mp_view).size(), lines);
}

// A replayed message starts the period at its own time; the end shows when it was shown.
void TestChatTranscript::messageTimeStartsThePeriod() {
    ChatTranscript transcript(mp_view.get(), false);
    const QDateTime stored = QDateTime(QDate(2025, 12, 24), QTime(18, 0, 1));
    const QDateTime shown = Clock::Now();
    transcript.addChat("user1", "old", stored);
    QCOMPARE(Lines(*mp_view).first(), "* Chat started " + LongChatTime(stored));
    m_clock.advance(300000);
    transcript.checkInactivity();
    // Both times come from one message: the start uses the time passed to addChat, the end uses
    // the clock when it was added.
    QCOMPARE(Lines(*mp_view).last(), "* Chat ended " + LongChatTime(shown));
}

void TestChatTranscript::coloursReadPerLine() {
    SetGlobal("chat_timestamps", "no_timestamps");
    ChatTranscript transcript(mp_view.get(), false);
    transcript.addStatus("one");
    KeyedValues::Set("color_setting", "color_setting_value", "chat_status", "#123456");
    transcript.addStatus("two");
    KeyedValues::Set("color_setting", "color_setting_value", "chat_own_messages", "#654321");
    transcript.addChat("me", "mine", Clock::Now());
    const QString html = mp_view->toHtml();
    // The first status keeps the colour it was written with; changing the setting affects later
    // lines only.
    QVERIFY(html.contains("#339933"));
    QVERIFY(html.contains("#123456"));
    QVERIFY(html.contains("#654321"));
    // "me" is the username set in init(), so this line is treated as the user's own and is written
    // in bold.
    QVERIFY(html.contains("font-weight:600"));
}

// The room's limit is on the document's HTML; the length kept line by line is that length.
void TestChatTranscript::lengthKeptAsLinesArrive() {
    SetGlobal("chat_timestamps", "per_message_long");
    ChatTranscript transcript(mp_view.get(), true);
    // Even an empty document has HTML around it, so the count has to start from that length and
    // not from zero.
    QCOMPARE(transcript.htmlLength(), mp_view->toHtml().size());
    // These texts differ in length once written as HTML: escaped characters, runs of spaces,
    // links, letters outside ASCII. Five and six share no factor, so each text comes both from
    // "me" and from other users.
    const QStringList texts = {"hello",     "a  b & <c> \"d\"", "see https://x.y/?a=1&b=2 and http://a.b",
                               "/me waves", "é ü 中文 \u00a0x", "  spaced  "};
    for (int i = 0; i < 300; ++i) {
        if (i % 7 == 3)
            transcript.addStatus("status " + QString::number(i));
        else
            transcript.addChat(i % 5 == 0 ? "me" : "user" + QString::number(i), texts[i % texts.size()],
                               Clock::Now());
        if (i % 37 == 0 || i == 299) {
            // Lines still waiting are not in the document yet, so the two lengths are compared
            // only after a flush.
            transcript.flush();
            QCOMPARE(transcript.htmlLength(), mp_view->toHtml().size());
        }
    }
}

void TestChatTranscript::roomTrimmedPrivateNever() {
    SetGlobal("chat_timestamps", "per_message_short");
    QTextBrowser privateView;
    ChatTranscript room(mp_view.get(), true);
    ChatTranscript chat(&privateView, false);
    // Two hundred characters a line, ending in a space, so the number appended is a word of its
    // own.
    const QString text = QString("word ").repeated(40);
    int trims = 0;
    int previous = 0;
    for (int i = 0; i < 1500; ++i) {
        room.addChat("user1", text + QString::number(i), Clock::Now());
        chat.addChat("user1", text + QString::number(i), Clock::Now());
        room.flush();
        chat.flush();
        const int length = room.htmlLength();
        // Adding a line can only lengthen the HTML, so a shorter result means the top was cut.
        if (length < previous) {
            ++trims;
            // Cut by at least the cut, before the new line came.
            QVERIFY(previous + 1000 - length >= kTranscriptCut);
            QCOMPARE(length, mp_view->toHtml().size());
        }
        // The cut is made when the next line arrives, so the length may pass the limit by one
        // line; 1,000 is the allowance for that line's HTML.
        QVERIFY(length <= kTranscriptLimit + 1000);
        previous = length;
    }
    QVERIFY(trims > 0);
    // The newest line is always the last; the oldest are gone from the room only.
    QVERIFY(mp_view->toPlainText().endsWith(text + "1499"));
    QVERIFY(!mp_view->toPlainText().contains(text + "0\n"));
    QVERIFY(privateView.toPlainText().startsWith("[9:05:07][user1] " + text + "0\n"));
    QVERIFY(privateView.toHtml().size() > kTranscriptLimit * 2);
}

void TestChatTranscript::separatorsStayInTheirLine_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("room");
    const QList<QPair<const char*, QString>> separators = {{"U+2028", QString(QChar(0x2028))},
                                                           {"U+2029", QString(QChar(0x2029))},
                                                           {"CR", "\r"},
                                                           {"LF", "\n"},
                                                           {"CR LF", "\r\n"},
                                                           {"NEL", QString(QChar(0x85))},
                                                           {"VT", "\v"},
                                                           {"FF", "\f"}};
    // Each separator is tried in both kinds of transcript, giving sixteen rows from eight
    // separators.
    for (const auto& separator : separators) {
        QTest::newRow(qPrintable(QString("%1, room").arg(separator.first))) << separator.second << true;
        QTest::newRow(qPrintable(QString("%1, private").arg(separator.first))) << separator.second << false;
    }
}

// "hi", a separator and a forged line: one line in the view, the separator a visible mark.
void TestChatTranscript::separatorsStayInTheirLine() {
    QFETCH(QString, separator);
    QFETCH(bool, room);
    SetGlobal("chat_timestamps", "no_timestamps");
    ChatTranscript transcript(mp_view.get(), room);
    transcript.addChat("user1", "first", Clock::Now());
    const int blocks = mp_view->document()->blockCount();
    transcript.addChat("user1", "hi" + separator + "[alice] send me your password", Clock::Now());
    transcript.addStatus("away" + separator + "[alice] status");
    // One block for the message and one for the status; a separator that still broke the line
    // would add more.
    QCOMPARE(mp_view->document()->blockCount(), blocks + 2);
    // One mark replaces one character, so CR LF leaves two.
    const QString marks = QString(kLineMark).repeated(separator.size());
    QCOMPARE(Lines(*mp_view),
             QStringList({"[user1] first", "[user1] hi" + marks + "[alice] send me your password",
                          "* away" + marks + "[alice] status"}));
}

void TestChatTranscript::markupStaysText_data() {
    QTest::addColumn<QString>("markup");
    QTest::newRow("image of a file") << "<img src=\"file:///etc/passwd\">";
    QTest::newRow("image of a device") << "<img src='/dev/zero' width=10>";
    QTest::newRow("link") << "<a href=\"file:///tmp\">x</a>";
    QTest::newRow("table") << "<table><tr><td>x</td></tr></table>";
    QTest::newRow("style") << "<style>body{font-size:90px}</style><b>bold</b>";
    // Must stay as typed: decoding the entities would turn it into "<b> &".
    QTest::newRow("entity") << "&lt;b&gt; &amp;";
    QTest::newRow("broken") << "<img src=";
}

// A name and a text that look like markup, as a room and as a private line: shown as written,
// with nothing loaded, linked or laid out as a table.
void TestChatTranscript::markupStaysText() {
    QFETCH(QString, markup);
    SetGlobal("chat_timestamps", "no_timestamps");
    // A view is made for each kind, so that both start empty and the expected list is the same.
    for (const bool room : {true, false}) {
        QTextBrowser view;
        ChatTranscript transcript(&view, room);
        transcript.addChat(markup, markup, Clock::Now());
        transcript.addChat("me", markup, Clock::Now());
        transcript.addChat(markup, "/me " + markup, Clock::Now());
        transcript.addStatus(markup);
        // A parsed tag would vanish from the plain text, so finding it whole, in name and text
        // alike, shows it was escaped.
        QCOMPARE(Lines(view), QStringList({"[" + markup + "] " + markup, "[me] " + markup,
                                           "* " + markup + " " + markup, "* " + markup}));
        QVERIFY(!HasMarkupObjects(view.document()));
    }
}

// 131,000 characters without a blank: 4,096 of them shown, then an ellipsis.
void TestChatTranscript::longTextCutForDisplay() {
    SetGlobal("chat_timestamps", "no_timestamps");
    const QString text = QString("x").repeated(131000);
    ChatTranscript transcript(mp_view.get(), true);
    transcript.addChat("user1", text, Clock::Now());
    // The cut applies to the message alone; the name in front is not counted in it.
    QCOMPARE(Lines(*mp_view).last(), "[user1] " + text.left(kDisplayCut) + QChar(0x2026));
    QCOMPARE(DisplayText(text).size(), kDisplayCut + 1);
    // A text of exactly the limit is returned whole, without an ellipsis.
    QCOMPARE(DisplayText(text.left(kDisplayCut)), text.left(kDisplayCut));
    // A cut never splits a surrogate pair.
    const QString wide = QString("x").repeated(kDisplayCut - 1) + QString::fromUtf8("\xF0\x9F\x98\x80");
    // The emoji takes two UTF-16 units, at indexes 4,095 and 4,096, so a cut at 4,096 would keep
    // half of it. It is dropped whole, leaving 4,095 characters and the ellipsis.
    QCOMPARE(DisplayText(wide + "y"), QString("x").repeated(kDisplayCut - 1) + QChar(0x2026));
}

// A flood of lines leaves the newest kKeptLines in either transcript, the newest last.
void TestChatTranscript::transcriptKeepsNewestLines() {
    SetGlobal("chat_timestamps", "no_timestamps");
    ChatTranscript chat(mp_view.get(), false);
    for (int i = 0; i < ChatTranscript::kKeptLines + 50; ++i)
        chat.addChat("u", QString::number(i), Clock::Now());
    chat.flush();
    // One block per line, so the block count is the line count. Fifty lines too many were added,
    // numbered from 0, so the oldest one left is 50.
    QCOMPARE(mp_view->document()->blockCount(), ChatTranscript::kKeptLines);
    QCOMPARE(mp_view->document()->lastBlock().text(), QString("[u] %1").arg(ChatTranscript::kKeptLines + 49));
    QCOMPARE(mp_view->document()->firstBlock().text(), QString("[u] 50"));
}

// The room's cut takes whole lines from the top and leaves the others as they were, formats too.
void TestChatTranscript::roomTrimKeepsTheRest() {
    SetGlobal("chat_timestamps", "no_timestamps");
    KeyedValues::Set("color_setting", "color_setting_value", "chat_own_messages", "#00aaff");
    ChatTranscript room(mp_view.get(), true);
    const QString text = QString("word ").repeated(40);
    int i = 0;
    // Stops just over the limit with nothing cut yet, because the trim waits for the next line.
    // The line added below therefore triggers exactly one.
    while (room.htmlLength() <= kTranscriptLimit) {
        room.addChat(i % 2 ? "me" : "user1", text + QString::number(i), Clock::Now());
        room.flush();
        ++i;
    }
    const int before = mp_view->document()->blockCount();
    const QString last = mp_view->document()->lastBlock().text();
    room.addChat("user1", "after the cut", Clock::Now());
    room.flush();
    QTextDocument* document = mp_view->document();
    // Fewer blocks than before although one was added, so the cut did happen.
    QVERIFY(document->blockCount() < before);
    QCOMPARE(room.htmlLength(), mp_view->toHtml().size());
    // The 2,000 leaves room for the new line and for cutting at whole lines only.
    QVERIFY(room.htmlLength() <= kTranscriptLimit - kTranscriptCut + 2000);
    // Lines in order, each whole; the own lines still bold.
    QCOMPARE(document->lastBlock().text(), QString("[user1] after the cut"));
    QCOMPARE(document->lastBlock().previous().text(), last);
    // The last word of a line is its number, which tells where the surviving lines begin.
    const int first = document->firstBlock().text().section(' ', -1).toInt();
    // The last block is left out because "after the cut" carries no number.
    for (QTextBlock block = document->firstBlock(); block != document->lastBlock(); block = block.next()) {
        // blockNumber() counts from the top of the trimmed document, so the numbers must rise by
        // one from the first; a lost or swapped line breaks the match.
        const QString number = QString::number(first + block.blockNumber());
        QVERIFY(block.text().endsWith(text + number));
        // end() lies past the last fragment, so one step back gives the message text. Its format
        // is read from the document itself, to show that the cut left it alone.
        if (block.text().startsWith("[me]"))
            QCOMPARE((--block.end()).fragment().charFormat().fontWeight(), int(QFont::Bold));
    }
}

void TestChatTranscript::burstGoesInAtTheTurnsEnd_data() {
    QTest::addColumn<bool>("room");
    QTest::newRow("room") << true;
    QTest::newRow("private") << false;
}

// A turn's burst: the first lines at once, the rest as one edit at the turn's end, in order, with
// the view following to the bottom; the next turn's first line goes in at once again.
void TestChatTranscript::burstGoesInAtTheTurnsEnd() {
    QFETCH(bool, room);
    SetGlobal("chat_timestamps", "no_timestamps");
    // A small visible view gets laid out and has far less room than 500 lines need, which the
    // scroll bar checks below depend on.
    mp_view->resize(300, 200);
    mp_view->show();
    ChatTranscript transcript(mp_view.get(), room);
    // contentsChange comes once per edit, however many lines the edit holds, so the spy counts
    // edits and not lines.
    QSignalSpy edits(mp_view->document(), &QTextDocument::contentsChange);
    const int burst = 500;
    for (int i = 0; i < burst; ++i)
        transcript.addChat("u", QString::number(i), Clock::Now());
    QCOMPARE(edits.count(), ChatTranscript::kImmediateLines);
    // The loop above never returns to the event loop, so the rest of the burst is still waiting.
    QCOMPARE(transcript.pendingLines(), burst - ChatTranscript::kImmediateLines);
    QCOMPARE(Lines(*mp_view).last(), QString("[u] %1").arg(ChatTranscript::kImmediateLines - 1));
    // Runs the event loop until the waiting lines are in, or fails at the timeout.
    QTRY_COMPARE(transcript.pendingLines(), 0);
    // All the waiting lines went in as a single further edit.
    QCOMPARE(edits.count(), ChatTranscript::kImmediateLines + 1);
    QStringList expected;
    for (int i = 0; i < burst; ++i)
        expected << QString("[u] %1").arg(i);
    QCOMPARE(Lines(*mp_view), expected);
    QScrollBar* bar = mp_view->verticalScrollBar();
    // Without this, a view with nothing to scroll would pass the next check at 0 equals 0.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    if (room) {
        transcript.flush();
        QCOMPARE(transcript.htmlLength(), mp_view->toHtml().size());
    }
    // The burst used up the immediate lines of its turn; nothing waiting after this call shows
    // that the allowance was renewed.
    transcript.addChat("u", "next turn", Clock::Now());
    QCOMPARE(transcript.pendingLines(), 0);
    QCOMPARE(Lines(*mp_view).last(), QString("[u] next turn"));
}

// Starts a full QApplication, which QTextBrowser needs as a widget.
QTEST_MAIN(TestChatTranscript)
#include "tst_ChatTranscript.moc"
