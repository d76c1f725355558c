// Answers to other users from the share: which searches are answered, the share list as a user
// may see it, folder requests, received results and the own statistics.
#include "SharesFixture.h"

#include "peer/PeerMessageDecoders.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "support/FakeUploadQueue.h"

#include <QSignalSpy>
#include <QTest>

class tst_ShareAnswers : public QObject {
    Q_OBJECT

    SharedFoldersManager* mp_manager = nullptr;
    Item m_public;
    Item m_private;

    // A file in a folder below a root; the folder is joined to every root given.
    Item addFile(const QString& i_folder, const QString& i_name, qint64 i_size, const QList<Item>& i_roots) {
        Item folder = d["shared_file_folder"]->item(Value(i_folder));
        for (Item root : i_roots)
            folder += root;
        Item file = d["shared_file"]->newItem();
        file += d["shared_file_name"]->item(Value(i_name));
        file += d["shared_file_size"]->item(Value(static_cast<long long>(i_size)));
        folder += file;
        mp_manager->tokenizeSharedFile(file);
        return file;
    }

private slots:
    void init() {
        SharesFixture::PrepareStore();
        mp_manager = new SharedFoldersManager;
        SetGlobal("username", Value("me"));
        m_public = d["shared_folder"]->item(Value("/home/me/pub"));
        m_public += d["shared_public"]->globalItem();
        m_private = d["shared_folder"]->item(Value("/home/me/priv"));
        m_private += d["visible_to_non_shared"]->globalItem();
        addFile("/home/me/pub/Music/Live", "a.flac", 100, {m_public});
        addFile("/home/me/pub/Music/Live", "Blue Song.mp3", 200, {m_public});
        addFile("/home/me/pub/Music", "other blue.ogg", 300, {m_public});
        addFile("/home/me/priv/Secret", "hidden tune.mp3", 400, {m_private});
        d["shared_file_folder"]->item(Value("/home/me/pub/Empty")) += m_public;
    }
    void cleanup() {
        delete mp_manager;
        mp_manager = nullptr;
    }

    void searchAnswered_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("finishing");
        QTest::addColumn<bool>("unshared");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<bool>("answered");
        QTest::newRow("own name") << "me"
                                  << "blue" << false << false << 0 << false;
        QTest::newRow("match") << "bob"
                               << "blue" << false << false << 1 << true;
        QTest::newRow("any case") << "bob"
                                  << "BLUE song" << false << false << 1 << true;
        QTest::newRow("finish and quit") << "bob"
                                         << "blue" << true << false << 1 << false;
        QTest::newRow("two letters") << "bob"
                                     << "ab" << false << false << 1 << false;
        QTest::newRow("digit") << "bob"
                               << "mp3" << false << false << 1 << false;
        QTest::newRow("word in no file") << "bob"
                                         << "blue zebra" << false << false << 1 << false;
        QTest::newRow("all excluded") << "bob"
                                      << "blue -song -other" << false << false << 1 << false;
        QTest::newRow("part word") << "bob"
                                   << "blue *ong" << false << false << 1 << true;
        QTest::newRow("part word missing") << "bob"
                                           << "blue *xyz" << false << false << 1 << false;
        QTest::newRow("private only") << "bob"
                                      << "hidden" << false << false << 1 << true;
        QTest::newRow("unshared") << "bob"
                                  << "blue" << false << true << 1 << false;
        QTest::newRow("parent path word") << "bob"
                                          << "pub" << false << false << 1 << true;
    }
    void searchAnswered() {
        QFETCH(QString, user);
        QFETCH(QString, text);
        QFETCH(bool, finishing);
        QFETCH(bool, unshared);
        QFETCH(int, emitted);
        QFETCH(bool, answered);
        FakeUploadQueue queue;
        if (finishing)
            SetVGlobal("finish_uploads_and_quit", Value("yes"));
        if (unshared)
            d["user"]->item(Value(user)) += d["unshared"]->globalItem();
        QSignalSpy processed(mp_manager, &SharedFoldersManager::searchProcessed);
        mp_manager->onDirectFileSearch(user, 7, text);
        QCOMPARE(processed.count(), emitted);
        if (emitted) {
            QCOMPARE(processed.at(0).at(0).toString(), text);
            QCOMPARE(processed.at(0).at(1).toBool(), answered);
        }
        SetVGlobal("finish_uploads_and_quit", Value("no"));
    }

    void candidateCap_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("answered");
        QTest::newRow("2000") << 2000 << true;
        QTest::newRow("2001") << 2001 << false;
    }
    void candidateCap() {
        QFETCH(int, files);
        QFETCH(bool, answered);
        // "song" is in one file of the fixture; the rest make the row's count.
        const int have = static_cast<int>(d["search_token"]->hasItem(Value("song")).itemCount("shared_file"));
        for (int n = have; n < files; ++n)
            addFile("/home/me/pub/More", QString("song extra%1.txt").arg(n), 1, {m_public});
        QCOMPARE(static_cast<int>(d["search_token"]->hasItem(Value("song")).itemCount("shared_file")), files);
        // The part word leaves one match; the cap is decided before it.
        QCOMPARE(mp_manager->processSearch("bob", 1, "song *blue"), answered);
    }

    void shareListAsUserSees() {
        MemStream message = mp_manager->getSharedFilesMessage("bob");
        quint32 code = 0;
        QVERIFY(message.Read(code));
        QCOMPARE(code, 5u);
        SharedFileList list;
        QCOMPARE(DecodeSharedFileList(message, list), DecodeResult::Decoded);
        const QString pubCode = mp_manager->getFolderCode("/home/me");
        QStringList folders;
        for (const auto& entry : list.share)
            folders << QString::fromStdString(entry.first);
        QCOMPARE(folders, QStringList({pubCode + "\\pub\\Empty", pubCode + "\\pub\\Music",
                                       pubCode + "\\pub\\Music\\Live"}));
        QCOMPARE(list.share.at((pubCode + "\\pub\\Empty").toStdString()).size(), std::size_t(0));
        const FileInfoSet& live = list.share.at((pubCode + "\\pub\\Music\\Live").toStdString());
        QCOMPARE(live.size(), std::size_t(2));
        QCOMPARE(live.begin()->name, std::string("Blue Song.mp3"));
        QVERIFY(list.translationTable.empty());
        QCOMPARE(list.privateShare.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(list.privateShare.begin()->first), pubCode + "\\priv\\Secret");
    }

    void shareListUnshared() {
        d["user"]->item(Value("bob")) += d["unshared"]->globalItem();
        MemStream message = mp_manager->getSharedFilesMessage("bob");
        quint32 code = 0;
        QVERIFY(message.Read(code));
        SharedFileList list;
        QCOMPARE(DecodeSharedFileList(message, list), DecodeResult::Decoded);
        QVERIFY(list.share.empty());
        QVERIFY(list.translationTable.empty());
        QVERIFY(list.privateShare.empty());
    }

    void folderRequestsCreateNothing() {
        const quint64 folders = d["shared_file_folder"]->itemCount();
        const quint64 codes = d["folder_name"]->itemCount();
        const QString code = mp_manager->getFolderCode("/home/me");
        for (int n = 0; n < 1000; ++n)
            mp_manager->onFilesInFoldersRequested("bob", static_cast<uint>(n),
                                                  QString("%1\\pub\\Nowhere%2").arg(code).arg(n));
        QCOMPARE(d["shared_file_folder"]->itemCount(), folders);
        QCOMPARE(d["folder_name"]->itemCount(), codes + 1);
    }

    void receivedResults_data() {
        QTest::addColumn<bool>("ignored");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("showPrivate");
        QTest::addColumn<int>("batches");
        QTest::addColumn<int>("stored");
        QTest::newRow("accepted") << false << true << false << false << 1 << 2;
        QTest::newRow("with private") << false << true << false << true << 1 << 3;
        QTest::newRow("ignored") << true << true << false << false << 0 << 0;
        QTest::newRow("unknown ticket") << false << false << false << false << 0 << 0;
        QTest::newRow("stopped") << false << true << true << false << 0 << 0;
    }
    void receivedResults() {
        QFETCH(bool, ignored);
        QFETCH(bool, known);
        QFETCH(bool, stopped);
        QFETCH(bool, showPrivate);
        QFETCH(int, batches);
        QFETCH(int, stored);
        if (known) {
            Item request = d["search_request"]->newItem(Value(11u));
            request += d["search_request_text"]->item(Value("blue"));
            if (stopped)
                request += d["search_stopped"]->globalItem();
        }
        if (ignored)
            d["user"]->item(Value("bob")) += d["is_ignored"]->globalItem();
        SetGlobal("show_private_search_results", Value(showPrivate ? "yes" : "no"));
        std::list<FileInfo> pub(2);
        pub.front().name = "@@abcde\\x\\blue one.mp3";
        pub.back().name = "@@abcde\\x\\blue two.mp3";
        std::list<FileInfo> filtered(1);
        filtered.front().name = "@@abcde\\x\\red.mp3";
        pub.splice(pub.end(), filtered);
        std::list<FileInfo> priv(1);
        priv.front().name = "@@abcde\\y\\blue private.mp3";
        QSignalSpy spy(mp_manager, &SharedFoldersManager::searchResults);
        mp_manager->onReceivedSearchResults("bob", 11, pub, priv, true, 5, 2);
        QCOMPARE(spy.count(), batches);
        QCOMPARE(static_cast<int>(d["search_results"]->itemCount()), batches);
        QCOMPARE(static_cast<int>(d["search_result"]->itemCount()), stored);
        if (batches)
            QCOMPARE(static_cast<int>(d["is_private"]->globalItem().itemCount("search_result")),
                     showPrivate ? 1 : 0);
    }

    void sameFileFromOneUserAndTwo() {
        Item request = d["search_request"]->newItem(Value(12u));
        request += d["search_request_text"]->item(Value("blue"));
        std::list<FileInfo> files(1);
        files.front().name = "@@abcde\\x\\blue.mp3";
        mp_manager->onReceivedSearchResults("bob", 12, files, files, false, 0, 0);
        mp_manager->onReceivedSearchResults("bob", 12, files, files, false, 0, 0);
        QCOMPARE(d["search_result"]->itemCount(), quint64(1));
        mp_manager->onReceivedSearchResults("eve", 12, files, files, false, 0, 0);
        QCOMPARE(d["search_result"]->itemCount(), quint64(2));
    }

    void wishListRepeat() {
        Item wish = d["wish_list_item"]->item(Value("blue"));
        wish += d["discard_repeated_results"]->globalItem();
        Item first = d["search_request"]->newItem(Value(20u));
        first += d["search_request_text"]->item(Value("blue"));
        first += wish;
        Item second = d["search_request"]->newItem(Value(21u));
        second += d["search_request_text"]->item(Value("blue"));
        second += wish;
        std::list<FileInfo> none;
        std::list<FileInfo> files(1);
        files.front().name = "x\\blue.mp3";
        // The first reply stores nothing, yet the sender is recorded.
        mp_manager->onReceivedSearchResults("bob", 20, none, none, false, 0, 0);
        mp_manager->onReceivedSearchResults("bob", 21, files, none, false, 0, 0);
        QCOMPARE(d["search_result"]->itemCount(), quint64(0));
        mp_manager->onReceivedSearchResults("eve", 21, files, none, false, 0, 0);
        QCOMPARE(d["search_result"]->itemCount(), quint64(1));
    }

    void resultLimit_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("100") << 100 << false;
        QTest::newRow("101") << 101 << true;
    }
    void resultLimit() {
        QFETCH(int, count);
        QFETCH(bool, stopped);
        Item request = d["search_request"]->newItem(Value(30u));
        request += d["search_request_text"]->item(Value("blue"));
        SetGlobal("max_results_per_search_enabled", Value("yes"));
        SetGlobal("max_results_per_search", Value("100"));
        std::list<FileInfo> first(60);
        std::list<FileInfo> rest(count - 60);
        int n = 0;
        for (FileInfo& info : first)
            info.name = QString("x\\blue %1.mp3").arg(n++).toStdString();
        for (FileInfo& info : rest)
            info.name = QString("x\\blue %1.mp3").arg(n++).toStdString();
        std::list<FileInfo> none;
        mp_manager->onReceivedSearchResults("bob", 30, first, none, false, 0, 0);
        mp_manager->onReceivedSearchResults("eve", 30, rest, none, false, 0, 0);
        QCOMPARE(static_cast<int>(d["search_result"]->itemCount()), count);
        QCOMPARE(request.isConnected("search_stopped"), stopped);
        SetGlobal("max_results_per_search_enabled", Value("no"));
    }

    void attributesStored() {
        Item request = d["search_request"]->newItem(Value(40u));
        request += d["search_request_text"]->item(Value("blue"));
        std::list<FileInfo> files(1);
        files.front().name = "x\\blue.mp3";
        files.front().attributes.attributes = {{0, 320}, {3, 9}, {2, 0}, {1, 245}};
        std::list<FileInfo> none;
        mp_manager->onReceivedSearchResults("bob", 40, files, none, false, 0, 0);
        const Item result = d["search_result"]->items().item();
        QCOMPARE(result.hasItem("bitrate_mode").asString(), QString("cbr"));
        QCOMPARE(result.hasItem("bitrate").asInt(), 320);
        QCOMPARE(SharedFoldersManager::getFileItemDisplayString(result), QString("320kbps, 4m5s"));
        QCOMPARE(result.hasItem("search_result_file_folder").asString(), QString("x"));
    }

    void displayString() {
        Item file = d["shared_file"]->newItem();
        QCOMPARE(SharedFoldersManager::getFileItemDisplayString(file), QString());
        file += d["sample_rate"]->item(Value(44100));
        QCOMPARE(SharedFoldersManager::getFileItemDisplayString(file), QString());
        file += d["bits_per_sample"]->item(Value(16));
        QCOMPARE(SharedFoldersManager::getFileItemDisplayString(file), QString("16/44.1kHz"));
    }

    void ownStatisticsOnly() {
        mp_manager->onReceivedUserStats("other", UserStats(999, 0, 0, 0));
        QVERIFY(GetGlobal(kUploadSpeedSetting).asString() != "999");
        mp_manager->onReceivedUserStats("me", UserStats(1234, 0, 0, 0));
        QCOMPARE(GetGlobal(kUploadSpeedSetting).asString(), QString("1234"));
    }
};

QTEST_GUILESS_MAIN(tst_ShareAnswers)
#include "tst_ShareAnswers.moc"
