// The downloading side's talk with the uploading peer over the real messenger: transfer requests
// with their exact answers, denials, failure notices, place in line, the user's commands, and
// re-queueing when the peer comes online. Peer text never makes items of its own.
#include "UploadFixture.h"

#include "peer/PeerMessageCodes.h"
#include "shares/SharesFixture.h"

#include <functional>
#include <string>

using namespace UploadFixture;

// QSignalSpy keeps signal arguments in QVariants, so a std::string argument can be recorded only
// once the type is declared here and registered in initTestCase.
Q_DECLARE_METATYPE(std::string)

namespace {

// The peer's name for the file: remote folder and file name joined by a backslash. It matches
// entry("a.mp3"), whose folder defaults to Music, and the lookups by "alice", "a.mp3" and "Music".
const char kPath[] = "Music\\a.mp3";

// The answer repeats the request's number and ends after the flag byte 1. Tests compare whole
// messages, so one extra or missing byte fails them.
QByteArray Accept(quint32 i_req) {
    return WireBytes().u32(PM_TRANSFER_RESPONSE).u32(i_req).u8(1);
}
// The flag byte 0 is followed by a reason, which an acceptance does not carry.
QByteArray Deny(quint32 i_req, const char* i_reason) {
    return WireBytes().u32(PM_TRANSFER_RESPONSE).u32(i_req).u8(0).text(i_reason);
}
QByteArray QueueRequest(const QByteArray& i_path) {
    return WireBytes().u32(PM_QUEUE_UPLOAD).str(i_path);
}
QByteArray PlaceRequest(const QByteArray& i_path) {
    return WireBytes().u32(PM_UPLOAD_PLACE_IN_LINE_REQUEST).str(i_path);
}
QByteArray TransferRequestBytes(quint32 i_direction, quint32 i_req, const QByteArray& i_path, qint64 i_size) {
    WireBytes payload;
    payload.u32(i_direction).u32(i_req).str(i_path);
    // The size belongs to direction 1 alone; a direction 0 request ends after the path.
    if (i_direction == 1)
        payload.i64(i_size);
    return payload;
}

// A null entry reads as an empty string, so tests use "" to mean that no entry exists.
QString StatusOf(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").asString();
}

} // namespace

// Each test plays alice's side of the connection. It sets up entries, lets her send a message or
// changes her online state, then compares what the client sent and what it keeps. c->sent() hands
// over the messages since its previous call, so a bare call to it throws away the traffic of the
// setup before the step under test.
class TestDownloadNegotiation : public QObject {
    Q_OBJECT

    std::unique_ptr<Client> c;

    // An entry of the user with that status, made without asking the peer.
    Item entry(const char* i_file, const char* i_status, const char* i_user = "alice",
               const char* i_folder = "Music") {
        // The size 5000 matters to callers: transferRequest tells a kept size from the requested
        // 9999 by it, and requeueOnComingOnline writes a file of exactly that length.
        Item made = c->manager->addDownload(i_user, i_file, i_folder, 5000, false, 0, "", true);
        // The status is put on the item directly, not through SetDownloadEntryStatus. Tests that
        // need the manager to count an entry as active must call that method themselves.
        made += d["download_entry_status"]->item(Value(i_status));
        return made;
    }

    // Alice sends a message; true once the client has handled it (the messenger's signal came).
    template <class Signal> bool deliver(Signal i_signal, quint32 i_code, const QByteArray& i_payload) {
        // The spy has to exist before the frame goes out, or a quick signal could be missed.
        // wait() returns after the event loop has unwound, so slots connected directly to the same
        // signal have run by then. A timeout gives false, which the callers turn into a failure.
        QSignalSpy handled(c->env.messenger.get(), i_signal);
        c->alice.sendFrame(TestPeer::Message(i_code, i_payload));
        return handled.wait(kResultTimeoutMs);
    }

    // This compares whole log lines, not parts of them, so the expected text must be exact.
    bool logged(const QString& i_text) const { return c->log.texts("Transfer Queue").contains(i_text); }

private slots:
    void initTestCase() {
        qRegisterMetaType<Item>("Item");
        qRegisterMetaType<std::string>("std::string");
    }
    void init() {
        // QtTest calls init before every data row too, so no entry, setting or log line carries
        // over from one row to the next.
        c.reset(new Client);
        QVERIFY(c->setUp());
    }
    void cleanup() { c.reset(); }

    // A transfer request for kPath with number 7 and size 9999; the entry's status before, and
    // what the client answers and keeps.
    void transferRequest_data() {
        // An empty "before" means no entry exists when the request arrives, and an empty "after"
        // means none may exist afterwards.
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("mayPush");
        QTest::addColumn<quint32>("direction");
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("logLine");
        const QList<QByteArray> accepted{Accept(7)};
        // Accepting leaves the status as it was; the same holds for the aborted and denied rows.
        // The answer alone does not start a download.
        QTest::newRow("queued: accepted") << "queued" << false << 1u << accepted << "queued"
                                          << "Accepted";
        QTest::newRow("aborted: accepted") << "aborted" << false << 1u << accepted << "aborted"
                                           << "Accepted";
        QTest::newRow("denied: accepted") << "denied" << false << 1u << accepted << "denied"
                                          << "Accepted";
        // A new request for a running download ends the old transfer first. That is why the status
        // becomes aborted although the answer is an acceptance.
        QTest::newRow("downloading: aborted, then accepted")
            << "downloading" << false << 1u << accepted << "aborted"
            << "Transfer is already downloading, cancelling...";
        // The peer is told "Cancelled" while the log names the real cause, so the answer and the
        // log line have to be checked separately.
        QTest::newRow("paused: Cancelled")
            << "paused" << false << 1u << QList<QByteArray>{Deny(7, "Cancelled")} << "paused"
            << "Denied, Paused";
        QTest::newRow("complete: Complete")
            << "complete" << false << 1u << QList<QByteArray>{Deny(7, "Complete")} << "complete"
            << "Denied, Complete";
        QTest::newRow("no entry, may not push")
            << "" << false << 1u << QList<QByteArray>{Deny(7, "Cancelled")} << ""
            << "Denied, Cancelled";
        // The one row in which a request creates an entry: alice may push, so the unknown file is
        // taken as queued with the size from the request.
        QTest::newRow("no entry, may push: new queued entry") << "" << true << 1u << accepted << "queued"
                                                              << "Accepted";
        // Direction 0 asks for a file of ours. The client first answers "Queued", then treats the
        // request as an upload queue request, which fails because nothing is shared here. Two
        // messages leave in that order, and no download entry appears.
        QTest::newRow("direction 0: Queued, then an upload queue request")
            << "" << false << 0u << QList<QByteArray>{Deny(7, "Queued"), Denied(kPath, "File not shared.")}
            << ""
            << "Denied, file not shared";
    }
    void transferRequest() {
        QFETCH(QString, before);
        QFETCH(bool, mayPush);
        QFETCH(quint32, direction);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(QString, after);
        QFETCH(QString, logLine);
        if (mayPush) {
            // Both the link in the user list and the global option are set before the request
            // arrives, because the decision is made while it is handled.
            c->user("alice") += d["in_user_list"]->item(Value("alice"));
            SetGlobal("accept_userlist_uploads", Value("yes"));
        }
        const Item existing = before.isEmpty() ? Item() : entry("a.mp3", qPrintable(before));
        // A request never announces a download through this signal, not even in the row that
        // creates an entry; offeredFile shows the opposite for pushed files.
        QSignalSpy added(c->manager.get(), &TransferQueueManager::DownloadAdded);
        QVERIFY(deliver(&PeerMessenger::FileTransferRequested, PM_TRANSFER_REQUEST,
                        TransferRequestBytes(direction, 7, kPath, 9999)));
        QCOMPARE(c->sent(), answers);
        QVERIFY2(logged(logLine), qPrintable(c->log.texts("Transfer Queue").join('\n')));
        const Item found = c->manager->GetDownloadEntry("alice", "a.mp3", "Music");
        QCOMPARE(StatusOf(found), after);
        QCOMPARE(added.count(), 0);
        if (found.isNull())
            return;
        // The size in a request does not overwrite a known one: an existing entry keeps 5000
        // against the requested 9999, and a new entry takes 9999.
        QCOMPARE(found.hasItem("file_size").asString(), QString(existing.isNull() ? "9999" : "5000"));
        QCOMPARE(found.hasItem("subfolder_save_level").asString(), QString("0"));
        // The number is stored only with an acceptance. A denied paused or complete entry must
        // stay without one, since a file connection is matched to its entry by user and number.
        QCOMPARE(found.hasItem("remote_transfer_req").asString(), QString(answers == accepted() ? "7" : ""));
    }

    // One number names one entry of a user; another user's entry keeps its own.
    void numberMovesBetweenEntries() {
        const Item first = entry("a.mp3", "queued");
        const Item second = entry("b.mp3", "queued");
        Item bobs = entry("c.mp3", "queued", "bob");
        // Bob's entry holds the same number beforehand, which shows that taking it from an old
        // owner is limited to the sending user's entries.
        bobs.connect(d["remote_transfer_req"]->item(Value(7)));
        QVERIFY(deliver(&PeerMessenger::FileTransferRequested, PM_TRANSFER_REQUEST,
                        TransferRequestBytes(1, 7, "Music\\a.mp3", 5000)));
        // Reusing number 7 for b.mp3 moves it: a.mp3 loses the link and b.mp3 gains it. If both
        // kept it, a file connection with number 7 could not tell which file is coming.
        QVERIFY(deliver(&PeerMessenger::FileTransferRequested, PM_TRANSFER_REQUEST,
                        TransferRequestBytes(1, 7, "Music\\b.mp3", 5000)));
        QCOMPARE(c->sent(), QList<QByteArray>({Accept(7), Accept(7)}));
        QVERIFY(!first.isConnected("remote_transfer_req"));
        QCOMPARE(second.hasItem("remote_transfer_req").asString(), QString("7"));
        QCOMPARE(bobs.hasItem("remote_transfer_req").asString(), QString("7"));
    }

    void denial_data() {
        // Where no reason is to be stored the rows give a null QString, which compares equal to
        // the empty text read from the entry.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("storedReason");
        QTest::addColumn<QString>("logLine");
        // A "too many" denial is about the peer's limits, not the file, so the entry stays queued
        // and no reason is stored. This row and the next differ in letter case and in what is
        // counted, yet share one outcome and one log line.
        QTest::newRow("TOO MANY FILES")
            << "queued"
            << "TOO MANY FILES"
            << "queued" << QString() << "Download found, too many files, marking as queued.";
        // The entry does not merely keep its status here: an aborted one goes back to queued.
        QTest::newRow("too many megabytes from aborted")
            << "aborted"
            << "Too many megabytes"
            << "queued" << QString() << "Download found, too many files, marking as queued.";
        QTest::newRow("File not shared.") << "queued"
                                          << "File not shared."
                                          << "denied"
                                          << "File not shared."
                                          << "Download found, marking as denied.";
        // A running download gets no protection from its status; the denial is applied and its
        // reason kept.
        QTest::newRow("while downloading") << "downloading"
                                           << "Cancelled"
                                           << "denied"
                                           << "Cancelled"
                                           << "Download found, marking as denied.";
        // A finished file cannot be denied afterwards, so both the status and the empty reason
        // remain.
        QTest::newRow("complete stays complete")
            << "complete"
            << "File not shared."
            << "complete" << QString() << "Download found, already complete, ignoring.";
    }
    void denial() {
        QFETCH(QString, before);
        QFETCH(QString, reason);
        QFETCH(QString, after);
        QFETCH(QString, storedReason);
        QFETCH(QString, logLine);
        const Item denied = entry("a.mp3", qPrintable(before));
        QVERIFY(deliver(&PeerMessenger::UploadDenied, PM_UPLOAD_DENIED, WireBytes().str(kPath).text(reason)));
        QCOMPARE(StatusOf(denied), after);
        QCOMPARE(denied.hasItem("denial_reason").asString(), storedReason);
        QVERIFY(logged(logLine));
        QVERIFY(
            logged(QString("Received peer notification from alice that upload of %1 was denied, reason: %2")
                       .arg(kPath, reason)));
    }

    // Three re-asks per period; the fourth notice asks nothing.
    void failureNotices() {
        const Item failed = entry("a.mp3", "aborted");
        // Alice must be online or no re-ask would be sent. Coming online already asks for the
        // aborted entry and may change its status, so those messages are dropped and the status is
        // read only after this step.
        c->setOnline("alice");
        c->sent();
        const QString status = StatusOf(failed);
        QList<QByteArray> expected;
        // Notices 1 to 3 each send one queue request and raise the count to 1, 2 and 3. Notice 4
        // sends nothing, leaves the count at 3 and logs the single "Requeue denied." line.
        for (int notice = 1; notice <= 4; ++notice) {
            QVERIFY(deliver(&PeerMessenger::UploadFailed, PM_UPLOAD_FAILED, WireBytes().str(kPath)));
            if (notice <= 3)
                expected << QueueRequest(kPath);
            QCOMPARE(failed.hasItem("download_retry_count").asString(), QString::number(qMin(notice, 3)));
        }
        QCOMPARE(c->sent(), expected);
        QCOMPARE(c->log.texts("Transfer Queue").count("Requeue denied."), 1);
        QCOMPARE(StatusOf(failed), status);
        // The test clock stands still unless advanced, so the stamp can be compared exactly with
        // the present time.
        QCOMPARE(c->user("alice").hasItem("last_queue_request_time").asString(),
                 c->env.clock.now().toString(Qt::TextDate));
    }

    void failureNoticeOffline() {
        const Item failed = entry("a.mp3", "queued");
        // The retry is counted even though alice is offline and nothing can be sent to her.
        QVERIFY(deliver(&PeerMessenger::UploadFailed, PM_UPLOAD_FAILED, WireBytes().str(kPath)));
        QCOMPARE(c->sent(), QList<QByteArray>());
        QVERIFY(logged(QString("User alice offline, not re-queueing %1").arg(kPath)));
        QCOMPARE(failed.hasItem("download_retry_count").asString(), QString("1"));
    }

    void placeInLine() {
        const Item waiting = entry("a.mp3", "queued");
        QVERIFY(deliver(&PeerMessenger::DownloadPlaceInLine, PM_UPLOAD_PLACE_IN_LINE,
                        WireBytes().str(kPath).u32(12)));
        QCOMPARE(waiting.hasItem("place_in_line").asString(), QString("12"));
        // A later place replaces the earlier one. The link count below catches a second value
        // added beside the first, which reading one value might not show.
        QVERIFY(deliver(&PeerMessenger::DownloadPlaceInLine, PM_UPLOAD_PLACE_IN_LINE,
                        WireBytes().str(kPath).u32(3)));
        QCOMPARE(waiting.hasItem("place_in_line").asString(), QString("3"));
        QCOMPARE(waiting.itemCount("place_in_line"), quint64(1));

        // The length argument keeps the zero byte inside the name, giving three bytes in all. The
        // request sent for it must end at that byte, hence "Music\b" below, with no zero byte and
        // no "c".
        const Item cut =
            c->manager->addDownload("alice", std::string("b\0c", 3), "Music", 5, false, 0, "", true);
        c->manager->RequestDownloadPlaceInLine(waiting);
        c->manager->RequestDownloadPlaceInLine(cut);
        QCOMPARE(c->sent(), QList<QByteArray>({PlaceRequest(kPath), PlaceRequest("Music\\b")}));
        QVERIFY(logged("Requesting place in line for download of a.mp3 from alice"));
    }

    // Files pushed by the peer (message 60) are taken only from users who may push.
    void offeredFile_data() {
        QTest::addColumn<bool>("mayPush");
        QTest::newRow("may push") << true;
        QTest::newRow("may not") << false;
    }
    void offeredFile() {
        QFETCH(bool, mayPush);
        if (mayPush) {
            c->user("alice") += d["in_user_list"]->item(Value("alice"));
            SetGlobal("accept_userlist_uploads", Value("yes"));
        }
        QSignalSpy added(c->manager.get(), &TransferQueueManager::DownloadAdded);
        // This message has no number and expects no answer, unlike a transfer request: just the
        // path and a 64-bit size, which becomes the size of the new entry.
        QVERIFY(deliver(&PeerMessenger::QueueDownloadRequested, 60, WireBytes().str(kPath).i64(4321)));
        const Item offered = c->manager->GetDownloadEntry("alice", "a.mp3", "Music");
        QCOMPARE(offered.isNotNull(), mayPush);
        // An accepted offer is announced once. From a user who may not push, neither a signal nor
        // an entry results.
        QCOMPARE(added.count(), mayPush ? 1 : 0);
        QCOMPARE(StatusOf(offered), QString(mayPush ? "queued" : ""));
        QCOMPARE(offered.hasItem("file_size").asString(), QString(mayPush ? "4321" : ""));
    }

    // A new queued download asks the peer only while it is online; both stamp the next poll.
    void addedDownloadAsks_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }
    void addedDownloadAsks() {
        QFETCH(bool, online);
        if (online)
            c->setOnline("alice");
        // Drops whatever going online caused, so that the next check sees the new download's
        // request alone.
        c->sent();
        QSignalSpy added(c->manager.get(), &TransferQueueManager::DownloadAdded);
        // The last argument is false here, unlike in entry(), so adding the download may ask the
        // peer.
        c->manager->addDownload("alice", "a.mp3", "Music", 10, false, 0, "", false);
        QCOMPARE(added.count(), 1);
        QCOMPARE(c->sent(), online ? QList<QByteArray>{QueueRequest(kPath)} : QList<QByteArray>());
        // The next poll is due 10 seconds after the adding, whether or not a request went out. The
        // stamp sits on the user, not on the entry.
        QCOMPARE(c->user("alice").hasItem("next_place_in_line_request_time").asString(),
                 c->env.clock.now().addSecs(10).toString(Qt::TextDate));
    }

    void pauseResumeRemove() {
        const Item running = entry("a.mp3", "queued");
        // Going through the manager makes it count the entry as active, which the limit and the
        // checks below rely on.
        c->manager->SetDownloadEntryStatus(running, "downloading");
        const QString changed = running.hasItem("last_status_change_time").asString();
        SetGlobal("download_speed_limit", Value("100"));
        SetGlobal("download_speed_limit_enabled", Value("yes"));
        // The limit is divided among the active downloads: 100 for one, and 50 each once two are
        // running further down.
        c->manager->DetermineDownloadSpeedLimit();
        QCOMPARE(c->manager->perTaskDownloadLimit, 100);
        QVERIFY(c->manager->IsActivelyDownloadingFromUser("alice"));
        QCOMPARE(c->manager->activeDownloadCount(), 1);

        // The clock moves on so that a pause which stamped a new time would differ from the stored
        // one; pausing must leave that time alone.
        c->env.clock.advance(5000);
        c->manager->pauseDownload(running);
        QCOMPARE(StatusOf(running), QString("paused"));
        QCOMPARE(running.hasItem("last_status_change_time").asString(), changed);
        QVERIFY(!c->manager->IsActivelyDownloadingFromUser("alice"));

        // Resumed while alice is offline: queued here, asked for once she comes online.
        c->manager->resumeDownload(running);
        QCOMPARE(StatusOf(running), QString("queued"));
        QCOMPARE(c->sent(), QList<QByteArray>());
        c->setOnline("alice");
        QCOMPARE(c->sent(), QList<QByteArray>{QueueRequest(kPath)});

        // A complete entry ignores both commands. If resuming queued it, the finished file would
        // be asked for again.
        const Item complete = entry("b.mp3", "complete");
        c->manager->pauseDownload(complete);
        QCOMPARE(StatusOf(complete), QString("complete"));
        c->manager->resumeDownload(complete);
        QCOMPARE(StatusOf(complete), QString("complete"));

        // Removing an active entry gives its share of the limit back; the partial file stays.
        const Item other = entry("c.mp3", "queued");
        c->manager->SetDownloadEntryStatus(running, "downloading");
        c->manager->SetDownloadEntryStatus(other, "downloading");
        QCOMPARE(c->manager->perTaskDownloadLimit, 50);
        // With false the path is that of the partial file, with true that of the finished one. It
        // is taken before the removal because it is worked out from the entry.
        const QString partial = c->manager->getDownloadTargetPath(running, false);
        QVERIFY(SharesFixture::WriteFile(partial, "part"));
        c->manager->removeDownload(running);
        QVERIFY(c->manager->GetDownloadEntry("alice", "a.mp3", "Music").isNull());
        // With c.mp3 the only active entry left, its share goes from 50 back to 100.
        QCOMPARE(c->manager->perTaskDownloadLimit, 100);
        QVERIFY(QFileInfo(partial).isFile());
        // Alice is online by now, yet neither the status changes nor the removal sends her
        // anything.
        QCOMPARE(c->sent(), QList<QByteArray>());
    }

    // Coming online asks again for every entry that may still come, in the order of adding.
    void requeueOnComingOnline() {
        // The index is also the file's number, so f0 and f4 are queued, f2 is aborted, f1 is
        // complete, f3 denied and f5 paused.
        const char* statuses[] = {"queued", "complete", "aborted", "denied", "queued", "paused"};
        QList<Item> entries;
        for (int n = 0; n < 6; ++n)
            entries << entry(qPrintable(QString("f%1").arg(n)), statuses[n]);
        // The order of adding, reversed for the first two and the fifth.
        entries[0].connect(d["download_order"]->item(Value(90)));
        // f2 keeps the low order it got when added, f4 now has 50 and f0 has 90, so the requests
        // must go out as f2, f4, f0. Sorting by name or by status would give another order.
        entries[4].connect(d["download_order"]->item(Value(50)));
        // A queued entry whose file is already here becomes complete without asking.
        const Item present = entry("here", "queued");
        // The file lies at the finished path and has exactly the entry's 5000 bytes.
        QVERIFY(SharesFixture::WriteFile(c->manager->getDownloadTargetPath(present, true),
                                         QByteArray(5000, 'x')));
        c->sent();
        c->setOnline("alice");
        QCOMPARE(c->sent(), QList<QByteArray>({QueueRequest("Music\\f2"), QueueRequest("Music\\f4"),
                                               QueueRequest("Music\\f0")}));
        QCOMPARE(StatusOf(entries[0]), QString("queued"));
        QCOMPARE(StatusOf(entries[1]), QString("complete"));
        // Asking again turns the aborted entry into a queued one, while the denied and paused
        // entries are neither asked for nor changed.
        QCOMPARE(StatusOf(entries[2]), QString("queued"));
        QCOMPARE(StatusOf(entries[3]), QString("denied"));
        QCOMPARE(StatusOf(entries[5]), QString("paused"));
        QCOMPARE(StatusOf(present), QString("complete"));
        const QDateTime now = c->env.clock.now();
        // The first poll after coming online waits 30 seconds, against 10 after a single added
        // download.
        QCOMPARE(c->user("alice").hasItem("next_place_in_line_request_time").asString(),
                 now.addSecs(30).toString(Qt::TextDate));
        QCOMPARE(c->user("alice").hasItem("last_queue_request_time").asString(), now.toString(Qt::TextDate));
        QVERIFY(logged("User alice went online"));
    }

    // A flood of messages about files the client never asked for leaves no new names behind.
    void unknownFilesMakeNothing() {
        // One real entry exists before the counts are taken, so they must stay the same rather
        // than be zero.
        entry("known.mp3", "queued");
        const quint64 names = d["file_name"]->itemCount();
        const quint64 folders = d["remote_folder"]->itemCount();
        const quint64 numbers = d["remote_transfer_req"]->itemCount();
        const quint64 reasons = d["denial_reason"]->itemCount();
        // The place message is the last of the four in each round and the connection keeps their
        // order, so 250 of these signals mean that all the earlier messages were handled too.
        QSignalSpy places(c->env.messenger.get(), &PeerMessenger::DownloadPlaceInLine);
        for (int n = 0; n < 250; ++n) {
            // Folder and file both change with n, as in Nowhere7\x7 with number 1007, so any name
            // kept from a message would raise a count.
            const QByteArray path = "Nowhere" + QByteArray::number(n) + "\\x" + QByteArray::number(n);
            c->alice.sendFrame(
                TestPeer::Message(PM_TRANSFER_REQUEST, TransferRequestBytes(1, 1000 + n, path, 5)));
            c->alice.sendFrame(
                TestPeer::Message(PM_UPLOAD_DENIED, WireBytes().str(path).text("File not shared.")));
            c->alice.sendFrame(TestPeer::Message(PM_UPLOAD_FAILED, WireBytes().str(path)));
            c->alice.sendFrame(TestPeer::Message(PM_UPLOAD_PLACE_IN_LINE, WireBytes().str(path).u32(n)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(places.count(), 250, kResultTimeoutMs);
        QCOMPARE(d["file_name"]->itemCount(), names);
        QCOMPARE(d["remote_folder"]->itemCount(), folders);
        QCOMPARE(d["remote_transfer_req"]->itemCount(), numbers);
        QCOMPARE(d["denial_reason"]->itemCount(), reasons);
        QCOMPARE(d["download_entry"]->itemCount(), quint64(1));
        // Two of the four messages in a round log this line, and 250 rounds make 500.
        QCOMPARE(c->log.texts("Transfer Queue").count("Download not found."), 500);
    }

private:
    // The number 7 is the one transferRequest sends; the comparison there tells the accepting rows
    // from the denying ones.
    static QList<QByteArray> accepted() { return {Accept(7)}; }
};

QTEST_GUILESS_MAIN(TestDownloadNegotiation)
#include "tst_DownloadNegotiation.moc"
