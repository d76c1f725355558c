// The filter language without a window: what Parse reads, what IsMatching answers with and
// without a remaining filter, and the folder rule that shows and hides a folder's rows.
#include "store/Data.h"
#include "store/Item.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "views/search/FilterParser.h"
#include "views/search/ResultFilter.h"

#include <QTest>

#include <limits>
#include <vector>

namespace {

// One row's attribute values, handed to ResultWith. Zero is a real value and gets joined; -1 and
// the empty text are the markers for absence. The rows fill it with braces, as in Attributes{-1,
// "vbr", -1}, so the order of the fields is part of their meaning.
struct Attributes {
    int bitrate = -1; // -1: none joined
    QString mode;     // empty: none joined
    qint64 size = -1; // -1: none joined
};

} // namespace

// Lets a QVariant carry the struct, which addColumn and QFETCH need for a column of this type. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace and after the
// full definition.
Q_DECLARE_METATYPE(Attributes)

namespace {

// Makes a new result on each call and joins just the attributes that were given. It relies on the
// types and relations that initTestCase declares, so it can't be used before that has run.
Item ResultWith(const Attributes& i_attributes) {
    Item result = d["search_result"]->newItem();
    // The test is >= 0, not > 0, so that a row can ask for a bitrate of 0, as "empty filter" does.
    if (i_attributes.bitrate >= 0)
        result += d["bitrate"]->item(Value(i_attributes.bitrate));
    if (!i_attributes.mode.isEmpty())
        result += d["bitrate_mode"]->item(Value(i_attributes.mode));
    if (i_attributes.size >= 0)
        result += d["file_size"]->item(Value(static_cast<long long>(i_attributes.size)));
    return result;
}

// A folder as plain texts, recording what the rule shows; each item looked up is counted.
class ListFolder : public ResultFilterFolder {
public:
    // Each file starts as shown, so a file the rule doesn't touch is reported as shown. The flags
    // are sized from the file list, not from the items, which may be fewer or absent.
    ListFolder(const QString& i_text, const QStringList& i_files, const std::vector<Item>& i_items = {})
        : m_text(i_text), m_files(i_files), m_items(i_items), m_shown(i_files.size(), true) {}
    QString folderText() const override { return m_text; }
    int fileCount() const override { return m_files.size(); }
    QString fileText(int i_file) const override { return m_files.at(i_file); }
    // A file without an item gets the null item, which IsMatching treats differently from an item
    // without attributes. A negative index is not caught.
    Item fileItem(int i_file) const override {
        // Counted before the range check, so a look-up that ends in the null item counts too.
        ++lookUps;
        return i_file < static_cast<int>(m_items.size()) ? m_items[i_file] : Item();
    }
    // The index is not checked: the rule must stay within 0 and fileCount() - 1.
    void setFileShown(int i_file, bool i_shown) override { m_shown[i_file] = i_shown; }
    void setFolderShown(bool i_shown) override { folderShown = i_shown; }

    // Reads the file flags alone. A hidden folder can therefore still list files here, which
    // several rows of applyToFolder_data expect.
    QStringList shownFiles() const {
        QStringList shown;
        for (int i = 0; i < m_files.size(); ++i)
            if (m_shown[i])
                shown << m_files.at(i);
        return shown;
    }

    // Starts as true, so false proves that the rule hid the folder, while true may also mean that
    // it was not told anything.
    bool folderShown = true;
    // Mutable because fileItem is const in the interface and still has to count.
    mutable int lookUps = 0;

private:
    QString m_text;
    QStringList m_files;
    std::vector<Item> m_items;
    std::vector<bool> m_shown;
};

} // namespace

// Each slot ending in _data supplies the rows for the slot it is named after. The int that
// IsMatching returns reads the same in all of them: 0 is a match, 1 means that include words are
// still missing, 2 is a rejection by an excluded word or an attribute. 1 and 2 differ because a
// folder answering 1 may still be completed by its files, while 2 is final.
class TestFilterParser : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The result type and each attribute type are declared before the
    // relation that names them both.
    void initTestCase() {
        DeclareType("search_result", 1, false);
        for (const char* type : {"bitrate", "bitrate_mode", "file_size"}) {
            DeclareType(type, 2, true);
            DeclareRelation("search_result", type, Many, One);
        }
    }

    // The columns after the text are the parser's whole expected state, so a row also shows what a
    // token must leave alone.
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("include");
        QTest::addColumn<QStringList>("exclude");
        QTest::addColumn<int>("minBitrate");
        QTest::addColumn<bool>("vbr");
        QTest::addColumn<bool>("cbr");
        // QTest checks the type of each streamed value against its column, which is why the rows
        // write 0LL here: a plain 0 is an int and would stop the test.
        QTest::addColumn<qint64>("minFileSize");
        QTest::addColumn<int>("minFiles");
        QTest::addColumn<bool>("attributes");
        const QStringList none;
        QTest::newRow("include and exclude") << "rain -live" << QStringList{"rain"} << QStringList{"live"}
                                             << 0 << false << false << 0LL << 0 << false;
        // A dash with nothing after it is dropped; it becomes neither an include word nor an empty
        // exclude word, which would be found in any text.
        QTest::newRow("lone dash") << "rain - song" << QStringList{"rain", "song"} << none << 0 << false
                                   << false << 0LL << 0 << false;
        // The dash is decided before the keyword: "isvbr" becomes an excluded word and the VBR
        // flag stays off.
        QTest::newRow("dash keyword excludes")
            << "-isvbr" << none << QStringList{"isvbr"} << 0 << false << false << 0LL << 0 << false;
        // Keywords are compared with their case, and a token that isn't one is kept as a word
        // exactly as typed. Text that went through CanonicalText is lower case already, so there
        // "ISVBR" does act as a keyword.
        QTest::newRow("keywords are lower case") << "ISVBR Mbr:320" << QStringList{"ISVBR", "Mbr:320"} << none
                                                 << 0 << false << false << 0LL << 0 << false;
        // Parse accepts the contradiction and sets both flags; it is IsMatching that then rejects
        // each mode.
        QTest::newRow("both modes") << "isvbr iscbr" << none << none << 0 << true << true << 0LL << 0 << true;
        QTest::newRow("later keyword wins")
            << "mbr:128 mbr:320" << none << none << 320 << false << false << 0LL << 0 << true;
        // Both spellings write the same field, so the second token replaces the 128 of the first.
        QTest::newRow("long and short keyword")
            << "mbr:128 minbitrate:320" << none << none << 320 << false << false << 0LL << 0 << true;
        // A keyword without a number is still consumed and not kept as a word. HasAttributes is
        // true although the limit is 0, so it can't be worked out from the limits alone.
        QTest::newRow("empty bitrate") << "mbr:" << none << none << 0 << false << false << 0LL << 0 << true;
        QTest::newRow("letters") << "mbr:abc" << none << none << 0 << false << false << 0LL << 0 << true;
        // The number has to be the whole rest of the token: "320k" gives 0, not 320.
        QTest::newRow("trailing unit")
            << "mbr:320k" << none << none << 0 << false << false << 0LL << 0 << true;
        QTest::newRow("signed") << "mbr:+64" << none << none << 64 << false << false << 0LL << 0 << true;
        // 4294967296 is 2 to the power of 32, too large for the int field. The limit ends as 0,
        // while the token still counts as an attribute.
        QTest::newRow("out of 32 bits")
            << "mbr:4294967296" << none << none << 0 << false << false << 0LL << 0 << true;
        // Megabytes are decimal: 10 becomes 10 * 1000000 bytes, not 10 * 1048576.
        QTest::newRow("megabytes") << "mfs:10" << none << none << 0 << false << false << 10000000LL << 0
                                   << true;
        QTest::newRow("long size keyword")
            << "minfilesize:3" << none << none << 0 << false << false << 3000000LL << 0 << true;
        // The last value whose product still fits: 9223372036854 * 1000000 stays 775807 below the
        // largest qint64.
        QTest::newRow("largest megabytes") << "mfs:9223372036854" << none << none << 0 << false << false
                                           << 9223372036854000000LL << 0 << true;
        // One megabyte more would pass the largest qint64, so the limit stops there. A wrapped
        // product would be negative and let every size through.
        QTest::newRow("saturates") << "mfs:9223372036855" << none << none << 0 << false << false
                                   << std::numeric_limits<qint64>::max() << 0 << true;
        QTest::newRow("saturates far") << "mfs:9223372036854775807" << none << none << 0 << false << false
                                       << std::numeric_limits<qint64>::max() << 0 << true;
        // The file count is a property of the folder, not of an item, so it doesn't make
        // HasAttributes true and needs no item look-ups.
        QTest::newRow("files in folder")
            << "mfif:8" << none << none << 0 << false << false << 0LL << 8 << false;
        QTest::newRow("long files keyword")
            << "minfilesinfolder:2 mfif:5" << none << none << 0 << false << false << 0LL << 5 << false;
        // Empty pieces between, before and after blanks are skipped, so no empty include word
        // arises.
        QTest::newRow("two spaces") << "  rain  song " << QStringList{"rain", "song"} << none << 0 << false
                                    << false << 0LL << 0 << false;
        // Parse splits at spaces and leaves a tab inside the word. CanonicalText is what turns
        // tabs and newlines into single spaces.
        QTest::newRow("tab inside token")
            << "rain\tsong" << QStringList{"rain\tsong"} << none << 0 << false << false << 0LL << 0 << false;
    }
    void parse() {
        QFETCH(QString, text);
        FilterParser filter;
        filter.Parse(text);
        QTEST(filter.includeWords, "include");
        QTEST(filter.excludeWords, "exclude");
        QTEST(filter.minBitrate, "minBitrate");
        QTEST(filter.isVbr, "vbr");
        QTEST(filter.isCbr, "cbr");
        QTEST(filter.minFileSize, "minFileSize");
        QTEST(filter.MinFilesInFolder(), "minFiles");
        QTEST(filter.HasAttributes(), "attributes");
    }

    void isMatching_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withItem");
        QTest::addColumn<Attributes>("attributes");
        QTest::addColumn<int>("result");
        // With withItem true this gives a real item that has no attributes, which is not the same
        // case as the null item.
        const Attributes none;
        QTest::newRow("exclude ignores case") << "rain -live"
                                              << "Rain - Live At Home" << false << none << 2;
        QTest::newRow("include ignores case") << "rain -live"
                                              << "rain - studio" << false << none << 0;
        // "rain" is found and "song" is not, so the answer is 1 and not a rejection.
        QTest::newRow("missing word") << "rain song"
                                      << "Rain\\Album" << false << none << 1;
        // "storm" is missing, which alone would give 1; the excluded "live" turns it into 2, so
        // excluded words take precedence.
        QTest::newRow("exclude before include") << "storm -live"
                                                << "live" << false << none << 2;
        QTest::newRow("bitrate low") << "mbr:320"
                                     << "x" << true << Attributes{256, "cbr", 1} << 2;
        // The limit is inclusive: 320 meets mbr:320, while 256 in the row above doesn't.
        QTest::newRow("bitrate met") << "mbr:320"
                                     << "x" << true << Attributes{320, "cbr", 1} << 0;
        // An item that has no bitrate fails a bitrate limit; an unknown value isn't given the
        // benefit of the doubt.
        QTest::newRow("bitrate absent") << "mbr:320"
                                        << "x" << true << none << 2;
        // Without an item the attribute limits are skipped, so the words alone decide. This is
        // what lets a folder text be tested with a filter that has limits.
        QTest::newRow("null item") << "mbr:320"
                                   << "x" << false << none << 0;
        // mfs:5 means 5000000 bytes, so this size is one byte short and the next row is exact.
        QTest::newRow("size short") << "mfs:5"
                                    << "x" << true << Attributes{-1, "", 4999999} << 2;
        QTest::newRow("size met") << "mfs:5"
                                  << "x" << true << Attributes{-1, "", 5000000} << 0;
        // The limit has stopped at the largest qint64, and a size one below it is still too small.
        QTest::newRow("saturated size")
            << "mfs:9223372036855"
            << "x" << true << Attributes{-1, "", std::numeric_limits<qint64>::max() - 1} << 2;
        QTest::newRow("vbr") << "isvbr"
                             << "x" << true << Attributes{-1, "vbr", -1} << 0;
        QTest::newRow("vbr on cbr") << "isvbr"
                                    << "x" << true << Attributes{-1, "cbr", -1} << 2;
        QTest::newRow("cbr without mode") << "iscbr"
                                          << "x" << true << none << 2;
        // An item has one mode here, so it can't meet both flags. The two keywords narrow the
        // filter together; they are not alternatives.
        QTest::newRow("both modes vbr") << "isvbr iscbr"
                                        << "x" << true << Attributes{-1, "vbr", -1} << 2;
        QTest::newRow("both modes cbr") << "isvbr iscbr"
                                        << "x" << true << Attributes{-1, "cbr", -1} << 2;
        // "rain" is missing from "dry", which alone would give 1. The absent bitrate makes it 2,
        // so attributes take precedence over missing words as well.
        QTest::newRow("attribute before words") << "rain mbr:1"
                                                << "dry" << true << none << 2;
        // No limits are set, so even a bitrate and a size of 0 pass.
        QTest::newRow("empty filter") << ""
                                      << "anything" << true << Attributes{0, "cbr", 0} << 0;
        QTest::newRow("blank filter") << "   "
                                      << "" << false << none << 0;
    }
    void isMatching() {
        QFETCH(QString, filter);
        QFETCH(QString, text);
        QFETCH(bool, withItem);
        QFETCH(Attributes, attributes);
        FilterParser parser;
        parser.Parse(filter);
        // The null item and an item without attributes take different paths in IsMatching, so the
        // row chooses between them explicitly.
        const Item item = withItem ? ResultWith(attributes) : Item();
        QTEST(parser.IsMatching(text, nullptr, item), "result");
    }

    // What a folder text leaves for its files.
    void remaining_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("include");
        QTest::addColumn<QStringList>("exclude");
        QTest::newRow("folder holds both") << "rain song"
                                           << "Rain\\Song Book" << 0 << QStringList() << QStringList();
        // "rain" was found in the folder and is used up; the files have to supply just "song".
        QTest::newRow("folder holds one") << "rain song"
                                          << "Rain\\Album" << 1 << QStringList{"song"} << QStringList();
        // Excluded words stay even when the folder matches fully, because a file name can still
        // hold "live".
        QTest::newRow("excludes carried") << "rain -live"
                                          << "Rain" << 0 << QStringList() << QStringList{"live"};
        // After a rejection the remaining filter has no words, not even those it held before the
        // call.
        QTest::newRow("rejected leaves nothing") << "rain -live"
                                                 << "Live\\Rain" << 2 << QStringList() << QStringList();
    }
    void remaining() {
        QFETCH(QString, filter);
        QFETCH(QString, folder);
        FilterParser parser;
        // The limits are added to each row to show that they reach the remaining filter. The null
        // item below keeps mbr:128 from rejecting the folder itself.
        parser.Parse(filter + " mbr:128 mfif:3");
        FilterParser rest;
        // Filled beforehand so that leftovers would show: IsMatching has to replace these words
        // and the VBR flag, not add to them.
        rest.Parse("stale -words isvbr");
        QTEST(parser.IsMatching(folder, &rest, Item()), "result");
        QTEST(rest.includeWords, "include");
        QTEST(rest.excludeWords, "exclude");
        QFETCH(int, result);
        // The limits of the remaining filter are checked just for folders that weren't rejected,
        // since those are the ones whose files go on to be tested.
        if (result != 2) {
            QCOMPARE(rest.minBitrate, 128);
            QCOMPARE(rest.MinFilesInFolder(), 3);
            QVERIFY(rest.HasAttributes());
            QVERIFY(!rest.isVbr);
        }
    }

    // The remaining filter decides the files: "Song 1.mp3" passes what "Rain\Album" left.
    void remainingOnFiles() {
        FilterParser filter;
        filter.Parse("rain song");
        FilterParser rest;
        QCOMPARE(filter.IsMatching("Rain\\Album", &rest, Item()), 1);
        QCOMPARE(rest.IsMatching("Song 1.mp3", nullptr, Item()), 0);
        // The remaining filter holds "song" alone, so this file is judged by that word and not by
        // "rain", which the folder supplied.
        QCOMPARE(rest.IsMatching("Track 1.mp3", nullptr, Item()), 1);
    }

    // A parser may be its own remaining filter: it answers as a fresh one would, and then holds
    // what the text left.
    void aliasing_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("text");
        // Leaves "song" as include word and "live" as exclude word, with the answer 1.
        QTest::newRow("one word missing") << "rain song -live"
                                          << "Rain\\Album";
        QTest::newRow("all present") << "rain song"
                                     << "rain song";
        QTest::newRow("rejected") << "rain -live"
                                  << "live rain";
    }
    void aliasing() {
        QFETCH(QString, filter);
        QFETCH(QString, text);
        FilterParser fresh;
        fresh.Parse(filter);
        // A separate object, so this call has no aliasing and gives the reference for the answer
        // and for the words.
        FilterParser freshRest;
        const int expected = fresh.IsMatching(text, &freshRest, Item());
        FilterParser self;
        self.Parse(filter);
        // The same object is read and written. IsMatching must finish reading its own words before
        // it stores the remaining ones, or the answer would depend on a half-changed list.
        QCOMPARE(self.IsMatching(text, &self, Item()), expected);
        QCOMPARE(self.includeWords, freshRest.includeWords);
        QCOMPARE(self.excludeWords, freshRest.excludeWords);
    }

    void canonicalText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("canonical");
        // Lower-casing matters beyond looks: "ISCBR" is a plain word to Parse, while "iscbr" is
        // the keyword.
        QTest::newRow("blanks and case") << "  Rain  ISCBR"
                                         << "rain iscbr";
        QTest::newRow("tabs and newlines") << "\tRain\n\nsong "
                                           << "rain song";
        QTest::newRow("blank") << "   "
                               << "";
    }
    void canonicalText() {
        QFETCH(QString, text);
        QTEST(ResultFilter::CanonicalText(text), "canonical");
    }

    // The folder rule: which files show, whether the folder shows, and whether items are read.
    void applyToFolder_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("folderShown");
        QTest::addColumn<bool>("readsItems");
        const QStringList three{"Song 1.mp3", "Track 2.mp3", "Song 3 live.mp3"};
        // The folder uses up "rain", so nothing is asked of the files and all three stay.
        QTest::newRow("folder has the word") << "rain"
                                             << "Rain/Music" << three << three << true << false;
        // The folder lacks "song", so each file has to hold it; "Track 2.mp3" doesn't.
        QTest::newRow("files have the word")
            << "song"
            << "Album" << three << QStringList{"Song 1.mp3", "Song 3 live.mp3"} << true << false;
        QTest::newRow("no file has it") << "storm"
                                        << "Album" << three << QStringList() << false << false;
        // The folder is hidden on its own text, and its file flags still read as shown.
        QTest::newRow("excluded folder keeps files") << "song -album"
                                                     << "Album" << three << three << false << false;
        // The excluded "live" is carried to the files and removes the third one; "Track 2.mp3"
        // goes for lack of "song".
        QTest::newRow("excluded file") << "song -live"
                                       << "Album" << three << QStringList{"Song 1.mp3"} << true << false;
        // "Album" followed by "s.mp3" would contain "albums" if the texts were glued together.
        // Folder and file are matched separately, so it isn't found.
        QTest::newRow("joint is no match")
            << "albums"
            << "Album" << QStringList{"s.mp3"} << QStringList() << false << false;
        // The minimum counts the files that pass, not those the folder has: 2 of 3 pass, which is
        // below 3. The two keep their flags although the folder is hidden.
        QTest::newRow("too few files")
            << "song mfif:3"
            << "Album" << three << QStringList{"Song 1.mp3", "Song 3 live.mp3"} << false << false;
        QTest::newRow("enough files") << "mfif:3"
                                      << "Album" << three << three << true << false;
        // A folder without files is hidden even when the filter asks for nothing.
        QTest::newRow("no files") << ""
                                  << "Album" << QStringList() << QStringList() << false << false;
        // A limit on attributes is what makes the rule read items. The items made for these rows
        // have no bitrate, so mbr:1 hides each file.
        QTest::newRow("attributes read items") << "mbr:1"
                                               << "Album" << three << QStringList() << false << true;
    }
    void applyToFolder() {
        QFETCH(QString, filter);
        QFETCH(QString, folder);
        QFETCH(QStringList, files);
        QFETCH(bool, readsItems);
        FilterParser parser;
        parser.Parse(filter);
        // Real items without attributes, one for each file. Null items would skip the limits, and
        // the "mbr:1" row would show its files.
        std::vector<Item> items;
        for (int i = 0; i < files.size(); ++i)
            items.push_back(ResultWith(Attributes()));
        ListFolder rows(folder, files, items);
        const bool shown = ResultFilter::ApplyToFolder(parser, rows);
        QTEST(rows.shownFiles(), "shown");
        QTEST(rows.folderShown, "folderShown");
        // The returned value and what the folder was told have to agree, since a caller may use
        // either.
        QCOMPARE(shown, rows.folderShown);
        QCOMPARE(rows.lookUps > 0, readsItems);
    }

    void flatRow_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("passes");
        // A flat row is matched as one text, C:\Music\Song.mp3, so a word may reach across the
        // separator. In the folder rule, by contrast, no word can span folder and file.
        QTest::newRow("across the backslash") << "music\\song" << true;
        QTest::newRow("folder and name") << "music song" << true;
        QTest::newRow("excluded in folder") << "song -music" << false;
        QTest::newRow("missing") << "rain" << false;
    }
    // The null item leaves the decision to the words and the joined path.
    void flatRow() {
        QFETCH(QString, filter);
        FilterParser parser;
        parser.Parse(filter);
        QTEST(ResultFilter::FlatRowPasses(parser, "C:\\Music", "Song.mp3", Item()), "passes");
    }
};

// Starts a QCoreApplication, which is enough because no widget is made. The include after it
// brings in the meta-object code that a Q_OBJECT class defined in a source file needs.
QTEST_GUILESS_MAIN(TestFilterParser)
#include "tst_FilterParser.moc"
