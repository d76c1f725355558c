// Answers to other users from the share: which searches are answered, the share list as a user
// may see it, folder requests, received results and the own statistics.
#include "SharesFixture.h"

#include "peer/PeerMessageDecoders.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "support/FakeUploadQueue.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <map>
#include <optional>

// init() builds a small index anew for each data row: a public root, a root merely visible to
// others, and a file without a coded path. The tests call the manager's slots as the network side
// would, then look at its signals, its messages and the items left in the store.
class tst_ShareAnswers : public QObject {
    Q_OBJECT

    SharedFoldersManager* mp_manager = nullptr;
    // Handles to the two roots of the current store, set again in init() and used by tests that
    // add files or change a root's access.
    Item m_public;
    Item m_private;

    // A file in a folder below a root; the folder is joined to every root given.
    Item addFile(const QString& i_folder, const QString& i_name, qint64 i_size, const QList<Item>& i_roots) {
        // Files given the same folder path end up in one folder item, since item() creates it just
        // the first time.
        Item folder = d["shared_file_folder"]->item(Value(i_folder));
        for (Item root : i_roots)
            folder += root;
        Item file = d["shared_file"]->newItem();
        file += d["shared_file_name"]->item(Value(i_name));
        file += d["shared_file_size"]->item(Value(static_cast<long long>(i_size)));
        folder += file;
        // Comes last because the words are taken from the name and the folder path, both of which
        // have to be linked by then.
        mp_manager->tokenizeSharedFile(file);
        return file;
    }

private slots:
    void init() {
        SharesFixture::PrepareStore();
        mp_manager = new SharedFoldersManager;
        // The own name; a search from this user is the one case below in which no signal is
        // expected.
        SetGlobal("username", Value("me"));
        m_public = d["shared_folder"]->item(Value("/home/me/pub"));
        m_public += d["shared_public"]->globalItem();
        m_private = d["shared_folder"]->item(Value("/home/me/priv"));
        m_private += d["visible_to_non_shared"]->globalItem();
        addFile("/home/me/pub/Music/Live", "a.flac", 100, {m_public});
        // The one fixture file with an attribute, which lets the share list be checked for
        // attribute pairs.
        Item song = addFile("/home/me/pub/Music/Live", "Blue Song.mp3", 200, {m_public});
        song += d["bitrate"]->item(Value(320));
        addFile("/home/me/pub/Music", "other blue.ogg", 300, {m_public});
        addFile("/home/me/priv/Secret", "hidden tune.mp3", 400, {m_private});
        // A folder without files, which the share list still has to name.
        d["shared_file_folder"]->item(Value("/home/me/pub/Empty")) += m_public;
        // Joined to a root it does not lie below: it has no coded path, so no answer names it.
        addFile("/elsewhere/Stray", "stray tune.mp3", 500, {m_public});
    }
    void cleanup() {
        // The slice size is static and outlives the manager, so a test that sets it to 1 would
        // otherwise slow the replies of the tests after it.
        SharedFoldersManager::setReplySliceBytes(SharedFoldersManager::kReplySliceBytes);
        delete mp_manager;
        mp_manager = nullptr;
    }

    void searchAnswered_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("finishing");
        // "self": the searcher is flagged; "address": a user at the searcher's address is.
        QTest::addColumn<QString>("unshared");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<bool>("answered");
        const QString none;
        // The own search is dropped before the signal: `emitted` is 0 here and 1 in the remaining
        // rows, answered or not.
        QTest::newRow("own name") << "me"
                                  << "blue" << false << none << 0 << false;
        // "blue" is in "Blue Song.mp3" and "other blue.ogg"; the rows with exclusions and part
        // words below narrow these two down.
        QTest::newRow("match") << "bob"
                               << "blue" << false << none << 1 << true;
        QTest::newRow("any case") << "bob"
                                  << "BLUE song" << false << none << 1 << true;
        QTest::newRow("finish and quit") << "bob"
                                         << "blue" << true << none << 1 << false;
        // A minus with no word after it spoils the whole query, although "blue" alone would match.
        QTest::newRow("unusable text") << "bob"
                                       << "blue -" << false << none << 1 << false;
        QTest::newRow("two letters") << "bob"
                                     << "ab" << false << none << 1 << false;
        // "mp3" stands in a file's name and still finds nothing, so the row is about the word
        // being refused and not about a missing match.
        QTest::newRow("digit") << "bob"
                               << "mp3" << false << none << 1 << false;
        // A part word narrows what whole words have found and cannot start a search by itself.
        QTest::newRow("only part words") << "bob"
                                         << "*blue" << false << none << 1 << false;
        // Every plain word has to match; "blue" is found but "zebra" is not.
        QTest::newRow("word in no file") << "bob"
                                         << "blue zebra" << false << none << 1 << false;
        // Takes away "other blue.ogg" whatever the case and leaves "Blue Song.mp3", so there is
        // still an answer.
        QTest::newRow("one excluded") << "bob"
                                      << "blue -OTHER" << false << none << 1 << true;
        QTest::newRow("all excluded") << "bob"
                                      << "blue -song -other" << false << none << 1 << false;
        // Exclusion is by text anywhere in the path, not by whole word.
        QTest::newRow("excluded inside a word") << "bob"
                                                << "blue -THER -ONG" << false << none << 1 << false;
        // The excluded text is compared with the real path, slash included: both "blue" files lie
        // below "/home/me/pub".
        QTest::newRow("excluded folder text") << "bob"
                                              << "blue -me/pub" << false << none << 1 << false;
        // "ONG" is found inside "Song", so a part word need not be a whole word of the name.
        QTest::newRow("part word") << "bob"
                                   << "blue *ONG" << false << none << 1 << true;
        QTest::newRow("part word missing") << "bob"
                                           << "blue *xyz" << false << none << 1 << false;
        QTest::newRow("whole phrase") << "bob"
                                      << "blue \"Blue SONG\"" << false << none << 1 << true;
        // Both words are in "Blue Song.mp3", but a phrase has to appear in the order given.
        QTest::newRow("whole phrase missing") << "bob"
                                              << "blue \"song blue\"" << false << none << 1 << false;
        QTest::newRow("only a file without a coded path") << "bob"
                                                          << "stray" << false << none << 1 << false;
        // Matches in folders that are only visible are still answered, as the private part of the
        // reply.
        QTest::newRow("private only") << "bob"
                                      << "hidden" << false << none << 1 << true;
        QTest::newRow("unshared") << "bob"
                                  << "blue" << false << "self" << 1 << false;
        QTest::newRow("unshared through address") << "bob"
                                                  << "blue" << false << "address" << 1 << false;
        // "pub" is in no file name; the match comes from the folder path.
        QTest::newRow("parent path word") << "bob"
                                          << "pub" << false << none << 1 << true;
    }
    void searchAnswered() {
        QFETCH(QString, user);
        QFETCH(QString, text);
        QFETCH(bool, finishing);
        QFETCH(QString, unshared);
        QFETCH(int, emitted);
        QFETCH(bool, answered);
        if (unshared == "self")
            d["user"]->item(Value(user)) += d["unshared"]->globalItem();
        if (unshared == "address") {
            // Before the upload side's stand-in exists, so that the flag itself is set.
            mp_manager->init();
            // "mallory" is flagged first and then gets address 9, so that the searcher's link to
            // the same address below sets off the unsharing.
            Item other = d["user"]->item(Value("mallory"));
            other += d["unshared"]->globalItem();
            other += d["user_address"]->item(Value(9u));
            d["user"]->item(Value(user)) += d["user_address"]->item(Value(9u));
            // Makes sure the searcher really carries the flag; otherwise the row could not tell
            // why the search went unanswered.
            QVERIFY(d["user"]->hasItem(Value(user)).isConnected("unshared"));
        }
        FakeUploadQueue queue;
        if (finishing)
            SetVGlobal("finish_uploads_and_quit", Value("yes"));
        // searchProcessed carries the text as it was received and whether an answer was made. Its
        // arguments are read only if a signal was expected, as the list is empty for the own name.
        QSignalSpy processed(mp_manager, &SharedFoldersManager::searchProcessed);
        mp_manager->onDirectFileSearch(user, 7, text);
        QCOMPARE(processed.count(), emitted);
        if (emitted) {
            QCOMPARE(processed.at(0).at(0).toString(), text);
            QCOMPARE(processed.at(0).at(1).toBool(), answered);
        }
        // Set back to "no" for the rows that follow.
        SetVGlobal("finish_uploads_and_quit", Value("no"));
    }

    // A query past 256 words or 4 KiB of text is answered as matching nothing.
    void boundedQuery_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("answered");
        // "blue" plus 255 times " -zzz" makes 256 words, in 4 + 255 * 5 = 1279 bytes, so the
        // length limit plays no part. "zzz" is in no path and excludes nothing, which leaves the
        // word count to decide.
        QString words("blue");
        for (int n = 1; n < 256; ++n)
            words += " -zzz";
        QTest::newRow("256 words") << words << true;
        QTest::newRow("257 words") << words + " -zzz" << false;
        // Six bytes, so 4090 letters fill the query up to 4096. The long word is an exclusion that
        // meets no file, and "blue" still matches.
        const QString head("blue -");
        QTest::newRow("4096 bytes") << head + QString(4096 - head.size(), 'z') << true;
        QTest::newRow("4097 bytes") << head + QString(4097 - head.size(), 'z') << false;
        // "é" is two bytes: 2045 of them make 4096 bytes with the head, 2046 are past.
        QTest::newRow("4096 bytes in fewer characters") << head + QString(2045, QChar(0xE9)) << true;
        // 2052 characters in all, well below 4096: the limit is on the encoded bytes and not on
        // the length of the QString.
        QTest::newRow("4098 bytes in fewer characters") << head + QString(2046, QChar(0xE9)) << false;
    }
    void boundedQuery() {
        QFETCH(QString, text);
        QFETCH(bool, answered);
        // Calls processSearch() directly, whose return value says whether an answer was made.
        QCOMPARE(mp_manager->processSearch("bob", 3, text), answered);
    }

    // The cap is 2000 candidates. One file above it and the search goes unanswered; it is not cut
    // down to the first 2000.
    void candidateCap_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("folder");
        QTest::newRow("2000") << 2000 << true << "More";
        QTest::newRow("2001") << 2001 << false << "More";
        // The word in both the folder and the name of a file makes one candidate, not two.
        QTest::newRow("2000, the word in the folder too") << 2000 << true << "Song More";
        QTest::newRow("2001, the word in the folder too") << 2001 << false << "Song More";
    }
    void candidateCap() {
        QFETCH(int, files);
        QFETCH(bool, answered);
        QFETCH(QString, folder);
        // "song" is in one file of the fixture; the rest make the row's count.
        const int have = static_cast<int>(d["search_token"]->hasItem(Value("song")).itemCount("shared_file"));
        // Starts at the count already there: with one "song" file in the fixture, 1999 more make
        // the row of 2000.
        for (int n = have; n < files; ++n)
            addFile("/home/me/pub/" + folder, QString("song extra%1.txt").arg(n), 1, {m_public});
        // Confirms the number of files under the word before the cap is tried, also when the
        // folder is named "Song More" and holds the word too.
        QCOMPARE(static_cast<int>(d["search_token"]->hasItem(Value("song")).itemCount("shared_file")), files);
        // The part word leaves one match; the cap is decided before it.
        QCOMPARE(mp_manager->processSearch("bob", 1, "song *blue"), answered);
    }

    // Two words: files with both make the count, files with one of them only do not, whether
    // the cap is decided by looking the files up or by the words' counts alone.
    void candidateCapOfTwoWords_data() {
        QTest::addColumn<int>("both");
        QTest::addColumn<int>("oneOnly");
        QTest::addColumn<bool>("answered");
        // All files have "zest" and "quay", so both words have the same count and the cap falls
        // between 2000 and 2001.
        QTest::newRow("2000 with both") << 2000 << 0 << true;
        QTest::newRow("2001 with both") << 2001 << 0 << false;
        // "zest" is in 5000 files here and "quay" in 2000. The search is answered, so a single
        // word above the cap must not refuse it.
        QTest::newRow("2000 with both, 3000 with one") << 2000 << 3000 << true;
        QTest::newRow("2001 with both, 3000 with one") << 2001 << 3000 << false;
        // Both words are above the cap by themselves, with 2400 and 2100 files, and so are the
        // files that have both.
        QTest::newRow("2100 with both, 300 with one") << 2100 << 300 << false;
    }
    void candidateCapOfTwoWords() {
        QFETCH(int, both);
        QFETCH(int, oneOnly);
        QFETCH(bool, answered);
        for (int n = 0; n < both; ++n)
            addFile("/home/me/pub/Many", QString("zest tango%1 quay.txt").arg(n), 1, {m_public});
        // These have "zest" but not "quay": they raise the count of one word and must not count as
        // candidates.
        for (int n = 0; n < oneOnly; ++n)
            addFile("/home/me/pub/Many", QString("zest other%1.txt").arg(n), 1, {m_public});
        QCOMPARE(mp_manager->processSearch("bob", 1, "zest quay"), answered);
    }

    // A word in folder paths: the files of its folders count once each, whether or not their
    // names have it too, and files of its folders without the other word do not count.
    void candidateCapOfFolderWord_data() {
        QTest::addColumn<int>("both");
        QTest::addColumn<int>("folderOnly");
        QTest::addColumn<int>("nameOnly");
        QTest::addColumn<int>("otherOnly");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("answered");
        // The columns count files by where "zest" and "crate" occur: `both` has the two words,
        // `folderOnly` and `nameOnly` just "crate", `otherOnly` just "zest". Only `both` may
        // decide, so it is 2000 in the answered rows and 2001 in the others.
        QTest::newRow("2000 in the folder") << 2000 << 0 << 0 << 0 << "" << true;
        QTest::newRow("2001 in the folder") << 2001 << 0 << 0 << 0 << "" << false;
        QTest::newRow("2000 in the folder, 3000 more in its folders") << 2000 << 3000 << 0 << 0 << "" << true;
        QTest::newRow("2001 in the folder, 3000 more in its folders")
            << 2001 << 3000 << 0 << 0 << "" << false;
        // The prefix puts "crate" into the file name as well as the folder, as in "crate zest
        // tag0.txt". Counted once for each place, 2000 files would become 4000 and be refused.
        QTest::newRow("2000 with the word in folder and name") << 2000 << 0 << 0 << 0 << "crate " << true;
        QTest::newRow("2000 with the word in folder and name, 3000 more in its folders")
            << 2000 << 3000 << 0 << 0 << "crate " << true;
        QTest::newRow("2001 with the word in folder and name") << 2001 << 0 << 0 << 0 << "crate " << false;
        QTest::newRow("2000 in the folder, 3000 more named with it") << 2000 << 0 << 3000 << 0 << "" << true;
        // More files with the other word than the cap, so that the folders are read.
        QTest::newRow("2000 in the folder, 1000 more with the other word")
            << 2000 << 0 << 0 << 1000 << "" << true;
        QTest::newRow("2001 in the folder, 1000 more with the other word")
            << 2001 << 0 << 0 << 1000 << "" << false;
        QTest::newRow("2000 with the word in folder and name, 1000 more with the other word")
            << 2000 << 0 << 0 << 1000 << "crate " << true;
        // The fullest case: "zest" is in 3000 files and "crate" reaches 5000, 2000 of them twice,
        // yet the files with both words are 2000 and the search is answered.
        QTest::newRow("2000 with the word in folder and name, 1000 more with the other word, 3000 more in "
                      "its folders")
            << 2000 << 3000 << 0 << 1000 << "crate " << true;
    }
    void candidateCapOfFolderWord() {
        QFETCH(int, both);
        QFETCH(int, folderOnly);
        QFETCH(int, nameOnly);
        QFETCH(int, otherOnly);
        QFETCH(QString, prefix);
        QFETCH(bool, answered);
        for (int n = 0; n < both; ++n)
            addFile("/home/me/pub/Crate", QString("%1zest tag%2.txt").arg(prefix).arg(n), 1, {m_public});
        // Spread over Sub0, Sub1 and Sub2, so that 3000 files make 1000 in each. They lie below
        // "Crate" and have the word through their path alone.
        for (int n = 0; n < folderOnly; ++n)
            addFile(QString("/home/me/pub/Crate/Sub%1").arg(n % 3), QString("other%1.txt").arg(n), 1,
                    {m_public});
        // The word is in the name this time and the folder is "Box", so these files are reached
        // without any folder called "Crate".
        for (int n = 0; n < nameOnly; ++n)
            addFile("/home/me/pub/Box", QString("crate other%1.txt").arg(n), 1, {m_public});
        // The opposite case: "zest" in the name and no "crate" in either name or path.
        for (int n = 0; n < otherOnly; ++n)
            addFile("/home/me/pub/Box", QString("zest box%1.txt").arg(n), 1, {m_public});
        QCOMPARE(mp_manager->processSearch("bob", 1, "zest crate"), answered);
    }

    // The code-5 answer as the peer library decodes it: the folders the user may open, then those
    // shown only as private, each with exactly the files the index holds for it.
    void shareList_data() {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QStringList>("publicFolders");
        QTest::addColumn<QStringList>("privateFolders");
        // Byte order: a name before every longer name it begins, "\\" between the parts.
        const QStringList pub({"\\pub\\Empty", "\\pub\\Music", "\\pub\\Music\\Live"});
        // The root itself holds no files or folder item of its own and is not listed; the entry is
        // its subfolder.
        const QStringList priv({"\\priv\\Secret"});
        QTest::newRow("outsider") << "outsider" << pub << priv;
        QTest::newRow("unshared") << "unshared" << QStringList() << QStringList();
        // Without its public flag the first root has no access left, so its folders drop out of
        // both lists and do not turn private.
        QTest::newRow("private only") << "private only" << QStringList() << priv;
        // Group access moves the private root's folder into the public list. `priv` is put first
        // because "\priv" sorts before "\pub".
        QTest::newRow("member of the private root's group")
            << "group" << QStringList(priv + pub) << QStringList();
    }
    void shareList() {
        QFETCH(QString, access);
        QFETCH(QStringList, publicFolders);
        QFETCH(QStringList, privateFolders);
        Item bob = d["user"]->item(Value("bob"));
        if (access == "unshared")
            bob += d["unshared"]->globalItem();
        // Changes the root made by init(); the store is prepared anew for the next row, so the
        // flag is back there.
        if (access == "private only")
            m_public.disconnect("shared_public");
        // The group hangs on bob's list entry and on the root, and access comes from the two
        // meeting in "friends". The root keeps its visible flag, so the row also shows that a
        // folder is not listed twice.
        if (access == "group") {
            Item listed = d["in_user_list"]->item(Value("bob"));
            bob += listed;
            listed += d["user_list_group"]->item(Value("friends"));
            m_private += d["user_list_group"]->item(Value("friends"));
        }
        MemStream message = mp_manager->getSharedFilesMessage("bob");
        quint32 code = 0;
        // Reading the code moves the stream on to the part that DecodeSharedFileList() expects.
        QVERIFY(message.Read(code));
        QCOMPARE(code, 5u);
        SharedFileList list;
        QCOMPARE(DecodeSharedFileList(message, list), DecodeResult::Decoded);
        QVERIFY(list.translationTable.empty());
        const QString folderCode = mp_manager->getFolderCode("/home/me");
        // Turns a file into text of the form name:size:code=value, for example "Blue
        // Song.mp3:200:0=320", so that a failed comparison shows which field differs.
        auto describe = [](const std::string& i_name, qint64 i_size, const AttributeMap& i_attributes) {
            QString text = QString("%1:%2").arg(QString::fromStdString(i_name)).arg(i_size);
            for (const auto& pair : i_attributes.attributes)
                text += QString(":%1=%2").arg(pair.first).arg(pair.second);
            return text;
        };
        // Each folder as "<name after the code> <file> ...", from the answer and from the index.
        auto answered = [&](const FileInfoMap& i_map) {
            QStringList lines;
            for (const auto& entry : i_map) {
                const QString name = QString::fromStdString(entry.first);
                // Cuts off the folder code, leaving "\pub\Music". A name without the code is
                // marked "uncoded" and so cannot equal a line from the index.
                QStringList words(
                    {name.startsWith(folderCode) ? name.mid(folderCode.size()) : "uncoded " + name});
                for (const FileInfo& file : entry.second)
                    words << describe(file.name, file.size, file.attributes);
                lines << words.join(' ');
            }
            return lines;
        };
        auto indexed = [&](const QStringList& i_folders) {
            QStringList lines;
            for (const QString& name : i_folders) {
                // No comment
                const Item folder =
                    d["shared_file_folder"]->hasItem(Value("/home/me" + QString(name).replace('\\', '/')));
                // Keyed by name to bring the files into byte order, as the answer has them: in
                // Live "Blue Song.mp3" comes before "a.flac", because capital letters sort before
                // small ones.
                std::map<std::string, QString> files;
                for (Item file : folder.items("shared_file")) {
                    const std::string fileName = file.hasItem("shared_file_name").asStdString();
                    AttributeMap pairs;
                    // Bitrate is the one attribute the fixture sets, so pair 0 is the only one
                    // that has to be rebuilt here.
                    if (file.hasItem("bitrate").isNotNull())
                        pairs.attributes.emplace_back(0, file.hasItem("bitrate").asInt());
                    files[fileName] = describe(fileName, file.hasItem("shared_file_size").asInt64(), pairs);
                }
                QStringList words({name});
                for (const auto& file : files)
                    words << file.second;
                lines << words.join(' ');
            }
            return lines;
        };
        // For an outsider the line for Live is "\pub\Music\Live Blue Song.mp3:200:0=320
        // a.flac:100", and the one for Empty is the bare folder name.
        QCOMPARE(answered(list.share), indexed(publicFolders));
        QCOMPARE(answered(list.privateShare), indexed(privateFolders));
    }

    // Texts and names come from peers: unknown folders, unknown codes, folders refused for their
    // case or their access, each from a user the store has never seen.
    void folderRequestsCreateNothing() {
        const QString code = mp_manager->getFolderCode("/home/me");
        // Adds up the items of all types in the store, so that a stray user, folder or code shows
        // whatever type it was created under.
        auto itemCount = [] {
            std::map<std::string, Type*> types;
            d.types(types);
            quint64 count = 0;
            for (const auto& type : types)
                count += type.second->itemCount();
            return count;
        };
        // Texts without a %1 are passed through unchanged, since QString::arg() prints a warning
        // when there is no place for its argument.
        auto numbered = [](const QString& i_text, int i_n) {
            return i_text.contains("%1") ? i_text.arg(i_n) : i_text;
        };
        // Taken after getFolderCode() has run, so that anything stored for the code itself is not
        // counted as growth.
        const quint64 before = itemCount();
        // Six kinds of refused request: a missing folder, an unknown code, wrong case, a folder
        // that is merely visible, and two plain paths without a code, the last of which does exist
        // in the store.
        const QStringList folders({code + "\\pub\\Nowhere%1", "@@zzzzz\\pub\\Music%1", code + "\\PUB\\music",
                                   code + "\\priv\\Secret", "/home/me/pub/Music%1", "/elsewhere/Stray"});
        // Each request comes from another peer name, and the numbered texts differ from one
        // another, so even one item created for a user or a folder would raise the count.
        for (int n = 0; n < 1000; ++n)
            mp_manager->onFilesInFoldersRequested(QString("peer%1").arg(n), static_cast<uint>(n),
                                                  numbered(folders.at(n % folders.size()), n));
        QCOMPARE(itemCount(), before);
    }

    void receivedResults_data() {
        QTest::addColumn<bool>("ignored");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("showPrivate");
        QTest::addColumn<int>("batches");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("searchLog");
        const QStringList filtered({"Filtered out search result @@abcde\\x\\red.mp3 from user bob"});
        const QStringList discarded({"Discarding search results from ignored user bob"});
        // Four records come in: two public matches, a public "red" that lacks the word, and a
        // private match. Two are stored and the filtered one is logged; the private one is dropped
        // without a log line.
        QTest::newRow("accepted") << false << true << false << false << 1 << 2 << filtered;
        QTest::newRow("with private") << false << true << false << true << 1 << 3 << filtered;
        QTest::newRow("ignored") << true << true << false << false << 0 << 0 << discarded;
        // The log line appears even though there is no such search, so the sender is checked
        // before the ticket.
        QTest::newRow("ignored, unknown ticket") << true << false << false << false << 0 << 0 << discarded;
        QTest::newRow("unknown ticket") << false << false << false << false << 0 << 0 << QStringList();
        // A stopped search is treated like an unknown ticket: nothing is stored, signalled or
        // logged.
        QTest::newRow("stopped") << false << true << true << false << 0 << 0 << QStringList();
    }
    void receivedResults() {
        QFETCH(bool, ignored);
        QFETCH(bool, known);
        QFETCH(bool, stopped);
        QFETCH(bool, showPrivate);
        QFETCH(int, batches);
        QFETCH(int, stored);
        QFETCH(QStringList, searchLog);
        LogCapture log;
        if (known) {
            // The item's value is the ticket, which is how the reply with ticket 11 below finds
            // its search. In the unknown rows no such item is made.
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
        // Moves the unwanted record to the end of the public list, which then has three entries;
        // `filtered` is left empty.
        pub.splice(pub.end(), filtered);
        std::list<FileInfo> priv(1);
        priv.front().name = "@@abcde\\y\\blue private.mp3";
        QSignalSpy spy(mp_manager, &SharedFoldersManager::searchResults);
        // The result is checked directly after the call, as a reply this small fits in one slice.
        mp_manager->onReceivedSearchResults("bob", 11, pub, priv, true, 5, 2);
        QCOMPARE(spy.count(), batches);
        QCOMPARE(static_cast<int>(d["search_results"]->itemCount()), batches);
        QCOMPARE(static_cast<int>(d["search_result"]->itemCount()), stored);
        if (batches)
            QCOMPARE(static_cast<int>(d["is_private"]->globalItem().itemCount("search_result")),
                     showPrivate ? 1 : 0);
        QCOMPARE(log.texts("Search"), searchLog);
    }

    // A reply in which no record survives must not leave an empty batch behind or announce one.
    void allFilteredLeavesNothing() {
        Item request = d["search_request"]->newItem(Value(13u));
        request += d["search_request_text"]->item(Value("blue -live"));
        std::list<FileInfo> files(2);
        // Has the wanted word but is excluded by its folder, "Live" against "-live"; the second
        // file fails because "blue" is missing from it.
        files.front().name = "@@abcde\\Live\\blue.mp3";
        files.back().name = "@@abcde\\x\\red.mp3";
        std::list<FileInfo> none;
        QSignalSpy spy(mp_manager, &SharedFoldersManager::searchResults);
        mp_manager->onReceivedSearchResults("bob", 13, files, none, true, 0, 0);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(d["search_results"]->itemCount(), quint64(0));
        QCOMPARE(d["search_result"]->itemCount(), quint64(0));
    }

    void sameFileFromOneUserAndTwo() {
        Item request = d["search_request"]->newItem(Value(12u));
        request += d["search_request_text"]->item(Value("blue"));
        std::list<FileInfo> files(1);
        files.front().name = "@@abcde\\x\\blue.mp3";
        // The same record is given as public and as private and then sent again by the same user:
        // four chances to store it, and one result.
        mp_manager->onReceivedSearchResults("bob", 12, files, files, false, 0, 0);
        mp_manager->onReceivedSearchResults("bob", 12, files, files, false, 0, 0);
        QCOMPARE(d["search_result"]->itemCount(), quint64(1));
        // Another sender's copy is a result of its own, so the count goes up to 2.
        mp_manager->onReceivedSearchResults("eve", 12, files, files, false, 0, 0);
        QCOMPARE(d["search_result"]->itemCount(), quint64(2));
    }

    // A repeat is a result of the same folder and name from the same sender for the search, found
    // whichever of the two more results share.
    void repeatIsFolderAndName_data() {
        QTest::addColumn<QStringList>("earlier");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("stored");
        // Entries are "sender:path". Three results share the name "blue.mp3", so more results hang
        // on the name than on the folder "x"; the next list turns this round, with the folder
        // shared by three.
        const QStringList sharedName{"eve:e1\\blue.mp3", "eve:e2\\blue.mp3", "ann:e3\\blue.mp3"};
        const QStringList sharedFolder{"eve:x\\blue 1.mp3", "eve:x\\blue 2.mp3", "ann:x\\blue 3.mp3"};
        QTest::newRow("repeat, the name shared more")
            << (sharedName + QStringList{"bob:x\\blue.mp3"}) << "x\\blue.mp3" << false;
        QTest::newRow("repeat, the folder shared more")
            << (sharedFolder + QStringList{"bob:x\\blue.mp3"}) << "x\\blue.mp3" << false;
        // Name and sender agree and the folder does not, so the record is new and has to be
        // stored.
        QTest::newRow("same name, other folder")
            << (sharedName + QStringList{"bob:y\\blue.mp3"}) << "x\\blue.mp3" << true;
        QTest::newRow("same folder, other name")
            << (sharedFolder + QStringList{"bob:x\\blue 9.mp3"}) << "x\\blue.mp3" << true;
        // The same folder and name from "eve" does not make bob's record a repeat.
        QTest::newRow("others gave it")
            << (sharedName + QStringList{"eve:x\\blue.mp3"}) << "x\\blue.mp3" << true;
    }
    void repeatIsFolderAndName() {
        QFETCH(QStringList, earlier);
        QFETCH(QString, path);
        QFETCH(bool, stored);
        Item request = d["search_request"]->newItem(Value(14u));
        request += d["search_request_text"]->item(Value("blue"));
        std::list<FileInfo> none;
        for (const QString& reply : earlier) {
            std::list<FileInfo> files(1);
            // section(':', 1) takes everything after the first colon as the path, and section(':',
            // 0, 0) below takes the sender in front of it.
            files.front().name = reply.section(':', 1).toStdString();
            mp_manager->onReceivedSearchResults(reply.section(':', 0, 0), 14, files, none, false, 0, 0);
        }
        const quint64 before = d["search_result"]->itemCount();
        // All the earlier replies must have been stored, or the last step would be measured from a
        // wrong start.
        QCOMPARE(before, quint64(earlier.size()));
        std::list<FileInfo> files(1);
        files.front().name = path.toStdString();
        mp_manager->onReceivedSearchResults("bob", 14, files, none, false, 0, 0);
        QCOMPARE(d["search_result"]->itemCount(), before + (stored ? 1 : 0));
    }

    void wishListRepeat() {
        // The flag sits on the wish, and both searches are linked to it; that link is what makes a
        // reply to one of them count as a repeat in the other.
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
        LogCapture log;
        // The first reply stores nothing, yet the sender is recorded.
        mp_manager->onReceivedSearchResults("bob", 20, none, none, false, 0, 0);
        QVERIFY(log.texts("Wish List").isEmpty());
        // Ticket 21 has had no reply from bob so far. It is thrown away because he answered ticket
        // 20 of the same wish, and that reply was even empty.
        mp_manager->onReceivedSearchResults("bob", 21, files, none, false, 0, 0);
        QCOMPARE(d["search_result"]->itemCount(), quint64(0));
        QCOMPARE(log.texts("Wish List"),
                 QStringList({"Throwing away repeated search results from user bob"}));
        // "eve" is new to the wish, so her first reply is stored, although it names the same file
        // as the one thrown away.
        mp_manager->onReceivedSearchResults("eve", 21, files, none, false, 0, 0);
        QCOMPARE(d["search_result"]->itemCount(), quint64(1));
        // Works in the other direction too: answered under 21 first, then thrown away under 20.
        // The log now has one line for each sender.
        mp_manager->onReceivedSearchResults("eve", 20, files, none, false, 0, 0);
        QCOMPARE(d["search_result"]->itemCount(), quint64(1));
        QCOMPARE(log.texts("Wish List").size(), 2);
    }

    // The second reply is cut to what the limit leaves before anything of it is stored.
    void resultLimit_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("stopped");
        // 60 records and then 40 fill the limit exactly. Nothing is cut, so the search is not
        // stopped.
        QTest::newRow("100") << 100 << 100 << false;
        // The second reply has 41 records with room for 40. One is dropped and the search is
        // marked as stopped.
        QTest::newRow("101") << 101 << 100 << true;
        QTest::newRow("200") << 200 << 100 << true;
    }
    void resultLimit() {
        QFETCH(int, count);
        QFETCH(int, kept);
        QFETCH(bool, stopped);
        Item request = d["search_request"]->newItem(Value(30u));
        request += d["search_request_text"]->item(Value("blue"));
        // The limit works through two settings, the switch and the number, and both are set before
        // the first reply comes in.
        SetGlobal("max_results_per_search_enabled", Value("yes"));
        SetGlobal("max_results_per_search", Value("100"));
        std::list<FileInfo> first(60);
        std::list<FileInfo> rest(count - 60);
        int n = 0;
        // The numbering runs on into the second list, so all names differ and no record is lost as
        // a repeat.
        for (FileInfo& info : first)
            info.name = QString("x\\blue %1.mp3").arg(n++).toStdString();
        for (FileInfo& info : rest)
            info.name = QString("x\\blue %1.mp3").arg(n++).toStdString();
        std::list<FileInfo> none;
        mp_manager->onReceivedSearchResults("bob", 30, first, none, false, 0, 0);
        mp_manager->onReceivedSearchResults("eve", 30, rest, none, false, 0, 0);
        QCOMPARE(static_cast<int>(d["search_result"]->itemCount()), kept);
        QCOMPARE(request.isConnected("search_stopped"), stopped);
        SetGlobal("max_results_per_search_enabled", Value("no"));
    }

    // A reply stored over several turns keeps its records' order, public then private, and one
    // that comes meanwhile waits behind it.
    void replyStoredOverTurns_data() {
        QTest::addColumn<qint64>("sliceBytes");
        QTest::addColumn<bool>("waits");
        QTest::newRow("one slice") << SharedFoldersManager::kReplySliceBytes << false;
        // A slice of one byte is used up by any record, so one record is stored in a turn and the
        // reply is spread over the event loop.
        QTest::newRow("a record a slice") << qint64(1) << true;
    }
    void replyStoredOverTurns() {
        QFETCH(qint64, sliceBytes);
        QFETCH(bool, waits);
        SharedFoldersManager::setReplySliceBytes(sliceBytes);
        // Without this the five private records would be dropped, and their place after the public
        // ones could not be checked.
        SetGlobal("show_private_search_results", Value("yes"));
        Item request = d["search_request"]->newItem(Value(50u));
        request += d["search_request_text"]->item(Value("blue"));
        QStringList sent;
        std::list<FileInfo> pub(30);
        std::list<FileInfo> priv(5);
        for (std::list<FileInfo>* list : {&pub, &priv})
            for (FileInfo& info : *list) {
                // The number is the count of names so far, padded to two digits: the public list
                // gets 00 to 29 and the private one 30 to 34.
                sent << QString("x\\blue %1.mp3").arg(sent.size(), 2, 10, QChar('0'));
                info.name = sent.last().toStdString();
            }
        // Three records with the same path, of which one is stored; this gives the total of 36 at
        // the end.
        std::list<FileInfo> other(3);
        for (FileInfo& info : other)
            info.name = "y\\blue.mp3";
        std::list<FileInfo> none;
        QList<Item> batches;
        connect(mp_manager, &SharedFoldersManager::searchResults, this,
                [&batches](Item i_batch) { batches << i_batch; });
        mp_manager->onReceivedSearchResults("bob", 50, pub, priv, true, 0, 0);
        mp_manager->onReceivedSearchResults("eve", 50, other, none, true, 0, 0);
        // Nothing has been announced yet when the replies are sliced. With the default size both
        // batches are complete before the calls return.
        QCOMPARE(batches.size(), waits ? 0 : 2);
        // Counts the reply being stored and the one waiting behind it.
        QCOMPARE(mp_manager->repliesInStore(), waits ? 2 : 0);
        // Runs the event loop, which the later slices depend on, until both batches have been
        // announced.
        QTRY_COMPARE(batches.size(), 2);
        QCOMPARE(mp_manager->repliesInStore(), 0);
        const Item first = batches.at(0);
        // bob's batch comes first although eve's is far shorter, so the waiting reply did not
        // overtake.
        QCOMPARE(first.hasItem("user").asString(), QString("bob"));
        QCOMPARE(batches.at(1).hasItem("user").asString(), QString("eve"));
        const ItemSet results = first.items("search_result");
        QList<Item> ordered(results.begin(), results.end());
        // The set has no order to rely on. The results are sorted by their own numbers, which
        // stand for the order in which they were stored.
        std::sort(ordered.begin(), ordered.end(),
                  [](const Item& a, const Item& b) { return a.asUInt64() < b.asUInt64(); });
        QStringList stored;
        // Starts at 35, one past the last index, and drops to the position of the first private
        // result; 30 means that the public records all come before it.
        int privateFrom = int(sent.size());
        for (const Item& result : ordered) {
            stored << result.hasItem("search_result_file_folder").asString() + "\\" +
                          result.hasItem("search_result_file_name").asString();
            if (result.isConnected("is_private"))
                privateFrom = std::min(privateFrom, stored.size() - 1);
        }
        QCOMPARE(stored, sent);
        // The private list after the public one, and all of it.
        QCOMPARE(privateFrom, 30);
        QCOMPARE(first.itemCount("search_result"), quint64(35));
        QCOMPARE(d["search_result"]->itemCount(), quint64(36));
    }

    // A search that goes while its reply is stored takes the reply's stored part with it.
    void replyGoesWithItsSearch() {
        // One record a turn, so that the search can be removed while the ten records are still
        // being stored.
        SharedFoldersManager::setReplySliceBytes(1);
        Item request = d["search_request"]->newItem(Value(51u));
        request += d["search_request_text"]->item(Value("blue"));
        std::list<FileInfo> files(10);
        int n = 0;
        for (FileInfo& info : files)
            info.name = QString("x\\blue %1.mp3").arg(n++).toStdString();
        std::list<FileInfo> none;
        QSignalSpy spy(mp_manager, &SharedFoldersManager::searchResults);
        mp_manager->onReceivedSearchResults("bob", 51, files, none, true, 0, 0);
        QCOMPARE(mp_manager->repliesInStore(), 1);
        // Some of the reply has to be in the store by now, or the test would not show that the
        // stored part is cleared away.
        QVERIFY(d["search_result"]->itemCount() > 0);
        // Removed between two slices. The rest of the reply must be given up at a later turn,
        // without a signal for the batch.
        request.remove();
        QTRY_COMPARE(mp_manager->repliesInStore(), 0);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(d["search_result"]->itemCount(), quint64(0));
        QCOMPARE(d["search_results"]->itemCount(), quint64(0));
    }

    void attributesStored() {
        Item request = d["search_request"]->newItem(Value(40u));
        request += d["search_request_text"]->item(Value("blue"));
        std::list<FileInfo> files(1);
        files.front().name = "x\\blue.mp3";
        // The pairs are in no numeric order. 0 is the bitrate, 1 the length in seconds and 2 the
        // mode, whose value 0 has to be stored as "cbr" and not taken for missing.
        files.front().attributes.attributes = {{0, 320}, {3, 9}, {2, 0}, {1, 245}};
        std::list<FileInfo> none;
        mp_manager->onReceivedSearchResults("bob", 40, files, none, false, 0, 0);
        const Item result = d["search_result"]->items().item();
        QCOMPARE(result.hasItem("bitrate_mode").asString(), QString("cbr"));
        QCOMPARE(result.hasItem("bitrate").asInt(), 320);
        // 245 seconds are 4 * 60 + 5, shown as "4m5s". The constant mode adds nothing to the text.
        QCOMPARE(SharedFoldersManager::getFileItemDisplayString(result), QString("320kbps, 4m5s"));
        // The path is split at its last backslash, and the folder is kept without it.
        QCOMPARE(result.hasItem("search_result_file_folder").asString(), QString("x"));
    }

    void displayString() {
        Item file = d["shared_file"]->newItem();
        QCOMPARE(SharedFoldersManager::getFileItemDisplayString(file), QString());
        file += d["sample_rate"]->item(Value(44100));
        // A sample rate without the bits per sample is not shown at all; the text appears once
        // both are there, with 44100 Hz written as 44.1kHz.
        QCOMPARE(SharedFoldersManager::getFileItemDisplayString(file), QString());
        file += d["bits_per_sample"]->item(Value(16));
        QCOMPARE(SharedFoldersManager::getFileItemDisplayString(file), QString("16/44.1kHz"));
    }

    void ownStatisticsOnly() {
        // Another user's statistics must not reach the setting. Its earlier value is not fixed
        // here, so the check is just that it did not become 999.
        mp_manager->onReceivedUserStats("other", UserStats(999, 0, 0, 0));
        QVERIFY(GetGlobal(kUploadSpeedSetting).asString() != "999");
        // The first number of UserStats is the speed, and for the own name it is stored as text.
        mp_manager->onReceivedUserStats("me", UserStats(1234, 0, 0, 0));
        QCOMPARE(GetGlobal(kUploadSpeedSetting).asString(), QString("1234"));
    }
};

QTEST_GUILESS_MAIN(tst_ShareAnswers)
#include "tst_ShareAnswers.moc"
