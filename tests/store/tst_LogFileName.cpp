/*
 * Checks how SafeLogName turns any name into a file name, first on pairs of texts and then by
 * creating a real file for each name in a temporary folder. The slash, the percent sign and NUL
 * become a percent sign and two hex digits; spaces, underscores and dots stay as they are.
 */
#include "store/LogFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

class TestLogFileName : public QObject {
    Q_OBJECT
private slots:
    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "userb"
                               << "userb";
        QTest::newRow("space") << "Indie Rock"
                               << "Indie Rock";
        QTest::newRow("slash") << "a/b"
                               << "a%2Fb";
        QTest::newRow("underscore") << "a_b"
                                    << "a_b";
        QTest::newRow("parent") << "../x"
                                << "..%2Fx";
        // The dots remain, but oneFilePerName appends ".log", so the path ends in "...log", not in
        // a step to the parent folder.
        QTest::newRow("dots") << ".."
                              << "..";
        QTest::newRow("empty") << ""
                               << "";
        // Escaping the percent sign keeps names apart: "a/b" becomes "a%2Fb", while a name that
        // already reads "a%2Fb" becomes "a%252Fb".
        QTest::newRow("percent") << "%1"
                                 << "%251";
        QTest::newRow("nul") << QString("x") + QChar(0) + "y"
                             << "x%00y";
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(SafeLogName(name), safe);
    }

    // Every name's log lies directly in its folder, and no two names share a file.
    void oneFilePerName() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList names = {"userb",
                                   "Indie Rock",
                                   "a/b",
                                   "a_b",
                                   "../x",
                                   "..",
                                   "",
                                   "%1",
                                   "%2F",
                                   "a%2Fb",
                                   QString("x") + QChar(0) + "y"};
        QSet<QString> files;
        for (const QString& name : names) {
            const QString path = dir.path() + "/" + SafeLogName(name) + ".log";
            QCOMPARE(QFileInfo(path).absoluteDir().absolutePath(), QDir(dir.path()).absolutePath());
            QVERIFY2(!files.contains(path), qPrintable(name));
            files.insert(path);
            QFile file(path);
            QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(name));
        }
        // Counting real files also catches names that the file system itself would merge. The
        // Hidden flag matters on Unix, where ".log", from the empty name, and "...log" count as
        // hidden.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), names.size());
    }
};

QTEST_GUILESS_MAIN(TestLogFileName)
#include "tst_LogFileName.moc"
