/*
 * Plays the remote side of peer connections against a PeerMessenger and checks what it signals,
 * answers, keeps open or closes. Frames are built from wire bytes, sent by a TestPeer that was
 * first introduced as a user, and the resulting signals are flattened by Recorder into texts that
 * compare with plain strings. Sync sends a known request as a barrier, so that a missing signal
 * can be asserted without guessing a delay. Share-list answers are read back by a separate small
 * reader and compared with the source data. The store d is shared by the whole run, while
 * messenger and peers are built anew for each case.
 */
#include "peer/PeerMessageFixture.h"
#include "support/FakeSharedFiles.h"
#include "support/LogCapture.h"
#include "support/SocketDelivery.h"

#include <QtEndian>

using namespace PeerMessageFixture;

namespace {

// The size is passed along, so a name with a zero byte inside is kept whole instead of ending
// there.
QString Bytes(const std::string& i_bytes) {
    return QString::fromUtf8(i_bytes.data(), static_cast<int>(i_bytes.size()));
}

// Two files become "[a.mp3/10 b.mp3/20]" and an empty list "[]". Attributes are left out, so a
// difference in them does not show in recorded signals.
QString Files(const std::list<FileInfo>& i_files) {
    QStringList parts;
    for (const FileInfo& file : i_files)
        parts << Bytes(file.name) + "/" + QString::number(file.size);
    return "[" + parts.join(" ") + "]";
}

// Follows the iteration order of the set, not the order on the wire: TwoFiles sends b.mp3 first,
// yet the expected texts name a.mp3 first.
QString Files(const FileInfoSet& i_files) {
    return Files(std::list<FileInfo>(i_files.begin(), i_files.end()));
}

// An empty map gives an empty text, which is why a share without private folders is expected with
// two commas in a row, as in "],,0)".
QString Folders(const FileInfoMap& i_map) {
    QStringList parts;
    for (const auto& folder : i_map)
        parts << Bytes(folder.first) + Files(folder.second);
    return parts.join(" ");
}

// Every signal of the dispatcher, written down with its arguments.
class Recorder {
public:
    // The arguments are turned into text while the signal is being delivered, so the recorder
    // keeps none of the references it is handed. Create it after the peer is introduced, so that
    // only signals of the tested frames are in the list.
    explicit Recorder(PeerMessenger& m) {
        QObject::connect(
            &m, &PeerMessenger::UserShare, &m_context,
            [this](QString u, FileInfoMap& share, FileInfoMap& priv, AttributeTranslationTable& table) {
                // Only the number of table entries is recorded, not their contents.
                add("UserShare", {u, Folders(share), Folders(priv), QString::number(table.size())});
            });
        QObject::connect(&m, &PeerMessenger::ReceivedSearchResults, &m_context,
                         [this](QString u, uint req, std::list<FileInfo>& pub, std::list<FileInfo>& priv,
                                bool free, int speed, int queue) {
                             add("ReceivedSearchResults",
                                 {u, N(req), Files(pub), Files(priv), N(free), N(speed), N(queue)});
                         });
        QObject::connect(&m, &PeerMessenger::FileTransferRequested, &m_context,
                         [this](QString u, int dir, uint req, std::string file, qlonglong size) {
                             add("FileTransferRequested", {u, N(dir), N(req), Bytes(file), N(size)});
                         });
        QObject::connect(&m, &PeerMessenger::FileTransferResponse, &m_context,
                         [this](QString u, uint req, bool ok, bool haveSize, qlonglong size, QString reason) {
                             add("FileTransferResponse", {u, N(req), N(ok), N(haveSize), N(size), reason});
                         });
        QObject::connect(&m, &PeerMessenger::QueueUploadRequested, &m_context,
                         [this](QString u, QString file) {
                             add("QueueUploadRequested", {u, file});
                         });
        QObject::connect(&m, &PeerMessenger::DownloadPlaceInLine, &m_context,
                         [this](QString u, std::string file, int place) {
                             add("DownloadPlaceInLine", {u, Bytes(file), N(place)});
                         });
        QObject::connect(&m, &PeerMessenger::UploadFailed, &m_context, [this](QString u, std::string file) {
            add("UploadFailed", {u, Bytes(file)});
        });
        QObject::connect(&m, &PeerMessenger::UploadDenied, &m_context,
                         [this](QString u, std::string file, QString reason) {
                             add("UploadDenied", {u, Bytes(file), reason});
                         });
        QObject::connect(&m, &PeerMessenger::UploadPlaceInLineRequested, &m_context,
                         [this](QString u, QString file) {
                             add("UploadPlaceInLineRequested", {u, file});
                         });
        QObject::connect(&m, &PeerMessenger::QueueDownloadRequested, &m_context,
                         [this](QString u, std::string file, qlonglong size) {
                             add("QueueDownloadRequested", {u, Bytes(file), N(size)});
                         });
        QObject::connect(&m, &PeerMessenger::SharedFilesInFolderRequested, &m_context,
                         [this](QString u, uint req, QString folder) {
                             add("SharedFilesInFolderRequested", {u, N(req), folder});
                         });
        QObject::connect(&m, &PeerMessenger::FilesInFolder, &m_context,
                         [this](QString u, std::string folder, FileInfoSet& files) {
                             add("FilesInFolder", {u, Bytes(folder), Files(files)});
                         });
        QObject::connect(&m, &PeerMessenger::UserInfoRequested, &m_context,
                         [this](QString u) { add("UserInfoRequested", {u}); });
        QObject::connect(&m, &PeerMessenger::UserInfoReceived, &m_context,
                         [this](QString u, QString text, bool hasPicture, char* picture, int length,
                                int uploadSlots, int queued, bool free) {
                             // The length is given because picture bytes need not end in zero, and
                             // Latin-1 maps each byte to one character, so nothing is lost or
                             // merged. A null picture is written as "-", which keeps it apart from
                             // an empty one.
                             const QString bytes =
                                 picture ? QString::fromLatin1(picture, length) : QString("-");
                             add("UserInfoReceived", {u, text, N(hasPicture), bytes, N(length),
                                                      N(uploadSlots), N(queued), N(free)});
                         });
    }

    // Oldest signal first. Sync relies on this order when it takes its marker off the end.
    QStringList signalList;

private:
    // A bool is promoted to int here, so flags appear as 1 or 0 in the expected texts.
    template <class T> static QString N(T i_value) { return QString::number(i_value); }
    // Both values go into one arg call, which replaces them in a single pass. With two chained
    // calls, a "%1" or "%2" inside an argument could itself be replaced.
    void add(const char* i_name, const QStringList& i_args) {
        signalList << QString("%1(%2)").arg(i_name, i_args.join(","));
    }
    // Receiver of all the connections. It is declared after signalList and so destroyed before it,
    // which cuts the connections while the list the lambdas write to still exists.
    QObject m_context;
};

// The message code comes first as a 32-bit number, followed by the payload exactly as given. No
// length is written here.
QByteArray Body(quint32 i_code, const WireBytes& i_payload = WireBytes()) {
    return WireBytes().u32(i_code).append(i_payload);
}
// Only the payload is compressed. The code stays readable in front of it, and ReadShareListAnswer
// likewise skips four bytes before it inflates.
QByteArray Compressed(quint32 i_code, const WireBytes& i_inflated) {
    return WireBytes().u32(i_code).raw(Zlib(i_inflated));
}

// Everything the peer sent before this has been handled once the marker's signal is recorded.
bool Sync(TestPeer& i_peer, Recorder& i_recorder) {
    // The name is fixed, so the peer passed in must have been introduced as alice.
    const QString marker = "UserInfoRequested(alice)";
    // Counting first keeps a marker text that is already in the list from ending the wait too
    // early.
    const int before = i_recorder.signalList.count(marker);
    i_peer.sendFrame(Body(15));
    // The marker must also be the newest entry, because the removal below would otherwise drop a
    // signal that belongs to the test.
    if (!QTest::qWaitFor([&] { return i_recorder.signalList.count(marker) > before; }, 5000) ||
        i_recorder.signalList.last() != marker)
        return false;
    // With the marker gone, callers compare only their own signals, and Sync can be called again
    // on the same recorder.
    i_recorder.signalList.removeLast();
    return true;
}

// One folder per entry of i_folders: the folder count, then each folder with its files.
WireBytes Map(const QList<QPair<QByteArray, WireBytes>>& i_folders) {
    WireBytes bytes;
    // Written even for an empty list, which then consists of a single zero count.
    bytes.u32(static_cast<quint32>(i_folders.size()));
    for (const auto& folder : i_folders)
        bytes.str(folder.first).append(folder.second);
    return bytes;
}
// Deliberately out of alphabetical order, so that the expected texts also show the files being
// sorted on receipt.
WireBytes TwoFiles() {
    return WireBytes().u32(2).append(File("b.mp3", 20)).append(File("a.mp3", 10));
}

// An independent reader of the share-list answer: inflate, then the three containers by hand.
struct Cursor {
    QByteArray bytes;
    // Never passes the end of bytes: a read that does not fit leaves it where it was.
    int at = 0;
    // Once false it stays false, even if a later, shorter read fits. Readers can therefore run on
    // with zeros and empty arrays and check it afterwards.
    bool ok = true;
    quint32 u32() {
        if (at + 4 > bytes.size()) {
            ok = false;
            return 0;
        }
        const quint32 value =
            qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
        at += 4;
        return value;
    }
    // Two statements fix the order of the reads, low half first. Inside one expression the
    // compiler could call u32 in either order. Halves of 1 and 1 give 1 + 4294967296 = 4294967297.
    qint64 i64() {
        const quint64 low = u32();
        const quint64 high = u32();
        return static_cast<qint64>(low | (high << 32));
    }
    // The sum is formed in 64 bits, so a count near 4294967295 cannot wrap round and appear to
    // fit. Past the check the count is no larger than the array, so the casts to int lose nothing.
    QByteArray take(quint32 i_count) {
        if (at + static_cast<qint64>(i_count) > bytes.size()) {
            ok = false;
            return QByteArray();
        }
        const QByteArray part = bytes.mid(at, static_cast<int>(i_count));
        at += static_cast<int>(i_count);
        return part;
    }
};

// Folder -> "name size text k code value ..." lines, in wire order.
typedef QMap<QByteArray, QStringList> Listing;

// Takes the cursor by reference and leaves it just behind the container, so the caller can go on
// with whatever follows. Errors are reported only through the cursor's ok flag, and the listing
// may then be incomplete.
Listing ReadListing(Cursor& io_cursor) {
    Listing listing;
    const quint32 folders = io_cursor.u32();
    // Testing ok in each round ends the loop at the first failed read, however large the count
    // that was read.
    for (quint32 f = 0; f < folders && io_cursor.ok; ++f) {
        const QByteArray folder = io_cursor.take(io_cursor.u32());
        // Creates the entry even when the folder holds no files. ListingOf does the same, so empty
        // folders compare equal.
        QStringList& files = listing[folder];
        const quint32 count = io_cursor.u32();
        for (quint32 i = 0; i < count && io_cursor.ok; ++i) {
            // A record has to start with the byte 1. Any other value, or the end of the data,
            // makes the whole listing fail.
            if (io_cursor.take(1) != QByteArray(1, '\1')) {
                io_cursor.ok = false;
                break;
            }
            // Hex keeps the exact bytes of the name, such as c3a9 for é in UTF-8, and stops spaces
            // in a name from looking like separators.
            QString line = QString::fromLatin1(io_cursor.take(io_cursor.u32()).toHex());
            line += " " + QString::number(io_cursor.i64());
            line += " " + QString::fromLatin1(io_cursor.take(io_cursor.u32()).toHex());
            const quint32 attributes = io_cursor.u32();
            line += " " + QString::number(attributes);
            // Each attribute is a pair of numbers, code and value, hence twice the count.
            for (quint32 a = 0; a < 2 * attributes && io_cursor.ok; ++a)
                line += " " + QString::number(static_cast<qint32>(io_cursor.u32()));
            files << line;
        }
    }
    return listing;
}

// Builds from the source data the same lines that ReadListing builds from the wire, so both can be
// compared directly. A change to the line format must be made in both.
Listing ListingOf(const FileInfoMap& i_map) {
    Listing listing;
    for (const auto& folder : i_map) {
        QStringList& files = listing[QByteArray(folder.first.data(), static_cast<int>(folder.first.size()))];
        for (const FileInfo& file : folder.second) {
            // A file named "a" of size 10 without attributes first becomes "61 10 0", then gets a
            // second space before the last 0. ReadListing produces just that when the text field
            // is empty.
            QString line =
                QString::fromLatin1(QByteArray(file.name.data(), static_cast<int>(file.name.size())).toHex());
            line +=
                " " + QString::number(file.size) + " " + QString::number(file.attributes.attributes.size());
            line.replace(line.lastIndexOf(' '), 1, "  "); // the empty text between size and count
            for (const auto& attribute : file.attributes.attributes)
                line += " " + QString::number(attribute.first) + " " + QString::number(attribute.second);
            files << line;
        }
    }
    return listing;
}

// Succeeds only if the code is 5, the rest inflates, the table between the two listings is empty
// and no byte is left over. The outputs can be partly filled when it returns false, so check the
// result first.
bool ReadShareListAnswer(const QByteArray& i_body, Listing& o_public, Listing& o_private) {
    if (i_body.size() < 4 ||
        qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(i_body.constData())) != 5)
        return false;
    // The message does not state its inflated size, so a fixed 64 MiB buffer is used. A larger
    // result makes uncompress fail; if the big share grows past that, raise this number.
    QByteArray inflated(64 * 1024 * 1024, '\0');
    uLongf size = static_cast<uLongf>(inflated.size());
    // On entry size is the room available, on return the number of bytes written, which is what
    // the cursor gets.
    if (uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                   reinterpret_cast<const Bytef*>(i_body.constData() + 4),
                   static_cast<uLong>(i_body.size() - 4)) != Z_OK)
        return false;
    Cursor cursor{inflated.left(static_cast<int>(size))};
    o_public = ReadListing(cursor);
    // Has to be read between the two listings even though only its zero matters, because the
    // private part starts right after it.
    const bool emptyTable = cursor.u32() == 0;
    o_private = ReadListing(cursor);
    return cursor.ok && emptyTable && cursor.at == cursor.bytes.size();
}

// 50,000 files in 500 folders with audio attributes, and a private part of 2,000 more.
const FakeSharedFiles& BigShare() {
    // Built on the first call and kept for the rest of the run, so the rows of shareListAnswer do
    // not each pay for 52,000 files.
    static FakeSharedFiles* share = [] {
        FakeSharedFiles* fake = new FakeSharedFiles;
        for (int i = 0; i < 50000; ++i) {
            FileInfo file;
            file.name = QString("Artist %1\\Album\\%2 - Track é.mp3").arg(i / 100).arg(i).toStdString();
            file.size = 1000000LL * i + 17;
            // The values vary from file to file, so attributes attached to the wrong file would
            // show. File 200 gets 128 + 8 = 136, 60 + 200 = 260 and 0.
            file.attributes.attributes = {{0, 128 + i % 192}, {1, 60 + i % 600}, {2, i % 2}};
            // Dividing by 100 puts 100 files in each folder: files 0 to 99 go to "Artist 0", and
            // 50,000 files give 500 folders.
            fake->publicShare["Music\\Artist " + std::to_string(i / 100)].insert(file);
        }
        for (int i = 0; i < 2000; ++i) {
            FileInfo file;
            file.name = "Private\\" + std::to_string(i) + ".flac";
            file.size = i;
            fake->privateShares["alice"]["Private\\Folder " + std::to_string(i / 50)].insert(file);
        }
        // Clears the global provider on the first call, so BigShare has to run before a test sets
        // up the provider it wants to be used.
        gp_sharedFilesProvider = nullptr;
        return fake;
    }();
    return *share;
}

} // namespace

// The usual order in a case is Env, then a TestPeer introduced as alice, then the Recorder, then
// the frames. Data that a case leaves in d is seen by later ones unless the setup clears it.
class TestPeerMessageHandling : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots. The "unshared" type is added only if the
    // store does not have it yet, and it lets unsharedUserResultsDropped mark a user.
    void initTestCase() {
        PrepareStore();
        if (!d.hasType("unshared")) {
            d.newType("unshared", 2, true);
            d["user"]->relateToType("unshared", Many, One);
        }
    }

    // "body" is a frame from its code onwards, "keeps" says whether the connection must survive
    // it, and "emitted" is the one expected signal, or empty for none.
    void decoding_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("keeps");
        QTest::addColumn<QString>("emitted");

        const QByteArray bomb = ZlibBomb(300LL * 1024 * 1024);

        QTest::newRow("40 upload offer") << Body(40, WireBytes().u32(1).u32(7).str("a.mp3").i64(1234)) << true
                                         << "FileTransferRequested(alice,1,7,a.mp3,1234)";
        QTest::newRow("40 direction 0 carries no size") << Body(40, WireBytes().u32(0).u32(7).str("a.mp3"))
                                                        << true << "FileTransferRequested(alice,0,7,a.mp3,0)";
        // The same fields as the row above with direction 1, where the size is required: the
        // message counts as malformed and the connection is closed.
        QTest::newRow("40 direction 1 without size")
            << Body(40, WireBytes().u32(1).u32(7).str("a.mp3")) << false << "";
        QTest::newRow("40 without file") << Body(40, WireBytes().u32(1).u32(7)) << false << "";
        QTest::newRow("41 allowed with size")
            << Body(41, WireBytes().u32(5).u8(1).i64(99)) << true << "FileTransferResponse(alice,5,1,1,99,)";
        // Here a missing size is allowed, and the signal tells it from a real size of 0 by the
        // flag before it, which is 0.
        QTest::newRow("41 allowed, size is optional")
            << Body(41, WireBytes().u32(5).u8(1)) << true << "FileTransferResponse(alice,5,1,0,0,)";
        QTest::newRow("41 denied") << Body(41, WireBytes().u32(5).u8(0).str("Queued")) << true
                                   << "FileTransferResponse(alice,5,0,0,0,Queued)";
        QTest::newRow("41 denied without reason") << Body(41, WireBytes().u32(5).u8(0)) << false << "";
        QTest::newRow("41 without flag") << Body(41, WireBytes().u32(5)) << false << "";
        QTest::newRow("43 queue") << Body(43, WireBytes().str("x.mp3")) << true
                                  << "QueueUploadRequested(alice,x.mp3)";
        QTest::newRow("43 without file") << Body(43) << false << "";
        QTest::newRow("44 place") << Body(44, WireBytes().str("x.mp3").i32(3)) << true
                                  << "DownloadPlaceInLine(alice,x.mp3,3)";
        QTest::newRow("44 without place") << Body(44, WireBytes().str("x.mp3")) << false << "";
        QTest::newRow("46 failed") << Body(46, WireBytes().str("x.mp3")) << true
                                   << "UploadFailed(alice,x.mp3)";
        QTest::newRow("46 without file") << Body(46, WireBytes().u8(1)) << false << "";
        QTest::newRow("50 denied") << Body(50, WireBytes().str("x.mp3").str("Banned")) << true
                                   << "UploadDenied(alice,x.mp3,Banned)";
        QTest::newRow("50 without reason") << Body(50, WireBytes().str("x.mp3")) << false << "";
        QTest::newRow("51 place request")
            << Body(51, WireBytes().str("x.mp3")) << true << "UploadPlaceInLineRequested(alice,x.mp3)";
        // The length field announces 9 bytes but only 5 follow.
        QTest::newRow("51 text longer than the message")
            << Body(51, WireBytes().u32(9).raw("x.mp3")) << false << "";
        QTest::newRow("60 offer") << Body(60, WireBytes().str("x.mp3").i64(5)) << true
                                  << "QueueDownloadRequested(alice,x.mp3,5)";
        QTest::newRow("60 without size") << Body(60, WireBytes().str("x.mp3")) << false << "";
        QTest::newRow("36 folder request") << Body(36, WireBytes().u32(9).str("Music")) << true
                                           << "SharedFilesInFolderRequested(alice,9,Music)";
        QTest::newRow("36 without folder") << Body(36, WireBytes().u32(9)) << false << "";
        QTest::newRow("16 without picture") << Body(16, WireBytes().str("hi").u8(0).i32(2).i32(1).u8(1))
                                            << true << "UserInfoReceived(alice,hi,0,-,0,2,1,1)";
        QTest::newRow("16 with picture")
            << Body(16, WireBytes().str("hi").u8(1).u32(3).raw("PNG").i32(2).i32(1).u8(0)) << true
            << "UserInfoReceived(alice,hi,1,PNG,3,2,1,0)";
        // 4000000000 does not fit in a signed 32-bit number, where it would become -294967296 and
        // pass a simple "not larger than the rest" check.
        QTest::newRow("16 picture beyond the message")
            << Body(16, WireBytes().str("hi").u8(1).u32(4000000000u).raw("PNG").i32(2).i32(1).u8(0)) << false
            << "";
        QTest::newRow("16 without free slot flag")
            << Body(16, WireBytes().str("hi").u8(0).i32(2).i32(1)) << false << "";

        const WireBytes share = Map({{"Music", TwoFiles()}});
        const WireBytes privateShare = Map({{"Private", WireBytes().u32(1).append(File("c.mp3", 30))}});
        QTest::newRow("5 share list")
            << Compressed(5, share + WireBytes().u32(1).i32(0).str("bitrate") + privateShare) << true
            << "UserShare(alice,Music[a.mp3/10 b.mp3/20],Private[c.mp3/30],1)";
        QTest::newRow("5 share only")
            << Compressed(5, share) << true << "UserShare(alice,Music[a.mp3/10 b.mp3/20],,0)";
        // The table announces two entries but ends inside the first. Unlike a broken share this is
        // tolerated: the folders are still reported, with an empty table.
        QTest::newRow("5 broken table empties it") << Compressed(5, share + WireBytes().u32(2).i32(0)) << true
                                                   << "UserShare(alice,Music[a.mp3/10 b.mp3/20],,0)";
        QTest::newRow("5 not zlib") << Body(5, WireBytes().raw("garbage!")) << false << "";
        QTest::newRow("5 empty") << Body(5) << false << "";
        QTest::newRow("5 zlib bomb") << WireBytes().u32(5).raw(bomb).bytes() << false << "";
        QTest::newRow("5 folder count 131073") << Compressed(5, WireBytes().u32(131073)) << false << "";

        const WireBytes results = WireBytes().u32(1).append(File("a.mp3", 10));
        // The fields after the public results are the free flag, speed and queue length, then a
        // number that the recorded signal does not show, then the private results.
        QTest::newRow("9 search results")
            << Compressed(9, WireBytes()
                                 .str("alice")
                                 .u32(77)
                                 .append(results)
                                 .u8(1)
                                 .i32(100)
                                 .i32(4)
                                 .u32(0)
                                 .u32(1)
                                 .append(File("p.mp3", 5)))
            << true << "ReceivedSearchResults(alice,77,[a.mp3/10],[p.mp3/5],1,100,4)";
        // Everything after the public results may be absent and is then reported as an empty list
        // and zeros.
        QTest::newRow("9 ends after public results")
            << Compressed(9, WireBytes().str("alice").u32(77).append(results)) << true
            << "ReceivedSearchResults(alice,77,[a.mp3/10],[],0,0,0)";
        // The name inside the message must equal the connection's user exactly, including case, or
        // the connection is closed.
        QTest::newRow("9 inner user differs in case")
            << Compressed(9, WireBytes().str("Alice").u32(77).append(results)) << false << "";
        QTest::newRow("9 without public results")
            << Compressed(9, WireBytes().str("alice").u32(77)) << false << "";
        QTest::newRow("9 result count 131073")
            << Compressed(9, WireBytes().str("alice").u32(77).u32(131073).append(File("a", 1))) << false
            << "";
        QTest::newRow("9 zlib bomb") << WireBytes().u32(9).raw(bomb).bytes() << false << "";
        // One big record, then empty records that each repeat it: gigabytes from a few bytes.
        QTest::newRow("9 repeated records beyond memory bound")
            << Compressed(9, WireBytes()
                                 .str("alice")
                                 .u32(7)
                                 .u32(131072)
                                 .append(File(QByteArray(131072, 'n'), 1))
                                 .raw(QByteArray(131071, '\0')))
            << false << "";
        // The small counterpart: each zero byte stands for the previous record again, so one
        // record and two zeros give three files.
        QTest::newRow("9 repeated records within bound")
            << Compressed(
                   9, WireBytes().str("alice").u32(7).u32(3).append(File("r", 1)).raw(QByteArray(2, '\0')))
            << true << "ReceivedSearchResults(alice,7,[r/1 r/1 r/1],[],0,0,0)";

        // This signal has the same text as the marker of Sync. Two are recorded in all, Sync
        // removes one, and the other is the expected one.
        QTest::newRow("15 user info request") << Body(15) << true << "UserInfoRequested(alice)";
        // Codes without a handler are skipped together with their payload, and the connection
        // stays open.
        QTest::newRow("1 named, not handled") << Body(1, WireBytes().str("hi")) << true << "";
        QTest::newRow("52 named, not handled") << Body(52) << true << "";
        QTest::newRow("unknown code") << Body(4000000, WireBytes().raw("zzz")) << true << "";
        // Three bytes cannot hold the four-byte code, so this is malformed, not just unknown.
        QTest::newRow("no code") << QByteArray("abc") << false << "";
    }

    void decoding() {
        QFETCH(QByteArray, body);
        QFETCH(bool, keeps);
        // Empty stands for no signal at all and is compared with an empty list, since a list made
        // from an empty string would hold one entry.
        QFETCH(QString, emitted);
        Env env;
        QVERIFY(env.setUp(false));
        TestPeer alice;
        QVERIFY(Introduce(alice, env, "alice"));
        Recorder recorder(*env.messenger);

        alice.sendFrame(body);
        if (keeps) {
            QVERIFY(Sync(alice, recorder));
            QVERIFY(alice.isConnected());
        } else {
            // Sync cannot serve as the barrier here because its marker would need the connection
            // that is being closed. The closing itself shows the frame was handled, and the store
            // must no longer hold the socket.
            QVERIFY(alice.waitForDisconnected());
            QCOMPARE(Env::count("peer_socket"), 0);
        }
        // A share list is decoded off the event loop and may be handed on after the barrier.
        QTRY_COMPARE(recorder.signalList, emitted.isEmpty() ? QStringList() : QStringList(emitted));
    }

    void receivedLogLine() {
        LogCapture log;
        Env env;
        QVERIFY(env.setUp(false));
        TestPeer alice;
        QVERIFY(Introduce(alice, env, "alice"));
        Recorder recorder(*env.messenger);
        alice.sendFrame(Body(60, WireBytes().str("x").i64(1)));
        QVERIFY(Sync(alice, recorder));
        const QStringList lines = log.texts("Peer Messenger");
        // Code 60 is decoded and signalled, yet it is logged by number because the log has no name
        // for it. The second line comes from the marker that Sync sends.
        QVERIFY(lines.contains("Received 60 (unknown) message from user alice"));
        QVERIFY(lines.contains("Received PM_USER_INFO_REQUEST message from user alice"));
    }

    void unsharedUserResultsDropped() {
        Env env;
        QVERIFY(env.setUp(false));
        TestPeer alice;
        QVERIFY(Introduce(alice, env, "alice"));
        d["user"]->item("alice") += d["unshared"]->globalItem();
        Recorder recorder(*env.messenger);
        // The payload cannot be inflated, and a broken search result normally closes the
        // connection. Sync succeeding afterwards shows that the message was dropped before any
        // decoding.
        alice.sendFrame(Body(9, WireBytes().raw("not even zlib")));
        QVERIFY(Sync(alice, recorder));
        QVERIFY(recorder.signalList.isEmpty());
    }

    // Folder contents are taken only as the answer to our own request to that user, once.
    void folderContents_data() {
        QTest::addColumn<QString>("askedUser");
        QTest::addColumn<int>("numberOffset");
        QTest::addColumn<bool>("emptyMap");
        QTest::addColumn<QString>("emitted");
        // The columns vary one condition at a time: who was asked, how far the answered number is
        // off, and whether any folder is sent. Only the row where all of them fit yields a signal.
        QTest::newRow("answer to our request")
            << "alice" << 0 << false << "FilesInFolder(alice,Music,[a.mp3/10 b.mp3/20])";
        QTest::newRow("unrequested") << "" << 0 << false << "";
        QTest::newRow("other number") << "alice" << 1 << false << "";
        QTest::newRow("asked of another user") << "bob" << 0 << false << "";
        QTest::newRow("empty map") << "alice" << 0 << true << "";
    }

    void folderContents() {
        QFETCH(QString, askedUser);
        QFETCH(int, numberOffset);
        QFETCH(bool, emptyMap);
        QFETCH(QString, emitted);
        Env env;
        QVERIFY(env.setUp(false));
        TestPeer alice;
        QVERIFY(Introduce(alice, env, "alice"));
        Recorder recorder(*env.messenger);
        // Numbers start at 0, as folderContentsThatDoNotInflate checks. This request uses up the
        // first one, so the tested answer does not pass merely by carrying a zero.
        env.messenger->GetSharedFilesInFolder("carol", "Other");
        const quint32 req =
            askedUser.isEmpty() ? 5u : env.messenger->GetSharedFilesInFolder(askedUser, "Music");

        const WireBytes map = emptyMap ? WireBytes().u32(0) : Map({{"Music", TwoFiles()}});
        // The folder text in the answer differs from the one asked for, yet the signal must name
        // "Music", so this text does not decide what is reported.
        const QByteArray answer =
            Compressed(37, WireBytes().u32(req + numberOffset).str("ignored").append(map));
        alice.sendFrame(answer);
        QVERIFY(Sync(alice, recorder));
        QCOMPARE(recorder.signalList, emitted.isEmpty() ? QStringList() : QStringList(emitted));
        // A second answer to the same request is not taken either.
        alice.sendFrame(answer);
        QVERIFY(Sync(alice, recorder));
        // The list still holds the first signal, so an accepted answer leaves it at 1 and a repeat
        // that was taken would make it 2.
        QCOMPARE(recorder.signalList.size(), emitted.isEmpty() ? 0 : 1);
        QVERIFY(alice.isConnected());
    }

    void folderContentsThatDoNotInflate_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("garbage") << QByteArray("garbage!");
        QTest::newRow("zlib bomb") << ZlibBomb(300LL * 1024 * 1024);
        // A zlib stream ends with a four-byte checksum, so cutting six bytes removes that and the
        // last two bytes of the compressed data.
        QTest::newRow("truncated stream")
            << Zlib(WireBytes().u32(0).str("Music").append(Map({{"Music", TwoFiles()}}))).chopped(6);
    }

    void folderContentsThatDoNotInflate() {
        QFETCH(QByteArray, payload);
        Env env;
        QVERIFY(env.setUp(false));
        TestPeer alice;
        QVERIFY(Introduce(alice, env, "alice"));
        Recorder recorder(*env.messenger);
        // The first number of a new messenger is 0, and the answers in this test are written with
        // that number.
        QCOMPARE(env.messenger->GetSharedFilesInFolder("alice", "Music"), 0u);
        alice.sendFrame(WireBytes().u32(37).raw(payload));
        // Unlike codes 5 and 9, a folder answer that does not inflate leaves the connection open,
        // so the barrier still works.
        QVERIFY(Sync(alice, recorder));
        QVERIFY(recorder.signalList.isEmpty());
        // The request is still open: the real answer is taken afterwards.
        alice.sendFrame(Compressed(37, WireBytes().u32(0).str("Music").append(Map({{"Music", TwoFiles()}}))));
        QVERIFY(Sync(alice, recorder));
        QCOMPARE(recorder.signalList, QStringList("FilesInFolder(alice,Music,[a.mp3/10 b.mp3/20])"));
    }

    // The answer to message 4, read back by a reader of its own: the private folders only go to a
    // connection from the address the server reports for the user.
    void shareListAnswer_data() {
        // "loopback" and "other" set an address for alice beforehand, "ask" leaves it to be
        // requested from the server, and "none" leaves it unknown with no server to ask.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("withPrivate");
        QTest::newRow("reported address matches") << "loopback" << false << true;
        QTest::newRow("reported address differs") << "other" << false << false;
        QTest::newRow("address asked of the server, matches") << "ask" << true << true;
        QTest::newRow("address unknown, no server") << "none" << false << false;
    }

    void shareListAnswer() {
        QFETCH(QString, address);
        QFETCH(bool, loggedIn);
        QFETCH(bool, withPrivate);
        // Fetched before the test's own provider is created, because the first call clears the
        // global one. The folders are then copied, so the list of requests starts empty in each
        // row.
        const FakeSharedFiles& big = BigShare();
        FakeSharedFiles shares;
        shares.publicShare = big.publicShare;
        shares.privateShares = big.privateShares;

        Env env;
        QVERIFY(env.setUp(loggedIn));
        if (address == "loopback")
            env.messenger->SetUserAddress("alice", kLoopback, 2234, 0);
        else if (address == "other")
            env.messenger->SetUserAddress("alice", 0x0A000001, 2234, 0);
        TestPeer alice;
        QVERIFY(Introduce(alice, env, "alice"));

        alice.sendFrame(Body(4, WireBytes().raw("ignored")));
        // While the address is unknown the answer has to wait: the server is asked first, and the
        // share must not have been requested before the reply is sent.
        if (address == "ask") {
            QVERIFY(env.testServer.waitForCode(SM_GET_PEER_ADDRESS));
            QCOMPARE(env.testServer.framesOf(SM_GET_PEER_ADDRESS).first().payload,
                     QByteArray(WireBytes().text("alice")));
            QVERIFY(shares.shareListRequests.isEmpty());
            env.sendAddress("alice", 2234);
        }
        // The limit is generous because 50,000 files have to be encoded and compressed first.
        QVERIFY(alice.waitForBodies(1, 15000));
        // The share is requested exactly once per message, also in the rows where the private part
        // is held back.
        QCOMPARE(shares.shareListRequests, QStringList("alice"));

        Listing publicPart;
        Listing privatePart;
        QVERIFY(ReadShareListAnswer(alice.bodies().first(), publicPart, privatePart));
        // A fixed number, so that the comparison below cannot succeed with two empty listings.
        QCOMPARE(publicPart.size(), 500);
        QCOMPARE(publicPart, ListingOf(shares.publicShare));
        // When the private part is withheld, its container is still present with a count of zero;
        // otherwise ReadShareListAnswer would have failed.
        QCOMPARE(privatePart, withPrivate ? ListingOf(shares.privateShares["alice"]) : Listing());
        QVERIFY(alice.isConnected());
    }

    // A second connection under the same name from elsewhere never receives the private folders,
    // even though it is the newest.
    void privateFoldersStayOnTheCheckedConnection() {
        FakeSharedFiles shares;
        FileInfo file;
        file.name = "secret.txt";
        shares.privateShares["alice"]["Private"].insert(file);
        Env env;
        QVERIFY(env.setUp(false));
        env.messenger->SetUserAddress("alice", kLoopback, 2234, 0);
        TestPeer first;
        QVERIFY(Introduce(first, env, "alice"));
        env.clock.advance(1000); // the second opens a second later, so it is the newest
        TestPeer second;
        QVERIFY(Introduce(second, env, "alice"));
        // Both sockets must be in the store before the request is sent, or there would be no newer
        // connection that could receive the answer by mistake.
        QTRY_VERIFY(d["user"]->hasItem("alice").itemCount("peer_socket") == 2);
        // The older connection asks, so choosing the newest one for the answer would be noticed.
        first.sendFrame(Body(4));
        QVERIFY(first.waitForBodies(1));
        Listing publicPart;
        Listing privatePart;
        QVERIFY(ReadShareListAnswer(first.bodies().first(), publicPart, privatePart));
        // A missing folder gives an empty list here, so a withheld private part fails this check
        // with 0.
        QCOMPARE(privatePart.value("Private").size(), 1);
        QTcpSocket* toSecond = MessengerEnd(second);
        // The second peer has to have taken in what was sent to it first. An empty list checked
        // too early would prove nothing.
        QVERIFY(toSecond && WaitUntilTakenIn(*toSecond));
        QVERIFY(second.bodies().isEmpty());
    }
};

// The guiless variant runs the tests under QCoreApplication, which gives the sockets an event loop
// without needing a display.
QTEST_GUILESS_MAIN(TestPeerMessageHandling)
#include "tst_PeerMessageHandling.moc"
