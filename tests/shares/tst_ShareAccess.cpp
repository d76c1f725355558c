// Who may see which shared folders and files, address unsharing and the removal of browsed shares.
#include "shares/SharesFixture.h"
#include "support/FakeUploadQueue.h"

#include <QTest>

using namespace SharesFixture;

namespace {

// item() returns the item of this path and creates it when missing, so two calls with one path add
// their access flags to the same root.
Item Folder(const char* i_path) {
    return d["shared_folder"]->item(Value(i_path));
}

// Creates the user when missing. A test about a user the store does not know has to pass the bare
// name instead.
Item User(const char* i_name) {
    return d["user"]->item(Value(i_name));
}

// The groups hang on the "in_user_list" item of the same name, not on the user. An empty group
// list still makes the user a listed one.
void PutInUserList(Item i_user, QStringList i_groups) {
    Item listed = d["in_user_list"]->item(Value(i_user.asString()));
    i_user += listed;
    for (const QString& group : i_groups)
        listed += d["user_list_group"]->item(Value(group));
}

// Sorted, so that the expected lists do not depend on the order in which the set is walked.
QStringList Names(const ItemSet& i_folders) {
    QStringList names;
    for (const Item& folder : i_folders)
        names << folder.asString();
    names.sort();
    return names;
}

} // namespace

// Every test starts from the roots and users made in init(): a root carries its access as links to
// flag or group items, a user has a list entry, groups or the unshared flag. The manager's queries
// are then compared with what these links should allow.
class TestShareAccess : public QObject {
    Q_OBJECT
private slots:
    void init() {
        PrepareStore();
        mp_manager = new SharedFoldersManager;
        Folder("/pub") += d["shared_public"]->globalItem();
        Folder("/list") += d["shared_userlist"]->globalItem();
        Folder("/groupA") += d["user_list_group"]->item(Value("A"));
        Folder("/groupB") += d["user_list_group"]->item(Value("B"));
        Folder("/visible") += d["visible_to_non_shared"]->globalItem();
        // Has both flags, to show that a root the user may open is left out of the visible-only
        // list.
        Folder("/pubvisible") += d["shared_public"]->globalItem();
        Folder("/pubvisible") += d["visible_to_non_shared"]->globalItem();
        Folder("/groupAvisible") += d["user_list_group"]->item(Value("A"));
        Folder("/groupAvisible") += d["visible_to_non_shared"]->globalItem();

        User("outsider");
        PutInUserList(User("listed"), {});
        PutInUserList(User("memberA"), {"A"});
        // In both groups on purpose: the empty results for this user can then come only from the
        // unshared flag.
        PutInUserList(User("blocked"), {"A", "B"});
        User("blocked") += d["unshared"]->globalItem();
    }
    void cleanup() {
        delete mp_manager;
        mp_manager = nullptr;
    }

    void folders_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("shared");
        QTest::addColumn<QStringList>("visibleOnly");
        const QStringList publicOnly{"/pub", "/pubvisible"};
        // "/groupB" stands in no row, as nobody but the unshared user is in group B and the root
        // lacks the visible flag.
        const QStringList privateToOutsiders{"/groupAvisible", "/visible"};
        QTest::newRow("never seen") << "stranger" << publicOnly << privateToOutsiders;
        QTest::newRow("not in the list") << "outsider" << publicOnly << privateToOutsiders;
        QTest::newRow("listed without groups")
            << "listed" << QStringList{"/list", "/pub", "/pubvisible"} << privateToOutsiders;
        // Membership moves "/groupAvisible" from the visible-only column to the shared one;
        // "/visible" stays where it was.
        QTest::newRow("group A") << "memberA"
                                 << QStringList{"/groupA", "/groupAvisible", "/list", "/pub", "/pubvisible"}
                                 << QStringList{"/visible"};
        QTest::newRow("unshared") << "blocked" << QStringList() << QStringList();
    }
    void folders() {
        QFETCH(QString, user);
        QFETCH(QStringList, shared);
        QFETCH(QStringList, visibleOnly);
        QCOMPARE(Names(mp_manager->getUserSharedFolders(user)), shared);
        QCOMPARE(Names(mp_manager->getUserVisibleNotSharedFolders(user)), visibleOnly);
        // The folder queries create no user.
        QCOMPARE(d["user"]->hasItem(Value("stranger")).isNull(), true);
    }

    // One root that grants access is enough, as the first row shows with "/pub" beside "/groupB".
    // The last row shows the unshared flag winning over two roots that would each grant it.
    void fileAccess_data() {
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("shared");
        QTest::newRow("nested public and group, stranger")
            << QStringList{"/pub", "/groupB"} << "stranger" << true;
        QTest::newRow("group B only, member of A") << QStringList{"/groupB"} << "memberA" << false;
        QTest::newRow("group A, member of A") << QStringList{"/groupA"} << "memberA" << true;
        QTest::newRow("group A, listed without groups") << QStringList{"/groupA"} << "listed" << false;
        QTest::newRow("user list, listed") << QStringList{"/list"} << "listed" << true;
        QTest::newRow("user list, outsider") << QStringList{"/list"} << "outsider" << false;
        QTest::newRow("visible only, member of A") << QStringList{"/visible"} << "memberA" << false;
        QTest::newRow("public, unshared") << QStringList{"/pub", "/groupA"} << "blocked" << false;
    }
    void fileAccess() {
        QFETCH(QStringList, roots);
        QFETCH(QString, user);
        QFETCH(bool, shared);
        // "/x/y" lies below none of the roots: access follows the links from file to folder to
        // root, not the text of the path.
        Item folder = d["shared_file_folder"]->item(Value("/x/y"));
        for (const QString& root : roots)
            folder += d["shared_folder"]->item(Value(root));
        Item file = d["shared_file"]->newItem();
        file += folder;
        QCOMPARE(mp_manager->isFileSharedWithUser(file, user), shared);
    }

    void addressUnsharing() {
        FakeUploadQueue uploads;
        // Called before the addresses are linked, because the manager reacts to those links as
        // they are made; the checks follow without a wait.
        mp_manager->init();
        User("blocked") += d["user_address"]->item(Value(5u));
        User("outsider") += d["user_address"]->item(Value(6u));
        // A user at the unshared user's address is unshared through the upload side.
        User("newcomer") += d["user_address"]->item(Value(5u));
        QCOMPARE(uploads.unsharedUsers, QStringList{"newcomer"});
        // Nobody unshared at that address; and an already flagged user is left alone.
        User("friend") += d["user_address"]->item(Value(6u));
        // Moves the flagged user to another address and back to 5, where "newcomer" already is.
        // The list must not grow by a second entry.
        User("blocked") += d["user_address"]->item(Value(7u));
        User("blocked") += d["user_address"]->item(Value(5u));
        QCOMPARE(uploads.unsharedUsers, QStringList{"newcomer"});
        // Answered by shared address: "newcomer" has 5 in common with the flagged user, "friend"
        // shares 6 with an unflagged one, and "nowhere" is not in the store.
        QVERIFY(mp_manager->isUserAddressUnshared("newcomer"));
        QVERIFY(!mp_manager->isUserAddressUnshared("friend"));
        QVERIFY(!mp_manager->isUserAddressUnshared("nowhere"));
    }

    void addressUnsharingWithoutUploadSide() {
        // The test needs the provider to be absent; one left over from another test would take the
        // request in the manager's place.
        QVERIFY(!gp_uploadQueueProvider);
        mp_manager->init();
        User("blocked") += d["user_address"]->item(Value(5u));
        User("newcomer") += d["user_address"]->item(Value(5u));
        // With no upload side to hand the user to, the manager sets the flag itself.
        QVERIFY(User("newcomer").isConnected("unshared"));
    }

    void removeUserShare() {
        // A name without a user or a share has to pass without effect.
        mp_manager->removeUserShare("nobody");
        Item share = d["user_share"]->newItem();
        User("browsed") += share;
        Item root = d["user_share_folder"]->newItem();
        Item sub = d["user_share_folder"]->newItem();
        share += root;
        share += sub;
        root += d["user_share_file"]->newItem();
        sub += d["user_share_file"]->newItem();
        // The tree is held by separate link items: `sub` has the parent link, `root` the child
        // link, and the two are joined. They would stay behind if just folders and files were
        // removed.
        Item parent = d["user_share_folder_parent"]->newItem();
        Item child = d["user_share_folder_child"]->newItem();
        sub += parent;
        root += child;
        parent += child;
        // A second user's share with one folder, which accounts for the counts of 1 after the
        // removal.
        Item otherShare = d["user_share"]->newItem();
        User("other") += otherShare;
        otherShare += d["user_share_folder"]->newItem();

        mp_manager->removeUserShare("browsed");
        for (const char* type : {"user_share_file", "user_share_folder_child", "user_share_folder_parent"})
            QCOMPARE(d[type]->itemCount(), quint64(0));
        QCOMPARE(d["user_share_folder"]->itemCount(), quint64(1));
        QCOMPARE(d["user_share"]->itemCount(), quint64(1));
        QVERIFY(User("browsed").hasItem("user_share").isNull());
    }

private:
    // Owned by the fixture: made in init() and deleted in cleanup(), which Qt Test runs around
    // each data row too.
    SharedFoldersManager* mp_manager = nullptr;
};

QTEST_GUILESS_MAIN(TestShareAccess)
#include "tst_ShareAccess.moc"
