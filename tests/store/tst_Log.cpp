#include "store/Data.h"
#include "store/Log.h"
#include "store/LogSink.h"

#include <QtTest>

namespace {

// Keeps whatever Log hands on, unfiltered.
class FakeSink : public LogSink {
public:
    struct Entry {
        QString category;
        int level;
        QString text;
        Item item;
    };
    QList<Entry> m_entries;
    void Log(QString i_category, int i_level, QString i_text, Item i_item) override {
        m_entries.append({i_category, i_level, i_text, i_item});
    }
};

} // namespace

// The entry point alone; what the diagnostics log makes of an entry is tested with DiagnosticsLog.
class TestLog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { d.newType("thing", 0, true); }
    void cleanup() { diagnosticsForm = nullptr; }

    // Log filters nothing: the sink gets the four arguments as given, whatever the settings.
    void passesArgumentsUnchanged() {
        FakeSink sink;
        diagnosticsForm = &sink;
        Item item = d["thing"]->newItem("some_item");
        Log("Peer Messenger", 3, "  text ", item);
        Log("", 0, "", Item());
        QCOMPARE(sink.m_entries.size(), 2);
        QCOMPARE(sink.m_entries[0].category, QString("Peer Messenger"));
        QCOMPARE(sink.m_entries[0].level, 3);
        QCOMPARE(sink.m_entries[0].text, QString("  text "));
        QVERIFY(sink.m_entries[0].item == item);
        QVERIFY(sink.m_entries[1].item.isNull());
        item.remove();
    }

    // A text is cut before any sink keeps it, the cut marked; a cut never parts a surrogate pair.
    void longTextCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        const QString bound(kMaxLogTextChars, QLatin1Char('a'));
        const QString mark(QChar(0x2026));
        QTest::newRow("at the bound") << bound << bound;
        QTest::newRow("one past") << bound + "b" << bound + mark;
        QTest::newRow("100,006 characters")
            << bound + QString(100006 - kMaxLogTextChars, QLatin1Char('n')) << bound + mark;
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("pair across the cut")
            << bound.left(kMaxLogTextChars - 1) + face + "b" << bound.left(kMaxLogTextChars - 1) + mark;
        QTest::newRow("empty") << QString() << QString();
    }
    void longTextCut() {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        FakeSink sink;
        diagnosticsForm = &sink;
        Log("Peer Messenger", 1, text, Item());
        QCOMPARE(sink.m_entries.size(), 1);
        QCOMPARE(sink.m_entries[0].text, logged);
    }

    // The part of a remote name or text that goes into a line.
    void logPart_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("marked");
        QTest::newRow("short") << 5 << 5 << false;
        QTest::newRow("at the bound") << kMaxLoggedPartChars << kMaxLoggedPartChars << false;
        QTest::newRow("one past") << kMaxLoggedPartChars + 1 << kMaxLoggedPartChars << true;
        QTest::newRow("100,006") << 100006 << kMaxLoggedPartChars << true;
    }
    void logPart() {
        QFETCH(int, length);
        QFETCH(int, kept);
        QFETCH(bool, marked);
        const QString name(length, QLatin1Char('n'));
        const QString part = LogPart(name);
        QCOMPARE(part.left(kept), name.left(kept));
        QCOMPARE(part.size(), kept + (marked ? 1 : 0));
        QCOMPARE(part.endsWith(QChar(0x2026)), marked);
    }

    void noSinkDropsTheEntry() {
        FakeSink sink;
        diagnosticsForm = nullptr;
        Log("server", 1, "dropped", Item());
        diagnosticsForm = &sink;
        Log("server", 1, "kept", Item());
        QCOMPARE(sink.m_entries.size(), 1);
        QCOMPARE(sink.m_entries[0].text, QString("kept"));
    }
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_Log.moc"
