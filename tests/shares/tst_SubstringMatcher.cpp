/*
 * Checks a matcher that is built from a set of words and tells whether a text contains any or all
 * of them as substrings. A table of hand-picked cases covers overlaps, nested words and letter
 * case, each row giving the expected answer to both questions. A second test compares the matcher
 * with a plain word-by-word search on random input, to reach combinations the table lacks.
 */
#include "shares/SubstringMatcher.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QtTest>

namespace {

// The set drops duplicate words, so a word listed twice is required only once.
std::set<QString> wordSet(const QStringList& i_words) {
    return std::set<QString>(i_words.begin(), i_words.end());
}

} // namespace

class TestSubstringMatcher : public QObject {
    Q_OBJECT
private slots:
    void matches_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("any");
        QTest::addColumn<bool>("all");
        // With nothing to look for, "any" is false and "all" is true, the usual answers for an
        // empty set.
        QTest::newRow("no words") << QStringList{} << "abc" << false << true;
        QTest::newRow("empty text") << QStringList{"a"} << "" << false << false;
        QTest::newRow("one word inside") << QStringList{"live"} << "/music/alive.mp3" << true << true;
        // The space breaks the run of letters: a match has to be contiguous.
        QTest::newRow("one word absent") << QStringList{"live"} << "/music/liv e.mp3" << false << false;
        QTest::newRow("one of two") << QStringList{"abc", "xyz"} << "--abc--" << true << false;
        QTest::newRow("both") << QStringList{"abc", "xyz"} << "xyzabc" << true << true;
        // Found only through a fail link: "abcd" fails after "abc" into "bcd".
        QTest::newRow("through a fail link") << QStringList{"abcx", "bcd"} << "abcd" << true << false;
        // "he" ends inside "she": found through the link to the nearest word end.
        QTest::newRow("word inside a word") << QStringList{"she", "he", "hers"} << "ushers" << true << true;
        // "aa" occurs three times in "aaaa" but "b" never does. Counting hits instead of distinct
        // words would wrongly report that both were found.
        QTest::newRow("repeated word counts once") << QStringList{"aa", "b"} << "aaaa" << true << false;
        // "aba" starts at 0 and "bab" at 1, so the search must not restart behind a match.
        QTest::newRow("overlapping") << QStringList{"aba", "bab"} << "abab" << true << true;
        QTest::newRow("case is the caller's") << QStringList{"abc"} << "ABC" << false << false;
        QTest::newRow("beyond Latin-1")
            << QStringList{QString::fromUtf8("日本")} << QString::fromUtf8("/x/日本語") << true << true;
        QTest::newRow("empty word") << QStringList{"", "zz"} << "abc" << true << false;
    }
    void matches() {
        QFETCH(QStringList, words);
        QFETCH(QString, text);
        QFETCH(bool, any);
        QFETCH(bool, all);
        // One matcher answers all the calls below, so words found by one search must not carry
        // over into the next.
        const SubstringMatcher matcher(wordSet(words));
        QCOMPARE(matcher.containsAny(text), any);
        QCOMPARE(matcher.containsAll(text), all);
        // A second pass over the same text gives the same answer.
        QCOMPARE(matcher.containsAll(text), all);
    }

    // Random words and texts over a small alphabet, so that overlaps are common, against
    // QString::contains one word at a time.
    void agreesWithContains() {
        // The fixed seed gives the same sequence on each run, so a failure can be repeated.
        QRandomGenerator random(27);
        auto randomText = [&random](int i_maxLength) {
            QString text;
            // bounded(n) yields 0 to n - 1, so the length runs from 1 to i_maxLength and the text
            // is never empty.
            const int length = 1 + random.bounded(i_maxLength);
            for (int n = 0; n < length; ++n)
                text += QChar('a' + random.bounded(3));
            return text;
        };
        for (int round = 0; round < 300; ++round) {
            QStringList words;
            const int count = 1 + random.bounded(6);
            for (int n = 0; n < count; ++n)
                words << randomText(4);
            // Random words may repeat; the reference loop walks this same set, so both sides judge
            // the same words.
            const std::set<QString> set = wordSet(words);
            const SubstringMatcher matcher(set);
            for (int t = 0; t < 10; ++t) {
                const QString text = randomText(12);
                // The starting values are the answers for no words; each word can then only turn
                // "any" true or "all" false.
                bool any = false;
                bool all = true;
                for (const QString& word : set) {
                    any = any || text.contains(word);
                    all = all && text.contains(word);
                }
                QVERIFY2(matcher.containsAny(text) == any, qPrintable(words.join(',') + " in " + text));
                QVERIFY2(matcher.containsAll(text) == all, qPrintable(words.join(',') + " in " + text));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSubstringMatcher)
#include "tst_SubstringMatcher.moc"
