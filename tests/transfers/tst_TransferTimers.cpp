// The half-minute and five-minute passes under the scripted clock, over the real messenger: upload
// set-ups that hang, downloads asked for again, places in line, stalled transfers, the retry
// counts, and finishing uploads before quitting.
#include "UploadFixture.h"

#include "peer/PeerMessageCodes.h"
#include "support/LoopbackPair.h"
#include "transfers/UploadTask.h"

#include <QEventLoop>
#include <QTimer>

using namespace UploadFixture;

namespace {

// The name a peer sees for download("a.mp3", ...): the folder "Music" and the file joined by a
// backslash.
const char kPath[] = "Music\\a.mp3";

// The expected messages start with their code, in the same form in which sent() returns them, so
// the tests can compare whole byte strings.
QByteArray QueueRequest(const QByteArray& i_path) {
    return WireBytes().u32(PM_QUEUE_UPLOAD).str(i_path);
}
QByteArray PlaceRequest(const QByteArray& i_path) {
    return WireBytes().u32(PM_UPLOAD_PLACE_IN_LINE_REQUEST).str(i_path);
}
QByteArray Failed(const QString& i_file) {
    return WireBytes().u32(PM_UPLOAD_FAILED).text(i_file);
}

QString DownloadStatus(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").asString();
}

} // namespace

class TestTransferTimers : public QObject {
    Q_OBJECT

    std::unique_ptr<Client> c;

    // Times are stored as text in whole seconds, so a comparison with this text cannot see a
    // difference of milliseconds.
    QString timeText(qint64 i_secsFromNow) const {
        return c->env.clock.now().addSecs(i_secsFromNow).toString(Qt::TextDate);
    }
    void advanceSecs(qint64 i_secs) { c->env.clock.advance(i_secs * 1000); }

    // The status item is put on directly and not through SetDownloadEntryStatus, so a test can
    // start from any state without making that call's status change.
    Item download(const char* i_file, const char* i_status, const char* i_user = "alice") {
        Item made = c->manager->addDownload(i_user, i_file, "Music", 5000, false, 0, "", true);
        made += d["download_entry_status"]->item(Value(i_status));
        return made;
    }

    // An upload entry of a shared file for alice, in that status since now.
    Item upload(const QString& i_relative, const char* i_status, qint64 i_order = 1, bool i_onDisk = false) {
        // A transfer that really opens the file needs it on disk with its 1000 bytes; for the
        // other cases a shared entry with that size is enough.
        const Item file =
            i_onDisk ? c->shareOnDisk(i_relative, QByteArray(1000, 'u')) : c->share(i_relative, 1000);
        Item entry = d["upload_entry"]->newItem();
        entry += c->user("alice");
        entry += file;
        entry += d["filename_as_requested"]->item(Value(c->named(i_relative)));
        entry += d["upload_order"]->item(Value(static_cast<long long>(i_order)));
        entry += d["effective_upload_order"]->item(Value(static_cast<long long>(i_order)));
        // Set last, when the user, file and numbers are connected. The call also stamps the time
        // of the change, so the clock must be advanced after this helper and not before it.
        c->manager->SetUploadEntryStatus(entry, i_status);
        return entry;
    }

    // The user's times that keep the second and third steps of the pass quiet.
    void quiet(const QString& i_user) {
        // A queue request made just now is not repeated for 600 s, and a place request due in an
        // hour stays out of the passes that follow. What the tests then see sent comes from the
        // step they are about.
        Item user = c->user(i_user);
        user += d["last_queue_request_time"]->item(Value(timeText(0)));
        user += d["next_place_in_line_request_time"]->item(Value(timeText(3600)));
    }

    QStringList transferLog() const { return c->log.texts("Transfer Queue"); }

private slots:
    // Lets Item travel as a signal argument through Qt's meta-type system, which queued
    // connections need.
    void initTestCase() { qRegisterMetaType<Item>("Item"); }
    // A new client for each test keeps entries and log lines from leaking into the next one. When
    // the check here fails, QtTest skips the test function itself.
    void init() {
        c.reset(new Client);
        QVERIFY(c->setUp());
    }
    void cleanup() { c.reset(); }

    // A status change stamps the clock's time, read again for every move of the clock: within a
    // second, across seconds, and backwards.
    void statusTimeFollowsTheClock_data() {
        QTest::addColumn<QList<qint64>>("movesMs");
        // The moves add up within a row: this one stands at 0, 300, 600 and 900 ms after the
        // start, while "backwards" passes through 500, -500, -3600500 and 500.
        QTest::newRow("within a second") << QList<qint64>{0, 300, 300, 300};
        QTest::newRow("across seconds") << QList<qint64>{999, 1, 1000, 61000};
        QTest::newRow("backwards") << QList<qint64>{500, -1000, -3600000, 3601000};
    }
    void statusTimeFollowsTheClock() {
        QFETCH(QList<qint64>, movesMs);
        Item upload = d["upload_entry"]->newItem();
        const Item queued = download("a.mp3", "queued");
        for (qint64 move : movesMs) {
            c->env.clock.advance(move);
            // The same status is set again in every round, so the comparisons also show that a
            // repeated status gets a new time.
            c->manager->SetUploadEntryStatus(upload, "denied");
            c->manager->SetDownloadEntryStatus(queued, "paused");
            QCOMPARE(upload.hasItem("last_status_change_time").asString(), timeText(0));
            // Upload changes are stamped a second time in a global.
            QCOMPARE(GetVGlobal("last_upload_state_change").asString(), timeText(0));
            QCOMPARE(queued.hasItem("last_status_change_time").asString(), timeText(0));
        }
    }

    // The bound is inclusive here: 30 s already aborts a set-up, whereas a running transfer that
    // stalls survives 30 s. An entry in "uploading" is left alone by this step.
    void uploadSetUpTimeOut_data() {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<int>("secs");
        QTest::addColumn<bool>("aborted");
        QTest::newRow("requesting 29 s") << "requesting" << 29 << false;
        QTest::newRow("requesting 30 s") << "requesting" << 30 << true;
        QTest::newRow("requesting 31 s") << "requesting" << 31 << true;
        QTest::newRow("connecting 29 s") << "connecting" << 29 << false;
        QTest::newRow("connecting 31 s") << "connecting" << 31 << true;
        QTest::newRow("uploading 31 s") << "uploading" << 31 << false;
    }
    void uploadSetUpTimeOut() {
        QFETCH(QString, phase);
        QFETCH(int, secs);
        QFETCH(bool, aborted);
        const Item entry = upload("Music/song.mp3", qPrintable(phase));
        // Drains what the set-up may have sent; sent() returns only the messages since its
        // previous call.
        c->sent();
        advanceSecs(secs);
        c->manager->EveryHalfMinute();
        QCOMPARE(Client::status(entry), aborted ? QString("aborted") : phase);
        QCOMPARE(c->sent(),
                 aborted ? QList<QByteArray>{Failed(c->named("Music/song.mp3"))} : QList<QByteArray>());
        const QString line =
            QString("Upload of song.mp3 to alice timed out in %1 phase, aborting").arg(phase);
        // contains() on a string list matches a whole line, so the phase and the bare file name
        // must be exactly right.
        QCOMPARE(transferLog().contains(line), aborted);
        for (const LogCapture::Entry& entry : c->log.entries())
            if (entry.text == line)
                QVERIFY(entry.level == 1 && !entry.hasItem);
    }

    // Both hanging set-ups go in one pass, and only then is the next upload started.
    void twoSetUpsTimeOutInOnePass() {
        c->setOnline("alice");
        // The two hanging set-ups take both slots, so "next" can start only if their aborts free a
        // slot within the same pass.
        SetGlobal("upload_slots", Value("2"));
        const Item first = upload("Music/one.mp3", "requesting", 1);
        const Item second = upload("Music/two.mp3", "connecting", 2);
        const Item next = upload("Music/next.mp3", "queued", 3);
        c->sent();
        advanceSecs(31);
        c->manager->EveryHalfMinute();
        QCOMPARE(Client::status(first), QString("aborted"));
        QCOMPARE(Client::status(second), QString("aborted"));
        QCOMPARE(Client::status(next), QString("requesting"));
        const QList<QByteArray> sent = c->sent();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent[0], Failed(c->named("Music/one.mp3")));
        QCOMPARE(sent[1], Failed(c->named("Music/two.mp3")));
        // Only the code and the first number are compared, as the rest of the request is not fixed
        // by this test.
        QVERIFY(sent[2].startsWith(WireBytes().u32(PM_TRANSFER_REQUEST).u32(1)));
    }

    // Ask an online user again once ten minutes have passed since the last time.
    void requeueByAge_data() {
        QTest::addColumn<QString>("lastAsked");
        QTest::addColumn<bool>("downloading");
        QTest::addColumn<bool>("asked");
        // An empty text makes the test remove the time altogether. The numeric rows are offsets in
        // seconds from now, and anything else is stored as it stands.
        QTest::newRow("never asked") << QString() << false << true;
        QTest::newRow("9 minutes") << "-540" << false << false;
        QTest::newRow("599 seconds") << "-599" << false << false;
        QTest::newRow("10 minutes") << "-600" << false << true;
        QTest::newRow("11 minutes") << "-660" << false << true;
        QTest::newRow("11 minutes, downloading from the user") << "-660" << true << false;
        // A time that cannot be read does not count as "never asked": nothing is sent.
        QTest::newRow("unreadable time") << "not a time" << false << false;
    }
    void requeueByAge() {
        QFETCH(QString, lastAsked);
        QFETCH(bool, downloading);
        QFETCH(bool, asked);
        c->setOnline("alice");
        const Item waiting = download("a.mp3", "queued");
        if (downloading)
            download("b.mp3", "downloading");
        // Puts off the place-in-line poll as well; the time of the last queue request is then
        // replaced below with the one from the row.
        quiet("alice");
        bool isNumber = false;
        // toInt() fails for "not a time" and clears isNumber, which selects the raw text instead
        // of a computed time.
        const int secs = lastAsked.toInt(&isNumber);
        Item user = c->user("alice");
        if (lastAsked.isEmpty())
            user.disconnect("last_queue_request_time");
        else
            user += d["last_queue_request_time"]->item(Value(isNumber ? timeText(secs) : lastAsked));
        c->sent();
        c->manager->EveryHalfMinute();
        QCOMPARE(c->sent(), asked ? QList<QByteArray>{QueueRequest(kPath)} : QList<QByteArray>());
        QCOMPARE(transferLog().contains("Requeueing downloads from user alice"), asked);
        if (asked)
            QCOMPARE(user.hasItem("last_queue_request_time").asString(), timeText(0));
        QCOMPARE(DownloadStatus(waiting), QString("queued"));
    }

    // Places in line in the order of adding, then not again for 600 seconds; a user with nothing
    // queued is held back all the same.
    void placeInLinePolling() {
        c->setOnline("alice");
        c->setOnline("bob");
        // Created as late, early, middle but numbered 70, 30, 50 below, so neither the order of
        // creation nor its reverse gives the expected early, middle, late.
        Item late = download("late", "queued");
        Item early = download("early", "queued");
        Item middle = download("middle", "queued");
        download("held", "paused");
        download("done", "complete");
        late.connect(d["download_order"]->item(Value(70)));
        early.connect(d["download_order"]->item(Value(30)));
        middle.connect(d["download_order"]->item(Value(50)));
        download("b.mp3", "complete", "bob");
        for (const char* user : {"alice", "bob"}) {
            quiet(user);
            // quiet() has just put the poll an hour ahead; without a time it is due at once, while
            // the re-queue stays off.
            c->user(user).disconnect("next_place_in_line_request_time");
        }
        c->sent();
        c->manager->EveryHalfMinute();
        const QList<QByteArray> polled{PlaceRequest("Music\\early"), PlaceRequest("Music\\middle"),
                                       PlaceRequest("Music\\late")};
        QCOMPARE(c->sent(), polled);
        QCOMPARE(c->user("alice").hasItem("next_place_in_line_request_time").asString(), timeText(600));
        QCOMPARE(c->user("bob").hasItem("next_place_in_line_request_time").asString(), timeText(600));

        // One second short of both 600 s bounds, so neither the re-queue nor the poll may send
        // anything.
        advanceSecs(599);
        c->manager->EveryHalfMinute();
        QCOMPARE(c->sent(), QList<QByteArray>());
        // Else the re-queue of ten minutes would come first and put the poll 30 s ahead.
        c->user("alice") += d["last_queue_request_time"]->item(Value(timeText(0)));
        advanceSecs(1);
        c->manager->EveryHalfMinute();
        QCOMPARE(c->sent(), polled);
    }

    // A download whose data stopped is given up after more than 30 whole seconds.
    void downloadStall_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("status");
        QTest::newRow("30 s") << 30000 << "downloading";
        // Fractions are dropped before comparing: 30900 ms count as 30 s, which is not more than
        // 30.
        QTest::newRow("30.9 s") << 30900 << "downloading";
        QTest::newRow("31 s") << 31000 << "aborted";
    }
    void downloadStall() {
        QFETCH(int, ms);
        QFETCH(QString, status);
        Item stalled = download("a.mp3", "queued");
        // The 5 must match the number given to OnFileConnection below, which is how the connection
        // finds this download.
        stalled += d["remote_transfer_req"]->item(Value(5));
        LoopbackPair pair;
        QVERIFY(pair.open());
        c->manager->OnFileConnection("alice", pair.near, 5);
        QCOMPARE(DownloadStatus(stalled), QString("downloading"));
        // Nothing has been written to the far end of the pair, so the whole advance counts as time
        // without data.
        c->env.clock.advance(ms);
        c->manager->EveryHalfMinute();
        QCOMPARE(DownloadStatus(stalled), status);
        const bool timedOut = status == "aborted";
        QCOMPARE(transferLog().filter("Timed out.").size(), timedOut ? 1 : 0);
        QCOMPARE(TransferQueueManager::runningDownloadTask(stalled) == nullptr, timedOut);
    }

    void uploadStall_data() {
        QTest::addColumn<int>("secs");
        QTest::addColumn<QString>("status");
        QTest::newRow("30 s") << 30 << "uploading";
        QTest::newRow("31 s") << 31 << "aborted";
    }
    void uploadStall() {
        QFETCH(int, secs);
        QFETCH(QString, status);
        // The entry must be in "connecting" and its file on disk, since the accepted connection
        // turns it into a running upload. No number is handed over here, only the user and the
        // socket.
        const Item entry = upload("Music/up.mp3", "connecting", 1, true);
        LoopbackPair pair;
        QVERIFY(pair.open());
        c->manager->OnFileConnectionAccepted("alice", pair.near);
        QCOMPARE(Client::status(entry), QString("uploading"));
        advanceSecs(secs);
        c->manager->EveryHalfMinute();
        QCOMPARE(Client::status(entry), status);
        const UploadTask* task = UploadTask::fromItem(entry.hasItem("upload_task"));
        // The task may be gone from the entry or still be attached but finalized; both count as
        // ended.
        QCOMPARE(!task || task->isFinalized(), status == "aborted");
    }

    void retryCountsCleared() {
        Item first = download("a.mp3", "queued");
        Item second = download("b.mp3", "queued");
        first += d["download_retry_count"]->item(Value(3));
        second += d["download_retry_count"]->item(Value(1));
        c->manager->EveryFiveMinutes();
        // Not one count item is left, which covers the second download as well as the first.
        QCOMPARE(d["download_retry_count"]->itemCount(), quint64(0));
        QVERIFY(!first.isConnected("download_retry_count"));
        c->manager->OnUploadFailedNotification("alice", kPath);
        // Had the old count of 3 survived the pass, the next failure would have made it 4.
        QCOMPARE(first.hasItem("download_retry_count").asString(), QString("1"));
    }

    // Last on purpose: once the application has been told to exit, no further event loop of
    // this process may be entered. Each pass runs inside a loop that ends with 7 unless the
    // pass ends it first.
    void finishUploadsAndQuit() {
        // The timer for 7 is set only after the pass has returned. An application exit called in
        // the pass therefore ends the loop first, and exec() returns that exit's code, 0.
        const auto pass = [&] {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                c->manager->EveryHalfMinute();
                QTimer::singleShot(0, &loop, [&] { loop.exit(7); });
            });
            return loop.exec();
        };
        SetVGlobal("finish_uploads_and_quit", Value("yes"));
        // No upload has changed since the start: nothing to measure from.
        advanceSecs(1000);
        QCOMPARE(pass(), 7);
        // A waiting upload holds the quit back, even though 301 s have gone by since its last
        // change.
        const Item waiting = upload("Music/q.mp3", "queued");
        advanceSecs(301);
        QCOMPARE(pass(), 7);
        // Completing the upload stamps a new time, so the wait starts over; exactly 300 s is still
        // too early.
        c->manager->SetUploadEntryStatus(waiting, "complete");
        advanceSecs(300);
        QCOMPARE(pass(), 7);
        SetVGlobal("finish_uploads_and_quit", Value("no"));
        // Now 301 s have passed, but the setting is off. Turning it on again without moving the
        // clock is enough to quit, which shows that the wait counts from the upload's change and
        // not from the setting's.
        advanceSecs(1);
        QCOMPARE(pass(), 7);
        SetVGlobal("finish_uploads_and_quit", Value("yes"));
        QCOMPARE(pass(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTransferTimers)
#include "tst_TransferTimers.moc"
