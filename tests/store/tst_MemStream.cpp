/*
 * Fixes the byte format that MemStream writes and reads, its answers to short or oversized input,
 * and how its buffer is shared and grows. Write tests compare the stream with bytes assembled
 * through WireBytes; read tests feed such bytes in through StreamOf. A failed scalar read consumes
 * nothing, but a refused string or container leaves its four-byte length or count consumed, so the
 * tables of limits check the read index beside the result.
 */
#include "store/MemStream.h"
#include "support/WireBytes.h"

#include <QStringList>
#include <QtTest>

#include <cstring>

#include <list>
#include <map>
#include <set>
#include <string>

namespace {

// A text or byte string whose length field announces i_length, followed by i_present bytes.
QByteArray LengthThenBytes(quint32 i_length, int i_present) {
    // The announced length and the bytes present are independent, so a test can claim far more
    // content than it supplies.
    return WireBytes().u32(i_length).raw(QByteArray(i_present, 'x'));
}

// A u32 count, then i_elements single bytes.
QByteArray CountThenBytes(quint32 i_count, int i_elements) {
    // One byte is one element only when the reader asks for single-byte elements, as
    // containerCounts does.
    return WireBytes().u32(i_count).raw(QByteArray(i_elements, '\x07'));
}

} // namespace

class TestMemStream : public QObject {
    Q_OBJECT
private slots:
    void scalarsEncoding() {
        MemStream stream;
        stream.Write(true);
        stream.Write(false);
        stream.Write(static_cast<unsigned char>(0xAB));
        stream.Write('z');
        stream.Write(static_cast<qint32>(-2));
        stream.Write(static_cast<quint32>(0x01020304));
        stream.Write(static_cast<qint64>(-3));
        stream.Write(static_cast<quint64>(0x0102030405060708ULL));
        const QByteArray expected = WireBytes()
                                        .boolean(true)
                                        .boolean(false)
                                        .u8(0xAB)
                                        .u8('z')
                                        .i32(-2)
                                        .u32(0x01020304)
                                        .i64(-3)
                                        .u64(0x0102030405060708ULL);
        QCOMPARE(StreamBytes(stream), expected);
        // Checks the byte order without relying on WireBytes: numbers go low byte first, so -2 is
        // fe ff ff ff and 0x01020304 is 04 03 02 01.
        QCOMPARE(expected.toHex(), QByteArray("0100ab7afeffffff04030201fdffffffffffffff0807060504030201"));

        // Each variable starts with a value other than the one expected, so a read that reports
        // success without storing anything is noticed.
        bool yes = false, no = true;
        unsigned char byte = 0;
        char letter = 0;
        qint32 negative = 0;
        quint32 word = 0;
        qint64 negative64 = 0;
        quint64 word64 = 0;
        // The bytes carry no type marks, so values must be read in the order and with the types
        // they were written.
        QVERIFY(stream.Read(yes) && stream.Read(no) && stream.Read(byte) && stream.Read(letter));
        QVERIFY(stream.Read(negative) && stream.Read(word) && stream.Read(negative64) && stream.Read(word64));
        QCOMPARE(yes, true);
        QCOMPARE(no, false);
        QCOMPARE(byte, static_cast<unsigned char>(0xAB));
        QCOMPARE(letter, 'z');
        QCOMPARE(negative, -2);
        QCOMPARE(word, 0x01020304u);
        QCOMPARE(negative64, static_cast<qint64>(-3));
        QCOMPARE(word64, 0x0102030405060708ULL);
        QCOMPARE(stream.GetPendingReadLength(), 0);
    }

    void anyNonZeroByteIsTrue() {
        MemStream stream = StreamOf(WireBytes().u8(7).u8(0xFF));
        bool a = false, b = false;
        QVERIFY(stream.Read(a) && stream.Read(b));
        QVERIFY(a && b);
    }

    void shortScalarReadConsumesNothing() {
        // Three bytes are one too few for a quint32 and five too few for a quint64. Both reads
        // must leave the value and the index alone, so the single-byte read afterwards still finds
        // the first byte.
        MemStream stream = StreamOf(QByteArray("\x01\x02\x03", 3));
        quint32 value = 99;
        QVERIFY(!stream.Read(value));
        QCOMPARE(value, 99u);
        QCOMPARE(stream.GetReadIndex(), 0);
        quint64 wide = 5;
        QVERIFY(!stream.Read(wide));
        QCOMPARE(wide, 5ULL);
        unsigned char byte = 0;
        QVERIFY(stream.Read(byte));
        QCOMPARE(byte, static_cast<unsigned char>(1));
    }

    void stringsEncoding() {
        MemStream stream;
        // The length field counts UTF-8 bytes, not characters: this five-character text is written
        // with length 6.
        stream.Write(QString::fromUtf8("h\xC3\xA9llo"));
        // A QString is cut at the NUL on writing, so only "ab" with length 2 goes out. The
        // std::string after it is written with all three bytes.
        stream.Write(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
        stream.Write(std::string("a\0b", 3));
        stream.Write(QString());
        QCOMPARE(StreamBytes(stream),
                 QByteArray(WireBytes().str("h\xC3\xA9llo").str("ab").str(QByteArray("a\0b", 3)).u32(0)));

        // Starts out non-empty, so reading a zero length has to clear the old text.
        QString text, cut, empty = QStringLiteral("old");
        std::string bytes;
        QVERIFY(stream.Read(text) && stream.Read(cut) && stream.Read(bytes) && stream.Read(empty));
        QCOMPARE(text, QString::fromUtf8("h\xC3\xA9llo"));
        QCOMPARE(cut, QStringLiteral("ab"));
        // The inner NUL cuts the bytes on reading, and what follows it is consumed.
        QCOMPARE(bytes, std::string("a"));
        QVERIFY(empty.isEmpty());
        QCOMPARE(stream.GetPendingReadLength(), 0);
    }

    void invalidUtf8TextDecodedByCodePage() {
        // E9 alone is no UTF-8; with no code page chosen it is Latin-1.
        MemStream stream = StreamOf(WireBytes().str("caf\xE9").str("\xC3\xA9t\xC3"));
        QString a, b;
        QVERIFY(stream.Read(a) && stream.Read(b));
        QCOMPARE(a, QString::fromUtf8("caf\xC3\xA9"));
        // The text begins with a valid UTF-8 pair but ends in a lone C3, so all of it falls back
        // to Latin-1 and its four bytes become four characters.
        QCOMPARE(b, QString::fromLatin1("\xC3\xA9t\xC3"));
    }

    void stringLimits_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("readIndex");
        // 131072 bytes is the largest length accepted. The index then stands behind the length
        // field and the content, at 131076.
        QTest::newRow("at limit") << LengthThenBytes(131072, 131072) << true << 4 + 131072;
        // All the announced bytes are there, so only the limit can refuse this one.
        QTest::newRow("above limit") << LengthThenBytes(131073, 131073) << false << 4;
        QTest::newRow("more than remains") << LengthThenBytes(10, 9) << false << 4;
        // Read as a signed 32-bit number this length would be -1, and the one in the next row
        // would be negative too; both have to be refused as too large.
        QTest::newRow("4 GB in 10 bytes") << LengthThenBytes(0xFFFFFFFFu, 6) << false << 4;
        QTest::newRow("2^31") << LengthThenBytes(0x80000000u, 6) << false << 4;
        // Two bytes cannot hold the length field itself, so nothing is consumed and the index
        // stays 0.
        QTest::newRow("no length") << QByteArray("\x01\x00", 2) << false << 0;
    }

    void stringLimits() {
        QFETCH(QByteArray, input);
        QFETCH(bool, ok);
        QFETCH(int, readIndex);

        // The same input goes through the std::string and the QString overload, which must agree
        // on the result and the index. On refusal both keep their old content.
        MemStream bytesStream = StreamOf(input);
        std::string bytes = "old";
        QCOMPARE(bytesStream.Read(bytes), ok);
        QCOMPARE(bytesStream.GetReadIndex(), readIndex);
        if (ok)
            QCOMPARE(bytes.size(), static_cast<std::size_t>(readIndex - 4));
        else
            QCOMPARE(bytes, std::string("old"));

        MemStream textStream = StreamOf(input);
        QString text = QStringLiteral("old");
        QCOMPARE(textStream.Read(text), ok);
        QCOMPARE(textStream.GetReadIndex(), readIndex);
        if (!ok)
            QCOMPARE(text, QStringLiteral("old"));
    }

    void refusedLengthLeavesContentToRead() {
        // The next read starts at the first content byte of the refused text.
        QByteArray input = LengthThenBytes(131073, 131073);
        // Position 4 is the first byte behind the length field. Its value differs from the filler,
        // so the read below proves where the index stands.
        input[4] = '\x2A';
        MemStream stream = StreamOf(input);
        QString text;
        QVERIFY(!stream.Read(text));
        unsigned char next = 0;
        QVERIFY(stream.Read(next));
        QCOMPARE(next, static_cast<unsigned char>(0x2A));
    }

    void containersEncoding() {
        const std::list<qint32> list{3, -1, 7};
        // Sets and maps are written in their sorted order, whatever order they were filled in: "a"
        // before "b", and key 1 before key 2.
        const std::set<std::string> set{"b", "a"};
        const std::map<qint32, std::string> map{{2, "two"}, {1, "one"}};
        // A pair is written as its two values without a count in front.
        const std::pair<quint32, QString> pair(9, QStringLiteral("x"));
        // The empty list under "e" is still written, as a count of 0; without it the reader would
        // take the next key for the count.
        const std::map<std::string, std::list<bool>> nested{{"k", {true, false}}, {"e", {}}};
        const QStringList names{QStringLiteral("ann"), QStringLiteral("bo")};

        MemStream stream;
        QVERIFY(stream.Write(list));
        QVERIFY(stream.Write(set));
        QVERIFY(stream.Write(map));
        QVERIFY(stream.Write(pair));
        QVERIFY(stream.Write(nested));
        QVERIFY(stream.Write(names));
        const QByteArray expected = WireBytes()
                                        .u32(3)
                                        .i32(3)
                                        .i32(-1)
                                        .i32(7)
                                        .u32(2)
                                        .str("a")
                                        .str("b")
                                        .u32(2)
                                        .i32(1)
                                        .str("one")
                                        .i32(2)
                                        .str("two")
                                        .u32(9)
                                        .str("x")
                                        .u32(2)
                                        .str("e")
                                        .u32(0)
                                        .str("k")
                                        .u32(2)
                                        .boolean(true)
                                        .boolean(false)
                                        .u32(2)
                                        .str("ann")
                                        .str("bo");
        QCOMPARE(StreamBytes(stream), expected);

        std::list<qint32> list2;
        std::set<std::string> set2;
        std::map<qint32, std::string> map2;
        std::pair<quint32, QString> pair2;
        std::map<std::string, std::list<bool>> nested2;
        // A QStringList has the same form as a list of QString, a count and then the texts, so
        // either type can read what the other wrote.
        std::list<QString> names2;
        QVERIFY(stream.Read(list2) && stream.Read(set2) && stream.Read(map2));
        QVERIFY(stream.Read(pair2) && stream.Read(nested2) && stream.Read(names2));
        QCOMPARE(list2, list);
        QCOMPARE(set2, set);
        QCOMPARE(map2, map);
        QCOMPARE(pair2, pair);
        QCOMPARE(nested2, nested);
        QCOMPARE(QStringList(names2.begin(), names2.end()), names);
        QCOMPARE(stream.GetPendingReadLength(), 0);
    }

    void containerCounts_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("readIndex");
        QTest::newRow("zero") << CountThenBytes(0, 0) << true << 0 << 4;
        // Each element takes one byte, so the index ends at 4 plus the count. The limit is the
        // same number as for strings, but it counts elements, not bytes.
        QTest::newRow("at limit") << CountThenBytes(131072, 131072) << true << 131072 << 4 + 131072;
        // Refused on the count alone, before any element is read, although every element is
        // present.
        QTest::newRow("above limit") << CountThenBytes(131073, 131073) << false << 0 << 4;
        QTest::newRow("2^31") << CountThenBytes(0x80000000u, 8) << false << 0 << 4;
        QTest::newRow("all ones") << CountThenBytes(0xFFFFFFFFu, 8) << false << 0 << 4;
        // Five elements are announced and three present: the read fails but keeps those three, and
        // the index ends at 4 + 3 = 7.
        QTest::newRow("short") << CountThenBytes(5, 3) << false << 3 << 7;
        QTest::newRow("no count") << QByteArray("\x05", 1) << false << 0 << 0;
    }

    void containerCounts() {
        QFETCH(QByteArray, input);
        QFETCH(bool, ok);
        QFETCH(int, elements);
        QFETCH(int, readIndex);
        MemStream stream = StreamOf(input);
        // The destination is emptied even when the read then fails.
        std::list<unsigned char> list{1, 2};
        QCOMPARE(stream.Read(list), ok);
        QCOMPARE(static_cast<int>(list.size()), elements);
        QCOMPARE(stream.GetReadIndex(), readIndex);
    }

    void partialListKeepsWhatWasRead() {
        // The count takes 4 bytes and two whole numbers take 8, which makes 12. The two bytes left
        // are half of the third number.
        MemStream stream = StreamOf(WireBytes().u32(3).i32(10).i32(20).raw("\x01\x02"));
        std::list<qint32> list;
        QVERIFY(!stream.Read(list));
        QCOMPARE(list, (std::list<qint32>{10, 20}));
        // The two whole elements stay consumed; the broken third one does not.
        QCOMPARE(stream.GetReadIndex(), 12);
    }

    void partialMapKeepsWholeEntries() {
        // The second entry has a complete key, but its text announces 50 bytes and has 2. The
        // entry must be dropped whole, not stored as key 2 with an empty text.
        MemStream stream = StreamOf(WireBytes().u32(3).i32(1).str("one").i32(2).u32(50).raw("ab"));
        std::map<qint32, std::string> map;
        QVERIFY(!stream.Read(map));
        QCOMPARE(map, (std::map<qint32, std::string>{{1, "one"}}));
    }

    void repeatedSetElementAndMapKey() {
        // The count is the number of elements sent, not of distinct ones. A repeated element is
        // still consumed in full, otherwise the map read next would start in the wrong place.
        MemStream stream = StreamOf(WireBytes()
                                        .u32(3)
                                        .str("a")
                                        .str("b")
                                        .str("a")
                                        .u32(3)
                                        .i32(1)
                                        .str("first")
                                        .i32(2)
                                        .str("x")
                                        .i32(1)
                                        .str("later"));
        std::set<std::string> set;
        std::map<qint32, std::string> map;
        QVERIFY(stream.Read(set));
        QVERIFY(stream.Read(map));
        QCOMPARE(set, (std::set<std::string>{"a", "b"}));
        // The later value replaces the earlier one under the same key; a plain std::map insert
        // would have kept "first".
        QCOMPARE(map, (std::map<qint32, std::string>{{1, "later"}, {2, "x"}}));
    }

    void copiesShareBufferAndIndices() {
        MemStream first;
        first.Write(static_cast<quint32>(1));
        // Copying shares the storage and both indices. The write through second therefore moves
        // the write index of first to 4 + 4 = 8.
        MemStream second(first);
        second.Write(static_cast<quint32>(2));
        QCOMPARE(first.GetWriteIndex(), 8);

        quint32 value = 0;
        QVERIFY(first.Read(value));
        QCOMPARE(value, 1u);
        QCOMPARE(second.GetReadIndex(), 4);

        MemStream third;
        // Assignment shares in the same way. third carries on where first stopped reading, so it
        // gets 2, not 1.
        third = second;
        QVERIFY(third.Read(value));
        QCOMPARE(value, 2u);
        QCOMPARE(first.GetPendingReadLength(), 0);
        QVERIFY(first.GetBuffer() == third.GetBuffer());
    }

    void growthDoublesBeforeFull() {
        MemStream stream;
        const QByteArray chunk(255, 'a');
        const char* initial = stream.GetBuffer();
        // 255 bytes fit the initial storage, and the next byte moves it: growth happens when a
        // write would fill the buffer, not only when it would overflow it.
        stream.WriteBuf(chunk.constData(), 255);
        QVERIFY(stream.GetBuffer() == initial);
        stream.WriteBuf("b", 1);
        // Must be fetched again, because a pointer from GetBuffer goes stale once a write has
        // grown the storage.
        const char* grown = stream.GetBuffer();
        QVERIFY(grown != initial);
        // Grown to 512: 511 bytes still fit, the 512th grows it again.
        stream.WriteBuf(chunk.constData(), 255);
        QVERIFY(stream.GetBuffer() == grown);
        stream.WriteBuf("c", 1);
        QVERIFY(stream.GetBuffer() != grown);
        // All 512 bytes must have survived both moves, in order.
        QCOMPARE(StreamBytes(stream), chunk + "b" + chunk + "c");
    }

    void directReceive() {
        MemStream stream;
        stream.EnsureBufferCapacity(1000);
        char* storage = stream.GetBuffer();
        QVERIFY(stream.GetWriteBuffer() == storage);
        // Fills the storage directly: first ensure the capacity, then copy to GetWriteBuffer, then
        // advance the write index. Without the last step these bytes would not count as written,
        // and the next WriteBuf would overwrite them.
        std::memcpy(stream.GetWriteBuffer(), "\x05\x00\x00\x00", 4);
        stream.AdvanceWriteIndex(4);
        // 4 + 995 = 999, one byte less than the capacity, since a write that reached 1000 would
        // grow the storage.
        const QByteArray rest(995, 'r');
        stream.WriteBuf(rest.constData(), rest.size());
        // 999 bytes fit the exact capacity of 1000 without growing.
        QVERIFY(stream.GetBuffer() == storage);
        quint32 value = 0;
        QVERIFY(stream.Read(value));
        QCOMPARE(value, 5u);
        // The read pointer has moved past the four bytes of the number, while the storage stays
        // where it was.
        QVERIFY(stream.GetReadBuffer() == storage + 4);
        QCOMPARE(PendingBytes(stream), rest);

        // A smaller request after Reset keeps the larger storage.
        stream.Reset();
        QCOMPARE(stream.GetReadIndex(), 0);
        QCOMPARE(stream.GetWriteIndex(), 0);
        // Reset sets both indices back to 0 but keeps the storage, so a stream can be refilled
        // without allocating again.
        stream.EnsureBufferCapacity(10);
        QVERIFY(stream.GetBuffer() == storage);
    }
};

QTEST_GUILESS_MAIN(TestMemStream)
#include "tst_MemStream.moc"
