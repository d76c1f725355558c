// Share lists decoded on a worker thread and handed back on a later turn of the owner's thread,
// with the bound on the lists that wait meanwhile.

#include "peer/ShareListDecoder.h"
#include "support/RecordBytes.h"
#include "support/WireBytes.h"

#include <QtTest>

namespace {

// The body of a share list message: one folder holding the named files, no private part.
QByteArray ListBody(const QByteArray& i_folder, const QList<QByteArray>& i_files) {
    WireBytes list;
    list.u32(1).str(i_folder).u32(static_cast<quint32>(i_files.size()));
    for (const QByteArray& file : i_files)
        list.append(RecordBytes::File(file, 1));
    list.u32(0).u32(0);
    return RecordBytes::Zlib(list.bytes());
}

QStringList FolderNames(const SharedFileList& i_list) {
    QStringList names;
    for (const auto& folder : i_list.share)
        names << QString::fromStdString(folder.first);
    return names;
}

} // namespace

Q_DECLARE_METATYPE(DecodeResult)

class TestShareListDecoder : public QObject {
    Q_OBJECT

private slots:
    void handedBackLater_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<DecodeResult>("result");
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("list") << ListBody("Music", {"a.mp3", "b.mp3"}) << DecodeResult::Decoded
                              << QStringList{"Music"};
        QTest::newRow("not compressed")
            << QByteArray("no list here") << DecodeResult::Malformed << QStringList{};
        QTest::newRow("records cut short") << RecordBytes::Zlib(WireBytes().u32(3).str("A").bytes())
                                           << DecodeResult::Malformed << QStringList{};
    }
    void handedBackLater() {
        QFETCH(QByteArray, body);
        QFETCH(DecodeResult, result);
        QFETCH(QStringList, folders);
        ShareListDecoder decoder;
        int calls = 0;
        DecodeResult got = DecodeResult::Decoded;
        QStringList gotFolders;
        QVERIFY(decoder.decode("usera", body, [&](DecodeResult i_result, SharedFileList& io_list) {
            ++calls;
            got = i_result;
            gotFolders = FolderNames(io_list);
        }));
        // Never within the call that hands the list over: the event loop turns first.
        QCOMPARE(calls, 0);
        QCOMPARE(decoder.pending(), 1);
        QTRY_COMPARE(calls, 1);
        QCOMPARE(got, result);
        QCOMPARE(gotFolders, folders);
        QCOMPARE(decoder.pending(), 0);
    }

    // While one list decodes, a few wait, one per user; a newer list of a waiting user replaces
    // its older one, and a list past the bound is refused.
    void waitingListsBounded() {
        ShareListDecoder decoder;
        QStringList order;
        const auto record = [&order](const QString& i_tag) {
            return [&order, i_tag](DecodeResult i_result, SharedFileList& io_list) {
                order << i_tag + ":" + FolderNames(io_list).join(",") +
                             (i_result == DecodeResult::Decoded ? "" : ":failed");
            };
        };
        QStringList expected;
        for (int i = 0; i <= ShareListDecoder::kMaxWaiting; ++i) {
            const QString user = QString("user%1").arg(i);
            QVERIFY(decoder.decode(user, ListBody(user.toUtf8(), {"f.mp3"}), record(user)));
            expected << user + ":" + user;
        }
        QCOMPARE(decoder.pending(), ShareListDecoder::kMaxWaiting + 1);
        QVERIFY(!decoder.decode("another", ListBody("Other", {"f.mp3"}), record("another")));
        QVERIFY(decoder.decode("user2", ListBody("Newer", {"f.mp3"}), record("user2 again")));
        expected[2] = "user2 again:Newer";
        QCOMPARE(decoder.pending(), ShareListDecoder::kMaxWaiting + 1);
        QTRY_COMPARE(decoder.pending(), 0);
        QCOMPARE(order, expected);
    }

    // A decoder that goes while a list decodes waits for it and calls nobody back.
    void goneWhileDecoding() {
        int calls = 0;
        {
            ShareListDecoder decoder;
            QVERIFY(decoder.decode("usera", ListBody("Music", {"a.mp3"}),
                                   [&calls](DecodeResult, SharedFileList&) { ++calls; }));
            QVERIFY(decoder.decode("userb", ListBody("Jazz", {"b.mp3"}),
                                   [&calls](DecodeResult, SharedFileList&) { ++calls; }));
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0);
    }
};

QTEST_GUILESS_MAIN(TestShareListDecoder)
#include "tst_ShareListDecoder.moc"
