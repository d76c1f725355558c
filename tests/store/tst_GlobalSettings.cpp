/*
 * Tests the functions that read, write, compare and clear named settings kept as items in the
 * global store d. A setting is an item joined to a separate value item, so the tests check the
 * joins and the events they raise as well as the text read back. The store is shared by the whole
 * run: it is set up once, and its items are emptied after each test. Two tests also save to a
 * temporary home and load again, to show what survives in the file.
 */
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "support/StoreEventRecorder.h"
#include "support/TemporaryHome.h"

#include <QFile>
#include <QtTest>

namespace {

// Calls back with the setting item each time a followed setting fires, noting what it reads then.
class Follower : public DataHandler {
public:
    // Registers onChanged for the path that FollowGlobal builds from the key. The tests create a
    // Follower after any write they don't want in seen.
    explicit Follower(const QString& i_key) : m_key(i_key) {
        d.addPathEventHandler(FollowGlobal(i_key),
                              new EventHandler<Follower, Item>(this, &Follower::onChanged));
    }
    // One "name=value" entry per call, in call order. Tests compare the whole list, so a surplus
    // call fails just as a missing one does.
    QStringList seen;

private:
    // The value is read from the store during the call, so the entry shows what is joined at that
    // moment. After k goes from yes to no the entry must be "k=no"; a call made between the
    // disconnect and the connect would give "k=".
    void onChanged(Item i_setting) {
        seen << QString::fromStdString(i_setting.asStdString()) + "=" + GetGlobal(m_key).asString();
    }
    QString m_key;
};

// A file that can't be opened reads as empty, and then any check that some text is absent would
// pass.
QByteArray fileBytes(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestGlobalSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplicationData::CreateApplicationData(); }
    void cleanup() { d.removeAllItems(); }

    // Looking up with GlobalSettingItem creates nothing, while GetGlobal makes the setting item
    // but joins no value to it. The first null check must therefore come before the first
    // GetGlobal.
    void unsetKeyReadsNullAndCreatesTheSetting() {
        QVERIFY(GlobalSettingItem("never_written").isNull());
        const Item value = GetGlobal("never_written");
        QVERIFY(value.isNull());
        QCOMPARE(value.asString(), QString());
        QCOMPARE(value.asInt(), 0);
        QVERIFY(!IsGlobal("never_written", "yes"));
        // Unset is not the same as empty: the text reads as an empty string, yet comparing with ""
        // is false.
        QVERIFY(!IsGlobal("never_written", ""));
        const Item setting = GlobalSettingItem("never_written");
        QVERIFY(setting.isNotNull());
        QVERIFY(setting.hasItem("global_value").isNull());
    }

    void setReadCompare_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("compared");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("boolean") << "expand_new_shares"
                                 << "yes"
                                 << "yes" << true << "yes" << 0;
        QTest::newRow("case matters") << "expand_new_shares"
                                      << "yes"
                                      << "Yes" << false << "yes" << 0;
        QTest::newRow("nothing trimmed") << "k"
                                         << "yes"
                                         << " yes" << false << "yes" << 0;
        QTest::newRow("number") << "save_data_every"
                                << "60"
                                << "60" << true << "60" << 60;
        QTest::newRow("text reads 0 as a number") << "upload_slots"
                                                  << "abc"
                                                  << "abc" << true << "abc" << 0;
        // Here an empty value has been written, so comparing with "" is true, unlike for a key
        // that was never set.
        QTest::newRow("empty key and value") << ""
                                             << ""
                                             << "" << true << "" << 0;
        QTest::newRow("key cut at NUL") << QString::fromUtf8("key\0tail", 8) << "v"
                                        << "v" << true << "v" << 0;
        // Of the six characters only "va" is kept, so comparing with "va" succeeds.
        QTest::newRow("value cut at NUL")
            << "k" << QString::fromUtf8("va\0lue", 6) << "va" << true << "va" << 0;
        QTest::newRow("non-ASCII") << "download_folder" << QString::fromUtf8("/home/jos\xc3\xa9")
                                   << QString::fromUtf8("/home/jos\xc3\xa9") << true
                                   << QString::fromUtf8("/home/jos\xc3\xa9") << 0;
    }
    void setReadCompare() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, compared);
        QFETCH(bool, equal);
        QFETCH(QString, text);
        QFETCH(int, number);
        SetGlobal(key, value);
        QCOMPARE(IsGlobal(key, compared), equal);
        QCOMPARE(GetGlobal(key).asString(), text);
        QCOMPARE(GetGlobal(key).asInt(), number);
        QVERIFY(GetVGlobal(key).isNull()); // the unsaved twin is another item
    }

    // Equal texts share one value item. A write must move the setting to another item and leave
    // the shared one as it is, or changing a to "no" would change b too.
    void settingsShareOneValueItem() {
        SetGlobal("a", "yes");
        SetGlobal("b", "yes");
        QCOMPARE(GetGlobal("a"), GetGlobal("b"));
        SetGlobal("a", "no");
        QCOMPARE(GetGlobal("a").asString(), QString("no"));
        QCOMPARE(GetGlobal("b").asString(), QString("yes"));
    }

    // The recorder starts after the first write, so an empty list speaks for the second write
    // alone.
    void rewritingTheSameValueRaisesNothing() {
        SetGlobal("k", "yes");
        Follower follower("k");
        StoreEventRecorder recorder;
        recorder.watchType("global");
        recorder.watchType("global_value");
        SetGlobal("k", "yes");
        QCOMPARE(recorder.lines, QStringList());
        QCOMPARE(follower.seen, QStringList());
    }

    void changeIsOneDisconnectThenOneConnect() {
        SetGlobal("k", "yes");
        StoreEventRecorder recorder;
        recorder.watchType("global");
        recorder.watchType("global_value");
        Follower follower("k");
        // The follower's node creation found the setting: nothing recorded yet.
        recorder.take();
        SetGlobal("k", "no");
        // The new value item is made first, then the old join is broken, then the new one is made.
        // Each join change gives a Type event from either end, k->yes and yes->k, but a single
        // Data event between them.
        const QStringList expected = {
            "Type.itemAdded no",        "Data.itemAdded no", // the new value item
            "Type.disconnected k->yes", "Data.disconnected k->yes", "Type.disconnected yes->k",
            "Type.connected k->no",     "Data.connected k->no",     "Type.connected no->k",
        };
        QCOMPARE(recorder.lines, expected);
        QCOMPARE(follower.seen, QStringList({"k=no"}));
    }

    // Five calls leave two entries: 100 fires, its repeat does not, 200 fires, the other key is
    // not followed, and clearing fires nothing.
    void followingFiresOncePerChangeAfterTheNewJoin() {
        Follower follower("upload_speed");
        SetGlobal("upload_speed", "100");
        SetGlobal("upload_speed", "100");
        SetGlobal("upload_speed", "200");
        SetGlobal("other", "300");
        ClearGlobal("upload_speed");
        QCOMPARE(follower.seen, QStringList({"upload_speed=100", "upload_speed=200"}));
    }

    void unusedValueGoesAtTheSweep() {
        SetGlobal("k", "old_value");
        SetGlobal("k", "new_value");
        QCOMPARE(GetGlobal("k").asString(), QString("new_value"));
        QVERIFY(d["global_value"]->hasItem("old_value").isNotNull());
        d.removeDisconnectedItems();
        QVERIFY(d["global_value"]->hasItem("old_value").isNull());
        QCOMPARE(GetGlobal("k").asString(), QString("new_value"));
    }

    // The saved and unsaved settings use the same key, so only their values can tell them apart in
    // the file.
    void unsavedSettingsStayOutOfTheDataFile() {
        TemporaryHome home;
        QVERIFY(home.isValid());
        SetVGlobal("shared_key", "volatile_only_value");
        SetGlobal("shared_key", "saved_value");
        GetGlobal("read_only_key");
        const QString path = home.path() + "/settings.dat";
        QVERIFY(dataSaver->saveToFile(path));
        QVERIFY(!fileBytes(path).contains("volatile_only_value"));
        // Also proves that the file was read, without which the check above would mean nothing.
        QVERIFY(fileBytes(path).contains("saved_value"));

        // With the store emptied, what is read after the load can only have come from the file.
        d.removeAllItems();
        QVERIFY(dataSaver->loadFromFile(path, 1));
        QCOMPARE(GetGlobal("shared_key").asString(), QString("saved_value"));
        QVERIFY(GetVGlobal("shared_key").isNull());
        // A key that was only read comes back as an unset setting.
        QVERIFY(GlobalSettingItem("read_only_key").isNotNull());
        QVERIFY(GetGlobal("read_only_key").isNull());
    }

    void storedValueReplacesTheDefaultAtLoad() {
        TemporaryHome home;
        QVERIFY(home.isValid());
        SetGlobal("kept", "stored");
        SetGlobal("same", "yes");
        const QString path = home.path() + "/defaults.dat";
        QVERIFY(dataSaver->saveToFile(path));
        d.removeAllItems();

        SetGlobal("kept", "default");
        SetGlobal("same", "yes");
        // The followers join after the defaults are written, so they note only what the load does:
        // "default" to "stored" fires once, "yes" over "yes" not at all.
        Follower kept("kept");
        Follower same("same");
        QVERIFY(dataSaver->loadFromFile(path, 1));
        QCOMPARE(GetGlobal("kept").asString(), QString("stored"));
        QCOMPARE(kept.seen, QStringList({"kept=stored"}));
        QCOMPARE(same.seen, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestGlobalSettings)
#include "tst_GlobalSettings.moc"
