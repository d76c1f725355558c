// Two users' files of the same name over real file connections: each entry writes a file of its
// own, never another entry's partial or finished file, and a restart keeps the local names.
#include "transfers/DownloadPaths.h"
#include "transfers/TransferQueueManager.h"

#include "shares/SharesFixture.h"
#include "store/DataSaver.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/FileBytes.h"
#include "support/LoopbackPair.h"
#include "support/TestTimeouts.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

using namespace SharesFixture;
using namespace FileBytes;

namespace {

// The first bytes a downloader sends on a file connection: where to start, as eight bytes, lowest
// first. For example, 35000 is b8 88 followed by six zero bytes.
QByteArray Offset(qint64 i_offset) {
    char bytes[8];
    qToLittleEndian<qint64>(i_offset, bytes);
    return QByteArray(bytes, 8);
}

QString StatusOf(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").asString();
}

} // namespace

// Plays both uploaders over loopback connections. addDownload makes an entry, a request number
// ties a connection to it, and transfer() sends the bytes; the files on disk are then read back
// and compared.
class TestDownloadOwnership : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The store comes first because the managers and SetGlobal work on its items.
        PrepareStore();
        mp_folder.reset(new QTemporaryDir);
        QVERIFY(mp_folder->isValid());
        mp_shares.reset(new SharedFoldersManager);
        mp_manager.reset(new TransferQueueManager);
        SetGlobal("download_folder", Value(root()));
    }
    void cleanup() {
        mp_manager.reset();
        mp_shares.reset();
        // Objects given to deleteLater are destroyed now, while the temporary folder still exists,
        // instead of during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mp_folder.reset();
    }

    // usera's entry first reaches a state; then userb's same-named file arrives whole; then
    // usera's entry (when not finished) gets the rest. Every file holds its own uploader's bytes.
    void sameNamesNeverShareAFile_data() {
        QTest::addColumn<bool>("split");
        QTest::addColumn<QByteArray>("folderA");
        QTest::addColumn<QByteArray>("folderB");
        QTest::addColumn<QByteArray>("fileA");
        QTest::addColumn<QByteArray>("fileB");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("first");
        // The two CD1 paths end alike but have different parents. The deep paths share their last
        // two parts and differ in the first, so level 1 still gives equal local folders and level
        // 2 reaches Rock and Pop.
        const QByteArray music("Music"), cdA("AlbumA\\CD1"), cdB("AlbumB\\CD1");
        const QByteArray deepA("Rock\\AlbumA\\CD1"), deepB("Pop\\AlbumA\\CD1");
        // Two modes, three first states and four folder layouts make 24 rows, followed by three
        // with special names.
        for (bool split : {false, true}) {
            const char* mode = split ? "split" : "not split";
            for (const char* first : {"complete", "aborted", "queued"}) {
                QTest::addRow("%s, same folder, %s", mode, first)
                    << split << music << music << QByteArray("a.bin") << QByteArray("a.bin") << 0
                    << QString(first);
                QTest::addRow("%s, two albums' CD1 at level 0, %s", mode, first)
                    << split << cdA << cdB << QByteArray("01.mp3") << QByteArray("01.mp3") << 0
                    << QString(first);
                QTest::addRow("%s, level 1, %s", mode, first)
                    << split << deepA << deepB << QByteArray("01.mp3") << QByteArray("01.mp3") << 1
                    << QString(first);
                QTest::addRow("%s, level 2 apart, %s", mode, first)
                    << split << deepA << deepB << QByteArray("01.mp3") << QByteArray("01.mp3") << 2
                    << QString(first);
            }
        }
        // Long names cut to the same prefix, and names that only differ in what is replaced.
        const QByteArray e("\xc3\xa9");
        // 130 two-byte letters are 260 bytes, above the 255 that common file systems allow for a
        // name. The names differ only after that point, so cutting alone would make them equal.
        QTest::newRow("cut names, one finished")
            << true << QByteArray("album") << QByteArray("album") << e.repeated(130) + " (disc 1).flac"
            << e.repeated(130) + " (disc 2).flac" << 0 << "complete";
        QTest::newRow("dotdot and ..") << false << QByteArray("x") << QByteArray("x") << QByteArray("..")
                                       << QByteArray("dotdot") << 0 << "complete";
        // A slash cannot stand in a local file name, so its replacement may produce the other
        // entry's name.
        QTest::newRow("a_b and a/b") << true << QByteArray("x") << QByteArray("x") << QByteArray("a_b")
                                     << QByteArray("a/b") << 0 << "aborted";
    }
    void sameNamesNeverShareAFile() {
        QFETCH(bool, split);
        QFETCH(QByteArray, folderA);
        QFETCH(QByteArray, folderB);
        QFETCH(QByteArray, fileA);
        QFETCH(QByteArray, fileB);
        QFETCH(int, level);
        QFETCH(QString, first);
        if (!split)
            SetGlobal("dont_split_downloads", Value("yes"));
        // Both the lengths and the fill bytes differ, so a file written by the wrong uploader
        // shows in its size and in its content.
        const qint64 sizeA = 70000;
        const qint64 sizeB = 140000;
        const QByteArray bytesA(static_cast<int>(sizeA), 'A');
        const QByteArray bytesB(static_cast<int>(sizeB), 'B');
        Item a = mp_manager->addDownload("usera", fileA.toStdString(), folderA.toStdString(), sizeA, false,
                                         level, "", false);
        // OnFileConnection receives just a user and a number, so the entry needs its number before
        // any transfer.
        a += d["remote_transfer_req"]->item(Value("1"));
        // What usera's entry already has on disk, and so the offset it must ask for later: 70000
        // when complete, 35000 when aborted, 0 when still queued.
        qint64 keptA = 0;
        if (first == "complete") {
            QVERIFY(transfer(a, "usera", 1, 0, bytesA, sizeA));
            QCOMPARE(StatusOf(a), QString("complete"));
            keptA = sizeA;
        } else if (first == "aborted") {
            QVERIFY(transfer(a, "usera", 1, 0, bytesA, sizeA / 2));
            // The uploader's close reaches the manager through the event loop, so the status has
            // to be waited for.
            QTRY_COMPARE_WITH_TIMEOUT(StatusOf(a), QString("aborted"), kResultTimeoutMs);
            keptA = sizeA / 2;
        }

        Item b = mp_manager->addDownload("userb", fileB.toStdString(), folderB.toStdString(), sizeB, false,
                                         level, "", false);
        b += d["remote_transfer_req"]->item(Value("2"));
        // A finished file of the same name may already be on disk; userb's new entry must not take
        // it for its own and count as complete.
        QVERIFY(StatusOf(b) != "complete");
        // Partial and finished paths are both compared, since a shared partial file would mix the
        // bytes even if the final names differed.
        for (bool complete : {false, true})
            QVERIFY2(mp_manager->getDownloadTargetPath(a, complete) !=
                         mp_manager->getDownloadTargetPath(b, complete),
                     qPrintable(mp_manager->getDownloadTargetPath(a, complete)));
        QVERIFY(transfer(b, "userb", 2, 0, bytesB, sizeB));
        QCOMPARE(StatusOf(b), QString("complete"));
        if (first != "complete") {
            // The rest is sent only if the entry asks for exactly keptA, which proves that userb's
            // transfer did not touch the partial file.
            QVERIFY(transfer(a, "usera", 1, keptA, bytesA, sizeA));
            QCOMPARE(StatusOf(a), QString("complete"));
        }
        // One byte more than the size is requested, so a file that is too long fails as well.
        QCOMPARE(ReadRange(mp_manager->getDownloadTargetPath(a, true), 0, sizeA + 1), bytesA);
        QCOMPARE(ReadRange(mp_manager->getDownloadTargetPath(b, true), 0, sizeB + 1), bytesB);

        // A restart keeps each entry on its file.
        const QString pathA = mp_manager->getDownloadTargetPath(a, true);
        const QString pathB = mp_manager->getDownloadTargetPath(b, true);
        const QString data = mp_folder->path() + "/data.dat";
        // Saving has to come before the managers and the store are replaced, and the paths were
        // read before it for the comparison after the restart.
        QVERIFY(dataSaver->saveToFile(data));
        mp_manager.reset();
        mp_shares.reset();
        PrepareStore();
        mp_shares.reset(new SharedFoldersManager);
        mp_manager.reset(new TransferQueueManager);
        QVERIFY(dataSaver->loadFromFile(data, 1));
        // The settings are put back after loading and before OnDataLoaded, so the manager resumes
        // with the same folder and mode as before.
        SetGlobal("download_folder", Value(root()));
        if (!split)
            SetGlobal("dont_split_downloads", Value("yes"));
        mp_manager->OnDataLoaded();
        // a and b belong to the old store, so the entries are looked up anew by user, file and
        // folder.
        const Item againA = mp_manager->GetDownloadEntry("usera", fileA.toStdString(), folderA.toStdString());
        const Item againB = mp_manager->GetDownloadEntry("userb", fileB.toStdString(), folderB.toStdString());
        QVERIFY(againA.isNotNull() && againB.isNotNull());
        QCOMPARE(mp_manager->getDownloadTargetPath(againA, true), pathA);
        QCOMPARE(mp_manager->getDownloadTargetPath(againB, true), pathB);
        QCOMPARE(StatusOf(againA), QString("complete"));
        QCOMPARE(StatusOf(againB), QString("complete"));
    }

    // A finished file is never written again: a file connection for a complete entry is closed.
    void finishedFileNeverReopened() {
        SetGlobal("dont_split_downloads", Value("yes"));
        Item a = mp_manager->addDownload("usera", "a.bin", "Music", 1000, false, 0, "", false);
        a += d["remote_transfer_req"]->item(Value("1"));
        QVERIFY(transfer(a, "usera", 1, 0, QByteArray(1000, 'A'), 1000));
        LoopbackPair again;
        QVERIFY(again.open());
        // The complete entry is addressed again by the user and number of its finished transfer.
        mp_manager->OnFileConnection("usera", again.near, 1);
        QTRY_COMPARE_WITH_TIMEOUT(again.far.state(), QAbstractSocket::UnconnectedState, kResultTimeoutMs);
        // Not even an offset was sent before the close, so the uploader was never asked for data.
        QCOMPARE(again.far.bytesAvailable(), qint64(0));
        QCOMPARE(ReadRange(mp_manager->getDownloadTargetPath(a, true), 0, 2000), QByteArray(1000, 'A'));
    }

private:
    QString root() const { return mp_folder->path() + "/dl"; }

    // One file connection for the entry: the offset it asks for must be i_offset, then the bytes
    // of i_bytes from there up to i_to go, and the uploader closes when i_to is short of the end.
    bool transfer(const Item& i_entry, const QString& i_user, uint i_req, qint64 i_offset,
                  const QByteArray& i_bytes, qint64 i_to) {
        LoopbackPair pair;
        if (!pair.open())
            return false;
        mp_manager->OnFileConnection(i_user, pair.near, i_req);
        if (!QTest::qWaitFor([&] { return pair.far.bytesAvailable() >= 8; }, kResultTimeoutMs))
            return false;
        const QByteArray offset = pair.far.read(8);
        // A wrong offset stops here: sending anyway would put bytes at the wrong place and hide
        // the cause.
        if (offset != Offset(i_offset)) {
            qWarning() << "offset" << offset.toHex() << "expected" << Offset(i_offset).toHex();
            return false;
        }
        // For a resumed file, offset 35000 and end 70000 send the second half; for the aborted
        // case, offset 0 and end 35000 send the first.
        pair.far.write(i_bytes.mid(static_cast<int>(i_offset), static_cast<int>(i_to - i_offset)));
        // This only says that the bytes have left the sending socket, not that the manager has
        // written them, hence the further waits below.
        if (!QTest::qWaitFor([&] { return pair.far.bytesToWrite() == 0; }, kResultTimeoutMs))
            return false;
        if (i_to < i_bytes.size()) {
            // Everything sent is written before the uploader goes.
            const qint64 want = i_to;
            // The QFileInfo is built anew on each poll because one object may cache the size.
            // Closing before the file reaches it could leave fewer bytes than the later resume
            // expects.
            if (!QTest::qWaitFor(
                    [&] {
                        return QFileInfo(mp_manager->getDownloadTargetPath(i_entry, false)).size() == want;
                    },
                    kResultTimeoutMs))
                return false;
            pair.far.disconnectFromHost();
            return true;
        }
        // For a whole file the uploader does not close first; the entry must become complete from
        // the byte count while the connection is still open.
        return QTest::qWaitFor([&] { return StatusOf(i_entry) == "complete"; }, kResultTimeoutMs);
    }

    // Members are destroyed in reverse order, so the manager goes before the shares and the folder
    // is removed last.
    std::unique_ptr<QTemporaryDir> mp_folder;
    std::unique_ptr<SharedFoldersManager> mp_shares;
    std::unique_ptr<TransferQueueManager> mp_manager;
};

QTEST_MAIN(TestDownloadOwnership)
#include "tst_DownloadOwnership.moc"
