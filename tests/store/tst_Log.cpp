#include "store/Data.h"
#include "store/Log.h"
#include "store/LogRecorder.h"
#include "store/LogSink.h"

#include <QDateTime>
#include <QSignalSpy>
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

void SetSetting(const char* i_name, const char* i_value) {
    Item setting = d["global"]->newItem(i_name);
    setting.connect(d["global_value"]->newItem(i_value));
}

// Clears the setting the way the options panel would, by parting it from its value.
void ClearSetting(const char* i_name) {
    Item setting = d["global"]->hasItem(i_name);
    if (setting.isNotNull())
        setting.disconnect("global_value");
}

} // namespace

class TestLog : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        diagnosticsForm = nullptr;
        if (d.hasType("global"))
            ClearSetting("show_diagnostics");
    }

    // Runs first, before the settings types exist.
    void withoutSettingsTypesNothingIsShown() {
        LogRecorder recorder;
        diagnosticsForm = &recorder;
        QSignalSpy spy(&recorder, &LogRecorder::entryLogged);
        Log("server", 1, "Connected", Item());
        QCOMPARE(spy.count(), 0);
        QVERIFY(recorder.categories().isEmpty());
        QVERIFY(!d.hasType("global"));
    }

    void createSettingsTypes() {
        Type* global = d.newType("global", 0, true);
        d.newType("global_value", 2, true);
        global->relateToType("global_value", Many, One);
    }

    void settingNotYesLeavesNoTrace_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("unset") << QString();
        QTest::newRow("no") << "no";
        QTest::newRow("Yes") << "Yes";
        QTest::newRow("yes ") << "yes ";
    }
    void settingNotYesLeavesNoTrace() {
        QFETCH(QString, value);
        if (!value.isNull())
            SetSetting("show_diagnostics", value.toUtf8().constData());
        // The first row runs before any setting item exists.
        const quint64 settings = d["global"]->itemCount();
        const quint64 values = d["global_value"]->itemCount();
        LogRecorder recorder;
        diagnosticsForm = &recorder;
        QSignalSpy spy(&recorder, &LogRecorder::entryLogged);
        Log("server", 1, "Connected", Item());
        Log("Distributed Network", 2, "details", Item());
        QCOMPARE(spy.count(), 0);
        QVERIFY(recorder.categories().isEmpty());
        // Reading the setting creates nothing either.
        QCOMPARE(d["global"]->itemCount(), settings);
        QCOMPARE(d["global_value"]->itemCount(), values);
    }

    void noSinkDropsTheEntry() {
        SetSetting("show_diagnostics", "yes");
        LogRecorder recorder;
        QSignalSpy spy(&recorder, &LogRecorder::entryLogged);
        diagnosticsForm = nullptr;
        Log("server", 1, "dropped", Item());
        diagnosticsForm = &recorder;
        Log("server", 1, "kept", Item());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(recorder.lines("server").size(), 1);
        QVERIFY(recorder.lines("server").first().endsWith("] kept"));
    }

    // Log filters nothing: the sink gets the four arguments as given, whatever the setting.
    void passesArgumentsUnchanged() {
        FakeSink sink;
        diagnosticsForm = &sink;
        Item item = d["global"]->newItem("some_item");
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

    void lineFormat_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("indent");
        QTest::newRow("level 0") << 0 << "";
        QTest::newRow("level 1") << 1 << "";
        QTest::newRow("level 2") << 2 << "   ";
        QTest::newRow("level 3") << 3 << "      ";
        QTest::newRow("level 5") << 5 << "            ";
    }
    void lineFormat() {
        QFETCH(int, level);
        QFETCH(QString, indent);
        SetSetting("show_diagnostics", "yes");
        LogRecorder recorder;
        diagnosticsForm = &recorder;
        QSignalSpy spy(&recorder, &LogRecorder::entryLogged);

        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        Log("Port Forwarding", level, "Mapping added", Item());
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        QCOMPARE(spy.count(), 1);
        const QString line = spy.at(0).at(3).toString();
        QCOMPARE(spy.at(0).at(0).toString(), QString("Port Forwarding"));
        QCOMPARE(spy.at(0).at(1).toInt(), level);
        QCOMPARE(spy.at(0).at(2).toString(), QString("Mapping added"));
        QCOMPARE(recorder.lines("Port Forwarding"), QStringList{line});
        QCOMPARE(recorder.categories(), QStringList{"Port Forwarding"});

        QVERIFY2(line.startsWith('['), qPrintable(line));
        const int close = line.indexOf("] ");
        QVERIFY2(close > 0, qPrintable(line));
        const QDateTime stamp = QDateTime::fromString(line.mid(1, close - 1), Qt::TextDate);
        QVERIFY2(stamp.isValid(), qPrintable(line));
        QVERIFY(stamp >= before && stamp <= after);
        QCOMPARE(line.mid(close + 2), indent + "Mapping added");
    }

    void linesKeptPerCategory() {
        SetSetting("show_diagnostics", "yes");
        LogRecorder recorder;
        diagnosticsForm = &recorder;
        Log("server", 1, "one", Item());
        Log("Peer Messenger", 2, "two", Item());
        Log("server", 1, "three", Item());
        const QStringList server = recorder.lines("server");
        QCOMPARE(server.size(), 2);
        QVERIFY(server[0].endsWith("] one"));
        QVERIFY(server[1].endsWith("] three"));
        QCOMPARE(recorder.lines("Peer Messenger").size(), 1);
        QVERIFY(recorder.lines("Peer Messenger")[0].endsWith("]    two"));

        // Switching the setting off stops the recording at once.
        SetSetting("show_diagnostics", "no");
        Log("server", 1, "four", Item());
        QCOMPARE(recorder.lines("server").size(), 2);
    }

    void destroyedRecorderIsUninstalled() {
        auto* recorder = new LogRecorder;
        diagnosticsForm = recorder;
        delete recorder;
        QCOMPARE(diagnosticsForm, static_cast<LogSink*>(nullptr));
        Log("server", 1, "after", Item());
    }
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_Log.moc"
