/*
 * Checks free functions that take apart paths, replace and escape text, format numbers and times,
 * and test bits. Most tests are tables: a slot whose name ends in _data adds the rows, and the
 * slot of the same name runs once per row and fetches its columns. Helpers working on std::string
 * get their input from QByteArray columns, so odd bytes arrive unchanged, while those working on
 * QString use QString columns. The long path tests build their inputs in code and expect the same
 * rules to hold as in the short rows.
 */
#include "store/TextHelpers.h"

#include <QSet>
#include <QStringList>
#include <QVector>
#include <QtTest>

#include <string>

class TestTextHelpers : public QObject {
    Q_OBJECT
private slots:
    void pathHelpers_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("folder slashes") << "GetFolder" << QByteArray("a/b/c.mp3") << QByteArray("a/b");
        // One closing separator does not count as an empty last component: "a\b\" is treated like
        // "a\b", whose folder is "a".
        QTest::newRow("folder trailing backslash") << "GetFolder" << QByteArray("a\\b\\") << QByteArray("a");
        // Without a separator the whole path comes back, not an empty string. Callers cannot tell
        // a bare name from a folder by the result.
        QTest::newRow("folder bare name") << "GetFolder" << QByteArray("c.mp3") << QByteArray("c.mp3");
        QTest::newRow("folder bare name trailing") << "GetFolder" << QByteArray("c/") << QByteArray("c");
        QTest::newRow("folder empty") << "GetFolder" << QByteArray() << QByteArray();
        QTest::newRow("name backslashes")
            << "GetFileName" << QByteArray("a\\b\\c.mp3") << QByteArray("c.mp3");
        QTest::newRow("name trailing slash") << "GetFileName" << QByteArray("a/b/") << QByteArray("b");
        QTest::newRow("name mixed") << "GetFileName" << QByteArray("a/b\\c") << QByteArray("c");
        QTest::newRow("name empty") << "GetFileName" << QByteArray() << QByteArray();
        // The whole run of closing backslashes is ignored, so this is the parent of "a\b\c".
        QTest::newRow("parent two trailing")
            << "GetParentFolder" << QByteArray("a\\b\\c\\\\") << QByteArray("a\\b");
        QTest::newRow("parent only backslashes") << "GetParentFolder" << QByteArray("\\\\") << QByteArray();
        QTest::newRow("parent trailing slash kept")
            << "GetParentFolder" << QByteArray("a/b/") << QByteArray("a");
        QTest::newRow("parent empty") << "GetParentFolder" << QByteArray() << QByteArray();
        QTest::newRow("extension upper") << "GetFileExtension" << QByteArray("Song.MP3") << QByteArray("mp3");
        // The extension is whatever follows the last dot, even if a separator comes after that
        // dot. A caller that may pass folders with dots should take the file name first.
        QTest::newRow("extension last dot anywhere")
            << "GetFileExtension" << QByteArray("a.b/c") << QByteArray("b/c");
        QTest::newRow("extension none") << "GetFileExtension" << QByteArray("README") << QByteArray();
        QTest::newRow("extension two dots")
            << "GetFileExtension" << QByteArray("x.tar.GZ") << QByteArray("gz");
    }

    void pathHelpers() {
        QFETCH(QString, function);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, result);
        const std::string in = path.toStdString();
        std::string out;
        // A function name other than the three compared here ends up at GetFileExtension, so a new
        // helper needs its own branch before the last one.
        if (function == QLatin1String("GetFolder"))
            out = GetFolder(in);
        else if (function == QLatin1String("GetFileName"))
            out = GetFileName(in);
        else if (function == QLatin1String("GetParentFolder"))
            out = GetParentFolder(in);
        else
            out = GetFileExtension(in);
        QCOMPARE(QByteArray::fromStdString(out), result);
    }

    void reversePathname_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        QTest::newRow("backslashes") << "a\\b\\c"
                                     << "c/b/a";
        // Splitting gives empty, a, empty, b, empty. The empty parts are dropped before the rest
        // is reversed and joined with slashes.
        QTest::newRow("empty components") << "\\a\\\\b\\"
                                          << "b/a";
        QTest::newRow("mixed") << "x/y\\z"
                               << "z/y/x";
        QTest::newRow("one") << "only"
                             << "only";
        QTest::newRow("separators only") << "/\\/"
                                         << "";
    }

    void reversePathname() {
        QFETCH(QString, path);
        QFETCH(QString, result);
        QCOMPARE(ReversePathname(path), result);
    }

    void stringReplace_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("slashes") << QByteArray("a/b/c") << QByteArray("/") << QByteArray("\\")
                                 << QByteArray("a\\b\\c");
        // The search goes on behind the inserted text. Scanning it again would find a new "a"
        // every time and not come to an end.
        QTest::newRow("no re-replace")
            << QByteArray("aa") << QByteArray("a") << QByteArray("aa") << QByteArray("aaaa");
        QTest::newRow("to empty") << QByteArray("xaxa") << QByteArray("a") << QByteArray()
                                  << QByteArray("xx");
        // An empty search text would match at every position, so the text is expected back as it
        // was.
        QTest::newRow("empty from unchanged")
            << QByteArray("abc") << QByteArray() << QByteArray("z") << QByteArray("abc");
    }

    void stringReplace() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QByteArray, result);
        QCOMPARE(QByteArray::fromStdString(
                     StringReplace(text.toStdString(), from.toStdString(), to.toStdString())),
                 result);
    }

    void findOf() {
        // The separators sit at 1, 3 and 5 in a text of 7 characters.
        const QString text = QStringLiteral("a/b\\c/d");
        QCOMPARE(findFirstOf(text, QStringLiteral("\\/"), 0), 1);
        QCOMPARE(findFirstOf(text, QStringLiteral("\\/"), 2), 3);
        QCOMPARE(findFirstOf(text, QStringLiteral("xyz"), 0), -1);
        QCOMPARE(findFirstOf(text, QString(), 0), -1);
        // For the backward search -1 stands for the last character, so the whole text is searched.
        QCOMPARE(findLastOf(text, QStringLiteral("\\/"), -1), 5);
        QCOMPARE(findLastOf(text, QStringLiteral("\\/"), 4), 3);
        // From 0 backwards there is just the "a" to look at, hence no match.
        QCOMPARE(findLastOf(text, QStringLiteral("\\/"), 0), -1);
        QCOMPARE(findLastOf(text, QString(), -1), -1);
    }

    // The start positions as the toolkit's own searches take them, before, inside and past the text.
    void findOfStarts_data() {
        QTest::addColumn<int>("from");
        // The text has 7 characters, so -7 counts back to its first one, -8 lies before it and 7
        // is just past the end.
        for (int from : {-100, -8, -7, -3, -1, 0, 1, 3, 5, 6, 7, 8, 100})
            QTest::newRow(qPrintable(QString::number(from))) << from;
    }
    void findOfStarts() {
        QFETCH(int, from);
        const QString text = QStringLiteral("a/b\\c/d");
        const int slash = text.indexOf(QLatin1Char('/'), from);
        const int backslash = text.indexOf(QLatin1Char('\\'), from);
        // A result of -1 means not found and must be sorted out before qMin, or it would win over
        // a real position. From 3 the slash is at 5 and the backslash at 3, giving 3. From 5 there
        // is no backslash, giving 5.
        const int first = slash < 0 ? backslash : backslash < 0 ? slash : qMin(slash, backslash);
        QCOMPARE(findFirstOf(text, QStringLiteral("\\/"), from), first);
        // Here -1 needs no special case, since it is smaller than a found position. From 3
        // backwards the slash is at 1 and the backslash at 3, giving 3.
        const int last =
            qMax(text.lastIndexOf(QLatin1Char('/'), from), text.lastIndexOf(QLatin1Char('\\'), from));
        QCOMPARE(findLastOf(text, QStringLiteral("\\/"), from), last);
    }

    // Paths of 131,072 characters, as a peer may send them: the same answers as for short ones.
    void longPaths_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("parent");
        QTest::addColumn<QByteArray>("extension");
        QTest::addColumn<QString>("reversed");
        constexpr int kLength = 131072;
        // "d" components, alternately after a backslash and a slash, then a file name.
        QByteArray components;
        QStringList reversed{"ab.MP3"};
        // Each pass adds 2 bytes until 131,066 are reached, leaving exactly 6 for "ab.MP3". That
        // makes 65,533 passes and, with the file name, 65,534 components.
        for (int n = 0; components.size() < kLength - 6; ++n) {
            components += 'd';
            components += n % 2 ? '/' : '\\';
            reversed << "d";
        }
        const QByteArray deep = components + "ab.MP3";
        // Guards the arithmetic above: a changed file name or component would move the path off
        // the intended length.
        QCOMPARE(deep.size(), kLength);
        // Folder and parent agree because the path does not end in a separator.
        QTest::newRow("65,534 components")
            << deep << components.left(components.size() - 1) << QByteArray("ab.MP3")
            << components.left(components.size() - 1) << QByteArray("mp3") << reversed.join('/');
        const QByteArray one(kLength, 'n');
        // With neither separator nor dot, folder, name and parent are the whole path and the
        // extension is empty.
        QTest::newRow("one component")
            << one << one << one << one << QByteArray() << QString::fromLatin1(one);
        QByteArray separators;
        while (separators.size() < kLength)
            separators += "/\\";
        // The folder is 2 bytes shorter: the closing separator goes, then the one before it. The
        // parent loses one more because the closing backslash is stripped beforehand.
        QTest::newRow("separators only") << separators << separators.left(kLength - 2) << QByteArray()
                                         << separators.left(kLength - 3) << QByteArray() << QString();
        // Doubled separators and a trailing run of backslashes.
        QByteArray doubled;
        while (doubled.size() < kLength - 4)
            doubled += "x\\\\";
        // The loop ends at 131,070 bytes. Taking off the last two backslashes leaves 131,068
        // ending in "x", and the four added below bring the path to 131,072.
        doubled.chop(2);
        const QByteArray trailing = doubled + "\\\\\\\\";
        // The folder loses one closing backslash and is then cut at the next, which leaves two of
        // the four. The parent drops all four first, then the last "x" with one backslash before
        // it.
        QTest::newRow("doubled, trailing backslashes")
            << trailing << doubled + "\\\\" << QByteArray() << doubled.left(doubled.size() - 2)
            << QByteArray() << QStringList(QVector<QString>(doubled.count('x'), "x").toList()).join('/');
    }
    void longPaths() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, parent);
        QFETCH(QByteArray, extension);
        QFETCH(QString, reversed);
        const std::string bytes = path.toStdString();
        QCOMPARE(QByteArray::fromStdString(GetFolder(bytes)), folder);
        QCOMPARE(QByteArray::fromStdString(GetFileName(bytes)), name);
        QCOMPARE(QByteArray::fromStdString(GetParentFolder(bytes)), parent);
        QCOMPARE(QByteArray::fromStdString(GetFileExtension(bytes)), extension);
        QCOMPARE(ReversePathname(QString::fromLatin1(path)), reversed);
        // Every separator of the path doubled, and back again.
        const std::string doubled = StringReplace(StringReplace(bytes, "\\", "\\\\"), "/", "//");
        // Doubling adds one byte per separator, so the growth equals their number.
        QCOMPARE(doubled.size(), bytes.size() + std::size_t(path.count('/') + path.count('\\')));
        // Pairs are replaced from left to right without overlap: the closing four backslashes
        // became eight and must shrink to four again, not fewer.
        QCOMPARE(QByteArray::fromStdString(StringReplace(StringReplace(doubled, "\\\\", "\\"), "//", "/")),
                 path);
        const QString text = QString::fromLatin1(path);
        // The path length stands for not found, so qMin still prefers a real position. The
        // comparison below turns it back into -1.
        const int firstSeparator = qMin(path.indexOf('/') < 0 ? path.size() : path.indexOf('/'),
                                        path.indexOf('\\') < 0 ? path.size() : path.indexOf('\\'));
        QCOMPARE(findFirstOf(text, "/\\"), firstSeparator == path.size() ? -1 : firstSeparator);
        QCOMPARE(findLastOf(text, "/\\"), qMax(path.lastIndexOf('/'), path.lastIndexOf('\\')));
    }

    void escapeHTML_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // In a pair of spaces the second becomes &nbsp;, which keeps the width and still allows a
        // line break at the first. The ampersands put in for the brackets must not be escaped
        // again.
        QTest::newRow("mixed") << "a  b<c>&"
                               << "a &nbsp;b&lt;c&gt;&amp;";
        // The first two spaces form a pair and the third stays plain.
        QTest::newRow("three spaces") << "x   y"
                                      << "x &nbsp; y";
        QTest::newRow("four spaces") << "    "
                                     << " &nbsp; &nbsp;";
        QTest::newRow("entity escaped once") << "&lt;"
                                             << "&amp;lt;";
        QTest::newRow("plain") << "abc"
                               << "abc";
    }

    void escapeHTML() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(EscapeHTML(text), result);
    }

    void commafyNumber_data() {
        // The literals in the rows carry the LL suffix because a table cell must have exactly the
        // type of its column.
        QTest::addColumn<qlonglong>("n");
        QTest::addColumn<QString>("result");
        QTest::newRow("millions") << 1234567LL << "1,234,567";
        QTest::newRow("three digits") << 999LL << "999";
        QTest::newRow("thousand") << 1000LL << "1,000";
        QTest::newRow("one") << 1LL << "1";
        // The largest 64-bit value, 19 digits: a single 9 followed by six groups of three.
        QTest::newRow("large") << 9223372036854775807LL << "9,223,372,036,854,775,807";
        // Zero and negative numbers give an empty string, so a caller that wants to show "0" must
        // handle it.
        QTest::newRow("zero") << 0LL << "";
        QTest::newRow("negative") << -5LL << "";
    }

    void commafyNumber() {
        QFETCH(qlonglong, n);
        QFETCH(QString, result);
        QCOMPARE(CommafyNumber(n), result);
    }

    void formatSeconds_data() {
        QTest::addColumn<long>("seconds");
        QTest::addColumn<QString>("text");
        // Minutes and seconds appear even when zero. Hours join in from 3,600 and days from
        // 86,400, and then the smaller units stay, as in "1d0h0m0s".
        QTest::newRow("zero") << 0L << "0m0s";
        QTest::newRow("seconds") << 59L << "0m59s";
        QTest::newRow("hour") << 3600L << "1h0m0s";
        QTest::newRow("hour minute second") << 3661L << "1h1m1s";
        QTest::newRow("day") << 86400L << "1d0h0m0s";
        QTest::newRow("day and one") << 86401L << "1d0h0m1s";
        // 90,061 is 86,400 + 3,600 + 60 + 1, one of every unit.
        QTest::newRow("day hour minute second") << 90061L << "1d1h1m1s";
    }

    void formatSeconds() {
        QFETCH(long, seconds);
        QFETCH(QString, text);
        QCOMPARE(FormatSeconds(seconds), text);
    }

    void randomString() {
        const QString alphabet = QStringLiteral("ABCDE");
        QSet<QChar> seen;
        for (int i = 0; i < 50; ++i) {
            const QString code = RandomString(alphabet, 5);
            QCOMPARE(code.size(), 5);
            for (const QChar c : code) {
                QVERIFY(alphabet.contains(c));
                seen.insert(c);
            }
        }
        // Fifty codes of 5 characters are 250 draws from five letters. Evenly spread draws would
        // practically never yield a single letter throughout, so this catches a generator that is
        // stuck.
        QVERIFY(seen.size() > 1);
        QVERIFY(RandomString(alphabet, 0).isEmpty());
        // Without an alphabet there is nothing to draw from, so the result is empty whatever the
        // length.
        QVERIFY(RandomString(QString(), 3).isEmpty());
        QVERIFY(RandomString(alphabet, -1).isEmpty());
    }

    void getBit_data() {
        QTest::addColumn<uint>("value");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("set");
        // Bits are counted from 1, so 1 is the lowest and 32 the highest. The last two rows have
        // every bit set and still expect false, because 33 and 0 lie outside that range.
        QTest::newRow("lowest") << 1u << 1 << true;
        QTest::newRow("lowest clear") << 2u << 1 << false;
        QTest::newRow("second") << 2u << 2 << true;
        QTest::newRow("highest") << 0x80000000u << 32 << true;
        QTest::newRow("highest clear") << 0x7FFFFFFFu << 32 << false;
        QTest::newRow("out of range") << 0xFFFFFFFFu << 33 << false;
        QTest::newRow("zero index") << 0xFFFFFFFFu << 0 << false;
    }

    void getBit() {
        QFETCH(uint, value);
        QFETCH(int, n);
        QFETCH(bool, set);
        QCOMPARE(GetBit(value, n), set);
    }

    void toQStringWithoutTranslator_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // A valid two-byte UTF-8 sequence becomes one character, the same one that the single
        // Latin-1 byte below gives.
        QTest::newRow("utf-8") << QByteArray("\xC3\xA9") << QString(QChar(0xE9));
        QTest::newRow("latin-1 byte") << QByteArray("\xE9") << QString(QChar(0xE9));
        // One incomplete sequence at the end makes the whole text count as Latin-1, so the byte
        // 0xC3 becomes a character and not a replacement mark.
        QTest::newRow("truncated sequence") << QByteArray("ab\xC3") << QString::fromLatin1("ab\xC3");
        // These two bytes are an overlong form of "/", which UTF-8 forbids. They must come out as
        // two Latin-1 characters and not as a separator.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QString::fromLatin1("\xC0\xAF");
        // The length 5 is given so that the bytes after the NUL are part of the input.
        QTest::newRow("cut at nul") << QByteArray("ab\0cd", 5) << QStringLiteral("ab");
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void toQStringWithoutTranslator() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(ToQString(bytes.toStdString()), text);
    }
};

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_TextHelpers.moc"
