/*
 * Checks the strings, colour setting names and numbers that the transfer text functions return,
 * one table of inputs and expected results per topic. Qt Test runs a slot once for each row that
 * its "_data" partner adds, and the slot fetches the columns by name, so the names and types in
 * both must agree. The functions are called directly with plain values. The aggregate status is
 * the exception: it is checked once from counted strings and once from entries built in the store,
 * which is why the store's types and relations are declared before the first case.
 */
#include "store/Data.h"
#include "store/Item.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "views/transfers/TransferDisplayTexts.h"

#include <QtTest>

using namespace TransferDisplayTexts;

namespace {

// Tallies equal strings, as {"complete", "complete"} gives complete = 2. The lookup creates a
// missing key at 0 before the increment, so a status that does not occur has no key at all, and an
// empty list gives an empty hash.
QHash<QString, int> countsOf(const QStringList& i_statuses) {
    QHash<QString, int> counts;
    for (const QString& status : i_statuses)
        ++counts[status];
    return counts;
}

} // namespace

class TestTransferDisplayTexts : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first case. The type names must exist before
    // aggregateStatus looks them up to make entries. Both relations are many to one: many entries
    // may share a status, and an entry has one status.
    void initTestCase() {
        DeclareType("download_entry", 0, false);
        DeclareType("upload_entry", 0, false);
        DeclareType("download_entry_status", 0, true);
        DeclareType("upload_entry_status", 0, true);
        DeclareRelation("download_entry", "download_entry_status", Many, One);
        DeclareRelation("upload_entry", "upload_entry_status", Many, One);
    }

    // The status column is the raw stored string, not the row name: the row "waiting" feeds in
    // "waiting for offset". The expected colour is the name of a setting, so no colour value is
    // needed here.
    void statusTextAndColour_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("complete") << "complete"
                                  << "Complete"
                                  << "transfer_complete";
        QTest::newRow("queued") << "queued"
                                << "Queued"
                                << "transfer_queued";
        QTest::newRow("aborted") << "aborted"
                                 << "Aborted"
                                 << "transfer_failed";
        QTest::newRow("local error") << "local error"
                                     << "Local Error"
                                     << "transfer_failed";
        QTest::newRow("downloading") << "downloading"
                                     << "Downloading"
                                     << "transfer_in_progress";
        QTest::newRow("uploading") << "uploading"
                                   << "Uploading"
                                   << "transfer_in_progress";
        QTest::newRow("denied") << "denied"
                                << "Denied"
                                << "transfer_failed";
        QTest::newRow("connecting") << "connecting"
                                    << "Connecting"
                                    << "transfer_in_progress";
        // A status can have a display text of its own and still fall into the general colour
        // group, as this one and the next do.
        QTest::newRow("requesting") << "requesting"
                                    << "Requesting"
                                    << "transfer_other";
        QTest::newRow("waiting") << "waiting for offset"
                                 << "Waiting for Offset"
                                 << "transfer_other";
        QTest::newRow("paused") << "paused"
                                << "Paused"
                                << "transfer_paused";
        // Matching respects letter case. "Complete" is not the known "complete", so it comes back
        // unchanged, which happens to look like the proper text, and the colour shows that it was
        // not recognised.
        QTest::newRow("capital Complete") << "Complete"
                                          << "Complete"
                                          << "transfer_other";
        QTest::newRow("empty") << ""
                               << ""
                               << "transfer_other";
        // An unknown status is passed through letter for letter, with the small "s" kept, and
        // takes the general colour.
        QTest::newRow("unknown") << "stalled Now"
                                 << "stalled Now"
                                 << "transfer_other";
    }
    void statusTextAndColour() {
        QFETCH(QString, status);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QCOMPARE(statusText(status), text);
        QCOMPARE(statusColorSetting(status), colour);
    }

    // Known reasons are matched without regard to letter case and come out in one fixed spelling.
    // Several are listed with and without a closing full stop, and both forms must give the text
    // without it.
    void denialText_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("banned") << "Banned"
                                << "Banned";
        QTest::newRow("file not shared.") << "File not shared."
                                          << "File not shared";
        QTest::newRow("file not shared") << "file not shared"
                                         << "File not shared";
        QTest::newRow("cancelled") << "Cancelled"
                                   << "Cancelled";
        QTest::newRow("complete") << "complete"
                                  << "Complete";
        QTest::newRow("queued") << "Queued"
                                << "Queued";
        QTest::newRow("pending shutdown.") << "Pending shutdown."
                                           << "Pending shutdown";
        QTest::newRow("pending shutdown") << "pending shutdown"
                                          << "Pending shutdown";
        QTest::newRow("too many files") << "Too many files"
                                        << "Too many files";
        QTest::newRow("TOO MANY FILES") << "TOO MANY FILES"
                                        << "Too many files";
        QTest::newRow("too many megabytes") << "Too many megabytes"
                                            << "Too many megabytes";
        QTest::newRow("file read error.") << "File read error."
                                          << "File read error";
        QTest::newRow("file read error") << "file read error"
                                         << "File read error";
        QTest::newRow("disallowed extension") << "Disallowed extension"
                                              << "Disallowed extension";
        QTest::newRow("disallowed extension.") << "DISALLOWED EXTENSION."
                                               << "Disallowed extension";
        // An unknown reason stays as it came, including its full stop: the stop is dropped as part
        // of a known reason, not as a general clean-up.
        QTest::newRow("unknown verbatim") << "Go Away, Please."
                                          << "Go Away, Please.";
        // Other punctuation does not count as the known reason, so neither the "!" nor the small
        // "t" is changed.
        QTest::newRow("near miss") << "too many files!"
                                   << "too many files!";
        QTest::newRow("empty") << ""
                               << "";
    }
    void denialText() {
        QFETCH(QString, reason);
        QFETCH(QString, text);
        // The namespace must be written out, because inside the class the plain name finds this
        // slot before the function of the same name. The folder and speed cases below need it for
        // the same reason.
        QCOMPARE(TransferDisplayTexts::denialText(reason), text);
    }

    // One list of statuses is put to both functions, so each row also shows where downloads and
    // uploads differ. An empty expected string means that no single status speaks for the whole
    // set.
    void aggregateStatus_data() {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("download");
        QTest::addColumn<QString>("upload");
        const QStringList none;
        // A set without entries counts as complete in both directions.
        QTest::newRow("empty set") << none << "complete"
                                   << "complete";
        // "downloading" means nothing to the upload side, so there the same list falls through to
        // "queued". The next row is the mirror image.
        QTest::newRow("downloading beats queued")
            << QStringList{"queued", "downloading", "complete"} << "downloading"
            << "queued";
        QTest::newRow("uploading beats queued") << QStringList{"queued", "uploading"} << "queued"
                                                << "uploading";
        // "complete" needs the whole set: here it is 1 of 2. The upload side therefore has no
        // answer, while the download side already has one from "downloading".
        QTest::newRow("downloading and complete") << QStringList{"downloading", "complete"} << "downloading"
                                                  << "";
        QTest::newRow("all complete") << QStringList{"complete", "complete"} << "complete"
                                      << "complete";
        // "paused" is a result for downloads alone; uploads have none for it.
        QTest::newRow("complete and paused") << QStringList{"complete", "paused"} << "paused"
                                             << "";
        QTest::newRow("paused beats denied") << QStringList{"paused", "denied"} << "paused"
                                             << "denied";
        QTest::newRow("denied beats aborted") << QStringList{"aborted", "denied"} << "denied"
                                              << "denied";
        QTest::newRow("aborted") << QStringList{"complete", "aborted"} << "aborted"
                                 << "aborted";
        // "local error" shares its colour with "aborted" and "denied", but unlike them it never
        // becomes the status of a set.
        QTest::newRow("complete and local error") << QStringList{"complete", "local error"} << ""
                                                  << "";
        QTest::newRow("complete and connecting") << QStringList{"complete", "connecting"} << ""
                                                 << "";
        QTest::newRow("requesting and waiting") << QStringList{"requesting", "waiting for offset"} << ""
                                                << "";
    }
    void aggregateStatus() {
        QFETCH(QStringList, statuses);
        QFETCH(QString, download);
        QFETCH(QString, upload);
        const QHash<QString, int> counts = countsOf(statuses);
        // The total goes in beside the counts, so that "all complete" can be told from "some
        // complete".
        QCOMPARE(downloadAggregateStatus(counts, statuses.size()), download);
        QCOMPARE(uploadAggregateStatus(counts, statuses.size()), upload);

        // The same through real entries, beside an entry outside the set in a status that would win.
        ItemSet downloads;
        ItemSet uploads;
        for (const QString& status : statuses) {
            Item entry = d["download_entry"]->newItem();
            entry += d["download_entry_status"]->item(Value(status));
            downloads.insert(entry);
            Item upload = d["upload_entry"]->newItem();
            upload += d["upload_entry_status"]->item(Value(status));
            uploads.insert(upload);
        }
        // Neither of these two is put into a set. They stay in the store during the comparisons,
        // so a result drawn from all stored entries would differ in most rows, for example
        // "downloading" where "paused" is expected. The last line removes them with the others, so
        // that the next row starts without them.
        Item outsider = d["download_entry"]->newItem();
        outsider += d["download_entry_status"]->item(Value("downloading"));
        Item uploadOutsider = d["upload_entry"]->newItem();
        uploadOutsider += d["upload_entry_status"]->item(Value("uploading"));
        QCOMPARE(getDownloadEntriesAggregateStatus(downloads), download);
        QCOMPARE(getUploadEntriesAggregateStatus(uploads), upload);
        (downloads + ItemSet{outsider} + uploads + ItemSet{uploadOutsider}).remove();
    }

    // The parts of the path come out in reverse order, joined by "/". A leading "@@" with five
    // small letters is dropped first and leaves no empty part behind.
    void downloadFolderDisplayString_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("shown");
        QTest::newRow("share prefix") << "@@abcde\\Music\\Album"
                                      << "Album/Music";
        QTest::newRow("no prefix") << "Music\\Album"
                                   << "Album/Music";
        QTest::newRow("capitals keep it") << "@@ABCDE\\Music"
                                          << "Music/@@ABCDE";
        QTest::newRow("four letters") << "@@abcd\\Music"
                                      << "Music/@@abcd";
        // Exactly five letters belong to the prefix. Of "abcdefg" the first five go, and the
        // remaining "fg" is shown as a folder of its own.
        QTest::newRow("seven letters") << "@@abcdefg\\Music"
                                       << "Music/fg";
        QTest::newRow("not at the start") << "x@@abcde\\Music"
                                          << "Music/x@@abcde";
    }
    void downloadFolderDisplayString() {
        QFETCH(QString, folder);
        QFETCH(QString, shown);
        QCOMPARE(TransferDisplayTexts::downloadFolderDisplayString(folder), shown);
    }

    // The byte count is shown with grouping commas and is left out when it is 0, while the space
    // before the bracket stays.
    void progress_data() {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("barValue");
        QTest::newRow("half") << qint64(1536000) << qint64(3072000) << false << "1,536,000 (50.0%)" << 50;
        QTest::newRow("not started") << qint64(0) << qint64(4096) << false << " (0.0%)" << 0;
        // 4997 of 10000 is 49.97 percent. The text rounds it to 50.0, but the bar cuts it to 49,
        // so the bar does not run ahead of the real progress.
        QTest::newRow("cut toward zero") << qint64(4997) << qint64(10000) << false << "4,997 (50.0%)" << 49;
        QTest::newRow("finished") << qint64(5000) << qint64(5000) << true << "5,000 (100.0%)" << 100;
        // With a size of 0 there is nothing to divide by, so the complete flag decides: 100
        // percent here, 0 in the next row.
        QTest::newRow("size 0 complete") << qint64(0) << qint64(0) << true << " (100.0%)" << 100;
        QTest::newRow("size 0 under way") << qint64(0) << qint64(0) << false << " (0.0%)" << 0;
        // The leading qint64 makes the whole product 64 bits wide; as plain int it would overflow.
        // 3 GiB is 3,221,225,472 bytes, half of 6 GiB.
        QTest::newRow("beyond 4 GiB") << qint64(3) * 1024 * 1024 * 1024 << qint64(6) * 1024 * 1024 * 1024
                                      << false << "3,221,225,472 (50.0%)" << 50;
    }
    void progress() {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(bool, complete);
        QFETCH(QString, text);
        QFETCH(int, barValue);
        // The text and the bar get the same unrounded percentage, so each applies its own rounding
        // to it.
        const double percent = progressPercent(done, total, complete);
        QCOMPARE(progressText(done, percent), text);
        QCOMPARE(progressBarValue(percent), barValue);
    }

    // Bytes are divided by 1024 and rounded to one decimal: 153600 gives 150.0, 1000 gives 0.977
    // and so "1.0", 1126 gives 1.0996 and so "1.1".
    void kbsText_data() {
        QTest::addColumn<qint64>("bytesPerSecond");
        QTest::addColumn<QString>("text");
        QTest::newRow("150 KiB") << qint64(153600) << "150.0";
        QTest::newRow("still") << qint64(0) << "0.0";
        QTest::newRow("rounded") << qint64(1000) << "1.0";
        QTest::newRow("tenth") << qint64(1126) << "1.1";
    }
    void kbsText() {
        QFETCH(qint64, bytesPerSecond);
        QFETCH(QString, text);
        QCOMPARE(TransferDisplayTexts::kbsText(bytesPerSecond), text);
    }

    // Each text starts with three spaces. Leading units that are zero are left out, and the
    // numbers are not padded: 1250 bytes at 10 per second are 125 s, shown as "2m:5s".
    void eta_data() {
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<qint64>("bytesPerSecond");
        QTest::addColumn<QString>("text");
        QTest::newRow("seconds") << qint64(45) << qint64(1) << "   45s";
        QTest::newRow("minutes") << qint64(1250) << qint64(10) << "   2m:5s";
        QTest::newRow("hours") << qint64(3725) << qint64(1) << "   1h:2m:5s";
        // Hours are the largest unit and grow past 24: 90061 s is 25 * 3600 + 61.
        QTest::newRow("no days") << qint64(90061) << qint64(1) << "   25h:1m:1s";
        QTest::newRow("100,000 s") << qint64(100000) << qint64(1) << "   27h:46m:40s";
        // 3071999 / 153600 is just under 20, and the fraction is cut off, not rounded up.
        QTest::newRow("truncated") << qint64(3071999) << qint64(153600) << "   19s";
        // A speed of 0 must not lead to a division; it gives 0 seconds, as does a remaining size
        // of 0 or below in the next two rows.
        QTest::newRow("speed 0") << qint64(5000) << qint64(0) << "   0s";
        QTest::newRow("nothing left") << qint64(0) << qint64(100) << "   0s";
        QTest::newRow("position beyond size") << qint64(-700000) << qint64(1) << "   0s";
    }
    void eta() {
        QFETCH(qint64, remaining);
        QFETCH(qint64, bytesPerSecond);
        QFETCH(QString, text);
        QCOMPARE(etaText(etaSeconds(remaining, bytesPerSecond)), text);
    }
};

// No widgets or colours are created, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestTransferDisplayTexts)
#include "tst_TransferDisplayTexts.moc"
