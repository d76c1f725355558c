// Download entries and where their files land: every name from a peer stays one plain name inside
// the download folder, the same on every call; the settings that shape the folders; entries made
// once per (user, file, folder); files already on disk.
#include "transfers/DownloadPaths.h"
#include "transfers/TransferQueueManager.h"

#include "shares/SharesFixture.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/ScriptedClock.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace SharesFixture;

namespace {

// Building from pointer and size keeps NUL bytes. Through a plain C string, the 9-byte name
// "so\0ng.mp3" would arrive as "so", and the NUL rows would test nothing.
std::string Bytes(const QByteArray& i_bytes) {
    return std::string(i_bytes.constData(), static_cast<std::size_t>(i_bytes.size()));
}

// The checks every local path of a download must pass: below the folder, plain names only, each
// short enough for the file system.
void VerifyInside(const QString& i_path, const QString& i_folder) {
    // The "/" after the folder matters: without it, a sibling such as "/tmp/dl2/x" would count as
    // being inside "/tmp/dl".
    QVERIFY2(i_path.startsWith(i_folder + "/"), qPrintable(i_path));
    // cleanPath resolves "." and ".." in the text of the path, so "/tmp/dl/../x" passes the plain
    // prefix check above but fails here as "/tmp/x".
    QVERIFY2(QDir::cleanPath(i_path).startsWith(i_folder + "/"), qPrintable(i_path));
    // The +1 skips the "/" after the folder. split keeps empty pieces, so a doubled separator
    // shows up as an empty name and fails the check below.
    for (const QString& name : i_path.mid(i_folder.size() + 1).split('/')) {
        QVERIFY2(!name.isEmpty() && name != "." && name != "..", qPrintable(i_path));
        // The limit counts UTF-8 bytes, not characters: 120 two-byte letters already take 240
        // bytes.
        QVERIFY2(name.toUtf8().size() <= kMaxLocalNameBytes, qPrintable(i_path));
    }
}

// A changed name: what is left of it, "~" and the first 8 hex digits of the SHA-256 of the remote
// bytes, then the extension.
QString Tagged(const QByteArray& i_remote, const QString& i_stem, const QString& i_extension = QString()) {
    // The hash is taken over the untouched remote bytes, so two names that reduce to the same stem
    // still get different tags. Four hash bytes print as 8 hex digits; with the "~" the tag costs
    // 9 bytes, which the long-name rows take off the room for the stem.
    return i_stem + "~" +
           QString::fromLatin1(
               QCryptographicHash::hash(i_remote, QCryptographicHash::Sha256).left(4).toHex()) +
           i_extension;
}

} // namespace

// Each test gets a new temporary download folder and new managers, with the global settings
// written through SetGlobal. The path tests pass a peer's raw names to addDownload and then ask
// the manager for the resulting paths; the entry tests look at what addDownload stored, signalled
// or left on disk. Test functions with a _data partner run once per row, with init and cleanup
// around each row.
class TestDownloadPaths : public QObject {
    Q_OBJECT
private slots:
    // QSignalSpy can only record arguments whose type the meta-object system knows, so this has to
    // run before a test creates a spy on a signal that carries an Item.
    void initTestCase() { qRegisterMetaType<Item>("Item"); }
    // The order matters: the store and the clock are in place before the managers are built, and
    // the shares manager exists before the transfer manager. The download folder is set last,
    // before any test adds an entry.
    void init() {
        PrepareStore();
        Clock::Install(&m_clock);
        mp_folder.reset(new QTemporaryDir);
        QVERIFY(mp_folder->isValid());
        mp_shares = new SharedFoldersManager;
        mp_manager = new TransferQueueManager;
        SetGlobal("download_folder", Value(mp_folder->path()));
    }
    // Teardown runs against the order of init, with the clock taken out only after both managers
    // are gone. The pointers go back to null so that a later cleanup, after an init that stopped
    // early, deletes nothing twice. The temporary folder stays until the next init replaces it or
    // the test object is destroyed.
    void cleanup() {
        delete mp_manager;
        delete mp_shares;
        mp_manager = nullptr;
        mp_shares = nullptr;
        Clock::Install(nullptr);
    }

    // Each row gives the raw remote bytes and the one local name they must yield. A name that can
    // be used as it is stays untouched; a name that had to change carries the tag, so it can't
    // fall together with a peer's real name of the same spelling.
    void safeLocalName_data() {
        QTest::addColumn<QByteArray>("remote");
        QTest::addColumn<QString>("local");
        const QString e = QString::fromUtf8("\xc3\xa9");
        QTest::newRow("plain") << QByteArray("song.mp3") << "song.mp3";
        QTest::newRow("dot") << QByteArray(".") << Tagged(".", "dot");
        QTest::newRow("dot dot") << QByteArray("..") << Tagged("..", "dotdot");
        // This is the counterpart of the row above: ".." becomes "dotdot~" plus its hash, while a
        // file really called "dotdot" keeps its name, so the two never share a path.
        QTest::newRow("real dotdot stays") << QByteArray("dotdot") << "dotdot";
        QTest::newRow("empty") << QByteArray() << Tagged("", "unnamed");
        QTest::newRow("three dots stay") << QByteArray("...") << "...";
        // The name ends at the first NUL, so ".mp3" behind it is lost and no extension follows the
        // tag. The length 9 is given because the literal alone would be read only up to the NUL.
        QTest::newRow("NUL inside") << QByteArray("so\0ng.mp3", 9)
                                    << Tagged(QByteArray("so\0ng.mp3", 9), "so");
        QTest::newRow("NUL first") << QByteArray("\0song", 5) << Tagged(QByteArray("\0song", 5), "unnamed");
        // The cut at the NUL comes before the check for dot names: what is left is "..", which
        // must then be replaced like a plain "..".
        QTest::newRow("dot before NUL") << QByteArray("..\0x", 4) << Tagged(QByteArray("..\0x", 4), "dotdot");
        QTest::newRow("separators inside") << QByteArray("a/b\\c") << Tagged("a/b\\c", "a_b_c");
        QTest::newRow("real underscores stay") << QByteArray("a_b_c") << "a_b_c";
        // The byte e9 alone is not valid UTF-8, so the stem is read as Latin-1 and shows "é". The
        // name counts as changed, and the tag hashes the original four bytes.
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9")
                                   << Tagged("caf\xe9", QString::fromLatin1("caf\xe9"));
        // 251 + 4 = 255 bytes is the longest name that stays whole. The next row is over it and is
        // cut to 242 + 9 for the tag + 4 for ".mp3", which is 255 again.
        QTest::newRow("255 bytes kept") << QByteArray(251, 'a') + ".mp3" << QString(251, 'a') + ".mp3";
        QTest::newRow("300 bytes, extension kept")
            << QByteArray(296, 'a') + ".mp3"
            << Tagged(QByteArray(296, 'a') + ".mp3", QString(242, 'a'), ".mp3");
        // With no extension to keep, the stem gets 255 - 9 = 246 bytes.
        QTest::newRow("5000 bytes, no extension")
            << QByteArray(5000, 'b') << Tagged(QByteArray(5000, 'b'), QString(246, 'b'));
        // The room is 255 - 9 - 5 = 241 bytes. A two-byte letter must not be split, so 120 letters
        // (240 bytes) fit and one byte stays unused.
        QTest::newRow("two-byte characters, even room")
            << QByteArray("\xc3\xa9").repeated(200) + ".flac"
            << Tagged(QByteArray("\xc3\xa9").repeated(200) + ".flac", e.repeated(120), ".flac");
        // Here the room is 255 - 9 - 4 = 242 bytes, which 121 two-byte letters fill exactly.
        QTest::newRow("two-byte characters, odd room")
            << QByteArray("\xc3\xa9").repeated(200) + ".mp3"
            << Tagged(QByteArray("\xc3\xa9").repeated(200) + ".mp3", e.repeated(121), ".mp3");
        // Of the 246 bytes, 61 four-byte characters use 244; a 62nd would need 248. In a QString
        // each of these characters is a surrogate pair, so the cut must not fall between its
        // halves either.
        QTest::newRow("four-byte characters")
            << QByteArray("\xf0\x9f\x8e\xb5").repeated(100)
            << Tagged(QByteArray("\xf0\x9f\x8e\xb5").repeated(100),
                      QString::fromUtf8(QByteArray("\xf0\x9f\x8e\xb5").repeated(61)));
        // An ending too long to fit is not kept as an extension: the whole name is cut from the
        // end, "x." plus 244 letters making 246 bytes, and the tag comes last.
        QTest::newRow("extension longer than a name")
            << QByteArray("x.") + QByteArray(300, 'y')
            << Tagged(QByteArray("x.") + QByteArray(300, 'y'), "x." + QString(244, 'y'));
        // A name whose only dot is the first character has no extension, so the dot belongs to the
        // stem: 1 + 245 = 246 bytes.
        QTest::newRow("leading dot, long")
            << "." + QByteArray(300, 'z') << Tagged("." + QByteArray(300, 'z'), "." + QString(245, 'z'));
    }
    void safeLocalName() {
        QFETCH(QByteArray, remote);
        QFETCH(QString, local);
        QCOMPARE(SafeLocalName(Bytes(remote)), local);
        // This holds the table itself to the limit, so a wrongly written long row can't pass by
        // matching an equally long result.
        QVERIFY(local.toUtf8().size() <= kMaxLocalNameBytes);
    }

    // Paths of the complete part, relative to the download folder; the downloading part differs
    // only in its first name.
    void targetPath_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("localSubfolder");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("expected");
        // The level is the number of parent folders kept above the last one: level 1 keeps
        // "Artist" above "Album" and drops "Music".
        QTest::newRow("level 1") << QByteArray("Music\\Artist\\Album") << QByteArray("a.mp3") << 1
                                 << QByteArray() << false << ""
                                 << "complete/Artist/Album/a.mp3";
        // The local subfolder takes the place of the topmost folder that the level keeps. Level 1
        // would give "Artist/Album", so "Mine" replaces "Artist"; at level 0 it replaces the only
        // folder, as the local subfolder rows further down show.
        QTest::newRow("local subfolder") << QByteArray("Music\\Artist\\Album") << QByteArray("a.mp3") << 1
                                         << QByteArray("Mine") << false << ""
                                         << "complete/Mine/Album/a.mp3";
        QTest::newRow("level 0") << QByteArray("Music\\Artist\\Album") << QByteArray("a.mp3") << 0
                                 << QByteArray() << false << ""
                                 << "complete/Album/a.mp3";
        QTest::newRow("level 2") << QByteArray("Music\\Artist\\Album") << QByteArray("a.mp3") << 2
                                 << QByteArray() << false << ""
                                 << "complete/Music/Artist/Album/a.mp3";
        // Level 2 asks for one parent more than "A\B" has. The top name then appears once more in
        // front, and the huge level in the next row gives the same path, so the repetition stops
        // at one.
        QTest::newRow("level beyond depth")
            << QByteArray("A\\B") << QByteArray("f") << 2 << QByteArray() << false << ""
            << "complete/A/A/B/f";
        // A stored level is not trusted: it never goes beyond what the folder holds.
        QTest::newRow("level 2147483647")
            << QByteArray("A\\B") << QByteArray("f") << 2147483647 << QByteArray() << false << ""
            << "complete/A/A/B/f";
        QTest::newRow("negative level as 0")
            << QByteArray("A\\B") << QByteArray("f") << -3 << QByteArray() << false << ""
            << "complete/B/f";
        // Without a remote folder, neither the level nor the local subfolder adds anything, and
        // the file lands directly in the complete part.
        QTest::newRow("no remote folder")
            << QByteArray() << QByteArray("f") << 3 << QByteArray("Mine") << false << ""
            << "complete/f";
        QTest::newRow("not split") << QByteArray("Music\\Album") << QByteArray("f") << 0 << QByteArray()
                                   << false << "dont_split_downloads"
                                   << "Album/f";
        // This setting drops every subfolder of a single download, the local subfolder "Mine"
        // included. The later row with single set to false shows that folder downloads keep
        // theirs.
        QTest::newRow("single, no subfolders")
            << QByteArray("Music\\Album") << QByteArray("f") << 1 << QByteArray("Mine") << true
            << "dont_create_subfolders_for_single_downloads"
            << "complete/f";
        QTest::newRow("single, subfolders kept")
            << QByteArray("Music\\Album") << QByteArray("f") << 1 << QByteArray() << true << ""
            << "complete/Music/Album/f";
        QTest::newRow("folder download ignores single rule")
            << QByteArray("Music\\Album") << QByteArray("f") << 0 << QByteArray() << false
            << "dont_create_subfolders_for_single_downloads"
            << "complete/Album/f";
        // Names from a hostile peer.
        QTest::newRow("..") << QByteArray("..") << QByteArray("f") << 0 << QByteArray() << false << ""
                            << "complete/" + Tagged("..", "dotdot") + "/f";
        QTest::newRow("..\\..\\x at level 2")
            << QByteArray("..\\..\\x") << QByteArray("f") << 2 << QByteArray() << false << ""
            << "complete/" + Tagged("..", "dotdot") + "/" + Tagged("..", "dotdot") + "/x/f";
        QTest::newRow("leading ../") << QByteArray("../x") << QByteArray("f") << 1 << QByteArray() << false
                                     << ""
                                     << "complete/" + Tagged("..", "dotdot") + "/x/f";
        // The leading "/" makes an empty first part, which becomes a tagged "unnamed" folder. The
        // path therefore stays relative to the download folder instead of starting at the root.
        QTest::newRow("/etc/passwd") << QByteArray("/etc/passwd") << QByteArray("f") << 2 << QByteArray()
                                     << false << ""
                                     << "complete/" + Tagged("", "unnamed") + "/etc/passwd/f";
        QTest::newRow("file named ..")
            << QByteArray("a") << QByteArray("..") << 0 << QByteArray() << false << ""
            << "complete/a/" + Tagged("..", "dotdot");
        // Separators split a folder but not a file name: in a file name they turn into "_" and the
        // result stays one tagged name.
        QTest::newRow("file named /etc/passwd")
            << QByteArray("a") << QByteArray("/etc/passwd") << 0 << QByteArray() << false << ""
            << "complete/a/" + Tagged("/etc/passwd", "_etc_passwd");
        QTest::newRow("C:\\x") << QByteArray("C:\\x") << QByteArray("f") << 1 << QByteArray() << false << ""
                               << "complete/C:/x/f";
        // The folder is split at its separators before a part is cut at its NUL. "Al" therefore
        // survives although a NUL comes earlier in the whole string, and each tag hashes only its
        // own part.
        QTest::newRow("NUL inside") << QByteArray("Mu\0sic\\Al\0bum", 13) << QByteArray("s\0x.mp3", 7) << 1
                                    << QByteArray() << false << ""
                                    << "complete/" + Tagged(QByteArray("Mu\0sic", 6), "Mu") + "/" +
                                           Tagged(QByteArray("Al\0bum", 6), "Al") + "/" +
                                           Tagged(QByteArray("s\0x.mp3", 7), "s");
        // All three names lose everything and become "unnamed"; the hashes of their different
        // bytes keep them apart.
        QTest::newRow("NUL first") << QByteArray("\0a\\\0b", 5) << QByteArray("\0f", 2) << 1 << QByteArray()
                                   << false << ""
                                   << "complete/" + Tagged(QByteArray("\0a", 2), "unnamed") + "/" +
                                          Tagged(QByteArray("\0b", 2), "unnamed") + "/" +
                                          Tagged(QByteArray("\0f", 2), "unnamed");
        QTest::newRow(". and .. parts")
            << QByteArray("a\\.\\..\\b") << QByteArray(".") << 3 << QByteArray() << false << ""
            << "complete/a/" + Tagged(".", "dot") + "/" + Tagged("..", "dotdot") + "/b/" + Tagged(".", "dot");
        QTest::newRow("empty parts") << QByteArray("a\\\\\\b\\") << QByteArray("f") << 2 << QByteArray()
                                     << false << ""
                                     << "complete/a/" + Tagged("", "unnamed") + "/b/f";
        QTest::newRow("only separators")
            << QByteArray("\\\\/") << QByteArray("f") << 1 << QByteArray() << false << ""
            << "complete/" + Tagged("", "unnamed") + "/" + Tagged("", "unnamed") + "/f";
        QTest::newRow("mixed separators")
            << QByteArray("a/b\\c") << QByteArray("f") << 2 << QByteArray() << false << ""
            << "complete/a/b/c/f";
        QTest::newRow("local subfolder ..")
            << QByteArray("a\\b") << QByteArray("f") << 0 << QByteArray("..") << false << ""
            << "complete/" + Tagged("..", "dotdot") + "/f";
        // The local subfolder is one name and is not split at "/". It turns into ".._.._up", whose
        // last dot starts the extension "._up", so the tag lands between ".._." and "._up".
        QTest::newRow("local subfolder with /")
            << QByteArray("a\\b") << QByteArray("f") << 0 << QByteArray("../../up") << false << ""
            << "complete/" + Tagged("../../up", ".._.", "._up") + "/f";
        QTest::newRow("300-byte names")
            << QByteArray(300, 'd') << QByteArray(296, 'n') + ".ogg" << 0 << QByteArray() << false << ""
            << "complete/" + Tagged(QByteArray(300, 'd'), QString(246, 'd')) + "/" +
                   Tagged(QByteArray(296, 'n') + ".ogg", QString(242, 'n'), ".ogg");
        QTest::newRow("5000-byte names") << QByteArray(5000, 'd') + "\\" + QByteArray(5000, 'e')
                                         << QByteArray(5000, 'n') << 1 << QByteArray() << false << ""
                                         << "complete/" + Tagged(QByteArray(5000, 'd'), QString(246, 'd')) +
                                                "/" + Tagged(QByteArray(5000, 'e'), QString(246, 'e')) + "/" +
                                                Tagged(QByteArray(5000, 'n'), QString(246, 'n'));
    }
    void targetPath() {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, file);
        QFETCH(int, level);
        QFETCH(QByteArray, localSubfolder);
        QFETCH(bool, single);
        QFETCH(QString, settings);
        QFETCH(QString, expected);
        if (!settings.isEmpty())
            SetGlobal(settings, Value("yes"));
        const Item entry = mp_manager->addDownload("alice", Bytes(file), Bytes(folder), 100, single, level,
                                                   Bytes(localSubfolder), true);
        const QString base = mp_folder->path();
        const QString complete = mp_manager->getDownloadTargetPath(entry, true);
        QCOMPARE(complete, base + "/" + expected);
        const QString downloading = mp_manager->getDownloadTargetPath(entry, false);
        // "complete" has 8 letters, so replace(0, 8, ...) swaps just the first folder name. It
        // edits in place, hence the copy of expected. When downloads are not split, both calls
        // must give one and the same path.
        QCOMPARE(downloading, settings == "dont_split_downloads"
                                  ? complete
                                  : base + "/" + QString(expected).replace(0, 8, "downloading"));
        // The folder and the file path come from two separate calls; joining the folder with the
        // last name of the path must give the path back, or files would be looked for elsewhere
        // than where they are put.
        QCOMPARE(mp_manager->getDownloadTargetFolder(entry, true) + "/" + complete.section('/', -1),
                 complete);
        for (const QString& path : {complete, downloading}) {
            VerifyInside(path, base);
            // A failed QVERIFY2 only returns from VerifyInside, so the failure has to be checked
            // here to stop the test as well.
            if (QTest::currentTestFailed())
                return;
        }
        // Asking again after both paths have been worked out shows that a lookup leaves nothing
        // behind that changes a later answer.
        QCOMPARE(mp_manager->getDownloadTargetPath(entry, true), complete);
        QCOMPARE(mp_manager->getDownloadTargetPath(entry, false), downloading);
    }

    // The folder setting is a local path: a "\" in it is part of a name, and trailing "/" go.
    void downloadFolderAsItIs_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("folder");
        QTest::newRow("backslash in a name") << "/tmp/a\\b"
                                             << "/tmp/a\\b/complete/x";
        QTest::newRow("trailing slashes") << "/tmp/a//"
                                          << "/tmp/a/complete/x";
    }
    void downloadFolderAsItIs() {
        QFETCH(QString, setting);
        QFETCH(QString, folder);
        SetGlobal("download_folder", Value(setting));
        const Item entry = mp_manager->addDownload("alice", "f", "x", 100, false, 0, "", true);
        QCOMPARE(mp_manager->getDownloadTargetFolder(entry, true), folder);
    }

    void excludedExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("excluded");
        QTest::newRow("setup.ini") << "setup.ini" << true;
        QTest::newRow("SETUP.Ini") << "SETUP.Ini" << true;
        QTest::newRow("my.ini") << "my.ini" << true;
        QTest::newRow("ini without dot") << "ini" << false;
        QTest::newRow("setup.ini.txt") << "setup.ini.txt" << false;
        QTest::newRow("other") << "a.mp3" << false;
    }
    void excludedExtension() {
        QFETCH(QString, name);
        QFETCH(bool, excluded);
        // Nothing is excluded while the list is empty, so the result below comes from the endings
        // added next.
        QVERIFY(!mp_manager->hasExcludedDownloadExtension(name));
        // The stored ending is in capitals while the rows use "ini" and "Ini", which shows that
        // case is ignored. The dot is part of the ending: "my.ini" matches but a file called "ini"
        // does not, and "setup.ini.txt" doesn't because only the end counts.
        d["excluded_download_extension"]->item(Value(".INI"));
        // An empty ending would otherwise exclude every file.
        d["excluded_download_extension"]->item(Value(""));
        QCOMPARE(mp_manager->hasExcludedDownloadExtension(name), excluded);
    }

    void sameEntryTwice() {
        QSignalSpy added(mp_manager, &TransferQueueManager::DownloadAdded);
        const Item first = mp_manager->addDownload("alice", "a.mp3", "Music", 100, false, 0, "", false);
        QCOMPARE(added.count(), 1);
        // Only user, file and folder identify an entry. The other arguments differ on purpose: the
        // call must return the first entry unchanged, with size 100, no local subfolder, no single
        // mark and no second signal.
        const Item again = mp_manager->addDownload("alice", "a.mp3", "Music", 999, true, 4, "Mine", true);
        QCOMPARE(again, first);
        QCOMPARE(added.count(), 1);
        QCOMPARE(first.hasItem("file_size").asString(), QString("100"));
        QCOMPARE(first.hasItem("download_entry_status").asString(), QString("queued"));
        QVERIFY(!first.isConnected("local_subfolder") && !first.isConnected("single_download"));
        QCOMPARE(d["download_entry"]->itemCount(), quint64(1));
        QCOMPARE(mp_manager->GetDownloadEntry("alice", "a.mp3", "Music"), first);
        QVERIFY(mp_manager->GetDownloadEntry("bob", "a.mp3", "Music").isNull());
        QVERIFY(mp_manager->GetDownloadEntry("alice", "a.mp3", "Other").isNull());
        const Item other = mp_manager->addDownload("alice", "b.mp3", "Music", 5, false, 0, "", false);
        QCOMPARE(first.hasItem("download_order").asString(), QString("1"));
        // The repeated call used up no order number, so the second real entry gets 2, and the
        // counter holds 3, the number the next one will get.
        QCOMPARE(other.hasItem("download_order").asString(), QString("2"));
        QCOMPARE(GetGlobal("transfer_order_counter").asString(), QString("3"));
    }

    // Size 0: the empty file in the complete folder, made once and never over another file.
    void zeroSize_data() {
        QTest::addColumn<QByteArray>("present");
        QTest::addColumn<bool>("blockFolder");
        QTest::addColumn<QString>("status");
        QTest::newRow("absent") << QByteArray() << false << "complete";
        QTest::newRow("another file kept") << QByteArray("abc") << false << "complete";
        QTest::newRow("folder cannot be made") << QByteArray() << true << "aborted";
    }
    // An empty file needs no transfer, so addDownload settles the entry before it returns: the
    // status is already final, DownloadAdded is not sent, and no time for asking the user about a
    // place in line is set.
    void zeroSize() {
        QFETCH(QByteArray, present);
        QFETCH(bool, blockFolder);
        QFETCH(QString, status);
        const QString path = mp_folder->path() + "/complete/Album/empty.txt";
        if (!present.isEmpty())
            QVERIFY(WriteFile(path, present));
        // A plain file named "complete" stands where the folder should be, so "Album" can't be
        // created below it and the entry ends as aborted.
        if (blockFolder)
            QVERIFY(WriteFile(mp_folder->path() + "/complete", "not a folder"));
        QSignalSpy added(mp_manager, &TransferQueueManager::DownloadAdded);
        const Item entry =
            mp_manager->addDownload("alice", "empty.txt", "Music\\Album", 0, false, 0, "", false);
        QCOMPARE(entry.hasItem("download_entry_status").asString(), status);
        QCOMPARE(added.count(), 0);
        QVERIFY(!d["user"]->hasItem(Value("alice")).isConnected("next_place_in_line_request_time"));
        if (blockFolder)
            return;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // One comparison serves both rows: the new file reads as empty, and the file that was
        // there before still reads "abc".
        QCOMPARE(file.readAll(), present);
    }

    // The entry asks for 10 bytes. A file of at least that size counts as complete and sends no
    // signal; one of 9 bytes leaves the entry queued and sends one.
    void alreadyOnDisk_data() {
        QTest::addColumn<int>("presentSize");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("addedSignals");
        QTest::newRow("whole") << 10 << true << "complete" << 0;
        QTest::newRow("longer") << 11 << true << "complete" << 0;
        QTest::newRow("shorter") << 9 << true << "queued" << 1;
        // Without the split, partial and finished files share one path, so the file's existence
        // proves nothing and its size has to decide.
        QTest::newRow("not split, partial") << 9 << false << "queued" << 1;
        QTest::newRow("not split, whole") << 10 << false << "complete" << 0;
    }
    void alreadyOnDisk() {
        QFETCH(int, presentSize);
        QFETCH(bool, split);
        QFETCH(QString, status);
        QFETCH(int, addedSignals);
        if (!split)
            SetGlobal("dont_split_downloads", Value("yes"));
        QVERIFY(WriteFile(mp_folder->path() + (split ? "/complete" : "") + "/Album/a.mp3",
                          QByteArray(presentSize, 'x')));
        QSignalSpy added(mp_manager, &TransferQueueManager::DownloadAdded);
        const Item entry = mp_manager->addDownload("alice", "a.mp3", "Album", 10, false, 0, "", false);
        QCOMPARE(entry.hasItem("download_entry_status").asString(), status);
        QCOMPARE(added.count(), addedSignals);
        // The check against the disk must agree with the stored status, in the split layout as
        // well as in the shared one.
        QCOMPARE(mp_manager->isDownloadFileComplete(entry), status == "complete");
    }

private:
    // The clock is installed by address, so it lives in the test object, which outlasts every
    // installation made in init.
    ScriptedClock m_clock;
    std::unique_ptr<QTemporaryDir> mp_folder;
    // These are plain pointers because cleanup fixes the order: the transfer manager goes first,
    // then the shares manager.
    SharedFoldersManager* mp_shares = nullptr;
    TransferQueueManager* mp_manager = nullptr;
};

QTEST_GUILESS_MAIN(TestDownloadPaths)
#include "tst_DownloadPaths.moc"
