// The manager's schema, what survives a save and load through the real data saver, init() and the
// shutdown while the worker walks.
#include "shares/SharesFixture.h"
#include "support/TemporaryHome.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace SharesFixture;

// Each test builds its own manager over the global store `d` and then reads the store through it.
// The manager's lifetime is part of what is tested, so several tests put it in an inner block or
// behind a pointer to end it at a chosen point.
class TestSharedFoldersManager : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot before every test function and again before each data row, so rows
    // don't build on each other's store. It is unrelated to the manager's own init().
    void init() { PrepareStore(); }

    void types_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("primacy");
        QTest::addColumn<bool>("autoCreate");
        const struct {
            const char* name;
            int primacy;
        } types[] = {{"shared_folder", 0},
                     {"search_request", 0},
                     {"search_request_text", 0},
                     {"search_results", 0},
                     {"search_result", 1},
                     {"search_results_user_available", 2},
                     {"search_results_user_speed", 2},
                     {"search_results_uploads_in_queue", 2},
                     {"search_result_file_name", 2},
                     {"search_result_file_folder", 2},
                     {"file_size", 2},
                     {"search_stopped", 2},
                     {"discard_repeated_results", 2},
                     {"wish_list_item", 0},
                     {"wish_list_item_enabled", 2},
                     {"received_results_from_users", 1},
                     {"search_correlation", 1},
                     {"correlation_text", 2},
                     {"correlation_rank", 2},
                     {"bitrate_mode", 2},
                     {"bitrate", 2},
                     {"sample_rate", 2},
                     {"bits_per_sample", 2},
                     {"length_seconds", 2},
                     {"shared_file", 1},
                     {"shared_file_name", 1},
                     {"shared_file_lowercase_name", 2},
                     {"shared_file_folder", 1},
                     {"shared_file_folder_lowercase_name", 2},
                     {"shared_file_size", 2},
                     {"shared_public", 2},
                     {"shared_userlist", 2},
                     {"is_scanned", 2},
                     {"visible_to_non_shared", 2},
                     {"folder_name", 0},
                     {"folder_code", 2},
                     {"user_share", 0},
                     {"user_share_folder", 1},
                     {"user_share_folder_parent", 1},
                     {"user_share_folder_child", 1},
                     {"user_share_folder_name", 2},
                     {"user_share_file", 1},
                     {"user_share_file_name", 2},
                     {"search_token", 2},
                     {"unshared", 2}};
        // Guards the table itself, so a row lost in an edit is noticed; it doesn't count the types
        // in the store. Both sides are std::size_t because QCOMPARE wants equal types.
        QCOMPARE(sizeof(types) / sizeof(types[0]), std::size_t(45));
        // autoCreate isn't in the table but derived here: it is expected true for every type
        // except search_request.
        for (const auto& type : types)
            QTest::newRow(type.name) << type.name << type.primacy << (QString(type.name) != "search_request");
    }
    void types() {
        QFETCH(QString, name);
        QFETCH(int, primacy);
        QFETCH(bool, autoCreate);
        // Built only for its effect on the store: the types must be registered before the lookup
        // below.
        SharedFoldersManager manager;
        Type* type = d.hasType(name.toStdString());
        // Leaves the test on a missing type, before the pointer is used.
        QVERIFY(type);
        QCOMPARE(type->primacy(), primacy);
        QCOMPARE(type->autoCreate(), autoCreate);
    }

    void relations_data() {
        // From A's side: how many A one B may join, how many B one A may join.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("aPerB");
        QTest::addColumn<int>("bPerA");
        // Read as: one folder holds many files, one file joins a single folder.
        QTest::newRow("file in one folder") << "shared_file"
                                            << "shared_file_folder" << int(Many) << int(One);
        // Many on both sides, since a folder such as /srv/Music/Live may lie under a share of /srv
        // and another of /srv/Music.
        QTest::newRow("nested shares") << "shared_folder"
                                       << "shared_file_folder" << int(Many) << int(Many);
        QTest::newRow("tokens") << "search_token"
                                << "shared_file" << int(Many) << int(Many);
        QTest::newRow("code") << "folder_name"
                              << "folder_code" << int(One) << int(One);
        QTest::newRow("batches") << "search_request"
                                 << "search_results" << int(One) << int(Many);
        // "Intro.mp3" and "intro.mp3" are two names that share the twin "intro.mp3", while each
        // name has just one twin.
        QTest::newRow("name twin") << "shared_file_name"
                                   << "shared_file_lowercase_name" << int(Many) << int(One);
        QTest::newRow("unshared") << "user"
                                  << "unshared" << int(Many) << int(One);
        // The One is on the parent's side here: a child link belongs to a single folder, which may
        // have many of them.
        QTest::newRow("child links") << "user_share_folder"
                                     << "user_share_folder_child" << int(One) << int(Many);
        QTest::newRow("browsed audio") << "user_share_file"
                                       << "length_seconds" << int(Many) << int(One);
    }
    void relations() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, aPerB);
        QFETCH(int, bPerA);
        SharedFoldersManager manager;
        // The relation is asked from A, so thisEnd is the number of A per B and otherEnd the
        // number of B per A. Swapping the two types would swap the ends.
        const RelationInfo relation = d[a.toStdString()]->relation(d[b.toStdString()]);
        QCOMPARE(int(relation.thisEnd), aPerB);
        QCOMPARE(int(relation.otherEnd), bPerA);
    }

    // Built twice in one process, as tests and a restart of the services do.
    void constructTwice() {
        // Declared outside the block because the handle must outlive the first manager; the item
        // itself stays in the store.
        Item early;
        {
            SharedFoldersManager first;
            QCOMPARE(sharedFoldersManager, &first);
            early = d["shared_file_name"]->item("Early.MP3");
        }
        // The destructor clears the global pointer. The cast gives QCOMPARE two operands of the
        // same type.
        QCOMPARE(sharedFoldersManager, static_cast<SharedFoldersManager*>(nullptr));
        SharedFoldersManager second;
        QCOMPARE(sharedFoldersManager, &second);
        // The second manager's twin handlers work, also for names made before it; the first one's
        // are gone without a trace.
        Item late = d["shared_file_name"]->item("Intro.MP3");
        QCOMPARE(second.namesWithTwin("intro.mp3"), ItemSet({late}));
        QCOMPARE(second.namesWithTwin("early.mp3"), ItemSet({early}));
        // Removing the name must also take it out of the twin lookup, which then yields an empty
        // set, not a dead handle.
        late.remove();
        QVERIFY(second.namesWithTwin("intro.mp3").empty());
    }

    // What is saved comes back, twins are made during the load, and a user kept only by the
    // shares' own flags survives.
    void saveAndLoad() {
        TemporaryHome home;
        QVERIFY(home.isValid());
        {
            // The block ends this manager before the store is emptied, so the load further down
            // meets only the new one.
            SharedFoldersManager manager;
            Item share = d["shared_folder"]->item("/srv/Music");
            share += d["shared_public"]->globalItem();
            Item folder = d["shared_file_folder"]->item("/srv/Music/Live");
            share += folder;
            Item file = folder.newItem("shared_file");
            file += d["shared_file_name"]->item("Track.FLAC");
            file += d["shared_file_size"]->item("1234");
            file += d["bitrate"]->item("320");
            file += d["is_scanned"]->globalItem();
            // This user has no other connection than the flag, so its survival shows that the flag
            // alone is enough to keep it.
            d["user"]->item("banned") += d["unshared"]->globalItem();
            d["wish_list_item"]->item("wanted").newItem("received_results_from_users") +=
                d["user"]->item("heard");
            // The counterpart of the two users above: nothing is connected to it, and it is
            // expected to be missing after the load.
            d["user"]->item("nobody");
            // Gives the file tokens before the save; without them the later check for zero tokens
            // would prove nothing.
            manager.tokenizeSharedFile(file);
            dataSaver->save(home.dataFolder());
        }
        // Empties the store, so whatever the checks below find can only have come from the saved
        // data or the load.
        d.removeAllItems();
        // Must exist before load(), because its handlers make the lowercase twins while items
        // arrive.
        SharedFoldersManager manager;
        QSignalSpy loaded(dataSaver, &DataSaver::dataLoaded);
        dataSaver->load(home.dataFolder());
        // No event loop runs between load() and this line, so the signal has to be emitted before
        // load() returns.
        QCOMPARE(loaded.count(), 1);

        Item file = getOnlyFile();
        QVERIFY(file.isNotNull());
        QCOMPARE(file.hasItem("shared_file_name").asString(), QString("Track.FLAC"));
        QCOMPARE(file.hasItem("shared_file_size").asString(), QString("1234"));
        QCOMPARE(file.hasItem("bitrate").asString(), QString("320"));
        QVERIFY(file.isConnected("is_scanned"));
        QVERIFY(d["shared_folder"]->hasItem("/srv/Music").isConnected("shared_public"));
        // Twins exist before init(); tokens do not survive a restart.
        QCOMPARE(manager.getSharedFileItem("/SRV/music/live/track.flac"), file);
        QCOMPARE(d["search_token"]->itemCount(), quint64(0));
        QVERIFY(d["user"]->hasItem("banned").isConnected("unshared"));
        QVERIFY(d["user"]->hasItem("heard").isNotNull());
        QVERIFY(d["user"]->hasItem("nobody").isNull());
    }

    void audioAttributesVersion_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("marksKept");
        QTest::newRow("missing") << QString() << false;
        QTest::newRow("4") << "4" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("5") << "5" << true;
    }
    void audioAttributesVersion() {
        QFETCH(QString, stored);
        QFETCH(bool, marksKept);
        SharedFoldersManager manager;
        // The "missing" row leaves the global unset, which must act like an outdated version.
        if (!stored.isEmpty())
            SetGlobal("audio_attributes_version", stored);
        // No share reaches this folder, so a finished merge would drop it. The mark is therefore
        // checked straight after init(), before events are processed.
        Item folder = d["shared_file_folder"]->item("/nowhere");
        Item file = folder.newItem("shared_file");
        file += d["is_scanned"]->globalItem();
        manager.init();
        // With "4" stored, init() clears the mark and raises the version to 5; with "5" stored the
        // mark stays and the version is unchanged.
        QCOMPARE(file.isConnected("is_scanned"), marksKept);
        QCOMPARE(GetGlobal("audio_attributes_version").asString(), QString("5"));
        WorkerBarrier(manager);
    }

    // init() asks the worker to walk every share and merges the result: files under a share
    // appear, a folder no share reaches goes.
    void initScansEveryShare() {
        QTemporaryDir tree;
        QVERIFY(MakeFolders(tree.path(), {{"one", 3}, {"two", 2}}));
        SharedFoldersManager manager;
        d["shared_folder"]->item(Value(tree.path()));
        // Present in the index but under no share, so the merge has something to drop as well as
        // files to add.
        d["shared_file_folder"]->item("/stale/folder").newItem("shared_file");
        manager.init();
        // QTRY_VERIFY keeps the event loop running while it waits, which lets the worker's result
        // reach the manager and the merge take its turns.
        QTRY_VERIFY(!manager.isMergePending());
        QVERIFY(d["shared_file_folder"]->hasItem("/stale/folder").isNull());
        // Its file has lost its folder and goes with the next sweep.
        d.removeDisconnectedItems();
        // Compares the whole index with an independent listing of the disk, so a missing, extra or
        // wrongly placed file fails the test.
        QCOMPARE(IndexLines(), DiskLines(tree.path()));
    }

    // The destructor stops the walk at its next folder and waits for the worker; the hand-over it
    // still posts never reaches the manager.
    void deleteDuringLargeWalk() {
        QTemporaryDir tree;
        QList<QPair<QString, int>> folders;
        // arg() replaces both %1, so n = 7 gives "d7/e7". With 5 files in each of 400 folders the
        // tree holds the 2000 files expected at the end.
        for (int n = 0; n < 400; ++n)
            folders << qMakePair(QString("d%1/e%1").arg(n), 5);
        QVERIFY(MakeFolders(tree.path(), folders));
        // Held by pointer so that reset() can destroy it right after init(), while the walk is
        // likely still going.
        auto manager = std::make_unique<SharedFoldersManager>();
        d["shared_folder"]->item(Value(tree.path()));
        manager->init();
        manager.reset();
        QCOMPARE(sharedFoldersManager, static_cast<SharedFoldersManager*>(nullptr));
        // Delivers whatever is still queued on this thread. A hand-over that outlived its manager
        // would show up here as a crash or as indexed files.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(d["shared_file"]->itemCount(), quint64(0));

        // The next manager starts from a clean worker.
        SharedFoldersManager next;
        next.init();
        QTRY_VERIFY(!next.isMergePending());
        QCOMPARE(d["shared_file"]->itemCount(), quint64(2000));
    }

private:
    // Returns a null Item for no file as well as for several, so the caller's isNotNull() check
    // also catches duplicates made by the load.
    static Item getOnlyFile() {
        const ItemSet files = g("shared_file");
        return files.size() == 1 ? files.item() : Item();
    }
};

QTEST_GUILESS_MAIN(TestSharedFoldersManager)
#include "tst_SharedFoldersManager.moc"
