// The local network of "scripts/run.sh --local" without its window: a newcomer, as a harness
// client, logs in to its server, finds and browses the demo user's samples, downloads one, reads
// the greeting in the lounge and gets an answer to a private message.
#include "LocalNetwork.h"

#include "support/FreePorts.h"
#include "support/HarnessPair.h"
#include "support/HarnessProcess.h"
#include "support/WireBytes.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A path as the harness prints it: '\' between folders, blanks and '%' escaped.
QString Word(const QString& i_path) {
    const QString path = QString(i_path).replace('/', '\\');
    QString word;
    for (const QChar c : path)
        word += c.unicode() <= 0x20 || c == '%' ? QString("%%1").arg(c.unicode(), 2, 16, QChar('0')).toUpper()
                                                : QString(c);
    return word;
}

QByteArray Bytes(const QString& i_path) {
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One frame to the server: length, code, payload.
QByteArray Frame(quint32 i_code, const QByteArray& i_payload) {
    return WireBytes().u32(static_cast<quint32>(i_payload.size() + 4)).u32(i_code).raw(i_payload).bytes();
}

QString FileBelow(const QString& i_folder, const QString& i_name) {
    QDirIterator it(i_folder, {i_name}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

} // namespace

class TestLocalNetwork : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_profile.isValid() && m_home.isValid());
        mp_network = std::make_unique<LocalNetwork>(m_profile.path(), BRINDLEX_HARNESS_PATH);
        const QString failure = mp_network->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        mp_newcomer = std::make_unique<HarnessProcess>(BRINDLEX_HARNESS_PATH);
    }
    void cleanup() {
        if (mp_newcomer && mp_newcomer->isRunning())
            QVERIFY(mp_newcomer->finish());
        mp_newcomer.reset();
        if (mp_network)
            QCOMPARE(mp_network->stop(), QString());
        mp_network.reset();
    }

    // What a newcomer does first, in the order the README gives it.
    void searchBrowseDownloadChat() {
        logIn("newcomer");
        HarnessProcess& me = *mp_newcomer;
        const QList<SampleFile> samples = mp_network->samples();
        // Three audio files (the encoders are in scripts/deps.sh) and the notes.
        QCOMPARE(samples.size(), 4);

        // Every sample is found by one search, with its folders and size.
        int from = me.lines().size();
        me.command("search sample");
        const QRegularExpression batch(
            "^signal SharedFoldersManager.searchResults brindlex-demo \\d+ (\\d+)$");
        QTRY_VERIFY_WITH_TIMEOUT(!me.lines().mid(from).filter(batch).isEmpty(), kResultTimeoutMs);
        QCOMPARE(batch.match(me.lines().mid(from).filter(batch).first()).captured(1).toInt(), samples.size());
        const QStringList results =
            me.linesStartingWith("content SharedFoldersManager.searchResults brindlex-demo ");
        QString remote;
        qint64 remoteSize = 0;
        for (const SampleFile& sample : samples) {
            const QString end = '\\' + Word(sample.path) + ':' + QString::number(sample.size);
            const QStringList found =
                results.filter(QRegularExpression(QRegularExpression::escape(end) + '$'));
            QVERIFY2(found.size() == 1, qPrintable(end + "\n" + results.join('\n')));
            if (sample.path.endsWith(".flac")) {
                remote = found.first().section(' ', 3).section(':', 0, -2);
                remoteSize = sample.size;
            }
        }
        QVERIFY(!remote.isEmpty());

        // Browsing shows every file, in its nested folders.
        from = me.lines().size();
        me.command("browse brindlex-demo");
        const QRegularExpression share(
            "^signal PeerMessenger.UserShare brindlex-demo (\\d+) (\\d+) 0 0 \\d+$");
        QTRY_VERIFY_WITH_TIMEOUT(!me.lines().mid(from).filter(share).isEmpty(), kResultTimeoutMs);
        QCOMPARE(share.match(me.lines().mid(from).filter(share).first()).captured(2).toInt(), samples.size());
        const QStringList folders = me.lines().mid(from).filter(
            QRegularExpression("^content PeerMessenger.UserShare brindlex-demo public "));
        for (const char* folder : {"\\Sample%20Band\\First%20Album 2 ", "\\Sample%20Band\\Loops 1 "})
            QVERIFY2(!folders.filter(folder).isEmpty(), qPrintable(folders.join('\n')));

        // The found file arrives whole.
        me.command(QString("download brindlex-demo %1 %2").arg(remoteSize).arg(remote));
        QVERIFY2(me.waitForLine(QString("status download brindlex-demo %1 complete").arg(remote)) >= 0,
                 qPrintable(me.lines().join('\n').right(4000)));
        const QString got =
            FileBelow(m_home.path() + "/Brindlex Downloads/complete", "01 - sample song.flac");
        QVERIFY(!got.isEmpty());
        const QByteArray original =
            Bytes(mp_network->samplesFolder() + "/Sample Band/First Album/01 - sample song.flac");
        QVERIFY(original.startsWith("fLaC"));
        QCOMPARE(Bytes(got), original);

        // The lounge greets the newcomer by name.
        from = me.lines().size();
        me.command("join lounge");
        QVERIFY2(
            me.waitForLine("signal Server.RoomChat lounge brindlex-demo " + LocalNetwork::Welcome("newcomer"),
                           from) >= 0,
            qPrintable(me.lines().mid(from).join('\n')));

        // A private message is answered.
        from = me.lines().size();
        me.command("pm brindlex-demo hello, is anyone there?");
        const QString reply = "signal Server.PrivateChat brindlex-demo " + LocalNetwork::Reply() + ' ';
        QTRY_VERIFY2_WITH_TIMEOUT(!me.lines()
                                       .mid(from)
                                       .filter(QRegularExpression('^' + QRegularExpression::escape(reply)))
                                       .isEmpty(),
                                  qPrintable(me.lines().mid(from).join('\n')), kResultTimeoutMs);
        QVERIFY(me.linesStartingWith("error").isEmpty());
    }

    // A joiner's name goes into the demo user's command line: no character of it starts a command
    // of its own there, and the demo user stays, greeting the next one.
    void hostileNameStaysOneLine_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("newline") << "mallory\nquit";
        QTest::newRow("carriage return") << "mallory\r\nleave lounge";
        QTest::newRow("long") << QString(5000, 'm');
    }
    void hostileNameStaysOneLine() {
        QFETCH(QString, name);
        QTcpSocket hostile;
        hostile.connectToHost("127.0.0.1", mp_network->port());
        QVERIFY(hostile.waitForConnected(kResultTimeoutMs));
        hostile.write(Frame(1, WireBytes().text(name).text("pw").u32(160).text("hash").u32(1)));
        hostile.write(Frame(14, WireBytes().text("lounge")));
        QTRY_VERIFY_WITH_TIMEOUT(mp_network->server().roomMembers("lounge").contains(name), kResultTimeoutMs);
        // The greeting reaches the hostile member as one room line.
        const QByteArray welcome =
            WireBytes().text("lounge").text("brindlex-demo").text(LocalNetwork::Welcome(name));
        QByteArray received;
        QTRY_VERIFY_WITH_TIMEOUT((received += hostile.readAll()).contains(welcome), kResultTimeoutMs);
        QVERIFY(!LocalNetwork::Welcome(name).contains('\n') && !LocalNetwork::Welcome(name).contains('\r'));
        QVERIFY(LocalNetwork::Welcome(name).size() < 200);

        logIn("newcomer");
        mp_newcomer->command("join lounge");
        QVERIFY(mp_newcomer->waitForLine("signal Server.RoomChat lounge brindlex-demo " +
                                         LocalNetwork::Welcome("newcomer")) >= 0);
        QVERIFY(mp_network->demoRunning());
        QVERIFY(mp_network->server().roomMembers("lounge").contains("brindlex-demo"));
    }

    // A new login hears of the lounge, after its login's answer, so that the rooms page shows it,
    // and the lounge tells what the demo user shares.
    void roomListFollowsTheLogin() {
        QTcpSocket client;
        client.connectToHost("127.0.0.1", mp_network->port());
        QVERIFY(client.waitForConnected(kResultTimeoutMs));
        client.write(Frame(1, WireBytes().text("newcomer").text("pw").u32(160).text("hash").u32(1)));
        const QByteArray accepted = Frame(1, TestServer::LoginAccepted());
        const QByteArray rooms =
            Frame(64, WireBytes().u32(1).text("lounge").u32(1).u32(1).u32(0).u32(0).u32(0).u32(0).u32(0));
        QByteArray received;
        QTRY_VERIFY_WITH_TIMEOUT((received += client.readAll()).size() >= accepted.size() + rooms.size(),
                                 kResultTimeoutMs);
        QCOMPARE(received, accepted + rooms);

        // Joined, it sees what the demo user shares: no speed, no uploads, 4 files in 3 folders.
        client.write(Frame(14, WireBytes().text("lounge")));
        const QByteArray stats = WireBytes().i32(0).i64(0).i32(4).i32(3);
        received.clear();
        QTRY_VERIFY_WITH_TIMEOUT((received += client.readAll()).contains(stats), kResultTimeoutMs);
    }

    // A second start on the same profile keeps the samples as they are.
    void secondStartKeepsTheSamples() {
        const QString flac = mp_network->samplesFolder() + "/Sample Band/First Album/01 - sample song.flac";
        const QByteArray before = Bytes(flac);
        QVERIFY(!before.isEmpty());
        // Marked, so that a file made again would show.
        {
            QFile file(flac);
            QVERIFY(file.open(QIODevice::Append));
            QCOMPARE(file.write("mark"), qint64(4));
        }
        QCOMPARE(mp_network->stop(), QString());
        mp_network = std::make_unique<LocalNetwork>(m_profile.path(), BRINDLEX_HARNESS_PATH);
        const QString failure = mp_network->start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(Bytes(flac), before + "mark");
        QCOMPARE(mp_network->samples().size(), 4);
    }

private:
    void logIn(const QString& i_user) {
        const quint16 ports = FreePortPair();
        QVERIFY(ports != 0);
        const QString failure =
            HarnessPair::LogIn(*mp_newcomer, m_home.path(), i_user, {ports, static_cast<quint16>(ports + 1)},
                               mp_network->server());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    QTemporaryDir m_profile;
    QTemporaryDir m_home;
    std::unique_ptr<LocalNetwork> mp_network;
    std::unique_ptr<HarnessProcess> mp_newcomer;
};

QTEST_GUILESS_MAIN(TestLocalNetwork)
#include "tst_LocalNetwork.moc"
