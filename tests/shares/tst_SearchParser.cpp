/*
 * Drives the search parser from query text to match decision, without files, threads or an index.
 * A query is split into four sets (included words, included parts, excluded words and quoted
 * phrases), and the return value tells whether it can be used as a search. The tests compare those
 * sets, then ask the same parser to match sample texts, so a row ties the parse to its effect. A
 * parser keeps its sets between queries, so tests that expect exact sets start from a new one. The
 * separator and word validity rules are checked on their own through static calls.
 */
#include "shares/SearchParser.h"

#include <QStringList>
#include <QtTest>

namespace {

// Does no sorting itself: a std::set iterates in ascending order, so expected lists must be
// written in that order, as "bar" before "foo".
QStringList sorted(const std::set<QString>& i_set) {
    QStringList list;
    for (const QString& token : i_set)
        list << token;
    return list;
}

} // namespace

// Qt Test calls the slot with the _data suffix first, then the slot of the same name once per row,
// so both names must stay paired.
class TestSearchParser : public QObject {
    Q_OBJECT
private slots:
    void tokenize_data();
    void tokenize();
    void laterTextAddsToTheSets();
    void separators();
    void validTokens_data();
    void validTokens();
};

// Values in a row must follow the column order below. The usable flag is false in two situations:
// the parse broke off, or it left both the included and the part set empty.
void TestSearchParser::tokenize_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QStringList>("included");
    QTest::addColumn<QStringList>("part");
    QTest::addColumn<QStringList>("excluded");
    QTest::addColumn<QStringList>("whole");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("rejected");

    const QStringList none;
    // Sets are listed sorted, as the parser keeps them.
    QTest::newRow("two plain words") << "Foo Bar" << true << QStringList{"bar", "foo"} << none << none << none
                                     << QStringList{"BAR FOO", "foobar.mp3"} << QStringList{"foo", "bar"};
    // A plain word under three characters is not dropped but becomes a part, and still has to
    // occur in the text: "ab" is found in "Abba.flac" but not in "a b".
    QTest::newRow("too short") << "ab" << true << none << QStringList{"ab"} << none << none
                               << QStringList{"Abba.flac"} << QStringList{"a b"};
    // Long enough, but the digit makes it a part instead of an included word.
    QTest::newRow("digit") << "mp3" << true << none << QStringList{"mp3"} << none << none
                           << QStringList{"song.MP3"} << QStringList{"song.flac"};
    QTest::newRow("dash inside a word") << "foo-bar" << true << QStringList{"foo-bar"} << none << none << none
                                        << QStringList{"Foo-Bar.ogg"} << QStringList{"foo bar"};
    QTest::newRow("dot inside a word") << "foo.bar" << true << QStringList{"foo.bar"} << none << none << none
                                       << QStringList{"FOO.BAR"} << QStringList{"foo bar"};
    // The star sends "foo" to the parts although it would qualify as an included word.
    QTest::newRow("star prefix") << "*foo" << true << none << QStringList{"foo"} << none << none
                                 << QStringList{"xfoox"} << QStringList{"fo"};
    // The first dash is the operator and the second belongs to the word, so "-foo" is excluded:
    // "foo" passes and "a-foo" does not.
    QTest::newRow("double dash") << "--foo" << false << none << none << QStringList{"-foo"} << none
                                 << QStringList{"foo"} << QStringList{"a-foo"};
    QTest::newRow("star then dash") << "*-foo" << true << none << QStringList{"-foo"} << none << none
                                    << QStringList{"a-foo"} << QStringList{"foo"};
    QTest::newRow("excluded alone") << "-foo" << false << none << none << QStringList{"foo"} << none
                                    << QStringList{"bar"} << QStringList{"Foo"};
    // Phrases are collected but do not take part in matching, so "anything" is accepted as well.
    QTest::newRow("phrase alone") << "\"foo bar\"" << false << none << none << none << QStringList{"foo bar"}
                                  << QStringList{"anything", "foo bar"} << none;
    // With all sets empty there is nothing to fail, so every text matches; a caller has to rely on
    // the false result.
    QTest::newRow("empty") << "" << false << none << none << none << none << QStringList{"", "anything"}
                           << none;
    QTest::newRow("blank") << " \t  " << false << none << none << none << none << QStringList{"anything"}
                           << none;
    QTest::newRow("lone minus at the end") << "foo -" << false << QStringList{"foo"} << none << none << none
                                           << QStringList{"foo"} << QStringList{"bar"};
    QTest::newRow("lone star at the end") << "foo *" << false << QStringList{"foo"} << none << none << none
                                          << QStringList{"foo"} << QStringList{"bar"};
    // The parse stops at the lone minus: "foo" was already stored and stays, "bar" is never
    // reached.
    QTest::newRow("lone minus between words")
        << "foo - bar" << false << QStringList{"foo"} << none << none << none << QStringList{"foo"} << none;
    QTest::newRow("empty phrase") << "foo \"\"" << false << QStringList{"foo"} << none << none << none
                                  << QStringList{"foo"} << none;
    QTest::newRow("lone quote") << "foo \"" << false << QStringList{"foo"} << none << none << none
                                << QStringList{"foo"} << none;
    // Unlike a quote after a space, this one breaks off the parse before the word is stored, so
    // "foo" is lost too.
    QTest::newRow("quote inside a word")
        << "foo\"bar" << false << none << none << none << none << QStringList{"anything"} << none;
    QTest::newRow("phrase keeps inner spaces")
        << "\"foo  bar\" baz" << true << QStringList{"baz"} << none << none << QStringList{"foo  bar"}
        << QStringList{"baz"} << QStringList{"foo  bar"};
    QTest::newRow("unclosed phrase runs to the end")
        << "foo \"bar baz" << true << QStringList{"foo"} << none << none << QStringList{"bar baz"}
        << QStringList{"foo"} << QStringList{"bar baz"};
    // The phrase is not excluded either: "foo bar baz" matches, and "foo bar" fails for lack of
    // "baz".
    QTest::newRow("minus before a phrase is dropped")
        << "-\"foo bar\" baz" << true << QStringList{"baz"} << none << none << QStringList{"foo bar"}
        << QStringList{"foo bar baz"} << QStringList{"foo bar"};
    QTest::newRow("word right after a phrase")
        << "\"ab\"cde" << true << QStringList{"cde"} << none << none << QStringList{"ab"}
        << QStringList{"cde"} << QStringList{"ab"};
    QTest::newRow("included and excluded")
        << "foo -bar" << true << QStringList{"foo"} << none << QStringList{"bar"} << none
        << QStringList{"FOO.mp3"} << QStringList{"Foo Bar.mp3", "bar.mp3"};
    QTest::newRow("tab delimits") << "foo\tbar" << true << QStringList{"bar", "foo"} << none << none << none
                                  << QStringList{"bar foo"} << QStringList{"foo"};
    // Lower-casing goes beyond ASCII, but accents are kept, so "Cafe" does not satisfy "café".
    QTest::newRow("non-ASCII lower-cased")
        << QString::fromUtf8("CAFÉ -NAÏVE") << true << QStringList{QString::fromUtf8("café")} << none
        << QStringList{QString::fromUtf8("naïve")} << none << QStringList{QString::fromUtf8("Café.flac")}
        << QStringList{QString::fromUtf8("Café Naïve.flac"), QString::fromUtf8("Cafe.flac")};
    // Duplicates are found after lower-casing, and "*ab" and "ab" meet in the part set. "foo"
    // alone fails because "ab" is required as well.
    QTest::newRow("a word twice is kept once")
        << "foo FOO *ab ab" << true << QStringList{"foo"} << QStringList{"ab"} << none << none
        << QStringList{"fooab"} << QStringList{"foo"};
}

void TestSearchParser::tokenize() {
    QFETCH(QString, query);
    QFETCH(bool, usable);
    QFETCH(QStringList, included);
    QFETCH(QStringList, part);
    QFETCH(QStringList, excluded);
    QFETCH(QStringList, whole);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, rejected);

    SearchParser parser;
    QCOMPARE(parser.SetSearchText(query), usable);
    QCOMPARE(sorted(parser.GetIncludedTokenSet()), included);
    QCOMPARE(sorted(parser.GetIncludedPartTokenSet()), part);
    QCOMPARE(sorted(parser.GetExcludedTokenSet()), excluded);
    QCOMPARE(sorted(parser.GetWholeTokenSet()), whole);
    // Matching is checked for unusable queries too, since it works on whatever sets the parse
    // left.
    for (const QString& text : accepted)
        QVERIFY2(parser.IsMatch(text), qPrintable(text));
    for (const QString& text : rejected)
        QVERIFY2(!parser.IsMatch(text), qPrintable(text));

    // Tokenize is the same parse.
    SearchParser direct;
    // Needs its own parser: the first one already holds these words and would hide any that this
    // call failed to add.
    QCOMPARE(direct.Tokenize(query), usable);
    QCOMPARE(sorted(direct.GetIncludedTokenSet()), included);
}

void TestSearchParser::laterTextAddsToTheSets() {
    SearchParser parser;
    QVERIFY(parser.SetSearchText("foo -bar"));
    // Usable because the included set still holds the earlier word.
    QVERIFY(parser.SetSearchText("\"quoted\""));
    QCOMPARE(sorted(parser.GetIncludedTokenSet()), QStringList{"foo"});
    QCOMPARE(sorted(parser.GetExcludedTokenSet()), QStringList{"bar"});
    QCOMPARE(sorted(parser.GetWholeTokenSet()), QStringList{"quoted"});
    // Words from separate calls are all required together, so "foo" alone no longer matches once
    // "baz" is added.
    QVERIFY(parser.SetSearchText("baz"));
    QCOMPARE(sorted(parser.GetIncludedTokenSet()), (QStringList{"baz", "foo"}));
    QVERIFY(parser.IsMatch("foo baz"));
    QVERIFY(!parser.IsMatch("foo"));
}

void TestSearchParser::separators() {
    // Space and ASCII punctuation: everything printable in ASCII but letters and digits.
    QString expected;
    for (int c = 0x20; c < 0x7F; ++c)
        if (!QChar(c).isLetterOrNumber())
            expected += QChar(c);
    // Guards the expectation itself: 95 printable characters less 52 letters and 10 digits leave
    // 33.
    QCOMPARE(expected.size(), 33);
    QString found;
    // The counter is an int because a 16-bit one would wrap at 0xFFFF and never end the loop. Both
    // loops ascend, so comparing the strings compares the sets.
    for (int c = 0; c <= 0xFFFF; ++c)
        if (SearchParser::IsSearchTokenSeparator(QChar(c)))
            found += QChar(c);
    // Tab, line breaks, non-ASCII spaces and dashes are not among them.
    QCOMPARE(found, expected);
    QCOMPARE(QString::fromLatin1(SearchParser::Whitespace()), QString(" \t"));
}

// A valid word has at least three UTF-16 units and no ASCII digit; plain words that fail this
// become parts when a query is parsed.
void TestSearchParser::validTokens_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("valid");
    QTest::newRow("three letters") << "abc" << true;
    QTest::newRow("two letters") << "ab" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("ASCII digit") << "mp3" << false;
    QTest::newRow("only digits") << "1234" << false;
    QTest::newRow("zero") << "abc0" << false;
    // Unicode counts U+0663 as a digit, so this row would fail if the check used QChar::isDigit
    // instead of the range 0 to 9.
    QTest::newRow("arabic-indic digit allowed") << QString::fromUtf8("ab\u0663") << true;
    QTest::newRow("separators allowed") << "a-b" << true;
    // The length is counted in units, not visible characters: the symbol takes two and the letter
    // one, which makes three.
    QTest::newRow("three UTF-16 units") << QString::fromUtf8("\U0001F3B5a") << true;
    QTest::newRow("one surrogate pair") << QString::fromUtf8("\U0001F3B5") << false;
}

void TestSearchParser::validTokens() {
    QFETCH(QString, token);
    QFETCH(bool, valid);
    QCOMPARE(SearchParser::IsValidSearchToken(token), valid);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSearchParser)
#include "tst_SearchParser.moc"
