// End to end: usera shares a generated folder; userb's search goes through the brokering test
// server to usera, whose answer comes back over a peer connection and is stored as one batch; the
// share list and the folder request name the same files under the same coded folder.
#include "support/HarnessPair.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

bool WriteFile(const QString& i_path, int i_size) {
    QDir().mkpath(QFileInfo(i_path).path());
    QFile file(i_path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(i_size, 'x')) == i_size;
}

// The part of a container line after its folder: "<file count> <name>:<size> ...".
QString FilesOf(const QString& i_line, const QString& i_folder) {
    const int at = i_line.indexOf(' ' + i_folder + ' ');
    return at < 0 ? QString() : i_line.mid(at + i_folder.size() + 2);
}

} // namespace

class TestHarnessSearch : public QObject {
    Q_OBJECT
private slots:
    void searchBrowseAndFolderAgree() {
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        const QString root = tree.path() + "/gen";
        for (int n = 1; n <= 3; ++n)
            QVERIFY(WriteFile(QString("%1/Blue/Live/take%2.dat").arg(root).arg(n), 100 + n));
        QVERIFY(WriteFile(root + "/Blue/cover.dat", 7));
        QVERIFY(WriteFile(root + "/Red/live.dat", 9));

        HarnessPair pair(BRINDLEX_HARNESS_PATH, "usera", "userb");
        const QString failure = pair.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        HarnessProcess& a = pair.alice();
        HarnessProcess& b = pair.bob();
        a.command("share-folder " + root);
        QVERIFY(a.waitForLine("result share-folder " + root) >= 0);

        // Both words only in the folder path of the three takes: "live" alone would add Red's file.
        b.command("search Blue live");
        QVERIFY(b.sync("searched"));
        const QStringList tickets = b.linesStartingWith("result search ");
        QCOMPARE(tickets.size(), 1);
        const QString ticket = tickets.first().section(' ', 2);
        const int searched = b.lines().indexOf(tickets.first());
        const int stored =
            b.waitForLine("signal SharedFoldersManager.searchResults usera " + ticket + " 3", searched);
        QVERIFY2(stored >= 0, qPrintable(b.lines().mid(searched).join('\n')));
        QVERIFY(a.waitForLine("signal SharedFoldersManager.searchProcessed true Blue live") >= 0);

        const QStringList results =
            b.lines().mid(searched, stored - searched).filter("content SharedFoldersManager");
        QCOMPARE(results.size(), 3);
        const QRegularExpressionMatch coded =
            QRegularExpression("^content SharedFoldersManager.searchResults usera (@@[a-z]{5})\\\\gen\\\\")
                .match(results.first());
        QVERIFY2(coded.hasMatch(), qPrintable(results.first()));
        const QString folder = coded.captured(1) + "\\gen\\Blue\\Live";
        const QString prefix = "content SharedFoldersManager.searchResults usera " + folder + '\\';
        QCOMPARE(results,
                 QStringList({prefix + "take1.dat:101", prefix + "take2.dat:102", prefix + "take3.dat:103"}));
        const QString files = "3 take1.dat:101 take2.dat:102 take3.dat:103";

        int from = b.lines().size();
        b.command("browse usera");
        // gen, Blue, Blue\Live and Red: four folders, five files, nothing private.
        const int shared = b.waitForLine("signal PeerMessenger.UserShare usera 4 5 0 0 0", from);
        QVERIFY2(shared >= 0, qPrintable(b.lines().mid(from).join('\n')));
        const QStringList listed =
            b.lines()
                .mid(from, shared - from)
                .filter("content PeerMessenger.UserShare usera public " + folder + ' ');
        QCOMPARE(listed.size(), 1);
        QCOMPARE(FilesOf(listed.first(), folder), files);

        from = b.lines().size();
        b.command("folder usera " + folder);
        const int contents = b.waitForLine("signal PeerMessenger.FilesInFolder usera " + folder + " 3", from);
        QVERIFY2(contents >= 0, qPrintable(b.lines().mid(from).join('\n')));
        const QStringList inFolder =
            b.lines().mid(from, contents - from).filter("content PeerMessenger.FilesInFolder");
        QCOMPARE(inFolder.size(), 1);
        QCOMPARE(FilesOf(inFolder.first(), folder), files);

        for (HarnessProcess* side : {&a, &b})
            QVERIFY2(side->linesStartingWith("error").isEmpty(),
                     qPrintable(side->linesStartingWith("error").join('\n')));
        const QString finished = pair.finish();
        QVERIFY2(finished.isEmpty(), qPrintable(finished));
    }
};

QTEST_GUILESS_MAIN(TestHarnessSearch)
#include "tst_HarnessSearch.moc"
