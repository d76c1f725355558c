// Starting queued uploads within the slots, the statuses with their notice to the peer, the
// downloader's answer to a transfer request and the hand-over of the file connection.
#include "UploadFixture.h"

#include "server/MessageCodes.h"
#include "transfers/UploadTask.h"

#include <QPointer>
#include <QTcpSocket>

#include <QHostAddress>

#include <algorithm>
#include <functional>
#include <map>

using namespace UploadFixture;

// The rows hold code as data. Each lambda is wrapped in Setup because the stream operator stores
// the exact type it is given, and a bare lambda would not match the column type.
typedef std::function<void(Client&)> Setup;
// QFETCH passes values through the meta-type system, which does not know this function type until
// it is declared here.
Q_DECLARE_METATYPE(Setup)

namespace {

// Entries of this size count as small and go to the immediate line, which does not wait for a
// slot. Those of kLarge go to the regular line and need one.
const qint64 kSmall = 1000;
const qint64 kLarge = 10000000;

// A queued entry of the user for a new shared file, admitted while the user is offline.
Item Queue(Client& io_client, const QString& i_user, const QString& i_name, qint64 i_size) {
    const Item file = io_client.share(i_name, i_size);
    io_client.manager->OnQueueUploadRequested(i_user, io_client.named(i_name));
    return io_client.entryOf(i_user, file);
}

Item Uploading(Client& io_client, const QString& i_user, const QString& i_name, qint64 i_size) {
    const Item entry = Queue(io_client, i_user, i_name, i_size);
    // The status is set by hand, with no connection or task behind it. That is enough to occupy a
    // slot and to count as the user's running upload.
    io_client.manager->SetUploadEntryStatus(entry, "uploading");
    return entry;
}

QStringList Requesting(Client& i_client) {
    QStringList names;
    // hasItem only looks the status up. Before any entry has been requesting there may be no such
    // item, and the list stays empty.
    const Item status = d["upload_entry_status"]->hasItem(Value("requesting"));
    for (const Item& entry : status.items("upload_entry"))
        names << QFileInfo(i_client.manager->getUploadLocalFileName(entry)).fileName();
    // Sorted by name, so the expected lists do not depend on the order in which the store returns
    // entries.
    names.sort();
    return names;
}

// Builds the downloader's answer: the transfer number, one byte for yes or no, and the reason text
// only after a no.
QByteArray Response(quint32 i_req, bool i_accepted, const QString& i_reason = QString()) {
    WireBytes body;
    body.u32(i_req).u8(i_accepted ? 1 : 0);
    if (!i_accepted)
        body.text(i_reason);
    return TestPeer::Message(41, body);
}

// An entry without a readable transfer number gives 0, so the tests start the counter at values
// above 0.
quint32 ReqOf(const Item& i_entry) {
    return i_entry.hasItem("transfer_req").asString().toUInt();
}

} // namespace

// Each test owns a Client with its own manager and peer connection. Client::sent() hands over what
// alice has received since the last call, so a test calls it once to drop earlier messages and
// again to check the new ones.
class TestUploadSlots : public QObject {
    Q_OBJECT
private slots:
    // Each row sets up entries of users who are all online at the end; which ones start.
    void start_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("started");
        // The running upload keeps the regular entry waiting, although it is ahead in the queue.
        // The small one starts beside it.
        QTest::newRow("small file past a busy slot") << Setup([](Client& c) {
            Uploading(c, "bob", "running", kLarge);
            Queue(c, "alice", "regular", kLarge);
            Queue(c, "carol", "small", kSmall);
        }) << QStringList{"small"};
        // Three uploads run when the count drops to 1. The surplus must not be taken for free
        // room, so the regular entry waits while the small one still starts.
        QTest::newRow("slots lowered under the running ones") << Setup([](Client& c) {
            SetGlobal("upload_slots", Value("3"));
            Uploading(c, "bob", "b", kLarge);
            Uploading(c, "carol", "c", kLarge);
            Uploading(c, "dave", "d", kLarge);
            c.manager->setUploadSlots(1);
            Queue(c, "erin", "regular", kLarge);
            Queue(c, "fred", "small", kSmall);
        }) << QStringList{"small"};
        // The second entry of alice is skipped rather than blocking the line, so bob gets the slot
        // although he asked last.
        QTest::newRow("one per user, the next user takes the other slot") << Setup([](Client& c) {
            SetGlobal("upload_slots", Value("2"));
            Queue(c, "alice", "a1", kLarge);
            Queue(c, "alice", "a2", kLarge);
            Queue(c, "bob", "b1", kLarge);
        }) << QStringList{"a1", "b1"};
        // start() leaves zed offline. His entry is first in line but must neither start nor use up
        // the slot.
        QTest::newRow("offline user passed over without a slot") << Setup([](Client& c) {
            Queue(c, "zed", "offline", kLarge);
            Queue(c, "bob", "b1", kLarge);
        }) << QStringList{"b1"};
        // Five slots rule out a lack of room as the reason. The small file is held back only
        // because alice already has an upload running.
        QTest::newRow("a small file waits for the user's running upload") << Setup([](Client& c) {
            SetGlobal("upload_slots", Value("5"));
            Uploading(c, "alice", "running", kLarge);
            Queue(c, "alice", "small", kSmall);
            Queue(c, "bob", "b1", kLarge);
        }) << QStringList{"b1"};
        QTest::newRow("served in effective order") << Setup([](Client& c) {
            Queue(c, "alice", "first", kLarge);
            Queue(c, "bob", "second", kLarge);
            Item listed = d["in_user_list"]->item(Value("carol"));
            // The user joins the list and the group before she asks, so her entry is placed with
            // that rank on arrival. It goes ahead of two earlier ones and takes the slot.
            c.user("carol") += listed;
            Item group = d["user_list_group"]->item(Value("friends"));
            group += d["group_download_priority"]->item(Value("3"));
            listed += group;
            Queue(c, "carol", "priority", kLarge);
        }) << QStringList{"priority"};
    }
    void start() {
        QFETCH(Setup, setup);
        QFETCH(QStringList, started);
        Client c;
        QVERIFY(c.setUp());
        setup(c);
        QVERIFY(Requesting(c).isEmpty());
        // Everyone comes online with no slot to take, so that one pass sees them all.
        const QString slotCount = GetGlobal("upload_slots").asString();
        // Written straight to the setting, because setUploadSlots ignores 0.
        SetGlobal("upload_slots", Value("0"));
        for (Item user : d["user"]->items())
            if (user.asString() != "zed" && user.asString() != "me")
                user += d["is_online"]->globalItem();
        // One start is allowed here: a small file needs no slot and may begin as soon as its user
        // comes online.
        QVERIFY(Requesting(c).size() <= 1);
        SetGlobal("upload_slots", Value(slotCount));
        // The restored setting is followed by an explicit pass, so the result comes from a single
        // look at the queue with everyone online.
        c.manager->StartNewUploads();
        QCOMPARE(Requesting(c), started);
        // A second pass starts nothing more.
        c.manager->StartNewUploads();
        QCOMPARE(Requesting(c), started);
    }

    // The start pass reads the queue from its index; after admissions, front inserts, status
    // changes and removals it holds exactly the queued entries of the store, in effective order.
    void queueIndexFollowsTheStore() {
        Client c;
        QVERIFY(c.setUp());
        QList<Item> entries;
        // Four users get three entries each. Files 0, 3, 6 and 9 are small and the other eight are
        // large, so both lines of the index are filled.
        for (int n = 0; n < 12; ++n) {
            const QString user = QString("user%1").arg(n % 4);
            // From here on user3 has priority 2, so f7 and f11 go in ahead of entries that are
            // already numbered and the index has to take over the shifted numbers.
            if (n == 7) {
                Item listed = d["in_user_list"]->item(Value(user));
                c.user(user) += listed;
                Item group = d["user_list_group"]->item(Value("friends"));
                group += d["group_download_priority"]->item(Value("2"));
                listed += group;
            }
            entries << Queue(c, user, QString("f%1").arg(n), n % 3 ? kLarge : kSmall);
        }
        // Entry 2 leaves by status, 8 through the manager and 0 directly from the store, while 5
        // leaves and comes back. Of the 12 entries, 9 remain queued.
        c.manager->SetUploadEntryStatus(entries[2], "complete");
        c.manager->SetUploadEntryStatus(entries[5], "denied");
        c.manager->removeUpload(entries[8]);
        c.manager->SetUploadEntryStatus(entries[5], "queued");
        entries[0].remove();

        // Each entry becomes a text of number, immediate flag and file name. Both lists are then
        // sorted as text, so the comparison finds any missing, extra or wrongly numbered entry.
        QStringList expected;
        for (const Item& number : d["effective_upload_order"]->items())
            for (const Item& entry : number.items("upload_entry"))
                if (Client::status(entry) == "queued")
                    expected << QString("%1 %2 %3")
                                    .arg(number.asString().toLongLong(), 3)
                                    .arg(entry.isConnected("immediate_upload"))
                                    .arg(c.manager->getUploadLocalFileName(entry));
        expected.sort();
        // The flag is read from the entry and not from the line it was found in.
        QStringList indexed;
        for (const auto* line :
             {&c.manager->queuedUploads().immediates(), &c.manager->queuedUploads().regulars()})
            for (const auto& key : *line)
                indexed << QString("%1 %2 %3")
                               .arg(key.first, 3)
                               .arg(key.second.isConnected("immediate_upload"))
                               .arg(c.manager->getUploadLocalFileName(key.second));
        indexed.sort();
        QCOMPARE(indexed.size(), 9);
        QCOMPARE(indexed, expected);
        QCOMPARE(int(c.manager->queuedUploads().size()), c.manager->queuedUploadCount());

        // Each user's first entry of each line, and the user's queued count, as the store has them.
        for (const bool immediate : {true, false}) {
            // The line runs in ascending order and emplace ignores a key that is already there, so
            // what stays for each user is his first entry.
            std::map<Item, QueuedUploadIndex::Key> firsts;
            for (const auto& key :
                 immediate ? c.manager->queuedUploads().immediates() : c.manager->queuedUploads().regulars())
                firsts.emplace(key.second.hasItem("user"), key);
            QCOMPARE(c.manager->queuedUploads().heads(immediate).size(), firsts.size());
            // A head pairs the number of a first entry with the user, while headOf gives the entry
            // itself. Both must agree with the line.
            for (const auto& head : c.manager->queuedUploads().heads(immediate)) {
                QCOMPARE(head.first, firsts.at(head.second).first);
                QCOMPARE(c.manager->queuedUploads().headOf(head.second, immediate),
                         firsts.at(head.second).second);
            }
        }
        for (int n = 0; n < 4; ++n) {
            const Item user = c.user(QString("user%1").arg(n));
            // Counted from the statuses in the store, where each match adds 1. After the changes
            // above, user0 to user3 have 1, 3, 2 and 3 queued entries, 9 in all.
            qint64 queued = 0;
            for (const Item& entry : user.items("upload_entry"))
                queued += Client::status(entry) == "queued";
            QCOMPARE(c.manager->queuedUploads().queuedBy(user).count, queued);
        }
    }

    // The transfer request announces the whole 64-bit size with the next transfer number.
    void transferRequestBytes() {
        Client c;
        QVERIFY(c.setUp());
        // The counter holds the number for the next request, so the first one carries 7.
        SetGlobal("transfer_req_counter", Value("7"));
        c.setOnline("alice");
        // 5368709120 bytes do not fit into 32 bits. A size cut to that width would arrive as
        // 1073741824 and fail the comparison.
        const qint64 size = 5 * 1073741824LL;
        const Item file = c.share("Big/huge.iso", size);
        QVERIFY(c.request("Big\\huge.iso"));
        // The name goes out with the backslashes the peer used, though the file was shared under a
        // path with a slash.
        QCOMPARE(c.sent(), QList<QByteArray>{QByteArray(
                               WireBytes().u32(40).u32(1).u32(7).text(c.named("Big\\huge.iso")).u64(size))});
        const Item entry = c.entryOf("alice", file);
        QCOMPARE(Client::status(entry), QString("requesting"));
        QCOMPARE(ReqOf(entry), 7u);
        // The expected time comes from the test's clock, so both stamps can be compared exactly.
        // The entry and the global value must show the same moment.
        const QString now = c.env.clock.now().toString(Qt::TextDate);
        QCOMPARE(entry.hasItem("last_status_change_time").asString(), now);
        QCOMPARE(GetVGlobal("last_upload_state_change").asString(), now);
    }

    // Only an active upload that is aborted tells the peer, with the name cut at a zero.
    void uploadFailedNotice_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QByteArray>("notice");
        // The notice repeats the name as the peer asked for it, in lower case, and not the name of
        // the shared file.
        const QByteArray failed = WireBytes().u32(46).text("song.mp3");
        QTest::newRow("requesting, aborted") << "requesting"
                                             << "aborted"
                                             << "song.mp3" << failed;
        QTest::newRow("uploading, aborted") << "uploading"
                                            << "aborted"
                                            << "song.mp3" << failed;
        QTest::newRow("name cut at a zero") << "connecting"
                                            << "aborted" << QString("song.mp3") + QChar(0) + "tail" << failed;
        // A queued upload was never announced to the peer, so aborting it sends nothing and logs
        // nothing.
        QTest::newRow("queued, aborted") << "queued"
                                         << "aborted"
                                         << "song.mp3" << QByteArray();
        QTest::newRow("requesting, denied") << "requesting"
                                            << "denied"
                                            << "song.mp3" << QByteArray();
        QTest::newRow("uploading, complete") << "uploading"
                                             << "complete"
                                             << "song.mp3" << QByteArray();
    }
    void uploadFailedNotice() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, asked);
        QFETCH(QByteArray, notice);
        Client c;
        QVERIFY(c.setUp());
        Item entry = Queue(c, "alice", "Music/Song.mp3", kLarge);
        // The name stored on admission is taken off first, so the entry is left with just the text
        // of the row.
        entry.disconnect("filename_as_requested");
        entry += d["filename_as_requested"]->item(Value(asked));
        c.manager->SetUploadEntryStatus(entry, from);
        // Taken after the first status change, so only lines written by the second one are
        // compared.
        const int logFrom = c.log.texts("Transfer Queue").size();
        c.manager->SetUploadEntryStatus(entry, to);
        // Nothing was fetched from the peer since setUp, so this also shows that admission and the
        // first status change sent no message.
        QCOMPARE(c.sent(), notice.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{notice});
        const QStringList lines = c.log.texts("Transfer Queue").mid(logFrom);
        // The log names the file as it is on disk, with a capital S, unlike the notice to the
        // peer.
        const QString line("Upload of Song.mp3 to alice aborted, sending upload failed notification.");
        QCOMPARE(lines, notice.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(Client::status(entry), to);
    }

    // Accepted counts run from 1 to 99. A value just outside on either side leaves the stored 2 in
    // place and starts nothing.
    void setUploadSlots_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("started");
        QTest::newRow("0 ignored") << 0 << "2" << false;
        QTest::newRow("100 ignored") << 100 << "2" << false;
        QTest::newRow("lowered: nothing stops") << 1 << "1" << false;
        QTest::newRow("raised: the next one starts") << 3 << "3" << true;
        QTest::newRow("99 accepted") << 99 << "99" << true;
    }
    void setUploadSlots() {
        QFETCH(int, count);
        QFETCH(QString, stored);
        QFETCH(bool, started);
        Client c;
        QVERIFY(c.setUp());
        SetGlobal("upload_slots", Value("2"));
        const Item b = Uploading(c, "bob", "b", kLarge);
        const Item carol = Uploading(c, "carol", "c", kLarge);
        const Item waiting = Queue(c, "alice", "a", kLarge);
        c.setOnline("alice");
        // Alice is online and still waits, so the full slots are the only thing holding her entry
        // back when the count changes.
        QCOMPARE(Client::status(waiting), QString("queued"));
        // The call runs a start pass by itself. With two uploads running, a count of 3 makes room
        // for one more at once.
        c.manager->setUploadSlots(count);
        QCOMPARE(GetGlobal("upload_slots").asString(), stored);
        QCOMPARE(Client::status(waiting), QString(started ? "requesting" : "queued"));
        // Lowering the count to 1 leaves both running uploads alone.
        QCOMPARE(Client::status(b), QString("uploading"));
        QCOMPARE(Client::status(carol), QString("uploading"));
    }

    // A running small file fills the only slot for the free-slot flag, not for the start pass.
    void freeSlotCountsImmediates() {
        // Two questions are kept apart here: whether the client reports itself as free, and
        // whether the next regular entry may start.
        Client c;
        QVERIFY(c.setUp());
        QVERIFY(c.manager->isFreeToUpload());
        Uploading(c, "carol", "small", kSmall);
        QCOMPARE(c.manager->activeUploadCount(), 1);
        QVERIFY(!c.manager->isFreeToUpload());
        Queue(c, "alice", "regular", kLarge);
        // Coming online is enough to trigger the start. The regular entry begins although the flag
        // said there was no free slot, and two uploads are then active.
        c.setOnline("alice");
        QCOMPARE(Requesting(c), QStringList{"regular"});
        QCOMPARE(c.manager->activeUploadCount(), 2);
        QCOMPARE(c.manager->queuedUploadCount(), 0);
    }

    // The downloader's answer to a transfer request, as alice sends it.
    void transferResponse_data() {
        // The answer column only names a case that the test function sets up. The log column shows
        // how far the handling got before it stopped.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("readError");
        QTest::addColumn<QStringList>("log");
        // The placeholder stays in the text, because the number depends on the case and is filled
        // in by the test function.
        const QString head("Received file transfer response from user alice for req %1, transfer ");
        QTest::newRow("unknown number")
            << "unknown"
            << "requesting" << false << QStringList{head + "accepted", "req not found"};
        QTest::newRow("number of a download")
            << "download"
            << "requesting" << false << QStringList{head + "accepted", "Found download, not processing"};
        QTest::newRow("number without an entry")
            << "orphan"
            << "requesting" << false
            << QStringList{head + "accepted", "Neither upload or download attached to req, weird"};
        QTest::newRow("another user's upload")
            << "bob's"
            << "requesting" << false
            << QStringList{
                   head + "accepted", "Found upload",
                   "Upload user bob not the same as user who opened the connection, not doing anything"};
        // A refusal ends in "denied" and the peer's reason is kept with the entry.
        QTest::newRow("refused") << "refused"
                                 << "denied" << false
                                 << QStringList{head + "not accepted", "Found upload",
                                                "Upload was not accepted, marking denied. Reason: Queued"};
        // The answer counts only while the entry is still requesting. One that comes too late must
        // not revive an aborted upload.
        QTest::newRow("accepted after a time-out")
            << "late"
            << "aborted" << false
            << QStringList{
                   head + "accepted", "Found upload",
                   "Upload no longer in requesting phase, instead status is aborted. Not processing."};
        QTest::newRow("accepted") << "accepted"
                                  << "connecting" << false
                                  << QStringList{head + "accepted", "Found upload",
                                                 "Requesting file connection to user"};
        QTest::newRow("accepted, file made unreadable")
            << "unreadable"
            << "local error" << true
            << QStringList{
                   head + "accepted", "Found upload",
                   "File could not be opened, marking local error and sending denial message. Shouldn't "
                   "we have done this before we requested the transfer?"};
    }
    void transferResponse() {
        QFETCH(QString, answer);
        QFETCH(QString, status);
        QFETCH(bool, readError);
        QFETCH(QStringList, log);
        Client c;
        QVERIFY(c.setUp());
        SetGlobal("transfer_req_counter", Value("20"));
        c.setOnline("alice");
        // The file has to exist on disk, since an accepted answer makes the manager open it before
        // it asks for the file connection.
        const Item file = c.shareOnDisk("Music/song.mp3", QByteArray(200000, 'x'));
        QVERIFY(c.request("Music\\song.mp3"));
        const Item entry = c.entryOf("alice", file);
        QCOMPARE(ReqOf(entry), 20u);
        quint32 req = 20;
        bool accepted = true;
        if (answer == "unknown") {
            req = 99;
        } else if (answer == "download") {
            // The number belongs to a download, so the upload that is waiting on number 20 must
            // stay untouched.
            req = 99;
            d["download_entry"]->newItem() += d["transfer_req"]->item(Value("99"));
        } else if (answer == "orphan") {
            // The number is known to the store, but no entry is connected to it.
            req = 99;
            d["transfer_req"]->item(Value("99"));
        } else if (answer == "bob's") {
            // Alice's request holds one slot, so a second one is opened to let bob's entry start
            // and take number 21. Alice then answers with a number that is not hers.
            req = 21;
            const Item other = Queue(c, "bob", "other.mp3", kLarge);
            SetGlobal("upload_slots", Value("2"));
            c.setOnline("bob");
            QCOMPARE(ReqOf(other), 21u);
        } else if (answer == "refused") {
            accepted = false;
        } else if (answer == "late") {
            c.manager->SetUploadEntryStatus(entry, "aborted");
        } else if (answer == "unreadable") {
            // The file disappears after the request has gone out, so the failure shows only when
            // the accepted answer is handled.
            QVERIFY(QFile::remove(c.root.path() + "/Music/song.mp3"));
        }
        // Drops the transfer request, and in the "late" case the failure notice, so that only
        // messages caused by the answer are checked.
        c.sent();
        // The count must be the same afterwards: an unknown number must not create an item, and a
        // handled one must not lose its own.
        const int transferReqs = d["transfer_req"]->itemCount();
        const int logFrom = c.log.texts("Transfer Queue").size();

        // The spy is in place before the frame is sent, so the signal cannot be missed.
        QSignalSpy answered(c.env.messenger.get(), &PeerMessenger::FileTransferResponse);
        c.alice.sendFrame(Response(req, accepted, "Queued"));
        QVERIFY(answered.wait(kResultTimeoutMs));
        const QByteArray readErrorDenial = Denied(c.named("Music\\song.mp3"), "File read error.");
        QCOMPARE(c.sent(), readError ? QList<QByteArray>{readErrorDenial} : QList<QByteArray>());
        QCOMPARE(Client::status(entry), status);
        log[0] = log[0].arg(req);
        QCOMPARE(c.log.texts("Transfer Queue").mid(logFrom), log);
        QCOMPARE(int(d["transfer_req"]->itemCount()), transferReqs);
        if (answer == "refused")
            QCOMPARE(entry.hasItem("denial_reason").asString(), QString("Queued"));
        if (answer == "accepted") {
            const QByteArray fileRequest = WireBytes().text("alice").str("F");
            const auto asked = [&] {
                // The first four bytes of the payload are skipped, and the rest must be the user
                // name and the connection type "F".
                const QList<TestServer::Frame> frames = c.env.testServer.framesOf(SM_CONNECT_TO_PEER);
                return std::any_of(frames.begin(), frames.end(), [&](const TestServer::Frame& i_frame) {
                    return i_frame.payload.mid(4) == fileRequest;
                });
            };
            // The request travels over a socket to the test server, so it is awaited rather than
            // checked at once.
            QTRY_VERIFY(asked());
        }
    }

    // The established connection goes to a task that announces the transfer number; a refusal
    // that arrives meanwhile stops the task without the failure notice.
    void connectionToTask() {
        Client c;
        QVERIFY(c.setUp());
        // This value is 0x12345678. Its four bytes differ, so a wrong byte order on the file
        // connection would show.
        SetGlobal("transfer_req_counter", Value("305419896"));
        c.setOnline("alice");
        const Item file = c.shareOnDisk("song.mp3", QByteArray(5000, 'y'));
        QVERIFY(c.request("song.mp3"));
        const Item entry = c.entryOf("alice", file);
        // Checks that just the transfer request went out and drops it, so the last check of the
        // test sees only later messages.
        QCOMPARE(c.sent().size(), 1);
        QSignalSpy answered(c.env.messenger.get(), &PeerMessenger::FileTransferResponse);
        c.alice.sendFrame(Response(305419896, true));
        QVERIFY(answered.wait(kResultTimeoutMs));
        QCOMPARE(Client::status(entry), QString("connecting"));

        TestPeer downloader;
        QVERIFY(downloader.listen());
        // The test keeps a plain pointer and never deletes the socket, as it is handed over with
        // the signal below.
        QTcpSocket* ours = new QTcpSocket;
        ours->connectToHost(QHostAddress::LocalHost, downloader.port());
        QVERIFY(ours->waitForConnected(kResultTimeoutMs));
        QVERIFY(downloader.waitForAccepted());
        // Emitting the signal takes the place of a real incoming connection. The entry must be
        // uploading as soon as the call returns.
        emit c.env.messenger->FileConnectionAccepted("alice", ours);
        QCOMPARE(Client::status(entry), QString("uploading"));
        // The task, the read position, the speed and the receipt time are all found through items
        // attached to the entry, so each has to be registered when the upload starts.
        QVERIFY(UploadTask::fromItem(entry.hasItem("upload_task")));
        QVERIFY(c.manager->positionOf(entry.hasItem("read_position")));
        QVERIFY(c.manager->bytesPerSecondOf(entry.hasItem("bytes_per_second")));
        QCOMPARE(*c.manager->receiptTimeOf(entry.hasItem("last_receipt_time")), c.env.clock.now());
        // The bytes arrive through the event loop, so the check is repeated until exactly the four
        // bytes of the transfer number are there.
        QTRY_COMPARE(downloader.received(), QByteArray(WireBytes().u32(305419896)));

        // The second answer reuses the number while the upload is running. Unlike a late
        // acceptance, a refusal still takes effect then.
        c.alice.sendFrame(Response(305419896, false, "Cancelled"));
        QVERIFY(answered.wait(kResultTimeoutMs));
        QCOMPARE(Client::status(entry), QString("denied"));
        QVERIFY(downloader.waitForDisconnected());
        // The task's item goes away some time after the status has changed, so the check is
        // repeated while the event loop runs.
        QTRY_VERIFY(entry.hasItem("upload_task").isNull());
        // The entry went to "denied" and not to "aborted", so the peer gets no failure notice for
        // a stop he asked for.
        QCOMPARE(c.sent(), QList<QByteArray>());
    }

    // A connection for which no upload is connecting is closed at once.
    void connectionWithoutUpload() {
        Client c;
        QVERIFY(c.setUp());
        TestPeer downloader;
        QVERIFY(downloader.listen());
        // QPointer turns null when the socket is deleted, which lets the test check that the
        // socket is freed as well as closed.
        QPointer<QTcpSocket> ours = new QTcpSocket;
        ours->connectToHost(QHostAddress::LocalHost, downloader.port());
        QVERIFY(ours->waitForConnected(kResultTimeoutMs));
        QVERIFY(downloader.waitForAccepted());
        emit c.env.messenger->FileConnectionAccepted("alice", ours.data());
        QVERIFY(downloader.waitForDisconnected());
        QTRY_VERIFY(ours.isNull());
        // No task item may be left behind by a connection that belongs to no upload.
        QCOMPARE(d["upload_task"]->itemCount(), quint64(0));
    }

    // Unsharing a user tells him of every entry and frees the slot for someone else only.
    void unshareUser() {
        Client c;
        QVERIFY(c.setUp());
        c.setOnline("alice");
        c.setOnline("bob");
        const Item a = c.share("a.mp3", kLarge);
        const Item b = c.share("b.mp3", kLarge);
        QVERIFY(c.request("a.mp3"));
        QVERIFY(c.request("b.mp3"));
        // The a.mp3 request holds the slot, so alice's second entry and bob's both have to wait.
        const Item other = Queue(c, "bob", "other.mp3", kLarge);
        QCOMPARE(c.sent().size(), 1);
        QCOMPARE(Requesting(c), QStringList{"a.mp3"});

        c.manager->unshareUser("alice");
        // Exactly two messages are expected. A transfer request for b.mp3 among them would mean
        // the freed slot went to the user who was being unshared.
        QList<QByteArray> told = c.sent();
        // Both lists are sorted because the order in which the entries are denied does not matter.
        std::sort(told.begin(), told.end());
        QList<QByteArray> denials{Denied(c.named("a.mp3"), "File not shared."),
                                  Denied(c.named("b.mp3"), "File not shared.")};
        std::sort(denials.begin(), denials.end());
        QCOMPARE(told, denials);
        // The entries are removed altogether, not just marked, and the user carries the unshared
        // mark afterwards.
        QCOMPARE(c.user("alice").itemCount("upload_entry"), quint64(0));
        QVERIFY(c.user("alice").isConnected("unshared"));
        // The slot freed by a.mp3 passes to bob within the same call, with no start pass requested
        // by the test.
        QCOMPARE(Client::status(other), QString("requesting"));
        Q_UNUSED(a);
        Q_UNUSED(b);
    }
};

// No GUI is needed, but the sockets, the signals and the repeated checks rely on the event loop
// that this main function sets up.
QTEST_GUILESS_MAIN(TestUploadSlots)
#include "tst_UploadSlots.moc"
