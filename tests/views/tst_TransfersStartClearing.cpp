// A start with "Clear Complete Downloads" on: the complete downloads of the saved list go once their
// rows are built and their queued notices have run, with no alert; the others stay.
#include "store/ItemSet.h"
#include "support/TransfersClient.h"

#include <QCheckBox>
#include <QTest>
#include <QTreeWidget>

class TestTransfersStartClearing : public QObject {
    Q_OBJECT
private slots:
    void completeOnesGoAtStart() {
        const QString failure = m_client.start(nullptr, [this] { writeDataFile(); });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(m_client.form()->findChild<QCheckBox*>("clearDownloadsCheckBox")->isChecked());
        // Right after the load the rows are there; the queued notices take the complete ones.
        QCOMPARE(g("download_entry").size(), std::size_t(3));
        QTRY_COMPARE(g("download_entry").size(), std::size_t(1));
        const Item left = g("download_entry").item();
        QCOMPARE(left.hasItem("file_name").asString(), QString("waiting.dat"));
        QCOMPARE(left.hasItem("download_entry_status").asString(), QString("queued"));
        QCOMPARE(m_client.form()->downloadsTree()->topLevelItemCount(), 1);
        QCOMPARE(m_client.shell().alerts(), QStringList());
    }

private:
    // The saved list of an earlier run: two complete downloads (one had an alert) and a queued one.
    void writeDataFile() {
        const char* const files[][2] = {
            {"done.dat", "complete"}, {"also.dat", "complete"}, {"waiting.dat", "queued"}};
        int order = 0;
        ItemSet entries;
        for (const auto& file : files) {
            Item entry = d["download_entry"]->newItem();
            entry += d["user"]->newItem(Value("ivy"));
            entry += d["file_name"]->newItem(Value(file[0]));
            entry += d["remote_folder"]->newItem(Value("@@i\\Saved"));
            entry += d["file_size"]->newItem(Value("10"));
            entry += d["download_order"]->newItem(Value(QString::number(++order)));
            entry += d["download_entry_status"]->newItem(Value(file[1]));
            entries.insert(entry);
        }
        Item alert = d["complete_download_alert"]->newItem();
        alert += entries.item();
        SetGlobal("clear_complete_downloads", Value("yes"));
        dataSaver->save(m_client.dataFolder());
        // From here on they come only from the file.
        alert.remove();
        entries.remove();
        GlobalSettingItem("clear_complete_downloads").remove();
    }

    TransfersClient m_client;
};

QTEST_MAIN(TestTransfersStartClearing)
#include "tst_TransfersStartClearing.moc"
