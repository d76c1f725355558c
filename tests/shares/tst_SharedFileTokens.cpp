// The search tokens of a shared file's path, the lookup twins and the scannable names.
#include "shares/SharesFixture.h"

#include <QTest>

using namespace SharesFixture;

// Tokenizing joins the words of a name to the file and the words of its folder path to the folder.
// A search for several words has to combine the two, which sharedTokens checks through
// filesWithTokens.
class TestSharedFileTokens : public QObject {
    Q_OBJECT
private slots:
    // This runs before each data row as well, so the token counts below cover one row only.
    void init() { PrepareStore(); }

    void tokens_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("tokens");
        // "01" has digits and gives no token. The whole folder path counts, so "home" and "user"
        // are found although they lie above the share. Expected lists are in sorted order.
        QTest::newRow("folders above the share, no digits, no short runs")
            << "/home/user/Music/Quartet"
            << "01 - Blue Garden.flac"
            << QStringList({"blue", "flac", "garden", "home", "music", "quartet", "user"});
        // One ASCII digit rules out the whole word, so "mp3" leaves nothing, not even "mp".
        QTest::newRow("extension with a digit") << "/srv"
                                                << "Song.mp3" << QStringList({"song", "srv"});
        // The cuts leave "ac", "dc" and "live"; the first two are dropped because a token needs at
        // least three characters.
        QTest::newRow("slash and underscore cut") << "/srv"
                                                  << "AC/DC_Live" << QStringList({"live", "srv"});
        QTest::newRow("non-ASCII letters lower-cased") << "/srv"
                                                       << "CAFÉ" << QStringList({"café", "srv"});
        // Only ASCII punctuation and the space cut words, so the en dash stays inside one token,
        // as the tab does in the next row.
        QTest::newRow("en dash is no separator") << "/srv"
                                                 << "naïve–mix" << QStringList({"naïve–mix", "srv"});
        QTest::newRow("tab is no separator") << "/srv"
                                             << "two\twords" << QStringList({"srv", "two\twords"});
        QTest::newRow("repeated word once") << "/srv/live"
                                            << "Live.live" << QStringList({"live", "srv"});
        // Each of the 31 marks stands between two three-letter runs. If one stopped being a
        // separator, its neighbours would merge and the list would differ. The "/" is covered by
        // the row "slash and underscore cut".
        QTest::newRow("every ASCII punctuation")
            << "/srv"
            << "aaa!bbb\"ccc#ddd$eee%fff&ggg'hhh(iii)jjj*kkk+lll,mmm-nnn.ooo:ppp;qqq<rrr=sss>ttt?uuu@vvv["
               "www\\xxx]yyy^zzz_abc`bcd{cde|def}efg~fgh"
            << QStringList({"aaa", "abc", "bbb", "bcd", "ccc", "cde", "ddd", "def", "eee", "efg", "fff",
                            "fgh", "ggg", "hhh", "iii", "jjj", "kkk", "lll", "mmm", "nnn", "ooo", "ppp",
                            "qqq", "rrr", "srv", "sss", "ttt", "uuu", "vvv", "www", "xxx", "yyy", "zzz"});
        // The digit rule looks at ASCII digits only, so a word with an Arabic-Indic digit is kept.
        QTest::newRow("non-ASCII digit allowed") << "/srv"
                                                 << "mix٣" << QStringList({"mix٣", "srv"});
    }
    void tokens() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QStringList, tokens);
        SharedFoldersManager manager;
        Item folderItem = d["shared_file_folder"]->item(Value(folder));
        Item file = folderItem.newItem("shared_file");
        file += d["shared_file_name"]->item(Value(name));
        manager.tokenizeSharedFile(file);
        // Twice changes nothing.
        manager.tokenizeSharedFile(file);
        // The name's tokens are joined to the file, the folder's to the folder.
        QStringList got;
        // Both sides are gathered because a word may come from the name, the folder or both, as
        // "live" does in the row "repeated word once".
        for (Item token : file.items("search_token") + folderItem.items("search_token"))
            got << token.asString();
        got.removeDuplicates();
        got.sort();
        QCOMPARE(got, tokens);
        // The store must hold one item for each distinct word, with none made for dropped words or
        // by the second call.
        QCOMPARE(d["search_token"]->itemCount(), quint64(tokens.size()));
    }

    // A token serves every file that has it.
    void sharedTokens() {
        SharedFoldersManager manager;
        Item folder = d["shared_file_folder"]->item("/srv/Jazz");
        for (const char* name : {"Blue Train.flac", "Kind of Blue.mp3"}) {
            Item file = folder.newItem("shared_file");
            file += d["shared_file_name"]->item(name);
            manager.tokenizeSharedFile(file);
        }
        // Both names contain "Blue", and both files are joined to the same lower-case token item.
        QCOMPARE(d["search_token"]->hasItem("blue").items("shared_file").size(), std::size_t(2));
        QCOMPARE(d["search_token"]->hasItem("train").items("shared_file").size(), std::size_t(1));
        // The folder's token is joined once, to the folder, and every file in it has it.
        QCOMPARE(d["search_token"]->hasItem("jazz").items("shared_file").size(), std::size_t(0));
        QCOMPARE(d["search_token"]->hasItem("jazz").items("shared_file_folder"), ItemSet({folder}));
        // The files are reached through their folder here, as no file is joined to "jazz"
        // directly.
        QCOMPARE(manager.filesWithTokens({"jazz"}), folder.items("shared_file"));
        // Words narrow the result: "jazz" admits both files and "train" keeps one. In the next
        // line the folder gives "jazz" and "srv", the names give "blue", and both files remain.
        QCOMPARE(manager.filesWithTokens({"jazz", "train"}).size(), std::size_t(1));
        QCOMPARE(manager.filesWithTokens({"jazz", "srv", "blue"}).size(), std::size_t(2));
        // A word that no file has empties the result, even though "jazz" alone matches.
        QVERIFY(manager.filesWithTokens({"jazz", "zebra"}).empty());
    }

    void scannable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("scannable");
        for (const char* extension :
             {"mp3", "flac", "m4a", "ogg", "wav", "aiff", "aif", "ape", "wv", "wma", "mp2", "aac"}) {
            QTest::newRow(extension) << QString("x.%1").arg(extension) << true;
            QTest::newRow(qPrintable(QString(extension).toUpper()))
                << QString("x.%1").arg(extension).toUpper() << true;
        }
        QTest::newRow("no extension") << "Track" << false;
        // The extension is the text after the last dot, which is empty here; the earlier "MP3"
        // does not count.
        QTest::newRow("nothing after the dot") << "song.MP3." << false;
        QTest::newRow("last dot counts") << "song.mp3.txt" << false;
        QTest::newRow("mp4") << "film.mp4" << false;
        QTest::newRow("opus") << "a.opus" << false;
        // Nothing is needed before the dot, but the dot itself is required, as the next row shows.
        QTest::newRow("only the extension") << ".flac" << true;
        QTest::newRow("extension-like name") << "mp3" << false;
    }
    void scannable() {
        QFETCH(QString, name);
        QFETCH(bool, scannable);
        QCOMPARE(SharedFoldersManager::isFileNameScannable(name), scannable);
        // The merge asks with the name's bytes.
        const QByteArray bytes = name.toUtf8();
        // The view does not own its bytes, so the array has to stay alive during the call. Both
        // overloads must agree on every row.
        QCOMPARE(SharedFoldersManager::isFileNameScannable(std::string_view(bytes.constData(), bytes.size())),
                 scannable);
    }

    void twins_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("twin");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("names differing in case share one")
            << "shared_file_name" << QStringList({"Intro.mp3", "intro.mp3", "Outro.mp3"}) << QString()
            << "intro.mp3" << QStringList({"Intro.mp3", "intro.mp3"});
        QTest::newRow("a removed name leaves the twin")
            << "shared_file_name" << QStringList({"Intro.mp3", "intro.mp3"}) << "Intro.mp3"
            << "intro.mp3" << QStringList({"intro.mp3"});
        QTest::newRow("the last name removed")
            << "shared_file_name" << QStringList({"Intro.mp3"}) << "Intro.mp3"
            << "intro.mp3" << QStringList();
        // The twin is the normalised path, while the items found keep their stored spelling with
        // its backslashes and double "/".
        QTest::newRow("folder separators normalised")
            << "shared_file_folder" << QStringList({"C:\\Music//Live", "/ÀB/c"}) << QString()
            << "c:/music/live" << QStringList({"C:\\Music//Live"});
        QTest::newRow("folder letters lower-cased")
            << "shared_file_folder" << QStringList({"C:\\Music//Live", "/ÀB/c"}) << QString() << "/àb/c"
            << QStringList({"/ÀB/c"});
        // The lookup takes its argument as it is. A caller must normalise first: "/àb/c" finds
        // this folder, "/ÀB/c" does not.
        QTest::newRow("no twin of a text not normalised")
            << "shared_file_folder" << QStringList({"/ÀB/c"}) << QString() << "/ÀB/c" << QStringList();
    }
    void twins() {
        QFETCH(QString, type);
        QFETCH(QStringList, values);
        QFETCH(QString, removed);
        QFETCH(QString, twin);
        QFETCH(QStringList, found);
        // The manager exists before the items are added and removed, so its twins have to follow
        // both changes in the store.
        SharedFoldersManager manager;
        for (const QString& value : values)
            d[type.toStdString()]->item(Value(value));
        // An empty text in the data row means that nothing is removed.
        if (!removed.isEmpty())
            d[type.toStdString()]->hasItem(Value(removed)).remove();
        const ItemSet items =
            type == "shared_file_name" ? manager.namesWithTwin(twin) : manager.foldersWithTwin(twin);
        QStringList got;
        for (Item item : items)
            got << item.asString();
        // Sorting makes the comparison independent of the set's order; capitals come before small
        // letters, so "Intro.mp3" precedes "intro.mp3".
        got.sort();
        QCOMPARE(got, found);
        // Twins are the manager's own: the store holds no items for them.
        QCOMPARE(d["shared_file_lowercase_name"]->itemCount() +
                     d["shared_file_folder_lowercase_name"]->itemCount(),
                 quint64(0));
    }
};

QTEST_GUILESS_MAIN(TestSharedFileTokens)
#include "tst_SharedFileTokens.moc"
