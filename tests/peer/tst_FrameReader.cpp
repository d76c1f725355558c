#include "peer/DNetManager.h"
#include "peer/Obfuscation.h"
#include "peer/PeerMessenger.h"
#include "server/FrameReader.h"
#include "server/Server.h"
#include "support/TestPeer.h"
#include "support/WireBytes.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QList>
#include <QtTest>

#include <cstring>

// QFETCH takes each column out of a QVariant, so the list type has to be known to the metatype
// system. The macro specialises a Qt template and therefore stands outside the anonymous
// namespace.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// An in-memory stream that the test fills segment by segment, so each row decides exactly which
// bytes are there at each read.
class Feed : public QIODevice {
public:
    // QIODevice refuses reads until it is open, so a Feed is usable as soon as it is constructed.
    Feed() { open(QIODevice::ReadOnly); }
    void add(const QByteArray& i_bytes) { m_bytes.append(i_bytes); }
    // A sequential device has no position or size. This also makes the base class's bytesAvailable
    // count just its own read buffer, which the sum below relies on.
    bool isSequential() const override { return true; }
    // QIODevice may pull more through readData than its caller asked for and keep the surplus in
    // its buffer. Those bytes are already counted in m_read, so the base value is added back;
    // otherwise the leftover checks would come out too low.
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* op_data, qint64 i_max) override {
        const qint64 count = qMin<qint64>(i_max, m_bytes.size() - m_read);
        // Qt may ask for nothing with no buffer at all.
        if (count > 0)
            std::memcpy(op_data, m_bytes.constData() + m_read, static_cast<std::size_t>(count));
        // Consumed bytes stay in m_bytes and just the offset moves, so add can append at any time
        // without disturbing what is still unread.
        m_read += count;
        return count;
    }
    // The base class demands this override. -1 is Qt's error result, so a reader that tried to
    // write to its device would fail.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// The caps are held as quint32, the type of the length on the wire, so that cap + 1 and the
// announced lengths compare without a sign conversion.
const quint32 kServerCap = static_cast<quint32>(Server::kMaxFrameLength);
const quint32 kPeerCap = PeerMessenger::kMaxMessageLength;
const quint32 kDNetCap = static_cast<quint32>(DNetManager::kMaxFrameLength);
const quint32 kKey = 0x9E3779B9u;

// Each use of the reader as its owner sets it up.
FrameReader ReaderFor(const QString& i_use) {
    // The first argument is the shortest length accepted and the second the longest. The server's
    // minimum of 4 is the size of its u32 message code, so 3 is refused and 4 is a code alone;
    // dnet has one-byte codes and a minimum of 1.
    if (i_use == "server")
        return FrameReader(4, kServerCap);
    if (i_use == "dnet")
        return FrameReader(1, kDNetCap, FrameReader::Collect::InDevice);
    // A minimum of 0 lets an empty peer body through. Messaging gathers into storage sized at the
    // start of the frame, while the other two peer uses let it grow with the bytes that arrive.
    FrameReader reader(0, kPeerCap,
                       i_use == "peer messaging" ? FrameReader::Collect::WholeAtStart
                                                 : FrameReader::Collect::AsArrives);
    // Without the unmask function the reader would take the key for a length. With it, the header
    // is eight bytes instead of four.
    if (i_use == "peer obfuscated")
        reader.setUnmask(&MaskBytes);
    return reader;
}

// Builds a complete frame the way this use expects it on the wire; the rows take their segment
// sizes and leftovers from its size rather than from fixed numbers.
QByteArray Frame(const QString& i_use, const QByteArray& i_body) {
    return i_use == "peer obfuscated" ? TestPeer::ObfuscatedFrame(i_body, kKey)
                                      : TestPeer::PlainFrame(i_body);
}

// Only a header announcing the length: what a bad length needs.
QByteArray Header(const QString& i_use, quint32 i_length) {
    const QByteArray length = WireBytes().u32(i_length);
    // The key goes first, unmasked, followed by the masked length: 4 + 4 = 8 bytes before any
    // body.
    if (i_use == "peer obfuscated")
        return WireBytes().u32(kKey).raw(TestPeer::Mask(length, kKey));
    return length;
}

// Large bodies are compared by digest, so a failing row does not print megabytes.
QByteArray Fingerprint(const QByteArray& i_body) {
    if (i_body.size() <= 4096)
        return i_body;
    // The size is added to the digest so that a failing row still shows whether bytes were lost or
    // just changed.
    return "sha1:" + QCryptographicHash::hash(i_body, QCryptographicHash::Sha1).toHex() + " size " +
           QByteArray::number(i_body.size());
}

// A segment list of i_count ones, which makes the test call the reader once after every single
// byte.
QList<int> Bytewise(int i_count) {
    QList<int> sizes;
    for (int i = 0; i < i_count; ++i)
        sizes << 1;
    return sizes;
}

} // namespace

// QtTest runs each private slot as a test, and a slot with a _data partner once for each row of
// it. Readers and feeds are locals of the test methods, so no row inherits state from an earlier
// one.
class TestFrameReader : public QObject {
    Q_OBJECT
private slots:
    void frames_data() {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QByteArray>("wire");
        // Sizes of the segments that arrive one after the other, each followed by one read; the
        // rest of the wire comes last. Empty: all in one segment.
        QTest::addColumn<QList<int>>("segments");
        // The handler stops the reader after this many bodies (0: never).
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<QList<QByteArray>>("bodies");
        QTest::addColumn<qint64>("badLength");
        // Bytes the device still holds after the first segment's read, and at the end (-1: any).
        QTest::addColumn<int>("leftAfterFirst");
        QTest::addColumn<int>("leftAtEnd");

        const QByteArray login = WireBytes().u32(1).u8(1).text("welcome");
        const QByteArray heartbeat = WireBytes().u32(32);
        const QByteArray userInfo = WireBytes().u32(15);
        const QByteArray search = WireBytes().u8(3).u32(49).text("carol").u32(7).text("flac");
        const QList<QByteArray> none;
        // Marks a row that expects no refused length. The column is a qint64, so -1 cannot be
        // confused with any quint32 length, neither 0 nor 0xFFFFFFFF.
        const qint64 fine = -1;

        for (const QString use : {"server", "peer", "peer messaging", "peer obfuscated", "dnet"}) {
            // The dnet bodies start with a one-byte code and the others with a four-byte one, so
            // that each frame meets the minimum length of its use.
            const QByteArray a = use == "dnet" ? search : login;
            const QByteArray b = use == "dnet" ? WireBytes().u8(4).i32(2).bytes() : userInfo;
            const QByteArray c = use == "dnet" ? WireBytes().u8(5).text("dave").bytes() : heartbeat;
            const QByteArray three = Frame(use, a) + Frame(use, b) + Frame(use, c);
            const QByteArray name = use.toUtf8();

            // One byte is left after the first read in every use, since an incomplete header stays
            // in the device until all of it is there.
            QTest::newRow((name + ": one byte at a time").constData())
                << use << Frame(use, a) << Bytewise(Frame(use, a).size()) << 0 << QList<QByteArray>{a} << fine
                << 1 << 0;
            // A single read has to deliver all three bodies in order and empty the device; the
            // reader goes on after a frame for as long as whole ones remain.
            QTest::newRow((name + ": three frames in one segment").constData())
                << use << three << QList<int>() << 0 << QList<QByteArray>{a, b, c} << fine << 0 << 0;
            QTest::newRow((name + ": three frames one byte at a time").constData())
                << use << three << Bytewise(three.size()) << 0 << QList<QByteArray>{a, b, c} << fine << -1
                << 0;
            // Header and part of the body, then the rest of the first frame with all of the second.
            QTest::newRow((name + ": a frame split across segments").constData())
                << use << Frame(use, a) + Frame(use, b) << QList<int>{Frame(use, a).size() - 3} << 0
                << QList<QByteArray>{a, b} << fine << (use == "dnet" ? Frame(use, a).size() - 3 : 0) << 0;
            // The first segment ends two bytes into the second header, the next adds one byte, and
            // the rest follows. After the first read a is delivered and those 2 bytes are still in
            // the device; three are still too few for a header, even a plain one of four.
            QTest::newRow((name + ": a frame ending in the next one's header").constData())
                << use << Frame(use, a) + Frame(use, b) << QList<int>{Frame(use, a).size() + 2, 1} << 0
                << QList<QByteArray>{a, b} << fine << 2 << 0;
            // The rest stays in the device for whoever takes the connection over.
            QTest::newRow((name + ": the handler stops the reader").constData())
                << use << three << QList<int>() << 1 << QList<QByteArray>{a} << fine << -1
                << Frame(use, b).size() + Frame(use, c).size();
            // All but the last byte has arrived, so no body is delivered. The dnet reader leaves
            // the whole partial frame in the device, while the others have already taken the bytes
            // into their own buffer.
            QTest::newRow((name + ": a partial frame waits").constData())
                << use << Frame(use, a).left(Frame(use, a).size() - 1) << QList<int>() << 0 << none << fine
                << -1 << (use == "dnet" ? Frame(use, a).size() - 1 : 0);
            // The length must be handled as unsigned: 0xFFFFFFFF is reported as 4294967295,
            // whereas a signed 32-bit value would be -1 and slip under the cap. How much of the
            // input is consumed by then is left open.
            QTest::newRow((name + ": all ones as the length").constData())
                << use << Header(use, 0xFFFFFFFFu) + "xyz" << QList<int>() << 0 << none << qint64(0xFFFFFFFFu)
                << -1 << -1;
        }

        // A short header is never taken.
        QTest::newRow("server: three bytes wait")
            << "server" << WireBytes().u32(8).bytes().left(3) << QList<int>() << 0 << none << fine << 3 << 3;
        // Seven bytes are the key and three of the four masked length bytes, one short of the
        // eight that make a header.
        QTest::newRow("peer obfuscated: seven bytes wait")
            << "peer obfuscated" << Frame("peer obfuscated", login).left(7) << QList<int>() << 0 << none
            << fine << 7 << 7;

        // Where a use forbids short lengths.
        QTest::newRow("server: length 0")
            << "server" << Header("server", 0) << QList<int>() << 0 << none << qint64(0) << -1 << -1;
        // The three body bytes are all present, so the refusal comes from the length itself and
        // not from waiting for more.
        QTest::newRow("server: length 3, less than a code")
            << "server" << Header("server", 3) + "abc" << QList<int>() << 0 << none << qint64(3) << -1 << -1;
        QTest::newRow("server: length 4, a code alone")
            << "server" << Frame("server", heartbeat) << QList<int>() << 0 << QList<QByteArray>{heartbeat}
            << fine << 0 << 0;
        // A valid frame follows the refused header, yet no body is expected: after a bad length
        // the reader stops instead of looking for the next frame.
        QTest::newRow("dnet: length 0") << "dnet" << Header("dnet", 0) + Frame("dnet", search) << QList<int>()
                                        << 0 << none << qint64(0) << -1 << -1;
        QTest::newRow("dnet: length 1, a code alone") << "dnet" << Frame("dnet", "\x07") << QList<int>() << 0
                                                      << QList<QByteArray>{"\x07"} << fine << 0 << 0;
        // The minimum is 0 here, so an empty body is handed over like any other, and the frame
        // behind it is still read in the same call.
        for (const QString use : {"peer", "peer messaging", "peer obfuscated"})
            QTest::newRow((use + ": length 0 is an empty body").toUtf8().constData())
                << use << Frame(use, QByteArray()) + Frame(use, userInfo) << QList<int>() << 0
                << QList<QByteArray>{QByteArray(), userInfo} << fine << 0 << 0;
        // Pieces of 7 and 7 bytes for a frame of 10: nothing before the second piece.
        const QByteArray ten = WireBytes().u8(3).u32(50).u8(1).u32(2);
        // The frame is 4 + 10 = 14 bytes. After the first 7 the header and three body bytes are
        // there, but all 7 must still be in the device; the second 7 complete the frame and leave
        // nothing.
        QTest::newRow("dnet: 10 bytes in pieces of 7 and 7")
            << "dnet" << Frame("dnet", ten) << QList<int>{7} << 0 << QList<QByteArray>{ten} << fine << 7 << 0;
    }

    void frames() {
        QFETCH(QString, use);
        QFETCH(QByteArray, wire);
        QFETCH(QList<int>, segments);
        QFETCH(int, stopAfter);
        QFETCH(QList<QByteArray>, bodies);
        QFETCH(qint64, badLength);
        QFETCH(int, leftAfterFirst);
        QFETCH(int, leftAtEnd);

        FrameReader reader = ReaderFor(use);
        Feed feed;
        QList<QByteArray> got;
        qint64 bad = -1;
        FrameReader::Handlers handlers;
        // Returning false stops the reader. With stopAfter 1 the first body makes got.size() 1,
        // and 1 < 1 is false, so the two frames behind it are not delivered.
        handlers.body = [&](MemStream& i_body) {
            got << Fingerprint(PendingBytes(i_body));
            return stopAfter == 0 || got.size() < stopAfter;
        };
        handlers.badLength = [&](quint32 i_length) { bad = i_length; };

        int offset = 0;
        bool first = true;
        bool stopped = false;
        QList<int> sizes = segments;
        // The whole wire size serves as the final segment, since mid cuts it down to whatever
        // remains. If the listed segments already cover the wire, the loop ends before using it.
        sizes << wire.size();
        for (int size : sizes) {
            if (stopped || offset >= wire.size())
                break;
            feed.add(wire.mid(offset, size));
            // The last size is usually larger than the rest, so the offset is clamped and comes to
            // stand exactly at the end of the wire.
            offset += qMin(size, wire.size() - offset);
            // read returns false after a refused length or a handler that asked to stop. Nothing
            // more is fed after that, so the leftovers show the state at the moment of stopping.
            stopped = !reader.read(feed, handlers);
            if (first && leftAfterFirst >= 0)
                QCOMPARE(feed.bytesAvailable(), qint64(leftAfterFirst));
            first = false;
        }

        QList<QByteArray> expected;
        for (const QByteArray& body : bodies)
            expected << Fingerprint(body);
        QCOMPARE(got, expected);
        QCOMPARE(bad, badLength);
        // Ties the return value to its two causes: a row with neither must see true from every
        // read, including reads that delivered nothing.
        QCOMPARE(stopped, badLength >= 0 || stopAfter > 0);
        if (leftAtEnd >= 0)
            QCOMPARE(feed.bytesAvailable(), qint64(leftAtEnd));
        if (badLength >= 0) {
            // Ready for a new connection: nothing of the refused frame is kept.
            QVERIFY(!reader.haveLength());
            QCOMPARE(reader.buffer().GetWriteIndex(), 0);
        }
    }

    // A read bounded to a slice stops after that many frames with the rest still in the device,
    // says so, and the next reads go on in order until nothing is left.
    void slices_data() {
        QTest::addColumn<QString>("use");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("slice");
        QTest::addColumn<QList<int>>("perRead");
        for (const char* use : {"server", "peer messaging", "peer obfuscated", "dnet"}) {
            // Seven frames in slices of 3 come out as 3, 3 and 1.
            QTest::newRow(qPrintable(QString("%1, 7 by 3").arg(use))) << use << 7 << 3 << QList<int>{3, 3, 1};
            // Six frames fill the second slice exactly. The reader must then see that the device
            // is empty and not announce more, or a third read with a count of 0 would appear.
            QTest::newRow(qPrintable(QString("%1, 6 by 3").arg(use))) << use << 6 << 3 << QList<int>{3, 3};
            // A slice of 0 sets no bound, so one read delivers all seven.
            QTest::newRow(qPrintable(QString("%1, unbounded").arg(use))) << use << 7 << 0 << QList<int>{7};
        }
    }

    void slices() {
        QFETCH(QString, use);
        QFETCH(int, frames);
        QFETCH(int, slice);
        QFETCH(QList<int>, perRead);
        FrameReader reader = ReaderFor(use);
        reader.setSlice(slice, 0);
        Feed feed;
        QList<QByteArray> expected;
        for (int i = 0; i < frames; ++i) {
            // Every body carries its number, so a lost, repeated or reordered frame shows in the
            // final comparison.
            expected << QByteArray("body ") + QByteArray::number(i);
            feed.add(Frame(use, expected.last()));
        }
        QList<QByteArray> got;
        FrameReader::Handlers handlers;
        handlers.body = [&](MemStream& i_body) {
            got << PendingBytes(i_body);
            return true;
        };
        QList<int> counts;
        bool more = true;
        // The frames + 1 bound ends the loop if the reader keeps claiming that more is left; the
        // comparison of counts then fails instead of the test hanging.
        while (more && counts.size() < frames + 1) {
            const int before = got.size();
            // The end of a slice is no stop: read still returns true, and sliceEnded is what tells
            // the caller to come back.
            QVERIFY(reader.read(feed, handlers));
            counts << got.size() - before;
            more = reader.sliceEnded();
            QCOMPARE(more, feed.bytesAvailable() > 0);
        }
        QCOMPARE(counts, perRead);
        QCOMPARE(got, expected);
    }

    // Each use's cap is taken, one more is refused before any body byte is read.
    void caps_data() {
        QTest::addColumn<QString>("use");
        QTest::addColumn<quint32>("length");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("server: 64 MiB") << "server" << kServerCap << true;
        QTest::newRow("server: 64 MiB + 1") << "server" << kServerCap + 1 << false;
        for (const QString use : {"peer", "peer messaging", "peer obfuscated", "dnet"}) {
            const quint32 cap = use == "dnet" ? kDNetCap : kPeerCap;
            QTest::newRow((use + ": 10,485,760").toUtf8().constData()) << use << cap << true;
            QTest::newRow((use + ": 10,485,761").toUtf8().constData()) << use << cap + 1 << false;
        }
    }
    void caps() {
        QFETCH(QString, use);
        QFETCH(quint32, length);
        QFETCH(bool, accepted);
        FrameReader reader = ReaderFor(use);
        Feed feed;
        int bodies = 0;
        qint64 bad = -1;
        FrameReader::Handlers handlers;
        // The handler judges the body itself: a wrong size or a byte other than 'c' makes it
        // return false, which the caller sees as a failed read.
        handlers.body = [&](MemStream& i_body) {
            ++bodies;
            const QByteArray body = PendingBytes(i_body);
            return body.size() == static_cast<int>(length) && body.count('c') == body.size();
        };
        handlers.badLength = [&](quint32 i_length) { bad = i_length; };
        // Three body bytes are far fewer than announced. A reader that accepted the length would
        // wait for the rest and return true, so the false return shows that the header alone was
        // enough to refuse it.
        if (!accepted) {
            feed.add(Header(use, length) + "abc");
            QVERIFY(!reader.read(feed, handlers));
            QCOMPARE(bad, qint64(length));
            QCOMPARE(bodies, 0);
            QVERIFY(!reader.haveLength());
            return;
        }
        const QByteArray frame = Frame(use, QByteArray(static_cast<int>(length), 'c'));
        // The first 100000 bytes include the header and leave the frame incomplete, so this read
        // succeeds without a body. The second one must join its bytes to those already received.
        feed.add(frame.left(100000));
        QVERIFY(reader.read(feed, handlers));
        QCOMPARE(bodies, 0);
        feed.add(frame.mid(100000));
        QVERIFY(reader.read(feed, handlers));
        QCOMPARE(bodies, 1);
        QCOMPARE(bad, qint64(-1));
        QCOMPARE(feed.bytesAvailable(), qint64(0));
    }

    // Until the body is there, the storage holds what arrived, not what was announced.
    void storageFollowsArrivals_data() {
        // The enum travels as a plain int, a type the metatype system already knows, and is cast
        // back in the test.
        QTest::addColumn<int>("collect");
        QTest::addColumn<bool>("grows");
        QTest::newRow("as bytes arrive") << int(FrameReader::Collect::AsArrives) << true;
        QTest::newRow("whole at start") << int(FrameReader::Collect::WholeAtStart) << false;
    }
    void storageFollowsArrivals() {
        QFETCH(int, collect);
        QFETCH(bool, grows);
        FrameReader reader(0, kPeerCap, static_cast<FrameReader::Collect>(collect));
        Feed feed;
        feed.add(WireBytes().u32(kPeerCap).raw(QByteArray(1000, 'q')));
        FrameReader::Handlers handlers;
        handlers.body = [](MemStream&) { return true; };
        QVERIFY(reader.read(feed, handlers));
        QVERIFY(reader.haveLength());
        QCOMPARE(reader.frameLength(), kPeerCap);
        // The write index counts the 1000 body bytes and leaves out the four of the header.
        QCOMPARE(reader.buffer().GetWriteIndex(), 1000);
        // Writing one more byte than the storage holds either grows it (a small buffer) or fits.
        MemStream probe = reader.buffer();
        const char* before = probe.GetBuffer();
        // 1000 + 70000 = 71000 bytes are far below the announced 10,485,760. Storage sized for the
        // whole frame takes them where it is and keeps its address; storage that followed the
        // arrivals has to move to a larger block.
        probe.WriteBuffer(QByteArray(70000, 'r').constData(), 70000);
        QCOMPARE(probe.GetBuffer() != before, grows);
    }

    // The distributed use keeps nothing between reads, so one reader serves many sockets.
    void oneReaderForManyDevices() {
        FrameReader reader = ReaderFor("dnet");
        const QByteArray first = WireBytes().u8(4).i32(6);
        const QByteArray second = WireBytes().u8(5).text("erin");
        Feed one;
        Feed two;
        QList<QPair<int, QByteArray>> got;
        FrameReader::Handlers fromOne;
        fromOne.body = [&](MemStream& i_body) {
            got << qMakePair(1, PendingBytes(i_body));
            return true;
        };
        FrameReader::Handlers fromTwo;
        fromTwo.body = [&](MemStream& i_body) {
            got << qMakePair(2, PendingBytes(i_body));
            return true;
        };
        const QByteArray a = Frame("dnet", first);
        const QByteArray b = Frame("dnet", second);
        // Six bytes are the header and two of the five body bytes; the other feed gets its header
        // and the code byte. Both frames are thus partial at once, and state kept in the reader
        // would mix them.
        one.add(a.left(6));
        two.add(b.left(5));
        QVERIFY(reader.read(one, fromOne));
        QVERIFY(reader.read(two, fromTwo));
        QVERIFY(got.isEmpty());
        two.add(b.mid(5));
        QVERIFY(reader.read(two, fromTwo));
        one.add(a.mid(6));
        QVERIFY(reader.read(one, fromOne));
        // The second feed was completed first, so its body comes first. The number in each pair
        // shows that the handlers passed to a read are the ones called for that device.
        QCOMPARE(got, (QList<QPair<int, QByteArray>>{{2, second}, {1, first}}));
    }

    // Body bytes are reported as they come, so a caller can tell that a long frame is moving.
    void progress() {
        FrameReader reader = ReaderFor("peer messaging");
        Feed feed;
        const QByteArray frame = Frame("peer messaging", QByteArray(250000, 'z'));
        QList<QPair<quint32, quint32>> steps;
        int bodies = 0;
        FrameReader::Handlers handlers;
        handlers.body = [&](MemStream&) {
            ++bodies;
            return true;
        };
        handlers.progress = [&](quint32 i_before, quint32 i_after) { steps << qMakePair(i_before, i_after); };
        for (int at = 0; at < frame.size(); at += 100000) {
            feed.add(frame.mid(at, 100000));
            reader.read(feed, handlers);
        }
        QCOMPARE(bodies, 1);
        // The frame is 250004 bytes, sent as 100000, 100000 and 50004. The four header bytes are
        // not counted, so the first step ends at 99996; each later step starts where the one
        // before it ended, and the last ends at the body size.
        QCOMPARE(steps, (QList<QPair<quint32, quint32>>{{0, 99996}, {99996, 199996}, {199996, 250000}}));
    }
};

// A QCoreApplication is all these tests need, so they run without a display.
QTEST_GUILESS_MAIN(TestFrameReader)
#include "tst_FrameReader.moc"
