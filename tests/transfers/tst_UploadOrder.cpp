// The serving order of uploads, the lookups by peer text and the local file name of an entry.
#include "transfers/TransferQueueManager.h"

#include "shares/SharesFixture.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

using namespace SharesFixture;

namespace {

// Fetches or builds the named user. A priority other than 0 also lists the user in a group named
// after it, so User("high", 5) ends up in "g5". Users given the same priority share that group,
// and a later change to the group reaches them all. Calling it again for a known name adds to the
// user and takes nothing away.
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

// The item is passed by value, yet the change lands in the store, so entries that are already
// numbered can now sort differently without being renumbered.
void TogglePrivilege(Item i_user) {
    if (i_user.isConnected("is_privileged"))
        i_user.disconnect("is_privileged");
    else
        i_user += d["is_privileged"]->globalItem();
}

// Text that is no number reads as 0, so callers that must tell an unplaced entry from a placed one
// check for the effective_upload_order item themselves.
int Place(const Item& i_entry) {
    return i_entry.hasItem("effective_upload_order").asString().toInt();
}

// The rule read plainly: one past the last placed entry when the newcomer sorts after it; else the
// whole line in number order, the newcomer before the first entry it sorts ahead of, numbered from 1.
std::map<Item, int> PlainOrder(const Item& i_new, const Item& i_last) {
    // Pairs sort by number first and by item second, which gives entries that share a number a
    // fixed order. Shared numbers do occur, because the one-past-the-last branch below never looks
    // at who holds the next number.
    std::vector<std::pair<int, Item>> line;
    for (const Item& entry : d["upload_entry"]->items())
        if (entry != i_new && entry.hasItem("effective_upload_order").isNotNull())
            line.emplace_back(Place(entry), entry);
    std::sort(line.begin(), line.end());
    std::map<Item, int> numbers;
    for (const auto& element : line)
        numbers[element.second] = element.first;
    // The last entry must carry a number here, since at() throws for an entry that is not in the
    // map. The others keep their numbers, gaps included.
    if (i_last.isNotNull() && TransferQueueManager::UploadEntrySortCompare(i_last, i_new)) {
        numbers[i_new] = numbers.at(i_last) + 1;
        return numbers;
    }
    // A linear search, because changed privileges can leave the line out of sort order and a
    // binary search needs sorted input. When nothing sorts after the newcomer, it goes to the end.
    const auto at = std::find_if(line.begin(), line.end(), [&](const auto& i_element) {
        return TransferQueueManager::UploadEntrySortCompare(i_new, i_element.second);
    });
    // The 0 is only a filler, as the loop below numbers by position and ignores the old values.
    // With entries at 1 and 3 and a newcomer in front, the result is 1 for the newcomer, then 2
    // and 3, which closes the gap.
    line.insert(at, {0, i_new});
    int number = 1;
    for (const auto& element : line)
        numbers[element.second] = number++;
    return numbers;
}

// The same rule over numbers kept apart from the store, for bursts whose numbers the store is
// given later.
std::map<Item, int> PlainOrderOver(std::map<Item, int> i_numbers, const Item& i_new, const Item& i_last) {
    // The map is a copy, so the caller's numbers change only when it assigns the result. If the
    // last entry is not in the map, the newcomer gets 1 instead of the exception that PlainOrder
    // would raise.
    if (i_last.isNotNull() && TransferQueueManager::UploadEntrySortCompare(i_last, i_new)) {
        i_numbers[i_new] = i_numbers.count(i_last) ? i_numbers.at(i_last) + 1 : 1;
        return i_numbers;
    }
    std::vector<std::pair<int, Item>> line;
    for (const auto& numbered : i_numbers)
        line.emplace_back(numbered.second, numbered.first);
    std::sort(line.begin(), line.end());
    const auto at = std::find_if(line.begin(), line.end(), [&](const auto& i_element) {
        return TransferQueueManager::UploadEntrySortCompare(i_new, i_element.second);
    });
    line.insert(at, {0, i_new});
    std::map<Item, int> numbers;
    int number = 1;
    for (const auto& element : line)
        numbers[element.second] = number++;
    return numbers;
}

} // namespace

// Every test function and data row gets a fresh store and fresh managers from init(). The expected
// numbers come from PlainOrder or PlainOrderOver, which share only the comparison
// UploadEntrySortCompare with the manager and work out the placing on their own.
class TestUploadOrder : public QObject {
    Q_OBJECT
private slots:
    void init() {
        PrepareStore();
        mp_shares = new SharedFoldersManager;
        mp_manager = new TransferQueueManager;
        // Qt Test runs all rows on one object, so members keep their values between tests unless
        // they are set again here.
        m_arrival = 1;
    }
    void cleanup() {
        // The managers go in reverse order of creation, so the TransferQueueManager does not
        // outlive the SharedFoldersManager that existed when it was made.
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
        // With an empty list the user gets no in_user_list item at all, which is a different case
        // from being listed without a usable priority.
        if (!groups.isEmpty()) {
            Item listed = d["in_user_list"]->item(Value("u"));
            user += listed;
            for (int value : groups) {
                Item group = d["user_list_group"]->item(Value(QString::number(value)));
                group += d["group_download_priority"]->item(Value(QString::number(value)));
                listed += group;
            }
            // One group has no priority item. It must not disturb the result: groups 3, 7 and 5
            // plus this one still give 7.
            listed += d["user_list_group"]->item(Value("without priority"));
        }
        QCOMPARE(TransferQueueManager::GetUserGroupDownloadPriority(user), priority);
    }

    // All users rank alike, so upload_order decides. The second entry of "a" takes place 3 behind
    // "b", which shows that a user's entries are neither grouped nor spread out.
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
        // The last placed entry c does not sort before this newcomer, so the line a=1, c=3 is
        // rebuilt as vip=1, a=2, c=3.
        Item vip = Queue(User("vip", 0, true));
        QCOMPARE(Place(vip), 1);
        QCOMPARE(Place(a), 2);
        QCOMPARE(Place(c), 3);
        // An entry that goes in ahead of others does not become the last ordered one. Later
        // arrivals are still compared with c.
        QCOMPARE(mp_manager->lastOrderedUpload, c);
        // A group priority of 5 outranks a privilege without one, so this entry goes even before
        // vip and c moves on to 4.
        Item high = Queue(User("high", 5));
        QCOMPARE(QList<int>({Place(high), Place(vip), Place(a), Place(c)}), QList<int>({1, 2, 3, 4}));
        // The fast path follows the last placed entry at its new number.
        Item late = Queue(User("late"));
        QCOMPARE(Place(late), Place(c) + 1);
        QCOMPARE(Place(late), 5);
    }

    // Random arrivals, removals and privileges that come and go (which leave the numbered line out
    // of sort order): after every arrival each entry's number is what the plain rule gives, and the
    // queued line holds the queued entries at those numbers.
    void matchesThePlainRule_data() {
        // Fixed seeds make each run repeat the same steps, so the step number in a failure message
        // is enough to find the case again.
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 7") << 7u;
        QTest::newRow("seed 2026") << 2026u;
    }
    void matchesThePlainRule() {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        QList<Item> users;
        // The priorities come out as 0, 1, 2, 0, 4 and 5, and u4 starts out privileged. That gives
        // equal ranks as well as different ones.
        for (int n = 0; n < 6; ++n)
            users << User(QString("u%1").arg(n), n % 3 == 0 ? 0 : n, n == 4);
        QList<Item> entries;
        for (int step = 0; step < 400; ++step) {
            // Two values in ten remove an entry, one toggles a privilege and the rest add an
            // entry. A removal drawn while the list is empty falls through to an arrival.
            const int action = static_cast<int>(random.bounded(10));
            if (action < 2 && !entries.isEmpty()) {
                Item gone = entries.takeAt(static_cast<int>(random.bounded(entries.size())));
                // Half of the removals go straight to the store and half through the manager. The
                // queued line must be right after either.
                if (random.bounded(2))
                    gone.remove();
                else
                    mp_manager->removeUpload(gone);
                continue;
            }
            if (action == 2) {
                TogglePrivilege(users.at(static_cast<int>(random.bounded(users.size()))));
                continue;
            }
            Item entry = d["upload_entry"]->newItem();
            entry += users.at(static_cast<int>(random.bounded(users.size())));
            entry += d["upload_order"]->item(Value(QString::number(m_arrival++)));
            // About two in three entries are queued. The status is written into the store without
            // SetUploadEntryStatus, yet the line compared below has to contain the entry; a
            // complete entry gets a number too but must stay out of that line.
            entry += d["upload_entry_status"]->item(Value(random.bounded(3) ? "queued" : "complete"));
            const Item last = mp_manager->lastOrderedUpload;
            // The expectation and the comparison with the last entry must be worked out before
            // OrderNewUpload, which changes both the stored numbers and lastOrderedUpload.
            const std::map<Item, int> expected = PlainOrder(entry, last);
            const bool follows =
                last.isNotNull() && TransferQueueManager::UploadEntrySortCompare(last, entry);
            mp_manager->OrderNewUpload(entry);
            entries << entry;

            // Every entry is collected, numbered or not. One that was left without a number would
            // read as 0 and make the maps differ.
            std::map<Item, int> numbers;
            std::set<std::pair<qint64, Item>> queued;
            for (const Item& each : d["upload_entry"]->items()) {
                numbers[each] = Place(each);
                if (each.hasItem("upload_entry_status").asString() == "queued")
                    queued.insert({Place(each), each});
            }
            QVERIFY2(numbers == expected, qPrintable(QString("step %1").arg(step)));
            // The newcomer becomes the last ordered entry if it follows the old one or stands
            // alone in the store. In other cases the field must be unchanged.
            QCOMPARE(mp_manager->lastOrderedUpload, follows || expected.size() == 1 ? entry : last);
            const auto& line = mp_manager->queuedUploads().regulars();
            const bool lineMatches = std::set<std::pair<qint64, Item>>(line.begin(), line.end()) == queued;
            QVERIFY2(lineMatches, qPrintable(QString("step %1").arg(step)));
        }
        QVERIFY(entries.size() > 100);
    }

    // Peers' requests in bursts, as admission runs them: users of several ranks, privileges and
    // group priorities that change, removals; in the "one spot" rows every newcomer goes in at the same
    // place, again and again. Whenever the numbers are read (the event loop turns, or the queue is read) they
    // are the plain rule's, and the queue serves in that order.
    void burstsMatchThePlainRule_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("oneSpot");
        QTest::newRow("mixed, seed 3") << 3u << false;
        QTest::newRow("mixed, seed 11") << 11u << false;
        QTest::newRow("one spot, seed 5") << 5u << true;
    }
    void burstsMatchThePlainRule() {
        QFETCH(quint32, seed);
        QFETCH(bool, oneSpot);
        QRandomGenerator random(seed);
        // Without the per-user limit every request is admitted, and without immediate uploads
        // every entry lands in the regular line, the only one read at the end.
        SetGlobal("max_queued_uploads_per_user_enabled", Value("no"));
        SetGlobal("immediately_upload_small_files_enabled", Value("no"));
        Item folder = d["shared_file_folder"]->item(Value("/share/music"));
        folder += d["shared_folder"]->item(Value("/share"));
        d["shared_folder"]->item(Value("/share")) += d["shared_public"]->globalItem();
        QList<Item> users;
        // In a one-spot row u0 has priority 0 and the others have 1. Once u0's entry is in, each
        // newcomer sorts ahead of it, so it stays the last ordered entry and the one-past-the-last
        // branch is not taken again.
        for (int n = 0; n < 6; ++n)
            users << User(QString("u%1").arg(n), oneSpot ? (n == 0 ? 0 : 1) : (n % 3 == 0 ? 0 : n), n == 4);

        // Kept beside the store, since the stored numbers may lag behind during a burst and cannot
        // serve as the starting point for the next placing.
        std::map<Item, int> expected;
        QList<Item> entries;
        int files = 0;
        // An entry still waiting for its number is left out, so the maps differ in size and the
        // result is false until the numbers are written.
        const auto numbersAreTheRules = [&] {
            std::map<Item, int> stored;
            for (const Item& each : d["upload_entry"]->items())
                if (each.hasItem("effective_upload_order").isNotNull())
                    stored[each] = Place(each);
            return stored == expected;
        };
        for (int step = 0; step < 600; ++step) {
            const int action = static_cast<int>(random.bounded(20));
            if (!oneSpot && action < 2 && !entries.isEmpty()) {
                Item gone = entries.takeAt(static_cast<int>(random.bounded(entries.size())));
                // Removal leaves a gap and renumbers nobody. The gap closes only when a later
                // newcomer goes in ahead of somebody.
                expected.erase(gone);
                mp_manager->removeUpload(gone);
                continue;
            }
            if (!oneSpot && action == 2) {
                TogglePrivilege(users.at(static_cast<int>(random.bounded(users.size()))));
                continue;
            }
            if (!oneSpot && action == 3) {
                QStringList groups;
                for (const Item& group : d["user_list_group"]->items())
                    groups << group.asString();
                // Sorting the names ties the seeded choice to the same group in every run,
                // whatever order items() returns.
                groups.sort();
                Item group = d["user_list_group"]->item(
                    Value(groups.at(static_cast<int>(random.bounded(static_cast<quint32>(groups.size()))))));
                group += d["group_download_priority"]->item(Value(QString::number(random.bounded(7))));
                continue;
            }
            // Checks can fall on steps 96, 193, 290 and so on, if the step gets this far. Odd
            // steps let the event loop write the numbers; even steps read the queue, after which
            // the numbers must be there without any turn of the loop.
            if (step % 97 == 96) {
                if (step % 2)
                    QTRY_VERIFY2(numbersAreTheRules(), qPrintable(QString("step %1").arg(step)));
                else
                    mp_manager->queuedUploads();
                QVERIFY2(numbersAreTheRules(), qPrintable(QString("step %1").arg(step)));
            }
            // In the one-spot rows the first entry comes from the user who ranks below all others.
            const Item user =
                oneSpot && files == 0 ? users.first() : users.at(1 + static_cast<int>(random.bounded(5)));
            Item file = d["shared_file"]->newItem();
            const QString name = QString("f%1.mp3").arg(files++);
            file += d["shared_file_name"]->item(Value(name));
            file += d["shared_file_size"]->item(Value(static_cast<long long>(1000000)));
            folder += file;
            // Read before the request, which may replace it. It has to be current even while
            // numbers are still waiting to be written.
            const Item last = mp_manager->lastOrderedUpload;
            mp_manager->OnQueueUploadRequested(user.asString(), "/share/music/" + name);
            // The file is new in this step, so the entries of the user and those of the file have
            // just this request's entry in common.
            const Item entry = user.items("upload_entry").common(file.items("upload_entry")).item();
            QVERIFY(entry.isNotNull());
            expected = PlainOrderOver(expected, entry, last);
            entries << entry;
        }
        mp_manager->queuedUploads();
        QVERIFY(numbersAreTheRules());
        QVERIFY(entries.size() > 400);
        std::vector<std::pair<qint64, Item>> served;
        for (const auto& key : mp_manager->queuedUploads().regulars())
            served.push_back(key);
        // Equal sizes show that no admitted entry was lost or sent to the immediate line.
        QCOMPARE(int(served.size()), entries.size());
        QVERIFY(std::is_sorted(served.begin(), served.end()));
    }

    // Numbers that someone else wrote (with gaps, a changed one, one taken away) count as they
    // stand in the store, for the next placing and for the queue's order.
    void numbersWrittenElsewhereCount() {
        QList<Item> entries;
        // The numbers go directly into the store and no entry passes through OrderNewUpload, so
        // the manager has no last ordered entry when the first newcomer arrives.
        for (int number : {2, 5, 9}) {
            Item entry = d["upload_entry"]->newItem();
            entry += User(QString("w%1").arg(number));
            entry += d["upload_order"]->item(Value(QString::number(m_arrival++)));
            entry += d["effective_upload_order"]->item(Value(QString::number(number)));
            mp_manager->SetUploadEntryStatus(entry, "queued");
            entries << entry;
        }
        const auto placeAndCheck = [&](const Item& i_user) {
            Item entry = d["upload_entry"]->newItem();
            entry += i_user;
            entry += d["upload_order"]->item(Value(QString::number(m_arrival++)));
            entry += d["upload_entry_status"]->item(Value("queued"));
            // The plain rule reads the stored numbers, so it has to run before the manager places
            // the entry.
            const std::map<Item, int> expected = PlainOrder(entry, mp_manager->lastOrderedUpload);
            mp_manager->OrderNewUpload(entry);
            std::map<Item, int> numbers;
            for (const Item& each : d["upload_entry"]->items())
                if (each.hasItem("effective_upload_order").isNotNull())
                    numbers[each] = Place(each);
            std::vector<std::pair<qint64, Item>> served;
            for (const auto& key : mp_manager->queuedUploads().regulars())
                served.push_back(key);
            return numbers == expected && std::is_sorted(served.begin(), served.end());
        };
        QVERIFY(placeAndCheck(User("plain")));
        QCOMPARE(Place(entries.last()), 3);
        // The last placed entry is not at the end of the line: the next one takes its number
        // plus one, which another entry holds already.
        mp_manager->lastOrderedUpload = entries[0];
        QVERIFY(placeAndCheck(User("w2")));
        // The line now reads 2 for the new w2 entry, 3 for w9, 4 for plain and 20 for this one,
        // while the first entry drops out. The high newcomer takes 1 and the others become 2, 3, 4
        // and 5. The plain entry after that follows w2 and takes 3, which renumbers nobody, so
        // this one stays at 5.
        entries[1] += d["effective_upload_order"]->item(Value("20"));
        entries[0].disconnect("effective_upload_order");
        QVERIFY(placeAndCheck(User("high", 4)));
        QVERIFY(placeAndCheck(User("plain")));
        QCOMPARE(Place(entries[1]), 5);
    }

    void lookupByRequestedTextCreatesNothing() {
        Item entry = Queue(User("a"));
        entry += d["filename_as_requested"]->item(Value("music\\song.mp3"));
        // The lookup compares the requested text exactly. The same path with a forward slash is
        // another text and finds nothing.
        QCOMPARE(mp_manager->findUploadByRequestedName("a", "music\\song.mp3"), entry);
        QVERIFY(mp_manager->findUploadByRequestedName("a", "music/song.mp3").isNull());
        QVERIFY(mp_manager->findUploadByRequestedName("nobody", "music\\song.mp3").isNull());
        // A peer can ask for any text, so a failed lookup must leave neither a name item nor a
        // user item behind in the store.
        QVERIFY(d["filename_as_requested"]->hasItem(Value("music/song.mp3")).isNull());
        QVERIFY(d["user"]->hasItem(Value("nobody")).isNull());
    }

    // A backslash can be part of a folder or file name on disk. Only the slash that joins folder
    // and name is added, and the rest stays as stored.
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
        // Being listed in a group is not enough; the group itself needs accept_uploads. The friend
        // is in one group only, which is why item() can pick it out below.
        QVERIFY(!mp_manager->canAcceptUserInitiatedUploadsFrom("stranger"));
        QVERIFY(!mp_manager->canAcceptUserInitiatedUploadsFrom("friend"));
        friendUser.hasItem("in_user_list").items("user_list_group").item() +=
            d["accept_uploads"]->globalItem();
        QVERIFY(mp_manager->canAcceptUserInitiatedUploadsFrom("friend"));
        // The global setting covers listed users. The stranger has no in_user_list item and is
        // still turned away.
        SetGlobal("accept_userlist_uploads", Value("yes"));
        QVERIFY(mp_manager->canAcceptUserInitiatedUploadsFrom("friend"));
        QVERIFY(!mp_manager->canAcceptUserInitiatedUploadsFrom("stranger"));
    }

private:
    // The arrival number must be attached before OrderNewUpload, which uses it to rank entries of
    // equal standing. The entry gets no status, as the callers look at places and names and not at
    // the queued line.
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

// The main function without a GUI still provides an event loop, which QTRY_VERIFY2 needs to let
// postponed numbers be written.
QTEST_GUILESS_MAIN(TestUploadOrder)
#include "tst_UploadOrder.moc"
