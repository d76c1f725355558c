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
