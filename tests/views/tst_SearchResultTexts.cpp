// The cell texts of results rows and the "Free" order, without a window.
#include "views/chat/ChatLine.h"
#include "views/search/SearchResultTexts.h"
#include "views/search/SearchRowKeys.h"

#include <QRandomGenerator>
#include <QtTest>

#include <vector>

namespace {

// Builds the sort keys from cell texts, so order tests can be written with the texts a user sees.
// The free text feeds two keys: "Y" sets the free slot, and the same text is also read as a queue
// length. Size, bitrate and the result flag keep their defaults, and strictWeakOrder fills them in
// itself.
SearchRowKeys Row(const QString& i_free, const QString& i_speed, const QString& i_file,
                  bool i_private = false) {
    SearchRowKeys keys;
    keys.privateMark = i_private;
    keys.freeSlot = i_free == SearchResultTexts::freeSlotMark();
    keys.queue = SearchResultTexts::queueLength(i_free);
    keys.speed = SearchResultTexts::speedOf(i_speed);
    keys.fileName = i_file;
    return keys;
}

} // namespace

// Each test with a matching "_data" slot runs once per row of it. The first tests compare stored
// values with the texts made from them; the later ones check the row orders on keys built by Row,
// or on plain strings. Nothing is shared between tests, so they can run in any order.
class TestSearchResultTexts : public QObject {
    Q_OBJECT
private slots:
    void freeSlot_data() {
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("text");
        // A free slot wins over the queue: the length 7 is not shown.
        QTest::newRow("free slot") << true << "7"
                                   << "Y";
        QTest::newRow("empty queue") << false << "0"
                                     << "0";
        // A missing queue length gives an empty cell, unlike a known length of 0, which is shown
        // as "0".
        QTest::newRow("no queue item") << false << QString() << QString();
        QTest::newRow("queue") << false << "12"
                               << "12";
    }
    void freeSlot() {
        QFETCH(bool, available);
        QFETCH(QString, queue);
        QFETCH(QString, text);
        QCOMPARE(SearchResultTexts::freeSlotText(available, queue), text);
    }

    void speed_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        // The stored number is divided by 1024 and shown with one decimal: 1536 / 1024 = 1.5.
        QTest::newRow("1536") << "1536"
                              << "1.5";
        // 1000 / 1024 is about 0.98, which rounds to 1.0.
        QTest::newRow("1000") << "1000"
                              << "1.0";
        QTest::newRow("512") << "512"
                             << "0.5";
        // Zero and text that is no number both leave the cell empty.
        QTest::newRow("0") << "0" << QString();
        QTest::newRow("not a number") << "fast" << QString();
        // Speeds get no thousands separator, whereas sizes do.
        QTest::newRow("large") << "10485760"
                               << "10240.0";
    }
    void speed() {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QCOMPARE(SearchResultTexts::speedText(stored), text);
    }

    void size_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        // The value is above 2,147,483,647, the largest signed 32-bit number, so it must be read
        // as a wider type.
        QTest::newRow("over 2 GiB") << "3000000000"
                                    << "3,000,000,000";
        QTest::newRow("0") << "0" << QString();
        QTest::newRow("not a number") << "big" << QString();
        QTest::newRow("small") << "999"
                               << "999";
    }
    void size() {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QCOMPARE(SearchResultTexts::sizeText(stored), text);
    }

    void folder_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        // The components are reversed and joined with slashes, so the album comes first. The
        // leading share code is dropped.
        QTest::newRow("share code") << "@@abcde\\Music\\Artist\\Album"
                                    << "Album/Artist/Music";
        // A drive is not a share code and stays, as the last component.
        QTest::newRow("drive") << "C:\\Music\\Album"
                               << "Album/Music/C:";
        // With a capital letter the first component does not count as a share code, so it is kept.
        QTest::newRow("capital in code") << "@@Abcde\\Music"
                                         << "Music/@@Abcde";
    }
    void folder() {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QCOMPARE(SearchResultTexts::folderText(stored), text);
    }

    // The cell made from the folder's tail is the whole text cut, whatever the components.
    void folderCell_data() {
        QTest::addColumn<QString>("stored");
        // 70000 components of two characters each make 140000 characters, far over the display
        // bound, with no single long component.
        const QString deep = QString("d\\").repeated(70000);
        QTest::newRow("short") << "@@abcde\\Music\\Album";
        // Once the share code is dropped exactly 4096 characters remain, so nothing may be cut.
        QTest::newRow("at the bound") << "@@abcde\\" + QString(4096, QLatin1Char('a'));
        QTest::newRow("many components") << "@@abcde\\Music" + deep + "end";
        QTest::newRow("one long component") << "@@abcde\\Music\\" + QString(131000, QLatin1Char('b'));
        // The last component is shown first and is longer than the bound by itself, so the cell is
        // filled from it alone.
        QTest::newRow("long last component") << deep + QString(9000, QLatin1Char('c'));
        // These are forward slashes, not the backslashes that part the components in the other
        // rows.
        QTest::newRow("separators only") << "@@abcde" + QString(131000, QLatin1Char('/'));
        QTest::newRow("separators then a word") << "x" + QString(20000, QLatin1Char('/')) + "\\tail";
        // Each repeat has four characters, one of them a line feed, so the display text has to
        // treat line feeds the same way on both paths.
        QTest::newRow("line feeds") << "x\\" + QString("a\nb\\").repeated(30000);
    }
    // The expected cell is made the slow way, by building the whole text and then cutting it. The
    // direct way must give the same result for each shape of path.
    void folderCell() {
        QFETCH(QString, stored);
        const QString whole = SearchResultTexts::folderText(stored);
        const QString cell = SearchResultTexts::folderCell(stored);
        QCOMPARE(cell, DisplayText(whole));
        // One more than the bound leaves room for the ellipsis that marks a cut.
        QVERIFY(cell.size() <= kDisplayCut + 1);
    }

    // Pairs in the order the default sort ("Free" descending) shows them: first before second.
    void freeOrder_data() {
        // Each list holds the free text, the speed and the file name, in the order in which Row
        // takes them.
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("firstPrivate");
        QTest::addColumn<bool>("secondPrivate");
        // The private row has a free slot and far more speed, yet it comes last, so the private
        // mark is compared before anything else.
        QTest::newRow("private last even when free")
            << QStringList{"9", "1.0", "a"} << QStringList{"Y", "99.0", "a"} << false << true;
        QTest::newRow("free slot first")
            << QStringList{"Y", "1.0", "a"} << QStringList{"0", "9.0", "a"} << false << false;
        // Lengths compare as numbers. As text "10" would come before "2".
        QTest::newRow("shorter queue first")
            << QStringList{"2", "1.0", "a"} << QStringList{"10", "9.0", "a"} << false << false;
        // The queues tie, so speed decides, and the names, which would give the opposite order,
        // are not reached.
        QTest::newRow("faster first")
            << QStringList{"3", "2.5", "z"} << QStringList{"3", "2.0", "a"} << false << false;
        // Names run upward although the column is sorted downward, so freeLess has to compare them
        // the other way round: "banana" is less than "apple".
        QTest::newRow("names ascending")
            << QStringList{"Y", "", "apple"} << QStringList{"Y", "", "banana"} << false << false;
        // Here case counts: "Z" is 90 and "a" is 97, so "Zed" is shown first.
        QTest::newRow("capitals first")
            << QStringList{"", "", "Zed"} << QStringList{"", "", "apple"} << false << false;
        // Both texts mean a queue of 0, so the row with speed 2.0 goes first.
        QTest::newRow(R"("" beside "0" by speed)")
            << QStringList{"", "2.0", "a"} << QStringList{"0", "1.0", "a"} << false << false;
    }
    void freeOrder() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, firstPrivate);
        QFETCH(bool, secondPrivate);
        const SearchRowKeys a = Row(first[0], first[1], first[2], firstPrivate);
        const SearchRowKeys b = Row(second[0], second[1], second[2], secondPrivate);
        // Descending: the first is shown first when the second is less than it.
        QVERIFY(SearchRowOrder::freeLess(b, a));
        // The reverse call rules out a tie, and also an order that answers true both ways.
        QVERIFY(!SearchRowOrder::freeLess(a, b));
    }

    // Equal rows: the same entry text, speed and name; "" and "0" are one queue length.
    void freeOrderEqual() {
        QVERIFY(!SearchRowOrder::freeLess(Row("Y", "1.0", "x"), Row("Y", "1.0", "x")));
        QVERIFY(!SearchRowOrder::freeLess(Row("", "1.0", "x"), Row("0", "1.0", "x")));
        QVERIFY(!SearchRowOrder::freeLess(Row("0", "1.0", "x"), Row("", "1.0", "x")));
    }

    // On generated rows every order is irreflexive, asymmetric and transitive, and equivalence
    // (neither less) is transitive: a strict weak order, as std::sort needs.
    void strictWeakOrder_data() {
        // The number selects the comparison in the switch below, and the row names tell which
        // column it stands for.
        QTest::addColumn<int>("column");
        QTest::newRow("Free") << 1;
        QTest::newRow("K/s") << 2;
        QTest::newRow("Size") << 5;
        QTest::newRow("Attributes") << 6;
    }
    void strictWeakOrder() {
        QFETCH(int, column);
        // The value lists are short and include texts that read as equal or as no number, such as
        // "", "0", "00" and "x". Ties are therefore frequent, and ties are where a faulty order
        // tends to break.
        const QStringList frees{"", "0", "00", "1", "2", "Y", "x"};
        const QStringList speeds{"", "0.0", "1.0", "1.5"};
        const QStringList names{"", "a", "B", "b"};
        // The fixed seed makes a build generate the same rows on each run, so a failure can be
        // repeated.
        QRandomGenerator random(30);
        std::vector<SearchRowKeys> rows;
        for (int n = 0; n < 60; ++n) {
            // About one row in four is private.
            SearchRowKeys keys =
                Row(frees[random.bounded(frees.size())], speeds[random.bounded(speeds.size())],
                    names[random.bounded(names.size())], random.bounded(4) == 0);
            keys.hasResult = true;
            // Gives 0, 4294967296 or 8589934592; the last two do not fit in 32 bits.
            keys.size = random.bounded(3) * (qint64(1) << 32);
            keys.bitrate = random.bounded(3) * 128;
            rows.push_back(keys);
        }
        auto less = [column](const SearchRowKeys& a, const SearchRowKeys& b) {
            switch (column) {
            case 1:
                return SearchRowOrder::freeLess(a, b);
            case 2:
                return SearchRowOrder::speedLess(a, b);
            case 5:
                return SearchRowOrder::sizeLess(a, b);
            default:
                return SearchRowOrder::bitrateLess(a, b);
            }
        };
        // Two rows are equivalent when neither sorts before the other. They need not have equal
        // keys.
        auto equivalent = [&less](const SearchRowKeys& a, const SearchRowKeys& b) {
            return !less(a, b) && !less(b, a);
        };
        // Checks all triples, 60 * 60 * 60 = 216000 per column, which is why the number of rows is
        // kept small.
        for (const SearchRowKeys& a : rows) {
            QVERIFY(!less(a, a));
            for (const SearchRowKeys& b : rows) {
                QVERIFY(!(less(a, b) && less(b, a)));
                for (const SearchRowKeys& c : rows) {
                    if (less(a, b) && less(b, c))
                        QVERIFY(less(a, c));
                    // Transitive less alone is not enough: if a ties with b and b ties with c but
                    // a is less than c, std::sort has undefined behaviour.
                    if (equivalent(a, b) && equivalent(b, c))
                        QVERIFY(equivalent(a, c));
                }
            }
        }
    }

    // Text columns compare lower-cased, code unit by code unit, whatever the letters.
    void textOrder_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("less");
        QTest::newRow("case apart") << "apple"
                                    << "Banana" << true;
        // The two texts are equal once lowered, so neither is less; the next row checks the other
        // direction.
        QTest::newRow("same but case") << "ALICE"
                                       << "alice" << false;
        QTest::newRow("same but case, swapped") << "alice"
                                                << "ALICE" << false;
        // When one text is the beginning of the other, the shorter one is less.
        QTest::newRow("prefix") << "ab"
                                << "AB c" << true;
        QTest::newRow("longer after a prefix") << "AB c"
                                               << "ab" << false;
        QTest::newRow("empty first") << ""
                                     << "a" << true;
        QTest::newRow("empty second") << "a"
                                      << "" << false;
        // "[" is 0x5B, between "A" at 0x41 and "a" at 0x61. It comes first only if "A" is lowered
        // before the comparison.
        QTest::newRow("lowered before compared") << "[x"
                                                 << "Ax" << true;
        // The lowered accent is 0xE4, above "z" at 0x7A: the order follows code units, not the
        // alphabet of a language.
        QTest::newRow("ASCII before a lowered accent")
            << "Zebra" << QString::fromUtf8("\xc3\x84rger") << true;
        QTest::newRow("lowered accent after ASCII") << QString::fromUtf8("\xc3\x84rger") << "apfel" << false;
        // Lowered, the first letters are equal and "b" against "a" decides. Left as they are, 0xC4
        // would be below 0xE4 and the answer would be true.
        QTest::newRow("accents lowered too")
            << QString::fromUtf8("\xc3\x84") + "b" << QString::fromUtf8("\xc3\xa4") + "a" << false;
        // The third letter, "c" against "d", settles it before the accent is reached.
        QTest::newRow("difference before an accent") << QString::fromUtf8("abC\xc3\xa9") << "ABd" << true;
        // Capital dotted I lowers to i and a combining dot.
        QTest::newRow("text that lowers longer") << "i" << QString::fromUtf8("\xc4\xb0x") << true;
        // Lowered, the first text is "i", the combining dot and "x", so it is longer than "i" and
        // not less.
        QTest::newRow("text that lowers longer, swapped") << QString::fromUtf8("\xc4\xb0x") << "i" << false;
        // The letter is compared as 0xDF, which is above "s" at 0x73.
        QTest::newRow("sharp s stays one unit") << QString::fromUtf8("\xc3\x9f") << "ss" << false;
    }
    void textOrder() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, less);
        QCOMPARE(SearchRowOrder::textLess(a, b), less);
    }
};

// Starts only a QCoreApplication, so this test runs on a machine without a display.
QTEST_GUILESS_MAIN(TestSearchResultTexts)
#include "tst_SearchResultTexts.moc"
