// The user list's cell texts and row order, apart from any widget.
#include "views/users/UserListTexts.h"

#include <QtTest>

#include <algorithm>

// Checks the plain functions that make the list's cell texts and sort keys. Each slot ending in
// "_data" fills a table, and the slot of the same name runs once per row of it; rowOrder stands
// alone and sorts a small list with the real comparison.
class TestUserListTexts : public QObject {
    Q_OBJECT
private slots:
    void firstLineOf_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one line") << "one"
                                  << "one";
        // Blanks around the note are trimmed first, then the dots tell that another line follows.
        QTest::newRow("two lines in blanks") << "  a\nb  "
                                             << "a ...";
        // Empty lines at the end do not count as more text, so no dots are added.
        QTest::newRow("trailing blank lines") << "a\n\n"
                                              << "a";
        QTest::newRow("blanks only") << " \n "
                                     << "";
    }
    void firstLineOf() {
        QFETCH(QString, note);
        QFETCH(QString, text);
        QCOMPARE(FirstLineOf(note), text);
    }

    void groupsText_data() {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QString>("text");
        // Code unit order: "F" sorts before "a".
        QTest::newRow("upper case first") << QStringList{"work", "Friends", "abc"} << "Friends, abc, work";
        QTest::newRow("none") << QStringList() << "";
    }
    void groupsText() {
        QFETCH(QStringList, groups);
        QFETCH(QString, text);
        QCOMPARE(GroupsText(groups), text);
    }

    void filesText_data() {
        QTest::addColumn<qlonglong>("files");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands") << 1234LL << "1,234";
        // Zero and negative counts leave the cell empty instead of showing a number.
        QTest::newRow("zero") << 0LL << "";
        QTest::newRow("negative") << -1LL << "";
    }
    void filesText() {
        QFETCH(qlonglong, files);
        QFETCH(QString, text);
        QCOMPARE(FilesText(files), text);
    }

    void speedText_data() {
        QTest::addColumn<qlonglong>("speed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("text");
        // The second column is what the cell shows already. 2560 / 1024 gives "2.5".
        QTest::newRow("first report") << 2560LL << ""
                                      << "2.5";
        // A report of zero does not wipe out a speed that is already known.
        QTest::newRow("later zero keeps") << 0LL << "2.5"
                                          << "2.5";
        // 1024 / 1024 keeps its decimal: "1.0".
        QTest::newRow("replaced") << 1024LL << "2.5"
                                  << "1.0";
    }
    void speedText() {
        QFETCH(qlonglong, speed);
        QFETCH(QString, shown);
        QFETCH(QString, text);
        QCOMPARE(SpeedText(speed, shown), text);
    }

    // Being online outweighs the name: "userb" and "userc" come before "Usera".
    void rowOrder() {
        struct Row {
            QString name;
            bool online;
        };
        QList<Row> rows{{"userd", false}, {"Usera", false}, {"userc", true}, {"userb", true}};
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return UserRowLess(MakeUserRowKey(a.name, a.online), MakeUserRowKey(b.name, b.online));
        });
        QStringList names;
        for (const Row& row : rows)
            names << row.name;
        QCOMPARE(names, QStringList({"userb", "userc", "Usera", "userd"}));
    }
};

// No widget is used, so the test runs without a display.
QTEST_GUILESS_MAIN(TestUserListTexts)
#include "tst_UserListTexts.moc"
