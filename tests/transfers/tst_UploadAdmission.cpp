// Admission of a peer's queue request over the real messenger: the denials with their exact bytes,
// re-queueing, the per-user limits, small files, the empty-share probe and the place in line.
#include "UploadFixture.h"

#include "peer/PeerMessageFixture.h"

#include <functional>

using namespace UploadFixture;

// Lets a data row carry code: the set-up runs on the client that the test creates, after the row
// itself was built. Q_DECLARE_METATYPE is needed for QFETCH to hand the function over.
typedef std::function<void(Client&)> Setup;
Q_DECLARE_METATYPE(Setup)

namespace {

const qint64 kMiB = 1048576;

// One user's queued entries, each of that size.
void QueueMany(Client& io_client, const QString& i_user, int i_count, qint64 i_size) {
    // The entries are made by calling the manager directly, without frames from a peer. The names
    // start again at 0 with every call, so a second call for the same user would ask for the same
    // files and add no entries.
    for (int n = 0; n < i_count; ++n) {
        const QString name = QString("many/%1.bin").arg(n);
        io_client.share(name, i_size);
        io_client.manager->OnQueueUploadRequested(i_user, io_client.named(name));
    }
}

} // namespace

// Each test function builds its own Client and plays the peer alice against it. Requests go in
// through her connection, and the replies are compared byte for byte.
class TestUploadAdmission : public QObject {
    Q_OBJECT
private slots:
    // Each row: a set-up, then alice asks for the file named in the row; what alice
    // receives and whether the request made an entry.
    void admission_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<QString>("logLine");
        const Setup none = [](Client&) {};
        QTest::newRow("not shared") << none << "Music\\Other.mp3"
                                    << "File not shared." << false << "Denied, file not shared";
        // Finding the file ignores case and the kind of separator, but the entry keeps the peer's
        // own spelling in filename_as_requested.
        QTest::newRow("other case and '/' accepted")
            << none << "music/SONG.mp3" << QString() << true << "Queued";
        // A file in a folder the user may not see gets the same reply and log line as one that
        // does not exist.
        QTest::newRow("user may not see the folder") << Setup([](Client& c) {
            d["shared_folder"]->hasItem(Value(c.root.path())).disconnect("shared_public");
        }) << "Music\\Song.mp3"
                                                     << "File not shared." << false
                                                     << "Denied, file not shared";
        QTest::newRow("pending shutdown")
            << Setup([](Client&) { SetVGlobal("finish_uploads_and_quit", Value("yes")); })
            << "Music\\Song.mp3"
            << "Pending shutdown." << false << "Denied, pending shutdown.";
        // The entries are 1 byte each, so only their number can trip a limit.
        QTest::newRow("200 files queued: the 201st is denied")
            << Setup([](Client& c) { QueueMany(c, "alice", 200, 1); }) << "Music\\Song.mp3"
            << "Too many files" << false << "Denied, too many files already queued by user";
        // Turning one of the 200 entries into "uploading" leaves 199 queued; an active transfer
        // does not use up the user's allowance.
        QTest::newRow("199 queued and one active: accepted") << Setup([](Client& c) {
            QueueMany(c, "alice", 200, 1);
            c.manager->SetUploadEntryStatus(c.user("alice").items("upload_entry").item(), "uploading");
        }) << "Music\\Song.mp3" << QString() << true << "Queued";
        // The totals follow entries that leave the queue and come back to it.
        QTest::newRow("200 queued, one removed: accepted") << Setup([](Client& c) {
            QueueMany(c, "alice", 200, 1);
            c.manager->removeUpload(c.user("alice").items("upload_entry").item());
        }) << "Music\\Song.mp3" << QString() << true << "Queued";
        // The abort takes the count to 199 and queueing again brings it back to 200. If the return
        // were not counted, the request would be accepted.
        QTest::newRow("200 queued, one aborted and queued again: denied")
            << Setup([](Client& c) {
                   QueueMany(c, "alice", 200, 1);
                   const Item entry = c.user("alice").items("upload_entry").item();
                   c.manager->SetUploadEntryStatus(entry, "aborted");
                   c.manager->SetUploadEntryStatus(entry, "queued");
               })
            << "Music\\Song.mp3"
            << "Too many files" << false << "Denied, too many files already queued by user";
        // 500 MiB and nine tenths are 525231718 bytes. This is still accepted while 501 MiB is
        // not, so a part of a megabyte does not count. The limit has to be enabled first.
        QTest::newRow("500.9 MB queued: accepted") << Setup([](Client& c) {
            SetGlobal("max_queued_mb_per_user_enabled", Value("yes"));
            QueueMany(c, "alice", 1, 500 * kMiB + 9 * kMiB / 10);
        }) << "Music\\Song.mp3" << QString() << true
                                                   << "Queued";
        // Three entries of 167 MiB make 501, so the sizes are added up over the user's entries.
        QTest::newRow("501 MB queued: denied") << Setup([](Client& c) {
            SetGlobal("max_queued_mb_per_user_enabled", Value("yes"));
            QueueMany(c, "alice", 3, 167 * kMiB);
        }) << "Music\\Song.mp3"
                                               << "Too many megabytes" << false
                                               << "Denied, too many megabytes already queued by user";
        // Bob fills the limit of 10 exactly, while alice has nothing queued.
        QTest::newRow("limits of another user do not count") << Setup([](Client& c) {
            SetGlobal("max_queued_uploads_per_user", Value("10"));
            QueueMany(c, "bob", 10, 1);
        }) << "Music\\Song.mp3" << QString() << true << "Queued";
    }
    void admission() {
        QFETCH(Setup, setup);
        QFETCH(QString, asked);
        QFETCH(QString, reason);
        QFETCH(bool, queued);
        QFETCH(QString, logLine);
        Client c;
        QVERIFY(c.setUp());
        const Item song = c.share("Music/Song.mp3", 4000);
        setup(c);
        // The set-up must not have sent alice anything, or the replies compared below would not
        // belong to her request alone.
        QVERIFY(c.sent().isEmpty());
        // QueueMany() writes log lines of its own, so only those after this point belong to the
        // request under test.
        const int logFrom = c.log.texts("Transfer Queue").size();

        QVERIFY(c.request(asked));
        // A denial repeats the name in the spelling of the request. An accepted request gets no
        // reply at all, so the peer has to ask for its place to learn more.
        const QList<QByteArray> expected =
            reason.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{Denied(c.named(asked), reason)};
        QCOMPARE(c.sent(), expected);
        const Item entry = c.entryOf("alice", song);
        // A denied request must leave no entry behind.
        QCOMPARE(entry.isNotNull(), queued);
        if (queued) {
            QCOMPARE(entry.hasItem("filename_as_requested").asString(), c.named(asked));
            QCOMPARE(Client::status(entry), QString("queued"));
        }
        const QStringList lines = c.log.texts("Transfer Queue").mid(logFrom);
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines.first(), QString("Queue upload requested by alice for file %1").arg(c.named(asked)));
        QCOMPARE(lines.last(), logLine);
        // Taken from the whole log and not just from one category, so the outcome has to be the
        // very last thing logged, with the item attached.
        const LogCapture::Entry last = c.log.entries().last();
        QCOMPARE(last.level, 2);
        QVERIFY(last.hasItem);
    }

    // A second request for a queued or active file is silent; one for a finished entry queues that
    // entry again with its old numbers, past the limits.
    void existingEntry_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("queued") << "queued"
                                << "queued"
                                << "Already queued";
        QTest::newRow("uploading") << "uploading"
                                   << "uploading"
                                   << "Already queued";
        // The four finished states share one rule: the entry goes back to "queued", and the log
        // line names the state it came from.
        for (const char* status : {"complete", "aborted", "denied", "local error"})
            QTest::newRow(status) << status << "queued" << QString("%1, re-queueing").arg(status);
    }
    void existingEntry() {
        QFETCH(QString, status);
        QFETCH(QString, after);
        QFETCH(QString, logLine);
        Client c;
        QVERIFY(c.setUp());
        const Item song = c.share("Music/Song.mp3", 4000);
        QVERIFY(c.request("Music\\Song.mp3"));
        const Item entry = c.entryOf("alice", song);
        QVERIFY(entry.isNotNull());
        const QString order = entry.hasItem("upload_order").asString();
        QCOMPARE(entry.hasItem("effective_upload_order").asString(), QString("1"));
        // A second entry behind the first makes the kept number visible: a re-queued entry treated
        // as new would land behind this one.
        c.share("Music/Later.mp3", 4000);
        QVERIFY(c.request("Music\\Later.mp3"));
        c.manager->SetUploadEntryStatus(entry, status);
        // Over every limit now: one file at most, and the other one is queued.
        SetGlobal("max_queued_uploads_per_user", Value("1"));
        QVERIFY(c.sent().isEmpty());

        // Asked in another spelling on purpose; it must find the same entry, and the check below
        // shows that the first spelling stays stored.
        QVERIFY(c.request("music/song.MP3"));
        QCOMPARE(c.sent(), QList<QByteArray>());
        QCOMPARE(c.entryOf("alice", song), entry);
        // Still the two entries made above, so the repeated request did not create a third.
        QCOMPARE(c.user("alice").itemCount("upload_entry"), quint64(2));
        QCOMPARE(Client::status(entry), after);
        QCOMPARE(entry.hasItem("upload_order").asString(), order);
        QCOMPARE(entry.hasItem("effective_upload_order").asString(), QString("1"));
        QCOMPARE(entry.hasItem("filename_as_requested").asString(), c.named("Music\\Song.mp3"));
        QCOMPARE(c.log.texts("Transfer Queue").last(), logLine);
    }

    // A setting changed between two requests holds for the second one.
    void settingsChangedBetweenRequests_data() {
        // "before" runs ahead of the first request and "change" between the two, so a limit read
        // once and kept would show up in the second reply.
        QTest::addColumn<Setup>("before");
        QTest::addColumn<Setup>("change");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("immediate");
        const Setup none = [](Client&) {};
        // first.bin is already queued when the limit drops to 1, which leaves no room for
        // second.bin.
        QTest::newRow("file limit lowered")
            << none << Setup([](Client&) { SetGlobal("max_queued_uploads_per_user", Value("1")); })
            << "Too many files" << false;
        QTest::newRow("file limit off")
            << Setup([](Client&) { SetGlobal("max_queued_uploads_per_user", Value("1")); })
            << Setup([](Client&) { SetGlobal("max_queued_uploads_per_user_enabled", Value("no")); })
            << QString() << true;
        // The 2 MiB of first.bin are over the new limit of 1.
        QTest::newRow("megabyte limit on") << none << Setup([](Client&) {
            SetGlobal("max_queued_mb_per_user", Value("1"));
            SetGlobal("max_queued_mb_per_user_enabled", Value("yes"));
        }) << "Too many megabytes" << false;
        QTest::newRow("pending shutdown")
            << none << Setup([](Client&) { SetVGlobal("finish_uploads_and_quit", Value("yes")); })
            << "Pending shutdown." << false;
        // 4 KB are 4096 bytes, so the 5000 bytes of second.bin are no longer below the bound. The
        // file is still queued, just without immediate_upload.
        QTest::newRow("small-file bound lowered")
            << none << Setup([](Client&) { SetGlobal("immediately_upload_small_files_kb", Value("4")); })
            << QString() << false;
        QTest::newRow("order counter moved")
            << none << Setup([](Client&) { SetGlobal("transfer_order_counter", Value("500")); }) << QString()
            << true;
    }
    void settingsChangedBetweenRequests() {
        QFETCH(Setup, before);
        QFETCH(Setup, change);
        QFETCH(QString, reason);
        QFETCH(bool, immediate);
        Client c;
        QVERIFY(c.setUp());
        // At 2 MiB this file is over the megabyte limit set in one of the rows, and second.bin is
        // small enough to be uploaded at once under the settings that are not changed.
        c.share("first.bin", 2 * kMiB);
        const Item second = c.share("second.bin", 5000);
        before(c);
        QVERIFY(c.request("first.bin"));
        QVERIFY(c.sent().isEmpty());
        change(c);
        // Read after the change, as one row moves the counter itself: second.bin must then get
        // number 500.
        const QString expectedCounter = GetGlobal("transfer_order_counter").asString();
        QVERIFY(c.request("second.bin"));
        const QList<QByteArray> denied =
            reason.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{Denied(c.named("second.bin"), reason)};
        QCOMPARE(c.sent(), denied);
        const Item entry = c.entryOf("alice", second);
        QCOMPARE(entry.isNotNull(), reason.isEmpty());
        // After a denial the entry is null, and the question must simply give false.
        QCOMPARE(entry.isConnected("immediate_upload"), immediate);
        // A new entry takes the counter as it stands; a denial leaves it there.
        if (entry.isNotNull())
            QCOMPARE(entry.hasItem("upload_order").asString(), expectedCounter);
        else
            QCOMPARE(GetGlobal("transfer_order_counter").asString(), expectedCounter);
    }

    // Arrival numbers come from the saved counter, which moves on by one per new entry.
    void arrivalNumbersFromTheCounter() {
        Client c;
        QVERIFY(c.setUp());
        // The counter holds the next free number: the entries take 41 and 42, and 43 is what
        // remains saved.
        SetGlobal("transfer_order_counter", Value("41"));
        const Item a = c.share("a.mp3", 1);
        const Item b = c.share("b.mp3", 1);
        QVERIFY(c.request("a.mp3"));
        QVERIFY(c.request("b.mp3"));
        QCOMPARE(c.entryOf("alice", a).hasItem("upload_order").asString(), QString("41"));
        QCOMPARE(c.entryOf("alice", b).hasItem("upload_order").asString(), QString("42"));
        QCOMPARE(GetGlobal("transfer_order_counter").asString(), QString("43"));
    }

    void immediateBelowTheBound_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<bool>("immediate");
        // The bound is 100 x 1024 = 102400 bytes, and a file must be smaller than that, not equal
        // to it.
        QTest::newRow("102399 bytes") << qint64(102399) << "yes" << true;
        QTest::newRow("102400 bytes") << qint64(102400) << "yes" << false;
        QTest::newRow("disabled") << qint64(10) << "no" << false;
    }
    void immediateBelowTheBound() {
        QFETCH(qint64, size);
        QFETCH(QString, enabled);
        QFETCH(bool, immediate);
        Client c;
        QVERIFY(c.setUp());
        SetGlobal("immediately_upload_small_files_enabled", Value(enabled));
        const Item file = c.share("small.bin", size);
        QVERIFY(c.request("small.bin"));
        QCOMPARE(c.entryOf("alice", file).isConnected("immediate_upload"), immediate);
    }

    // The first queueing user is asked for his share once; an empty one brings one private
    // message through the server, however often he queues and answers.
    void emptyShareProbe_data() {
        QTest::addColumn<QString>("folders");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("messages");
        QTest::newRow("empty") << "" << false << "share!"
                               << "empty" << 1;
        // Folders listed only in the private part do not make a share count as filled.
        QTest::newRow("private only counts as empty") << "private" << false << "share!"
                                                      << "empty" << 1;
        QTest::newRow("public folder") << "public" << false << "share!"
                                       << "not_empty" << 0;
        // The check itself still runs and stores its result; only the message is left out.
        QTest::newRow("empty message sends nothing") << "" << false << ""
                                                     << "empty" << 0;
        // The answers below arrive here too, but without a probe they must leave no status on the
        // user.
        QTest::newRow("user list member is never probed") << "" << true << "share!" << QString() << 0;
    }
    void emptyShareProbe() {
        QFETCH(QString, folders);
        QFETCH(bool, listed);
        QFETCH(QString, message);
        QFETCH(QString, result);
        QFETCH(int, messages);
        Client c;
        QVERIFY(c.setUp());
        SetGlobal("check_for_empty_shares", Value("yes"));
        SetGlobal("empty_share_message", Value(message));
        if (listed)
            c.user("alice") += d["in_user_list"]->item(Value("alice"));
        // Two files allow two queue requests, of which only the first may bring a probe.
        c.share("a.mp3", 1);
        c.share("b.mp3", 1);

        QVERIFY(c.request("a.mp3"));
        QVERIFY(c.request("b.mp3"));
        // The probe is a bare code without a body.
        const QList<QByteArray> probes =
            listed ? QList<QByteArray>() : QList<QByteArray>{QByteArray(WireBytes().u32(4))};
        QCOMPARE(c.sent(), probes);

        WireBytes share;
        // The same single folder is written either at the front, with the public ones, or at the
        // end, with the private ones; the result depends on that position.
        if (folders == "public")
            share.u32(1).text("Music").u32(0).u32(0).u32(0);
        else if (folders == "private")
            share.u32(0).u32(0).u32(1).text("Secret").u32(0);
        else
            share.u32(0).u32(0).u32(0);
        // The list goes out compressed behind its uncompressed code.
        const QByteArray list = WireBytes().u32(5).raw(PeerMessageFixture::Zlib(share));
        // Answered twice, since the second answer must not send the warning again.
        for (int answer = 0; answer < 2; ++answer) {
            // The spy is created before the frame is sent and anew for each round, so wait() can
            // be satisfied only by the answer of this round.
            QSignalSpy received(c.env.messenger.get(), &PeerMessenger::UserShare);
            c.alice.sendFrame(list);
            QVERIFY(received.wait(kResultTimeoutMs));
        }
        QCOMPARE(c.user("alice").hasItem("empty_share_check_status").asString(), result);
        const QList<QByteArray> chats = c.serverPayloads(SM_MESSAGE_USER);
        QCOMPARE(chats.size(), messages);
        if (messages) {
            QCOMPARE(chats.first(), QByteArray(WireBytes().text("alice").text(message)));
            // The text that was sent is kept on the user.
            QCOMPARE(c.user("alice").hasItem("sent_empty_share_warning_message").asString(), message);
            QVERIFY(c.log.texts("Shared").contains("Sent empty share warning message to user alice"));
        }
    }

    // New users are tracked with the server, and so are the users of saved downloads at load.
    void usersTracked() {
        Client c;
        QVERIFY(c.setUp());
        c.share("a.mp3", 1);
        QVERIFY(c.request("a.mp3"));
        // Built by hand instead of with addDownload(), the way an entry read from saved data would
        // already be there when OnDataLoaded() runs.
        Item download = d["download_entry"]->newItem();
        download += c.user("bob");
        download += d["download_entry_status"]->item(Value("paused"));
        c.manager->OnDataLoaded();
        // The list is exact: alice is added once at her request and not again at load, and bob is
        // added although his download is paused.
        QCOMPARE(c.serverPayloads(SM_ADD_USER),
                 QList<QByteArray>({WireBytes().text("alice"), WireBytes().text("bob")}));
    }

    // The place in line answers the exact text of the request that made the entry.
    void placeInLine_data() {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("answered");
        QTest::newRow("same text") << "Music\\b.mp3" << true;
        // A queue request would accept this spelling, but the place lookup compares the text as it
        // was stored, and a miss is answered with silence.
        QTest::newRow("other separator") << "Music/b.mp3" << false;
        QTest::newRow("other case") << "music\\b.mp3" << false;
        QTest::newRow("never queued") << "Music\\c.mp3" << false;
    }
    void placeInLine() {
        QFETCH(QString, asked);
        QFETCH(bool, answered);
        Client c;
        QVERIFY(c.setUp());
        c.share("Music/a.mp3", 1);
        c.share("Music/b.mp3", 1);
        c.share("Music/c.mp3", 1);
        QVERIFY(c.request("Music\\a.mp3"));
        QVERIFY(c.request("Music\\b.mp3"));
        QVERIFY(c.sent().isEmpty());
        // Asking for an unknown name must not create a new filename_as_requested item, so the
        // count is compared again afterwards.
        const int files = d["filename_as_requested"]->itemCount();

        QVERIFY(c.askPlace(asked));
        // The reply holds the name and the number 2, as b.mp3 was queued second.
        const QList<QByteArray> expected =
            answered ? QList<QByteArray>{QByteArray(WireBytes().u32(44).text(c.named(asked)).u32(2))}
                     : QList<QByteArray>();
        QCOMPARE(c.sent(), expected);
        QCOMPARE(int(d["filename_as_requested"]->itemCount()), files);
    }

    // A peer the server has not placed yet queues three files and asks the place of one, all in
    // one burst: the queue requests wait for the server's address answer, and the place request
    // waits behind them, so once the address is there it is answered with the entry's number.
    void placeInLineBehindWaitingRequests_data() {
        QTest::addColumn<int>("asked");
        QTest::newRow("last of three") << 3;
        QTest::newRow("first of three") << 1;
    }
    void placeInLineBehindWaitingRequests() {
        QFETCH(int, asked);
        Client c;
        QVERIFY(c.setUp());
        const QStringList names{"Music\\1.mp3", "Music\\2.mp3", "Music\\3.mp3"};
        for (const QString& name : names)
            c.share(QString(name).replace('\\', '/'), 1);
        TestPeer dave;
        QVERIFY(c.env.introduce(dave, "dave"));
        // The case rests on this: were the address known already, the requests would not be held
        // back.
        QVERIFY(c.user("dave").hasItem("user_address").isNull());
        QSignalSpy queued(c.env.messenger.get(), &PeerMessenger::QueueUploadRequested);
        QSignalSpy placed(c.env.messenger.get(), &PeerMessenger::UploadPlaceInLineRequested);
        QSignalSpy barrier(c.env.messenger.get(), &PeerMessenger::UserInfoRequested);
        for (const QString& name : names)
            dave.sendFrame(TestPeer::Message(43, WireBytes().text(c.named(name))));
        const QString place = c.named(names.at(asked - 1));
        dave.sendFrame(TestPeer::Message(51, WireBytes().text(place)));
        // Handled as it comes, once every request before it has been read.
        dave.sendFrame(TestPeer::Message(15, WireBytes()));
        // This request overtakes the others. Its arrival proves that the frames before it have
        // been read, so the zero counts below mean "held back" and not "not yet here".
        QVERIFY(barrier.wait(kResultTimeoutMs));
        QVERIFY(c.env.testServer.waitForCode(SM_GET_PEER_ADDRESS));
        QCOMPARE(queued.size(), 0);
        QCOMPARE(placed.size(), 0);
        // The address answer releases the queue requests first and the place request after them.
        c.env.sendAddressAt("dave", LoggedInMessenger::kLoopback, 0);
        QTRY_COMPARE_WITH_TIMEOUT(placed.size(), 1, kResultTimeoutMs);
        // All three must have been handed on by the time the place request is; otherwise the place
        // of the third file could not be found.
        QCOMPARE(queued.size(), 3);
        int read = 0;
        QCOMPARE(c.sentTo(dave, "dave", read),
                 QList<QByteArray>{QByteArray(WireBytes().u32(44).text(place).u32(asked))});
        // The numbers follow the order in which the frames were sent, so the wait has not mixed
        // them up.
        for (int n = 0; n < names.size(); ++n) {
            const Item entry = c.manager->findUploadByRequestedName("dave", c.named(names.at(n)));
            QCOMPARE(Client::status(entry), QString("queued"));
            QCOMPARE(entry.hasItem("effective_upload_order").asString(), QString::number(n + 1));
        }
    }

    // Finished entries keep their numbers, so a newcomer stands behind them; a user of a higher
    // group priority goes first and the line is numbered again from 2.
    void orderAsReported() {
        Client c;
        QVERIFY(c.setUp());
        TestPeer bob;
        // With the address set beforehand, bob's requests are handled without waiting for the
        // server.
        c.env.messenger->SetUserAddress("bob", LoggedInMessenger::kLoopback, 0);
        QVERIFY(c.env.introduce(bob, "bob"));
        // Remembers how far bob's frames have been read, so the second sentTo() returns only the
        // new reply.
        int bobRead = 0;
        for (const char* name : {"1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3"})
            c.share(name, 1);
        for (const char* name : {"1.mp3", "2.mp3", "3.mp3"})
            QVERIFY(c.request(name));
        // Alice's entries hold 1 to 3 and keep them when complete, which is why bob's first
        // request is told 4 and not 1.
        for (Item entry : c.user("alice").items("upload_entry"))
            c.manager->SetUploadEntryStatus(entry, "complete");
        QVERIFY(c.request("4.mp3", &bob));
        QVERIFY(c.askPlace("4.mp3", &bob));
        QList<QByteArray> toBob = c.sentTo(bob, "bob", bobRead);
        QCOMPARE(toBob, QList<QByteArray>{QByteArray(WireBytes().u32(44).text(c.named("4.mp3")).u32(4))});

        // The priority hangs on a chain: carol's user item, her user list entry, the group and its
        // number. It has to be complete before her request, which is when her entry gets its
        // place.
        Item listed = d["in_user_list"]->item(Value("carol"));
        c.user("carol") += listed;
        Item group = d["user_list_group"]->item(Value("friends"));
        group += d["group_download_priority"]->item(Value("5"));
        listed += group;
        c.manager->OnQueueUploadRequested("carol", c.named("5.mp3"));
        QVERIFY(c.askPlace("4.mp3", &bob));
        toBob = c.sentTo(bob, "bob", bobRead);
        // Carol's entry takes 1 and pushes the others back by one, so bob moves from 4 to 5.
        QCOMPARE(toBob, QList<QByteArray>{QByteArray(WireBytes().u32(44).text(c.named("4.mp3")).u32(5))});
        QStringList numbers;
        // The finished entries are renumbered along with the waiting one: alice's 1, 2, 3 become
        // 2, 3, 4.
        for (const char* name : {"1.mp3", "2.mp3", "3.mp3"})
            numbers << c.manager->findUploadByRequestedName("alice", c.named(name))
                           .hasItem("effective_upload_order")
                           .asString();
        numbers << c.manager->findUploadByRequestedName("carol", c.named("5.mp3"))
                       .hasItem("effective_upload_order")
                       .asString();
        QCOMPARE(numbers, QStringList({"2", "3", "4", "1"}));
    }

    // The local user's upload: the offer goes out first, always; limits and probes do not apply.
    void addUpload() {
        Client c;
        QVERIFY(c.setUp());
        SetGlobal("check_for_empty_shares", Value("yes"));
        // a.mp3 uses up this limit of 1, so a peer's own request for the second file would be
        // denied.
        SetGlobal("max_queued_uploads_per_user", Value("1"));
        c.share("a.mp3", 1);
        // 5 GiB do not fit into 32 bits, so the size in the offer must be written with 64.
        const Item big = c.share("Big/b.flac", 5 * 1073741824LL);
        QVERIFY(c.request("a.mp3"));
        // The probe belongs to alice's own request for a.mp3 and is read here, which leaves only
        // the offers for the comparison below.
        QCOMPARE(c.sent(), QList<QByteArray>{QByteArray(WireBytes().u32(4))});

        // The first call makes the entry, the second finds it but still sends its offer, and the
        // third names a file that is not shared and sends nothing.
        c.manager->addUpload("alice", c.named("Big\\b.flac"));
        c.manager->addUpload("alice", c.named("Big\\b.flac"));
        c.manager->addUpload("alice", c.named("Big\\none.flac"));
        const QByteArray offer = WireBytes().u32(60).text(c.named("Big\\b.flac")).i64(5 * 1073741824LL);
        QCOMPARE(c.sent(), QList<QByteArray>({offer, offer}));
        const Item entry = c.entryOf("alice", big);
        QCOMPARE(Client::status(entry), QString("queued"));
        QVERIFY(!entry.isConnected("immediate_upload"));
        const QStringList log = c.log.texts("Transfer Queue");
        // The opening line is logged before the file is looked up, so the failed third call has
        // one too.
        QCOMPARE(log.filter("Initiating upload to alice of file").size(), 3);
        QVERIFY(log.contains("Already queued"));
        QCOMPARE(log.last(),
                 QString("Can't upload, file is either not shared or not shared with that particular user."));
    }
};

QTEST_GUILESS_MAIN(TestUploadAdmission)
#include "tst_UploadAdmission.moc"
