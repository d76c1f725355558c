// The serving order of uploads, the lookups by peer text and the local file name of an entry.
#include "transfers/TransferQueueManager.h"

#include "shares/SharesFixture.h"
#include "store/ItemSet.h"
#include "store/Type.h"

#include <QTest>

using namespace SharesFixture;

namespace {

Item User(const QString& i_name, int i_priority = 0, bool i_privileged = false) {
    Item user = d["user"]->item(Value(i_name));
    if (i_priority != 0) {
        Item listed = d["in_user_list"]->item(Value(i_name));
        user += listed;
        Item group = d["user_list_group"]->item(Value("g" + QString::number(i_priority)));
        group += d["group_download_priority"]->item(Value(QString::number(i_priority)));
        listed += group;
    }
    if (i_privileged)
        user += d["is_privileged"]->globalItem();
    return user;
}

int Place(const Item& i_entry) {
    return i_entry.hasItem("effective_upload_order").asString().toInt();
}

} // namespace

class TestUploadOrder : public QObject {
    Q_OBJECT
private slots:
    void init() {
        PrepareStore();
        mp_shares = new SharedFoldersManager;
        mp_manager = new TransferQueueManager;
        m_arrival = 1;
    }
    void cleanup() {
        delete mp_manager;
        delete mp_shares;
    }

    void groupPriority_data() {
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<int>("priority");
        QTest::newRow("not listed") << QList<int>() << 0;
        QTest::newRow("largest") << QList<int>{3, 7, 5} << 7;
        QTest::newRow("negative leaves 0") << QList<int>{-4} << 0;
    }
    void groupPriority() {
        QFETCH(QList<int>, groups);
        QFETCH(int, priority);
        Item user = d["user"]->item(Value("u"));
        if (!groups.isEmpty()) {
            Item listed = d["in_user_list"]->item(Value("u"));
            user += listed;
            for (int value : groups) {
                Item group = d["user_list_group"]->item(Value(QString::number(value)));
                group += d["group_download_priority"]->item(Value(QString::number(value)));
                listed += group;
            }
            listed += d["user_list_group"]->item(Value("without priority"));
        }
        QCOMPARE(TransferQueueManager::GetUserGroupDownloadPriority(user), priority);
    }

    void sameUsersQueueInArrivalOrder() {
        Item a = Queue(User("a"));
        Item b = Queue(User("b"));
        Item c = Queue(User("a"));
        Item d4 = Queue(User("c"));
        QCOMPARE(QList<int>({Place(a), Place(b), Place(c), Place(d4)}), QList<int>({1, 2, 3, 4}));
        QCOMPARE(mp_manager->lastOrderedUpload, d4);
    }

    void higherPriorityGoesFrontAndRenumbers() {
        Item a = Queue(User("a"));
        Item b = Queue(User("b"));
        Item c = Queue(User("c"));
        // A removed entry leaves a gap; a privileged user's entry goes before the others and the
        // line is numbered again from 1.
        b.remove();
        Item vip = Queue(User("vip", 0, true));
        QCOMPARE(Place(vip), 1);
        QCOMPARE(Place(a), 2);
        QCOMPARE(Place(c), 3);
        QCOMPARE(mp_manager->lastOrderedUpload, c);
        Item high = Queue(User("high", 5));
        QCOMPARE(QList<int>({Place(high), Place(vip), Place(a), Place(c)}), QList<int>({1, 2, 3, 4}));
        // The fast path follows the last placed entry at its new number.
        Item late = Queue(User("late"));
        QCOMPARE(Place(late), Place(c) + 1);
        QCOMPARE(Place(late), 5);
    }

    void lookupByRequestedTextCreatesNothing() {
        Item entry = Queue(User("a"));
        entry += d["filename_as_requested"]->item(Value("music\\song.mp3"));
        QCOMPARE(mp_manager->findUploadByRequestedName("a", "music\\song.mp3"), entry);
        QVERIFY(mp_manager->findUploadByRequestedName("a", "music/song.mp3").isNull());
        QVERIFY(mp_manager->findUploadByRequestedName("nobody", "music\\song.mp3").isNull());
        QVERIFY(d["filename_as_requested"]->hasItem(Value("music/song.mp3")).isNull());
        QVERIFY(d["user"]->hasItem(Value("nobody")).isNull());
    }

    void localFileNameKeepsBackslashes() {
        Item file = d["shared_file"]->newItem();
        file += d["shared_file_folder"]->item(Value("/home/me/odd\\folder"));
        file += d["shared_file_name"]->item(Value("a\\b.txt"));
        Item entry = d["upload_entry"]->newItem();
        entry += file;
        QCOMPARE(TransferQueueManager::getUploadLocalFileName(entry),
                 QString("/home/me/odd\\folder/a\\b.txt"));
    }

    void userInitiatedUploads() {
        User("stranger");
        Item friendUser = User("friend", 1);
        QVERIFY(!mp_manager->canAcceptUserInitiatedUploadsFrom("stranger"));
        QVERIFY(!mp_manager->canAcceptUserInitiatedUploadsFrom("friend"));
        friendUser.hasItem("in_user_list").items("user_list_group").item() +=
            d["accept_uploads"]->globalItem();
        QVERIFY(mp_manager->canAcceptUserInitiatedUploadsFrom("friend"));
        SetGlobal("accept_userlist_uploads", Value("yes"));
        QVERIFY(mp_manager->canAcceptUserInitiatedUploadsFrom("friend"));
        QVERIFY(!mp_manager->canAcceptUserInitiatedUploadsFrom("stranger"));
    }

private:
    Item Queue(Item i_user) {
        Item entry = d["upload_entry"]->newItem();
        entry += i_user;
        entry += d["upload_order"]->item(Value(QString::number(m_arrival++)));
        mp_manager->OrderNewUpload(entry);
        return entry;
    }

    SharedFoldersManager* mp_shares = nullptr;
    TransferQueueManager* mp_manager = nullptr;
    int m_arrival = 1;
};

QTEST_GUILESS_MAIN(TestUploadOrder)
#include "tst_UploadOrder.moc"
