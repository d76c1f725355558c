// Folder codes, coded paths, decoding and the lookup of a shared file by path.
#include "shares/SharesFixture.h"
#include "support/LogCapture.h"
#include "support/TemporaryHome.h"

#include <QRegularExpression>
#include <QTest>

using namespace SharesFixture;

namespace {

// A share root with one folder below it holding the named files; returns the folder item.
Item Index(const QString& i_root, const QString& i_folder, const QStringList& i_names) {
    // Root and folder are fetched by value, so a second call with the same root adds its folder to
    // the share already there. Nothing is written to disk, and the paths need not exist.
    Item folder = d["shared_file_folder"]->item(Value(i_folder));
    d["shared_folder"]->item(Value(i_root)) += folder;
    for (const QString& name : i_names) {
        // The file item has no value of its own: its folder and its name item identify it. Two
        // folders can therefore each hold a "track.flac" and share one name item.
        Item file = folder.newItem("shared_file");
        file += d["shared_file_name"]->item(Value(name));
    }
    return folder;
}

} // namespace

// The tests put items straight into the store through Index and then compare what the manager
// returns for them. Where a manager is needed, it is made before the items are added or loaded, an
// order new tests should keep.
class TestSharedFileCodes : public QObject {
    Q_OBJECT
private slots:
    void init() {
        PrepareStore();
        SetGlobal("show_diagnostics", "yes");
    }

    void codeIsKeptAcrossSaveAndLoad() {
        TemporaryHome home;
        QVERIFY(home.isValid());
        QString code;
        QString coded;
        {
            // This scope destroys the first manager before the store is emptied, so the code found
            // later can only come from the saved data.
            SharedFoldersManager manager;
            Item folder = Index("/home/user/Music", "/home/user/Music/Live", {"track.flac"});
            // Indexing a folder makes no code. The first code appears when getFolderCode asks for
            // one, and it is stored on the folder_name item of that path.
            QCOMPARE(d["folder_code"]->itemCount(), quint64(0));
            code = manager.getFolderCode("/home/user");
            // Two "@" and five lower-case letters make seven characters, which is why the tests
            // below split coded paths at position 7.
            QVERIFY2(QRegularExpression("^@@[a-z]{5}$").match(code).hasMatch(), qPrintable(code));
            QCOMPARE(d["folder_name"]->hasItem("/home/user").hasItem("folder_code").asString(), code);
            // The code replaces the parent of the share root, not the root itself: for the root
            // "/home/user/Music" it stands for "/home/user", so "Music" stays readable in the
            // coded path.
            coded = manager.getSharedFileCodedPath(folder.items("shared_file").item());
            QCOMPARE(coded, code + "/Music/Live/track.flac");
            dataSaver->save(home.dataFolder());
        }
        d.removeAllItems();
        SharedFoldersManager manager;
        dataSaver->load(home.dataFolder());
        // The loaded code must be reused. A newly made one would differ from the saved text or
        // raise the count below to two.
        QCOMPARE(manager.getFolderCode("/home/user"), code);
        QCOMPARE(d["folder_code"]->itemCount(), quint64(1));
        // The index came back too, so the coded path finds the file again.
        Item file = manager.getSharedFileItem(QString(coded).replace('/', '\\'));
        QVERIFY(file.isNotNull());
        QCOMPARE(manager.getSharedFileCodedPath(file), coded);
    }

    void rootsShareTheirParentsCode() {
        SharedFoldersManager manager;
        Item music = Index("/home/user/Music", "/home/user/Music", {"a.mp3"});
        // This root keeps its trailing "/". Its parent must still come out as "/home/user", or the
        // code would differ from that of the Music root.
        Item films = Index("/home/user/Films/", "/home/user/Films/Noir", {"b.mkv"});
        Item other = Index("/srv/Music", "/srv/Music", {"c.mp3"});
        const QString musicPath = manager.getSharedFileFolderCodedPath(music);
        const QString filmsPath = manager.getSharedFileFolderCodedPath(films);
        const QString otherPath = manager.getSharedFileFolderCodedPath(other);
        QCOMPARE(musicPath.left(7), filmsPath.left(7));
        QCOMPARE(musicPath.mid(7), QString("/Music"));
        QCOMPARE(filmsPath.mid(7), QString("/Films/Noir"));
        QVERIFY(otherPath.left(7) != musicPath.left(7));
        // Three roots have two parents, "/home/user" and "/srv", so two codes are made.
        QCOMPARE(d["folder_code"]->itemCount(), quint64(2));
    }

    void noCodedPath() {
        SharedFoldersManager manager;
        // A folder joined to no share, and one that does not lie under its share's parent.
        Item loose = d["shared_file_folder"]->item("/loose");
        QCOMPARE(manager.getSharedFileFolderCodedPath(loose), QString());
        Item elsewhere = Index("/home/user/Music", "/mnt/other", {"x.mp3"});
        // The code would stand for "/home/user", which is no prefix of "/mnt/other", so the result
        // is empty. The file in that folder gets an empty path too, not a bare "/x.mp3".
        QCOMPARE(manager.getSharedFileFolderCodedPath(elsewhere), QString());
        QCOMPARE(manager.getSharedFileCodedPath(elsewhere.items("shared_file").item()), QString());
    }

    void decodeAndLookUp_data() {
        QTest::addColumn<QString>("path"); // "<code>" stands for the code of /home/user
        QTest::addColumn<QString>("decoded");
        QTest::addColumn<bool>("found");
        // Decoding swaps the code for its folder and leaves the rest as written, so the result
        // mixes "/" and "\". Separators and case are evened out only in the lookup.
        QTest::newRow("coded, backslashes") << "<code>\\Music\\Live\\track.flac"
                                            << "/home/user\\Music\\Live\\track.flac" << true;
        QTest::newRow("local, any case and separators") << "/HOME/user//music\\live/TRACK.FLAC"
                                                        << "/HOME/user//music\\live/TRACK.FLAC" << true;
        // Decoding keeps the last separator and so does getAbsoluteFileName, yet the lookup must
        // still find the file.
        QTest::newRow("trailing separator") << "<code>/Music/Live/track.flac/"
                                            << "/home/user/Music/Live/track.flac/" << true;
        QTest::newRow("unknown code passes") << "@@zzzzz\\Music\\Live\\track.flac"
                                             << "@@zzzzz\\Music\\Live\\track.flac" << false;
        QTest::newRow("code case matters") << "@@ZZZZZ/x"
                                           << "@@ZZZZZ/x" << false;
        // Both folder and name have to match: "track.flac" exists in Live and in Other, but not
        // directly in Music.
        QTest::newRow("name elsewhere only") << "/home/user/Music/track.flac"
                                             << "/home/user/Music/track.flac" << false;
        QTest::newRow("no such name") << "<code>\\Music\\Live\\none.flac"
                                      << "/home/user\\Music\\Live\\none.flac" << false;
    }
    void decodeAndLookUp() {
        QFETCH(QString, path);
        QFETCH(QString, decoded);
        QFETCH(bool, found);
        SharedFoldersManager manager;
        Item folder = Index("/home/user/Music", "/home/user/Music/Live", {"track.flac"});
        // A second file of the same name makes sure the folder decides which one is returned.
        Index("/home/user/Music", "/home/user/Music/Other", {"track.flac"});
        const QString code = manager.getFolderCode("/home/user");
        // The code is known only once the manager has made it, so the data rows carry a
        // placeholder that is filled in here.
        path.replace("<code>", code);
        LogCapture log;
        QCOMPARE(manager.decodePath(path), decoded);
        const Item file = manager.getSharedFileItem(path);
        QCOMPARE(file.isNotNull(), found);
        if (found) {
            QCOMPARE(file, folder.items("shared_file").item());
            QVERIFY(log.texts("Shared File Not Found").isEmpty());
        } else {
            // A failed lookup logs one line with the decoded path in normalised form. The row "no
            // such name" gives "For path /home/user/music/live/none.flac".
            QCOMPARE(log.texts("Shared File Not Found"),
                     QStringList({"For path " + manager.getAbsoluteFileName(manager.decodePath(path))}));
        }
    }

    // The share root "/": its parent is the empty text, and its code still decodes.
    void rootOfTheFileSystem() {
        SharedFoldersManager manager;
        Item folder = Index("/", "/srv/Live", {"track.flac"});
        const Item file = folder.items("shared_file").item();
        const QString coded = manager.getSharedFileCodedPath(file);
        // The whole local path follows the code, because the parent it replaces is empty: 7
        // characters of code and 20 of path make 27.
        QCOMPARE(coded.size(), 7 + int(qstrlen("/srv/Live/track.flac")));
        QCOMPARE(coded.mid(7), QString("/srv/Live/track.flac"));
        QCOMPARE(manager.decodePath(coded.left(7) + "\\srv\\Live\\track.flac"),
                 QString("\\srv\\Live\\track.flac"));
        QCOMPARE(manager.getSharedFileItem(QString(coded).replace('/', '\\')), file);
    }

    void normalisedForm_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("normalised");
        // Each run of separators, of either kind or mixed, becomes one "/", and the drive letter
        // is lower-cased with the rest.
        QTest::newRow("separators") << "C:\\Music//Live\\\\x"
                                    << "c:/music/live/x";
        QTest::newRow("unicode case") << "/MÚSICA/ÀÉ"
                                      << "/música/àé";
        // A run at the end shrinks to one "/" but is not dropped, so "/a/" and "/a" remain
        // different texts.
        QTest::newRow("trailing kept") << "/a//"
                                       << "/a/";
    }
    void normalisedForm() {
        QFETCH(QString, path);
        QFETCH(QString, normalised);
        QCOMPARE(SharedFoldersManager::getAbsoluteFileName(path), normalised);
    }

    // Names and folders that differ only in case are different files; an exact spelling finds its
    // own, any other spelling one of them.
    void caseOnlyNames() {
        SharedFoldersManager manager;
        Item music = Index("/r", "/r/Music", {"Intro.mp3", "intro.mp3"});
        Item lower = Index("/r", "/r/music", {"Intro.mp3"});
        // There are three files but two name items, since both folders use the same "Intro.mp3"
        // item. The twin is the lower-case form under which both spellings are found.
        QCOMPARE(manager.namesWithTwin("intro.mp3").size(), std::size_t(2));
        QCOMPARE(manager.foldersWithTwin("/r/music").size(), std::size_t(2));
        QCOMPARE(manager.getSharedFileItem("/r/Music/Intro.mp3"), FileAt("/r/Music", "Intro.mp3"));
        QCOMPARE(manager.getSharedFileItem("/r/Music/intro.mp3"), FileAt("/r/Music", "intro.mp3"));
        QCOMPARE(manager.getSharedFileItem("/r/music/Intro.mp3"), FileAt("/r/music", "Intro.mp3"));
        // No stored path has this spelling and all three files match it without case, so the test
        // asks only for some file, not for a particular one.
        const Item any = manager.getSharedFileItem("/R/MUSIC/INTRO.MP3");
        QVERIFY(any.isNotNull());
        Q_UNUSED(music);
        Q_UNUSED(lower);
    }
};

QTEST_GUILESS_MAIN(TestSharedFileCodes)
#include "tst_SharedFileCodes.moc"
