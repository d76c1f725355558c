// The search reply as the searcher receives it over the real messenger.
#include "peer/DNetManager.h"
#include "peer/PeerMessageFixture.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "support/FakeUploadQueue.h"
#include "support/WireBytes.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include <memory>

using namespace PeerMessageFixture;

namespace {

// Unpacks a zlib stream of at most 1 MiB (1 << 20 bytes) of plain data. `length` goes in as the
// room in the buffer and comes back as the unpacked size, to which the buffer is then cut. A
// damaged or larger stream gives an empty array, so the caller's comparison with the expected
// bytes fails.
QByteArray Inflate(const QByteArray& i_zlib) {
    uLongf length = 1 << 20;
    QByteArray out(static_cast<int>(length), '\0');
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                   reinterpret_cast<const Bytef*>(i_zlib.constData()),
                   static_cast<uLong>(i_zlib.size())) != Z_OK)
        return QByteArray();
    out.resize(static_cast<int>(length));
    return out;
}

} // namespace

// Each test builds its own Env, manager and store items, introduces a TestPeer as "bob" and
// compares the bodies that peer receives with bytes put together by WireBytes. A body is a
// four-byte code followed by a zlib stream; code 9 is the search reply, code 37 the folder answer.
class tst_SearchReplyBytes : public QObject {
    Q_OBJECT

private slots:
    // Between them the rows turn the slot, speed and queue fields both ways: free slot, no speed
    // and 3 queued against no slot, 5120 and 0 queued.
    void replyBody_data() {
        QTest::addColumn<QString>("uploadSpeed");
        QTest::addColumn<bool>("freeSlot");
        QTest::addColumn<int>("queued");
        QTest::newRow("speed unset") << QString() << true << 3;
        QTest::newRow("speed set, no slot") << QString("5120") << false << 0;
    }
    void replyBody() {
        QFETCH(QString, uploadSpeed);
        QFETCH(bool, freeSlot);
        QFETCH(int, queued);
        Env env;
        QVERIFY(env.setUp());
        SharedFoldersManager manager;
        FakeUploadQueue queue;
        queue.freeToUpload = freeSlot;
        queue.queuedCount = queued;
        // With no speed in the row the setting stays unwritten, and the reply has to carry 0 in
        // its place.
        if (!uploadSpeed.isEmpty())
            SetGlobal(kUploadSpeedSetting, Value(uploadSpeed));

        Item pub = d["shared_folder"]->item(Value("/home/me/pub"));
        pub += d["shared_public"]->globalItem();
        Item priv = d["shared_folder"]->item(Value("/home/me/priv"));
        priv += d["visible_to_non_shared"]->globalItem();
        // The folder is joined to its root and the file to its name and folder before
        // tokenizeSharedFile() runs, because a file is found by words of its folder path as well
        // as of its name. item() finds or creates, so the three files in Live share one folder
        // item.
        auto add = [&](Item i_root, const QString& i_folder, const QString& i_name, qint64 i_size) {
            Item folder = d["shared_file_folder"]->item(Value(i_folder));
            folder += i_root;
            Item file = d["shared_file"]->newItem();
            file += d["shared_file_name"]->item(Value(i_name));
            file += d["shared_file_size"]->item(Value(static_cast<long long>(i_size)));
            folder += file;
            manager.tokenizeSharedFile(file);
            return file;
        };
        // Added first but expected last: the reply orders the files by name, "b song", "c song",
        // "song a". Length, sample rate and bits per sample travel as the attribute pairs 1, 4 and
        // 5.
        Item flac = add(pub, "/home/me/pub/Music/Live", "song a.flac", 1000);
        flac += d["length_seconds"]->item(Value(245));
        flac += d["sample_rate"]->item(Value(44100));
        flac += d["bits_per_sample"]->item(Value(16));
        // Bitrate is pair 0 and the mode pair 2, where "vbr" is sent as 1.
        Item vbr = add(pub, "/home/me/pub/Music/Live", "b song.mp3", 2000);
        vbr += d["bitrate"]->item(Value(320));
        vbr += d["bitrate_mode"]->item(Value("vbr"));
        // "cbr" is sent as the pair {2, 0}: a mode of zero is still written out, while the bitrate
        // this file lacks leaves no pair 0.
        Item cbr = add(pub, "/home/me/pub/Music/Live", "c song.mp3", 3000);
        cbr += d["bitrate_mode"]->item(Value("cbr"));
        add(priv, "/home/me/priv/x", "song z.ogg", 4000);
        // Neither the path nor the name has the word "song", so the public count stays at 3
        // although the folder is public.
        add(pub, "/home/me/pub/Other", "no match.ogg", 5000);

        TestPeer searcher;
        QVERIFY(Introduce(searcher, env, "bob"));
        // The introduction may already have brought bodies, so the reply is looked for at this
        // index and not at 0.
        const int before = searcher.bodies().size();
        QSignalSpy processed(&manager, &SharedFoldersManager::searchProcessed);
        manager.onDirectFileSearch("bob", 77, "song");
        // Checked without a wait: the signal has to come from inside the onDirectFileSearch()
        // call. Its second argument tells whether an answer went out.
        QCOMPARE(processed.count(), 1);
        QCOMPARE(processed.at(0).at(1).toBool(), true);
        QVERIFY(searcher.waitForBodies(before + 1));

        const QByteArray body = searcher.bodies().at(before);
        QCOMPARE(body.left(4), WireBytes().u32(9).bytes());
        // The searcher sees a code in place of the directory above the shared root:
        // "/home/me/pub/Music/Live/" goes out as the code followed by "\pub\Music\Live\".
        const QByteArray code = manager.getFolderCode("/home/me").toUtf8();
        const QByteArray live = code + "\\pub\\Music\\Live\\";
        // Field order of the reply: own name, the searcher's ticket, count and records of the
        // public files, slot byte, speed, queue length, a zero, then count and records of the
        // files shown as private. The file under "/home/me/priv" belongs to that last part and is
        // not among the 3.
        const QByteArray expected =
            (WireBytes()
                 .text("me")
                 .u32(77)
                 .u32(3)
                 .append(File(live + "b song.mp3", 2000, {{0, 320}, {2, 1}}))
                 .append(File(live + "c song.mp3", 3000, {{2, 0}}))
                 .append(File(live + "song a.flac", 1000, {{1, 245}, {4, 44100}, {5, 16}}))
                 .u8(freeSlot ? 1 : 0)
                 .i32(uploadSpeed.isEmpty() ? 0 : uploadSpeed.toInt())
                 .i32(queued)
                 .u32(0)
                 .u32(1)
                 .append(File(code + "\\priv\\x\\song z.ogg", 4000)))
                .bytes();
        // Compared after unpacking, since zlib may pack the same data into different bytes; mid(4)
        // skips the code in front of the stream.
        QCOMPARE(Inflate(body.mid(4)), expected);
    }

    // The distributed-network manager hands its searches to the provider inside its own emit; a
    // second road would answer each of them twice.
    void eachSearchAnsweredOnce() {
        Env env;
        QVERIFY(env.setUp());
        auto dnet = std::make_unique<DNetManager>();
        SharedFoldersManager manager;
        // The manager makes itself the provider when it is constructed, which is how the search
        // emitted by `dnet` below reaches it without a connect here.
        QCOMPARE(gp_sharedFilesProvider, static_cast<SharedFilesProvider*>(&manager));
        Item pub = d["shared_folder"]->item(Value("/home/me/pub"));
        pub += d["shared_public"]->globalItem();
        Item folder = d["shared_file_folder"]->item(Value("/home/me/pub/a"));
        folder += pub;
        Item file = d["shared_file"]->newItem();
        file += d["shared_file_name"]->item(Value("song x.mp3"));
        file += d["shared_file_size"]->item(Value(10));
        folder += file;
        manager.tokenizeSharedFile(file);

        TestPeer searcher;
        QVERIFY(Introduce(searcher, env, "bob"));
        const int before = searcher.bodies().size();
        QSignalSpy processed(&manager, &SharedFoldersManager::searchProcessed);
        // First road: a search from the distributed network, with ticket 1. The count is read
        // right after the emit, so the answer is worked out inside it.
        emit dnet->DNetSearchRequest("bob", 1, "song");
        QCOMPARE(processed.count(), 1);
        // Second road: the same text through the server's own signal, with ticket 2. The spy adds
        // up, hence 2 in total and not 4.
        emit env.server->DirectFileSearch("bob", 2, "song");
        QCOMPARE(processed.count(), 2);
        // A folder answer sent after both is the barrier: a second answer to either search
        // would come before it.
        manager.onFilesInFoldersRequested("bob", 3, manager.getFolderCode("/home/me") + "\\pub\\a");
        QVERIFY(searcher.waitForBodies(before + 3));
        QCOMPARE(searcher.bodies().size(), before + 3);
        // A search reply is listed by its ticket, another body simply as 37. The ticket lies at
        // offset 6 of the unpacked data: four bytes of length and the two letters of "me" come
        // before it.
        QList<quint32> tickets;
        for (const QByteArray& body : searcher.bodies().mid(before)) {
            const QByteArray plain = Inflate(body.mid(4));
            tickets << (body.left(4) == WireBytes().u32(9).bytes()
                            ? qFromLittleEndian<quint32>(plain.constData() + 6)
                            : 37u);
        }
        // Fixes the order as well as the number: one reply for each search, then the folder
        // answer.
        QCOMPARE(tickets, QList<quint32>({1, 2, 37}));
    }

    // At every login the server learns the counts of the whole index, folders first (every
    // folder and root, whatever its access), and is asked for the own statistics; the own average
    // speed is what the next answer carries, another user's never.
    void loginCountsAndOwnSpeed() {
        Env env;
        // Set up without the login, so that the loop below can make each login itself and look at
        // its frames.
        QVERIFY(env.setUp(false));
        SharedFoldersManager manager;
        Item pub = d["shared_folder"]->item(Value("/home/me/pub"));
        pub += d["shared_public"]->globalItem();
        // This root gets no access item at all, yet its folder and file are expected in the counts
        // sent to the server.
        Item priv = d["shared_folder"]->item(Value("/home/me/priv"));
        for (const char* path : {"/home/me/pub", "/home/me/pub/a", "/home/me/priv"})
            d["shared_file_folder"]->item(Value(path)) +=
                QString(path).startsWith("/home/me/pub") ? pub : priv;
        for (const char* name : {"song x.mp3", "two.txt"}) {
            Item file = d["shared_file"]->newItem();
            file += d["shared_file_name"]->item(Value(name));
            file += d["shared_file_size"]->item(Value(10));
            // hasItem() looks up without creating, so the file joins the folder made in the loop
            // above.
            d["shared_file_folder"]->hasItem(Value("/home/me/pub/a")) += file;
            manager.tokenizeSharedFile(file);
        }
        // Neither tokenized nor given a size, and still the third file of the count: the numbers
        // come from the stored files, not from the search words.
        Item hidden = d["shared_file"]->newItem();
        hidden += d["shared_file_name"]->item(Value("hidden.txt"));
        d["shared_file_folder"]->hasItem(Value("/home/me/priv")) += hidden;
        env.testServer.setUserStats("me", 4096, 7, 3, 2);
        env.testServer.setUserStats("other", 999, 1, 1, 1);

        for (int login = 0; login < 2; ++login) {
            // Frames of the login before would otherwise be counted again, and the sizes of 1
            // below would fail in the second round.
            env.testServer.clearFrames();
            QSignalSpy stats(env.server.get(), &Server::ReceivedUserStats);
            QVERIFY(env.logIn());
            QVERIFY(env.marker());
            QCOMPARE(env.testServer.framesOf(SM_SHARED_FOLDERS_FILES).size(), 1);
            // Three folders ("pub", "pub/a", "priv") and then three files (two in "pub/a", one in
            // "priv").
            QCOMPARE(env.testServer.framesOf(SM_SHARED_FOLDERS_FILES).first().payload,
                     WireBytes().i32(3).i32(3).bytes());
            QCOMPARE(env.testServer.framesOf(SM_GET_USER_STATS).size(), 1);
            QCOMPARE(env.testServer.framesOf(SM_GET_USER_STATS).first().payload,
                     WireBytes().text("me").bytes());
            // The statistics may have come during logIn() or marker() already; wait() by itself
            // would then hold out for a second signal and time out.
            QVERIFY(stats.count() > 0 || stats.wait(kResultTimeoutMs));
            QCOMPARE(GetGlobal(kUploadSpeedSetting).asString(), QString("4096"));
            // Overwritten so that the next login has to bring 4096 back; a value left from this
            // round would hide a login that stores nothing.
            SetGlobal(kUploadSpeedSetting, Value("1"));
            env.server->Disconnect();
            QVERIFY(env.testServer.waitForClientGone());
        }
        QSignalSpy stats(env.server.get(), &Server::ReceivedUserStats);
        QVERIFY(env.logIn());
        QVERIFY(stats.count() > 0 || stats.wait(kResultTimeoutMs));
        // Asked for after the own statistics have arrived, so a speed of 999 stored by mistake
        // would replace 4096 and show up in the reply below.
        env.server->GetUserStats("other");
        QVERIFY(stats.wait(kResultTimeoutMs));
        QCOMPARE(stats.last().at(0).toString(), QString("other"));

        TestPeer searcher;
        QVERIFY(Introduce(searcher, env, "bob"));
        const int before = searcher.bodies().size();
        manager.onDirectFileSearch("bob", 5, "song");
        QVERIFY(searcher.waitForBodies(before + 1));
        const QByteArray code = manager.getFolderCode("/home/me").toUtf8();
        // With no upload queue set up in this test the slot byte and the queue length are 0.
        // "two.txt" does not match, and the private count is 0.
        const QByteArray expected = (WireBytes()
                                         .text("me")
                                         .u32(5)
                                         .u32(1)
                                         .append(File(code + "\\pub\\a\\song x.mp3", 10))
                                         .u8(0)
                                         .i32(4096)
                                         .i32(0)
                                         .u32(0)
                                         .u32(0))
                                        .bytes();
        QCOMPARE(Inflate(searcher.bodies().at(before).mid(4)), expected);
    }

    void folderContents() {
        Env env;
        QVERIFY(env.setUp());
        SharedFoldersManager manager;
        Item pub = d["shared_folder"]->item(Value("/home/me/pub"));
        pub += d["shared_public"]->globalItem();
        Item folder = d["shared_file_folder"]->item(Value("/home/me/pub/a"));
        folder += pub;
        Item file = d["shared_file"]->newItem();
        file += d["shared_file_name"]->item(Value("song x.mp3"));
        file += d["shared_file_size"]->item(Value(10));
        // Stored, but missing from the expected record: the folder answer gives this file's name
        // and size without the bitrate.
        file += d["bitrate"]->item(Value(320));
        folder += file;
        Item priv = d["shared_folder"]->item(Value("/home/me/priv"));
        priv += d["visible_to_non_shared"]->globalItem();
        Item hidden = d["shared_file_folder"]->item(Value("/home/me/priv/b"));
        hidden += priv;
        Item hiddenFile = d["shared_file"]->newItem();
        hiddenFile += d["shared_file_name"]->item(Value("hidden.mp3"));
        hidden += hiddenFile;

        TestPeer browser;
        QVERIFY(Introduce(browser, env, "bob"));
        const int before = browser.bodies().size();
        const QString coded = manager.getFolderCode("/home/me") + "\\pub\\a";
        // Refused first; the accepted request after them is the barrier.
        manager.onFilesInFoldersRequested("bob", 1, coded + "\\");
        // The lookup minds the case, so the upper-case form of a folder that does exist gets no
        // answer.
        manager.onFilesInFoldersRequested("bob", 2, coded.toUpper());
        manager.onFilesInFoldersRequested("bob", 3, coded + "\\nowhere");
        // Being visible to others is not enough to have a folder's contents listed.
        manager.onFilesInFoldersRequested("bob", 5, manager.getFolderCode("/home/me") + "\\priv\\b");
        // Joined to the public root but not lying below its path, and then asked for by its plain
        // path instead of a coded one.
        Item stray = d["shared_file_folder"]->item(Value("/elsewhere/c"));
        stray += pub;
        stray += d["shared_file"]->newItem();
        manager.onFilesInFoldersRequested("bob", 6, "/elsewhere/c");
        manager.onFilesInFoldersRequested("bob", 4, coded);
        QVERIFY(browser.waitForBodies(before + 1));
        // One body for six requests; its ticket 4, checked below, shows that it belongs to the
        // last of them.
        QCOMPARE(browser.bodies().size(), before + 1);
        const QByteArray body = browser.bodies().at(before);
        QCOMPARE(body.left(4), WireBytes().u32(37).bytes());
        // Ticket, the folder as it was asked for, a count of one folder, that folder's name, a
        // count of one file, and the file under its bare name, unlike the full coded path of a
        // search reply.
        const QByteArray expected =
            (WireBytes().u32(4).text(coded).u32(1).text(coded).u32(1).append(File("song x.mp3", 10))).bytes();
        QCOMPARE(Inflate(body.mid(4)), expected);
    }
};

// Runs the tests with a QCoreApplication, whose event loop the sockets need, and without a GUI.
// The .moc file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_SearchReplyBytes)
#include "tst_SearchReplyBytes.moc"
