// Opening transfer files never blocks: a FIFO (with no writer or reader) or a folder fails at once
// instead of waiting for another process; a regular file opens, for appending at its end.
#include "transfers/LocalFileOpen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/types.h>

// Runs each kind of path through both open functions and compares the outcome with a table row.
// The data slot supplies the kind, the mode and the expected result; the test slot then builds
// that path in a fresh temporary folder. Rows expected to fail stop after the check of the error
// text, while the others go on to read or append, so the content and the starting position are
// checked too.
class TestLocalFileOpen : public QObject {
    Q_OBJECT
private slots:
    void opens_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("forAppend");
        QTest::addColumn<bool>("opens");
        for (bool append : {false, true}) {
            const char* how = append ? "append" : "read";
            QTest::addRow("regular, %s", how) << "regular" << append << true;
            QTest::addRow("FIFO, %s", how) << "fifo" << append << false;
            QTest::addRow("folder, %s", how) << "folder" << append << false;
        }
        // The test has no branch for this kind, so nothing exists at the path when it is opened.
        QTest::newRow("missing, read") << "missing" << false << false;
        QTest::newRow("missing, append creates") << "missing" << true << true;
    }
    void opens() {
        QFETCH(QString, kind);
        QFETCH(bool, forAppend);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.path() + "/f";
        if (kind == "regular") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The QFile goes out of scope with this block, which closes it and flushes the five
            // bytes before the path is opened again.
            QCOMPARE(file.write("12345"), qint64(5));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
        }
        QFile file;
        QString error;
        const bool opened = forAppend ? OpenRegularFileForAppending(file, path, false, &error)
                                      : OpenRegularFileForReading(file, path, &error);
        QCOMPARE(opened, opens);
        QCOMPARE(error.isEmpty(), opens);
        if (!opened)
            return;
        if (forAppend) {
            // Appending to the five existing bytes starts at 5, a newly created file at 0.
            QCOMPARE(file.pos(), kind == "regular" ? qint64(5) : qint64(0));
            QCOMPARE(file.write("67"), qint64(2));
            file.close();
            QFile check(path);
            QVERIFY(check.open(QIODevice::ReadOnly));
            QCOMPARE(check.readAll(), QByteArray(kind == "regular" ? "1234567" : "67"));
        } else {
            QCOMPARE(file.readAll(), QByteArray("12345"));
        }
    }
};

QTEST_GUILESS_MAIN(TestLocalFileOpen)
#include "tst_LocalFileOpen.moc"
