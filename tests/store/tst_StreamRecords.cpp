/*
 * Checks the byte layout of file records, and of the lists, sets and maps that hold them, in both
 * directions through MemStream. Expected bytes are put together by hand with WireBytes, then
 * either compared with what Write produced or handed to Read through StreamOf. MakeFile and
 * FileBytes form a pair: given the same name, size and pairs, one builds the record and the other
 * its bytes. The failure tests also pin down what a record or container holds after a read that
 * breaks off. Streams and records are local to the slots, so the tests do not depend on each
 * other.
 */
#include "store/AttributeMap.h"
#include "store/FileInfo.h"
#include "store/MemStream.h"
#include "support/WireBytes.h"

#include <QtTest>

#include <list>
#include <string>

namespace {

// Leaves attributes.text at its default, which matches the empty text that FileBytes encodes. A
// test that needs a text must set it or supply its own bytes.
FileInfo MakeFile(const std::string& i_name, qint64 i_size,
                  std::list<std::pair<qint32, qint32>> i_attributes = {}) {
    FileInfo file;
    file.name = i_name;
    file.size = i_size;
    file.attributes.attributes = std::move(i_attributes);
    return file;
}

// A record as the program writes it: presence byte, name, size, empty text, the pairs.
WireBytes FileBytes(const QByteArray& i_name, qint64 i_size,
                    const QList<QPair<qint32, qint32>>& i_attributes = {}) {
    WireBytes bytes;
    // Without pairs a record takes 21 bytes plus the name: 1 for presence, 4 for the name length,
    // 8 for the size, 4 for the text length and 4 for the pair count. Each pair then adds 8.
    bytes.u8(1).str(i_name).i64(i_size).u32(0).u32(static_cast<quint32>(i_attributes.size()));
    for (const auto& attribute : i_attributes)
        bytes.i32(attribute.first).i32(attribute.second);
    return bytes;
}

// Compares the attributes as well, in list order. The ordering of FileInfoSet ignores them, so it
// could not serve as an equality check here.
bool SameFile(const FileInfo& a, const FileInfo& b) {
    return a.name == b.name && a.size == b.size && a.attributes.text == b.attributes.text &&
           a.attributes.attributes == b.attributes.attributes;
}

} // namespace

class TestStreamRecords : public QObject {
    Q_OBJECT
private slots:
    void fileInfoEncoding() {
        // The size needs more than 32 bits: if its upper half were lost, 5 would come back. The
        // keys run 0, 2, 1, 4, 5, so the comparison also shows that pairs are written in list
        // order and not sorted.
        const FileInfo file = MakeFile("Music\\a.mp3", 0x100000005LL,
                                       {{AttributeMap::Bitrate, 320},
                                        {AttributeMap::BitrateMode, 0},
                                        {AttributeMap::Duration, 245},
                                        {AttributeMap::SampleRate, 44100},
                                        {AttributeMap::BitsPerSample, 16}});
        MemStream stream;
        QVERIFY(stream.Write(file));
        const QByteArray expected =
            FileBytes("Music\\a.mp3", 0x100000005LL, {{0, 320}, {2, 0}, {1, 245}, {4, 44100}, {5, 16}});
        QCOMPARE(StreamBytes(stream), expected);
        // 21 fixed bytes, 11 for the name and 5 pairs of 8 make 72.
        QCOMPARE(expected.size(), 21 + 11 + 5 * 8);
        // Spelled out in hex so that the layout does not rest on WireBytes alone: 01 for presence,
        // 0b000000 for the length 11 with the low byte first, then the first nine bytes of the
        // name.
        QCOMPARE(expected.left(14).toHex(), QByteArray("010b0000004d757369635c612e6d"));

        FileInfo back;
        QVERIFY(stream.Read(back));
        QVERIFY(SameFile(back, file));
        // Nothing may be left over, or the next record in the same stream would start at the wrong
        // byte.
        QCOMPARE(stream.GetPendingReadLength(), 0);
    }

    void attributeTextIsReadAndKept() {
        // A map on its own starts directly with its text, without the presence byte of a file
        // record. The value -7 shows that pairs are signed.
        MemStream stream = StreamOf(WireBytes().str("t\0u").u32(1).i32(3).i32(-7));
        AttributeMap map;
        QVERIFY(stream.Read(map));
        QCOMPARE(map.text, std::string("t"));
        QCOMPARE(map.attributes, (std::list<std::pair<qint32, qint32>>{{3, -7}}));
    }

    void emptyRecordLeavesRecordAsItWas() {
        // The 0xEE after the zero presence byte must stay unread, so the read index has to stop at
        // 1.
        MemStream stream = StreamOf(WireBytes().u8(0).u8(0xEE));
        FileInfo file = MakeFile("kept", 7, {{0, 128}});
        QVERIFY(stream.Read(file));
        QCOMPARE(stream.GetReadIndex(), 1);
        QVERIFY(SameFile(file, MakeFile("kept", 7, {{0, 128}})));
    }

    void emptyRecordInContainersRepeatsWorkingElement() {
        const WireBytes a = FileBytes("a", 1, {{0, 192}});
        const WireBytes b = FileBytes("b", 2);
        // Four records are announced: empty, a, empty, b. An empty record changes nothing in the
        // element being filled, so the first yields a default FileInfo and the third repeats a.
        MemStream listStream = StreamOf(WireBytes().u32(4).u8(0).append(a).u8(0).append(b));
        std::list<FileInfo> list;
        QVERIFY(listStream.Read(list));
        QCOMPARE(list.size(), static_cast<std::size_t>(4));
        auto it = list.begin();
        QVERIFY(SameFile(*it++, FileInfo()));
        QVERIFY(SameFile(*it++, MakeFile("a", 1, {{0, 192}})));
        QVERIFY(SameFile(*it++, MakeFile("a", 1, {{0, 192}})));
        // b has no pairs, so the pair 0, 192 of the element before it must not carry over.
        QVERIFY(SameFile(*it++, MakeFile("b", 2)));

        MemStream setStream = StreamOf(WireBytes().u32(3).append(a).u8(0).append(b));
        FileInfoSet set;
        QVERIFY(setStream.Read(set));
        // The empty record repeats a, which the set already holds, so three records give two
        // elements.
        QCOMPARE(set.size(), static_cast<std::size_t>(2));
    }

    void nameLimits_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("ok");
        // The limit is 128 * 1024 bytes and is itself still accepted.
        QTest::newRow("at limit") << 131072 << true;
        QTest::newRow("above limit") << 131073 << false;
    }

    void nameLimits() {
        QFETCH(int, length);
        QFETCH(bool, ok);
        const QByteArray name(length, 'n');
        MemStream stream = StreamOf(FileBytes(name, 3));
        FileInfo file;
        QCOMPARE(stream.Read(file), ok);
        if (ok) {
            QCOMPARE(file.name.size(), static_cast<std::size_t>(length));
            QCOMPARE(file.size, 3LL);
        } else {
            // Refused after the presence byte and the length field.
            QCOMPARE(stream.GetReadIndex(), 5);
            QVERIFY(file.name.empty());
        }
    }

    void nameWithNulWrittenWholeReadCut() {
        // The explicit length 11 is needed because a string built from the bare literal would end
        // at the NUL: 5 characters, the NUL and 5 more.
        const std::string name("dir\\a\0b.mp3", 11);
        MemStream stream;
        QVERIFY(stream.Write(MakeFile(name, 9)));
        QCOMPARE(StreamBytes(stream), QByteArray(FileBytes(QByteArray(name.data(), 11), 9)));
        FileInfo back;
        QVERIFY(stream.Read(back));
        // The name is cut to 5 characters, yet the size 9 still comes out right, so the reader
        // must have consumed all 11 name bytes.
        QCOMPARE(back.name, std::string("dir\\a"));
        QCOMPARE(back.size, 9LL);
    }

    // The last three columns give the record's state after the failed read. Fields read before the
    // break hold new values, the later ones keep the old.
    void brokenRecords_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("pairs");
        const QByteArray head = WireBytes().u8(1).str("new").i64(5);
        // The record starts as "old", 1, one attribute.
        QTest::newRow("no presence byte") << QByteArray() << QByteArray("old") << 1LL << 1;
        // Ten bytes are announced and three are there, so the old name stays.
        QTest::newRow("name short") << QByteArray(WireBytes().u8(1).u32(10).raw("abc")) << QByteArray("old")
                                    << 1LL << 1;
        // Half of the 8 size bytes are there: the name is already new, the size still old.
        QTest::newRow("size short") << QByteArray(WireBytes().u8(1).str("new").raw("1234"))
                                    << QByteArray("new") << 1LL << 1;
        QTest::newRow("text too long")
            << QByteArray(WireBytes().raw(head).u32(131073)) << QByteArray("new") << 5LL << 1;
        // Unlike a refused text, a refused pair count leaves the old pairs gone, hence 0.
        QTest::newRow("pair count too big")
            << QByteArray(WireBytes().raw(head).u32(0).u32(131073)) << QByteArray("new") << 5LL << 0;
        // Three pairs are announced, but the third has its key 4 and no value. The two complete
        // pairs stay.
        QTest::newRow("pairs truncated")
            << QByteArray(WireBytes().raw(head).u32(0).u32(3).i32(0).i32(1).i32(1).i32(2).i32(4))
            << QByteArray("new") << 5LL << 2;
    }

    void brokenRecords() {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, name);
        QFETCH(qint64, size);
        QFETCH(int, pairs);
        MemStream stream = StreamOf(input);
        FileInfo file = MakeFile("old", 1, {{9, 9}});
        QVERIFY(!stream.Read(file));
        QCOMPARE(QByteArray::fromStdString(file.name), name);
        QCOMPARE(file.size, size);
        QCOMPARE(static_cast<int>(file.attributes.attributes.size()), pairs);
    }

    void zeroAttributesReadEmpty() {
        // A pair count of 0 must still clear the pair the record held before.
        MemStream stream = StreamOf(FileBytes("x", 1));
        FileInfo file = MakeFile("old", 1, {{9, 9}});
        QVERIFY(stream.Read(file));
        QVERIFY(file.attributes.attributes.empty());
    }

    void ordering() {
        // Attributes take no part: the same name and size are one element.
        FileInfoSet set;
        set.insert(MakeFile("song", 5, {{0, 128}}));
        set.insert(MakeFile("song", 5, {{0, 320}}));
        QCOMPARE(set.size(), static_cast<std::size_t>(1));
        // Inserting an equal element leaves the first one in place, so the value stays 128 and not
        // 320.
        QCOMPARE(set.begin()->attributes.attributes.front().second, 128);

        // A prefix first whatever the sizes; bytes compare unsigned; equal names by signed size.
        set.insert(MakeFile("so", 1000));
        // As an unsigned byte 0xE9 is 233 and sorts after "z" at 122. As a signed char it would be
        // negative and come first.
        set.insert(MakeFile("\xE9", 1));
        set.insert(MakeFile("z", 1));
        set.insert(MakeFile("song", -1));
        std::list<std::pair<std::string, qint64>> order;
        for (const FileInfo& file : set)
            order.emplace_back(file.name, file.size);
        QCOMPARE(order, (std::list<std::pair<std::string, qint64>>{
                            {"so", 1000}, {"song", -1}, {"song", 5}, {"z", 1}, {"\xE9", 1}}));
    }

    void shareContainersEncoding() {
        FileInfoMap share;
        // Inserted in reverse, so the expected bytes show that files are written in set order.
        share["Music\\B"].insert(MakeFile("2.mp3", 20));
        share["Music\\B"].insert(MakeFile("1.mp3", 10, {{0, 256}}));
        // Creates a folder without files, which is still written, with a file count of 0.
        share["Music\\A"];
        // Keys sort as signed numbers, so -1 is written before 5.
        AttributeTranslationTable table{{5, "bits"}, {-1, "minus"}};

        MemStream stream;
        QVERIFY(stream.Write(share));
        QVERIFY(stream.Write(table));
        const QByteArray expected = WireBytes()
                                        .u32(2)
                                        .str("Music\\A")
                                        .u32(0)
                                        .str("Music\\B")
                                        .u32(2)
                                        .append(FileBytes("1.mp3", 10, {{0, 256}}))
                                        .append(FileBytes("2.mp3", 20))
                                        .u32(2)
                                        .i32(-1)
                                        .str("minus")
                                        .i32(5)
                                        .str("bits");
        QCOMPARE(StreamBytes(stream), expected);

        FileInfoMap share2;
        AttributeTranslationTable table2;
        // Share and table follow each other in one stream without a separator, so they must be
        // read in the order they were written.
        QVERIFY(stream.Read(share2));
        QVERIFY(stream.Read(table2));
        QCOMPARE(share2.size(), static_cast<std::size_t>(2));
        // The size is checked first because this lookup would itself add a missing folder, empty.
        QVERIFY(share2["Music\\A"].empty());
        const FileInfoSet& files = share2["Music\\B"];
        QCOMPARE(files.size(), static_cast<std::size_t>(2));
        QVERIFY(SameFile(*files.begin(), MakeFile("1.mp3", 10, {{0, 256}})));
        QVERIFY(SameFile(*files.rbegin(), MakeFile("2.mp3", 20)));
        QCOMPARE(table2, table);
    }

    void truncatedShareKeepsWholeFolders() {
        // The second folder's file breaks off: the first folder stays, the second is not entered.
        const QByteArray input = WireBytes()
                                     .u32(2)
                                     .str("A")
                                     .u32(1)
                                     .append(FileBytes("a", 1))
                                     .str("B")
                                     .u32(1)
                                     .raw(QByteArray(FileBytes("b", 2)).left(10));
        // Ten bytes of the record for "b" cover presence, name length, the name and 4 of the 8
        // size bytes.
        MemStream stream = StreamOf(input);
        FileInfoMap share;
        QVERIFY(!stream.Read(share));
        QCOMPARE(share.size(), static_cast<std::size_t>(1));
        QCOMPARE(share.begin()->first, std::string("A"));
        QCOMPARE(share.begin()->second.size(), static_cast<std::size_t>(1));
    }

    void listOfRecordsWritten() {
        // A list keeps its own order, so "b" is written before "a", where a set would swap them.
        const std::list<FileInfo> files{MakeFile("b", 2), MakeFile("a", 1, {{1, 60}})};
        MemStream stream;
        QVERIFY(stream.Write(files));
        QCOMPARE(
            StreamBytes(stream),
            QByteArray(WireBytes().u32(2).append(FileBytes("b", 2)).append(FileBytes("a", 1, {{1, 60}}))));
    }
};

// The macro supplies main() with a core application and no GUI. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStreamRecords)
#include "tst_StreamRecords.moc"
