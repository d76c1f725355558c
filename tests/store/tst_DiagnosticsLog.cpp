/*
 * Runs a DiagnosticsLog against a recording display, a scripted clock and a temporary home, and
 * checks the three places where an entry can land: the display, an item_log record joined to an
 * item, and one file per area. Before each test, init builds a new home and log and turns both
 * settings on, and a test then changes what it needs. The store behind d and its types last for
 * the whole run, so cleanup must empty them or the next test would count leftover records.
 */
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DiagnosticsLog.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "support/ScriptedClock.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// The arguments of one showLine call. The bare text and the finished line, with its time and
// indent, are kept apart so that tests can check either.
struct Shown {
    QString area;
    bool newArea;
    int level;
    QString text;
    QString line;
};

class RecordingDisplay : public DiagnosticsLog::Display {
public:
    QList<Shown> shown;
    void showLine(const QString& i_area, bool i_newArea, int i_level, const QString& i_text,
                  const QString& i_line) override {
        shown.append({i_area, i_newArea, i_level, i_text, i_line});
    }
};

// Gives an empty list for a file that can't be opened, so a check on the number of lines also
// shows that the file exists.
QStringList FileLines(const QString& i_path) {
    QFile file(i_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // A file that ends in a newline splits into one empty piece too many: "a\nb\n" gives "a", "b"
    // and "", and the last is dropped to leave two lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The records joined to the item, oldest first. The sort is numeric because as text "10" would
// come before "9".
QList<Item> Records(const Item& i_item) {
    return i_item.items("item_log").sortNumericBy("log_order", true);
}

// Logs about the user from inside the store's call that joins a record to it.
class LoggingHandler : public DataHandler {
public:
    LoggingHandler(DiagnosticsLog* ip_log, Item i_user) : mp_log(ip_log), m_user(i_user) {
        // The path runs from item_log to this one user, with the connect event on the user's node,
        // so onRecord runs when a record is joined to that user and not for records of other
        // users.
        PathNode* root = new PathNode(&d, "item_log");
        new PathNode(root, i_user, ConnectEvent);
        d.addPathEventHandler(root, new EventHandler<LoggingHandler, Item>(this, &LoggingHandler::onRecord));
    }
    void onRecord(Item) {
        ++calls;
        // This entry names the same user. If it made a record too, that join would call onRecord
        // again, and so on without end.
        mp_log->log("server", 1, "from the handler", m_user);
    }
    int calls = 0;

private:
    DiagnosticsLog* mp_log;
    Item m_user;
};

} // namespace

class TestDiagnosticsLog : public QObject {
    Q_OBJECT
private slots:
    // Types are declared once because the store outlives each test. Only "user" is later
    // registered as loggable; "room" serves as a type that isn't.
    void initTestCase() {
        ApplicationData::CreateApplicationData();
        d.newType("user", 0, true);
        d.newType("room", 0, true);
        Clock::Install(&m_clock);
    }
    // The clock is a member of this object, so it is uninstalled before the object goes.
    void cleanupTestCase() { Clock::Install(nullptr); }

    // The home comes before the log because the log's folder lies under it. Settings can be set
    // last, since the log follows their value at each entry.
    void init() {
        mp_home.reset(new TemporaryHome);
        QVERIFY(mp_home->isValid());
        m_display.shown.clear();
        mp_log.reset(new DiagnosticsLog(&m_display));
        mp_log->init();
        reRegister();
        SetGlobal("show_diagnostics", "yes");
        SetGlobal("user_level_logging", "yes");
    }
    // The log goes first, while the store and the home still exist. Users go too, so that "usera"
    // starts the next test without records.
    void cleanup() {
        mp_log.reset();
        d["item_log"]->removeAllItems();
        for (const char* field : {"log_time", "log_area", "log_level", "log_text", "log_order"})
            d[field]->removeAllItems();
        d["user"]->removeAllItems();
        mp_home.reset();
    }

    void folderIsUnderHome() {
        QCOMPARE(mp_log->folder(), mp_home->path() + "/.BrindlexQt/logs");
        QCOMPARE(mp_log->fileName("Peer Messenger"), mp_log->folder() + "/Peer Messenger.log");
        // An area is one file name of its folder, and two areas never share one.
        QCOMPARE(mp_log->fileName("a/b"), mp_log->folder() + "/a%2Fb.log");
        // A slash is written as %2F, so a name that already holds %2F has to come out differently
        // or both areas would write to one file.
        QVERIFY(mp_log->fileName("a%2Fb") != mp_log->fileName("a/b"));
    }

    // Only the exact text "yes" turns diagnostics on; another case or a trailing space counts as
    // off. The null string marks the row where the setting is cleared.
    void offLeavesNoTrace_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("unset") << QString();
        QTest::newRow("no") << "no";
        QTest::newRow("Yes") << "Yes";
        QTest::newRow("yes ") << "yes ";
    }
    void offLeavesNoTrace() {
        QFETCH(QString, value);
        if (value.isNull())
            ClearGlobal("show_diagnostics");
        else
            SetGlobal("show_diagnostics", value);
        const Item user = d["user"]->item("usera");
        // Taken before the clock moves on 61 seconds, so a kept line stamped when it is shown, not
        // when it was made, would fail.
        const QString stamp = m_clock.now().toString(Qt::TextDate);
        mp_log->log("server", 2, "Connected", user);
        QVERIFY(m_display.shown.isEmpty());
        QCOMPARE(d["item_log"]->itemCount(), 0ull);
        QVERIFY(!QFileInfo::exists(mp_log->folder()));
        QCOMPARE(mp_log->keptLines(), 1);
        // Turned on, the line kept meanwhile shows first, with the time it was made; it has no
        // record and no file line, and the next entry is still the file's first.
        m_clock.advance(61000);
        SetGlobal("show_diagnostics", "yes");
        mp_log->log("server", 1, "later", user);
        QCOMPARE(m_display.shown.size(), 2);
        // Four spaces: one always follows the bracket, and level 2 adds three.
        QCOMPARE(m_display.shown[0].line, "[" + stamp + "]    Connected");
        QVERIFY(m_display.shown[0].newArea);
        QCOMPARE(m_display.shown[1].text, QString("later"));
        // The kept line has already opened the area on the display, though the file still gets its
        // header with this entry.
        QVERIFY(!m_display.shown[1].newArea);
        QCOMPARE(Records(user).size(), 1);
        const QStringList file = FileLines(mp_log->fileName("server"));
        QCOMPARE(file.size(), 2);
        QVERIFY(file[0].startsWith("* Logging started at "));
        QVERIFY(file[1].endsWith("] later"));
        QCOMPARE(mp_log->keptLines(), 0);
    }

    // While off, the newest lines are kept within a count and a size; showKept shows them once.
    void keptLinesBounded_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("length");
        // In the size row a kept line counts as its cut text, kMaxLogTextChars + 1, plus 6 for the
        // area name "Search"; the whole lines that fit into kMaxKeptChars are kept.
        QTest::addColumn<int>("kept");
        QTest::newRow("a few") << 3 << 10 << 3;
        QTest::newRow("past the count")
            << DiagnosticsLog::kMaxKeptLines + 5 << 10 << DiagnosticsLog::kMaxKeptLines;
        // Each text is cut to the log's bound first, then the size bound takes the oldest.
        QTest::newRow("past the size")
            << 400 << 100006 << DiagnosticsLog::kMaxKeptChars / (kMaxLogTextChars + 1 + 6);
    }
    void keptLinesBounded() {
        QFETCH(int, entries);
        QFETCH(int, length);
        QFETCH(int, kept);
        SetGlobal("show_diagnostics", "no");
        // Each text starts with its number and is padded with x, as in "7xxxxxxxxx", so the lines
        // that survive can be told apart.
        for (int n = 0; n < entries; ++n)
            mp_log->log("Search", 1, QString::number(n).leftJustified(length, 'x'), Item());
        QCOMPARE(mp_log->keptLines(), kept);
        // Asked for while off, this must neither show the lines nor lose them: the call after the
        // setting changes still shows them all.
        mp_log->showKept();
        QVERIFY(m_display.shown.isEmpty());
        SetGlobal("show_diagnostics", "yes");
        mp_log->showKept();
        QCOMPARE(m_display.shown.size(), kept);
        // The oldest go first: with 5 entries past the count, 0 to 4 are dropped and "5x" leads.
        // The x keeps 5 from matching 50.
        QVERIFY(m_display.shown.first().text.startsWith(QString::number(entries - kept) + 'x'));
        QVERIFY(m_display.shown.last().text.startsWith(QString::number(entries - 1) + 'x'));
        for (const Shown& shown : m_display.shown)
            QVERIFY(shown.text.size() <= kMaxLogTextChars + 1);
        mp_log->showKept();
        QCOMPARE(m_display.shown.size(), kept);
        QCOMPARE(d["item_log"]->itemCount(), 0ull);
    }

    // Each level above 1 indents by three spaces, so level 3 gets (3 - 1) * 3 = 6. Level 1 and
    // below get none.
    void lineAndRecord_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("indent");
        QTest::newRow("level 3") << 3 << "      ";
        QTest::newRow("level 2") << 2 << "   ";
        QTest::newRow("level 1") << 1 << "";
        QTest::newRow("level 0") << 0 << "";
        QTest::newRow("level -2") << -2 << "";
    }
    void lineAndRecord() {
        QFETCH(int, level);
        QFETCH(QString, indent);
        const QString stamp = m_clock.now().toString(Qt::TextDate);
        const Item user = d["user"]->item("usera");
        mp_log->log("Peer Messenger", level, "abc", user);

        QCOMPARE(m_display.shown.size(), 1);
        QCOMPARE(m_display.shown[0].line, "[" + stamp + "] " + indent + "abc");
        QCOMPARE(m_display.shown[0].area, QString("Peer Messenger"));
        QCOMPARE(m_display.shown[0].level, level);
        QCOMPARE(m_display.shown[0].text, QString("abc"));
        const QList<Item> records = Records(user);
        QCOMPARE(records.size(), 1);
        // The record holds the level as given, even a negative one that has no effect on the
        // indent.
        QCOMPARE(records[0].hasItem("log_level").asInt(), level);
        QCOMPARE(records[0].hasItem("log_text").asString(), QString("abc"));
        QCOMPARE(records[0].hasItem("log_area").asString(), QString("Peer Messenger"));
        QCOMPARE(records[0].hasItem("log_time").asString(), stamp);
        // Numbering starts at 0 with each new log, and init has just made one.
        QCOMPARE(records[0].hasItem("log_order").asString(), QString("0"));
    }

    void areasByExactName() {
        mp_log->log("Server", 1, "one", Item());
        mp_log->log("server", 1, "two", Item());
        mp_log->log("server", 1, "three", Item());
        QCOMPARE(m_display.shown.size(), 3);
        QVERIFY(m_display.shown[0].newArea);
        QVERIFY(m_display.shown[1].newArea);
        QVERIFY(!m_display.shown[2].newArea);
        // Each file has a header, so one entry makes two lines and two entries make three. The
        // counts need a file system that tells upper from lower case.
        QCOMPARE(FileLines(mp_log->fileName("Server")).size(), 2);
        QCOMPARE(FileLines(mp_log->fileName("server")).size(), 3);
    }

    // This setting governs both records and files. With any value but "yes" the entry still
    // reaches the display.
    void userLevelLoggingExactlyYes() {
        SetGlobal("user_level_logging", "Yes");
        const Item user = d["user"]->item("usera");
        mp_log->log("server", 1, "abc", user);
        QCOMPARE(m_display.shown.size(), 1);
        QVERIFY(Records(user).isEmpty());
        QVERIFY(!QFileInfo::exists(mp_log->fileName("server")));
        // The area's tab came while records were off: its file gets no header in this run.
        SetGlobal("user_level_logging", "yes");
        mp_log->log("server", 1, "def", user);
        QCOMPARE(FileLines(mp_log->fileName("server")), QStringList{m_display.shown[1].line});
    }

    void nullOrUnloggableItemLinesOnly() {
        mp_log->log("server", 1, "no item", Item());
        mp_log->log("server", 1, "a room", d["room"]->item("lobby"));
        QCOMPARE(m_display.shown.size(), 2);
        QCOMPARE(d["item_log"]->itemCount(), 0ull);
        // The header and both entries: an item that can't take a record doesn't keep its line out
        // of the file.
        QCOMPARE(FileLines(mp_log->fileName("server")).size(), 3);
    }

    void headerOncePerAreaPerRun() {
        const QString stamp = m_clock.now().toString(Qt::TextDate);
        mp_log->log("Search", 2, "first", Item());
        m_clock.advance(1000);
        mp_log->log("Search", 1, "second", Item());
        const QString path = mp_log->fileName("Search");
        // The header carries the time of the first entry, as the stamp was taken before the clock
        // moved.
        QCOMPARE(FileLines(path), QStringList({"* Logging started at " + stamp, m_display.shown[0].line,
                                               m_display.shown[1].line}));
        // A new run appends, and heads its first line again.
        mp_log.reset(new DiagnosticsLog(&m_display));
        mp_log->init();
        reRegister();
        mp_log->log("Search", 1, "next run", Item());
        const QStringList lines = FileLines(path);
        // Three lines from the first run, then a new header and the new entry.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[3].startsWith("* Logging started at "));
        // The display is shared by both runs, so the new run's line is its third.
        QCOMPARE(lines[4], m_display.shown[2].line);
    }

    void filesAreTheUsersAlone() {
        // With no umask in force, the permissions checked below are those the log itself asks for.
        // The old mask is put back before any check can leave the test.
        const mode_t previous = ::umask(0);
        mp_log->log("Peer Messenger", 1, "abc", Item());
        ::umask(previous);
        // The mask 0x7777 covers owner, current user, group and others, so equality also proves
        // that group and others have no rights. The User flags appear because the current user is
        // the owner.
        QCOMPARE(QFileInfo(mp_log->folder()).permissions() & 0x7777,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                     QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        QCOMPARE(QFileInfo(mp_log->fileName("Peer Messenger")).permissions() & 0x7777,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser);
    }

    void unwritableFolderIsSilent() {
        // A file where the folder should be: no log file can be made.
        QDir().mkpath(mp_home->path() + "/.BrindlexQt");
        // The file takes the folder's own path, so the folder can't be created there.
        QFile blocker(mp_log->folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const Item user = d["user"]->item("usera");
        mp_log->log("server", 1, "abc", user);
        mp_log->log("server", 1, "def", user);
        QCOMPARE(m_display.shown.size(), 2);
        QCOMPARE(Records(user).size(), 2);
        // The blocking file is still in place and empty, while display and records went on as
        // usual.
        QCOMPARE(QFileInfo(mp_log->folder()).size(), 0);
    }

    void recordsNumberedAcrossAreasAndItems() {
        const Item a = d["user"]->item("usera");
        const Item b = d["user"]->item("userb");
        mp_log->log("server", 1, "one", a);
        mp_log->log("Search", 1, "two", b);
        mp_log->log("Shared", 1, "three", a);
        // One counter serves the whole log: usera gets 0 and 2, userb gets 1, and 3 is next.
        QCOMPARE(mp_log->nextOrder(), 3);
        QCOMPARE(Records(a).size(), 2);
        QCOMPARE(Records(a)[0].hasItem("log_order").asInt(), 0);
        QCOMPARE(Records(b)[0].hasItem("log_order").asInt(), 1);
        QCOMPARE(Records(a)[1].hasItem("log_order").asInt(), 2);
        QCOMPARE(Records(a)[1].hasItem("log_text").asString(), QString("three"));
    }

    void loggingFromARecordHandlerMakesNoRecord() {
        const Item user = d["user"]->item("usera");
        // Set up before the first entry, so that the handler is already listening when the outer
        // record is joined.
        LoggingHandler handler(mp_log.get(), user);
        mp_log->log("server", 1, "outer", user);
        QCOMPARE(handler.calls, 1);
        QCOMPARE(Records(user).size(), 1);
        QCOMPARE(Records(user)[0].hasItem("log_text").asString(), QString("outer"));
        // The inner entry still has its line and its file line.
        QCOMPARE(m_display.shown.size(), 2);
        QCOMPARE(m_display.shown[1].text, QString("from the handler"));
        // The header, the outer entry and the inner one.
        QCOMPARE(FileLines(mp_log->fileName("server")).size(), 3);
    }

    void recordsCappedPerItem() {
        const int cap = DiagnosticsLog::kMaxRecordsPerItem;
        const Item user = d["user"]->item("usera");
        const Item other = d["user"]->item("userb");
        mp_log->log("server", 1, "other's", other);
        for (int n = 0; n < cap + 5; ++n)
            mp_log->log("server", 1, QString("entry %1").arg(n), user);
        const QList<Item> records = Records(user);
        // Entries 0 to cap + 4 were logged, so the five oldest, 0 to 4, had to go. The cap is per
        // item: userb's older record stays.
        QCOMPARE(records.size(), cap);
        QCOMPARE(records.first().hasItem("log_text").asString(), QString("entry 5"));
        QCOMPARE(records.last().hasItem("log_text").asString(), QString("entry %1").arg(cap + 4));
        QCOMPARE(Records(other).size(), 1);
        // The removed records took their fields with them.
        QCOMPARE(d["item_log"]->itemCount(), quint64(cap + 1));
        // The extra one is userb's record. Orders and texts all differ here, so each remaining
        // record accounts for one value of each field.
        QCOMPARE(d["log_order"]->itemCount(), quint64(cap + 1));
        QCOMPARE(d["log_text"]->itemCount(), quint64(cap + 1));
        QVERIFY(d["log_text"]->hasItem("entry 4").isNull());
        // Shared field values stay while a record holds them.
        QCOMPARE(d["log_area"]->itemCount(), 1ull);
        // The file keeps every line.
        QCOMPARE(FileLines(mp_log->fileName("server")).size(), cap + 7);
    }

    // The cap counts the records still there, not those ever made. Two of cap are removed by hand
    // and three added, which makes cap + 1, so the log drops just one, entry 2.
    void capSurvivesRecordsRemovedByOthers() {
        const int cap = DiagnosticsLog::kMaxRecordsPerItem;
        const Item user = d["user"]->item("usera");
        for (int n = 0; n < cap; ++n)
            mp_log->log("server", 1, QString("entry %1").arg(n), user);
        // Records is read afresh each time, so the two calls remove entry 0 and then entry 1.
        Records(user)[0].remove();
        Records(user)[0].remove();
        for (int n = cap; n < cap + 3; ++n)
            mp_log->log("server", 1, QString("entry %1").arg(n), user);
        const QList<Item> records = Records(user);
        QCOMPARE(records.size(), cap);
        QCOMPARE(records.first().hasItem("log_text").asString(), QString("entry 3"));
    }

private:
    // A fresh log over the types the first one declared.
    void reRegister() {
        // The relation between the types sits in the store and outlives the log, so it is undone
        // before a new log registers the type. The first time there is none to undo.
        if (d["user"]->isRelated(d["item_log"]))
            d["user"]->unrelateType(d["item_log"]);
        mp_log->registerLoggableItemType("user");
    }

    // Tests compare stamps exactly and move the time themselves with advance.
    ScriptedClock m_clock;
    // Declared before mp_log, which holds a pointer to it, so it is destroyed after the log.
    RecordingDisplay m_display;
    std::unique_ptr<TemporaryHome> mp_home;
    std::unique_ptr<DiagnosticsLog> mp_log;
};

// Runs with an event loop but no GUI, which is enough because the display is a recording one.
QTEST_GUILESS_MAIN(TestDiagnosticsLog)
#include "tst_DiagnosticsLog.moc"
