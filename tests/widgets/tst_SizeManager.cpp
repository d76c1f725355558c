/*
 * Drives a SizeManager with real tree headers, real splitters and a scripted window, and checks
 * both what the widgets look like and what is recorded in the global item store d. Small helpers
 * turn layouts and records into short strings, so that a test compares one line of text. The store
 * is shared by all the tests, so each gets a new manager and the cleanup empties the sizer types
 * again. For the round trip through a data file the binary starts itself twice, since only a new
 * process is sure to hold nothing from the save in memory.
 */
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "support/TemporaryHome.h"
#include "widgets/ResizableWindow.h"
#include "widgets/SizeManager.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace {

// The schema test and the item counts loop over this list. A sizer type left out of it would
// escape both, including the check in cleanup() that nothing remains.
const char* const kSizerTypes[] = {"sizer_window",
                                   "sizer_window_widget",
                                   "sizer_x",
                                   "sizer_y",
                                   "sizer_width",
                                   "sizer_height",
                                   "sizer_size",
                                   "sizer_tree",
                                   "sizer_tree_widget",
                                   "sizer_tree_column_number",
                                   "sizer_tree_column",
                                   "sizer_visual_index",
                                   "sizer_splitter",
                                   "sizer_splitter_widget",
                                   "sizer_splitter_index_number",
                                   "sizer_splitter_index"};

// A window that does what it is told and notes each call.
class ScriptedWindow : public ResizableWindow {
public:
    ScriptedWindow(int i_x, int i_y, int i_width, int i_height)
        : m_x(i_x), m_y(i_y), m_width(i_width), m_height(i_height) {}
    int GetX() override { return m_x; }
    int GetY() override { return m_y; }
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    // The call is noted and obeyed, but no WindowMoved signal follows. A test that wants the move
    // reported emits the signal itself, which lets it look at the record between the restore and
    // the report.
    void SetPosition(int x, int y) override {
        calls << QString("SetPosition(%1,%2)").arg(x).arg(y);
        m_x = x;
        m_y = y;
    }
    void SetSize(int width, int height) override {
        calls << QString("SetSize(%1,%2)").arg(width).arg(height);
        m_width = width;
        m_height = height;
    }
    QString geometry() const { return QString("%1,%2 %3x%4").arg(m_x).arg(m_y).arg(m_width).arg(m_height); }

    // Holds the calls in the order they came. Comparing the whole list checks that position is set
    // before size, and that no further call was made. The constructor adds nothing to it.
    QStringList calls;

private:
    int m_x, m_y, m_width, m_height;
};

// A splitter whose handle the test can drag as the user would.
class DraggableSplitter : public QSplitter {
public:
    // The splitter owns both panes. Tests that read pane sizes back use pairs adding up to 1000,
    // such as 400 and 600; with another sum QSplitter would spread the difference over the panes
    // and the numbers would not come back unchanged.
    DraggableSplitter() {
        addWidget(new QWidget);
        addWidget(new QWidget);
        // Both panes and one handle fit exactly, so set sizes are kept as they are.
        resize(1000 + handleWidth(), 100);
    }
    using QSplitter::moveSplitter;
};

// The tree has no parent, so the caller owns it. The length of i_sizes sets the number of columns.
// With i_stretchLast the header itself decides the last column's width, which is how tests get a
// column whose size is not recorded.
QTreeWidget* newTree(const QList<int>& i_sizes, bool i_stretchLast) {
    QTreeWidget* tree = new QTreeWidget;
    tree->setColumnCount(i_sizes.size());
    tree->header()->setStretchLastSection(i_stretchLast);
    for (int i = 0; i < i_sizes.size(); ++i)
        tree->header()->resizeSection(i, i_sizes[i]);
    return tree;
}

// "110,120,130 order 1,2,0": section sizes by logical index, logical indexes by visual position.
QString layoutOf(const QTreeWidget* i_tree) {
    const QHeaderView* header = i_tree->header();
    QStringList sizes;
    QStringList order;
    // The same i is a logical index for the size and a visual position for the order. After column
    // 0 of three is moved to the end, the sizes stay in their places and the order reads 1,2,0.
    for (int i = 0; i < header->count(); ++i) {
        sizes << QString::number(header->sectionSize(i));
        order << QString::number(header->logicalIndex(i));
    }
    return sizes.join(',') + " order " + order.join(',');
}

QString sizesOf(const QSplitter* i_splitter) {
    QStringList sizes;
    for (int size : i_splitter->sizes())
        sizes << QString::number(size);
    return sizes.join(',');
}

// "0:110 1:120@2 2:-": each recorded column or pane by number, its size ("-" for none) and, after
// "@", its visual position.
QString recordOf(const char* i_recordType, const char* i_partType, const char* i_numberType,
                 const QString& i_name) {
    // hasItem() only looks and gives a null item when nothing is found, so asking for a record
    // does not create one and leaves the item counts alone.
    Item record = d[i_recordType]->hasItem(Value(i_name));
    if (record.isNull())
        return "none";
    QStringList parts;
    // Sorting by the column or pane number makes the text independent of the order in which the
    // store hands out the parts.
    for (const Item& part : record.items(i_partType).sortNumericBy(i_numberType, true)) {
        const Item size = part.hasItem("sizer_size");
        const Item visual = part.hasItem("sizer_visual_index");
        // Size and position are each optional. A column that was moved but has no recorded size
        // reads "2:-@0", one that was only sized reads "1:120".
        parts << part.hasItem(i_numberType).asString() + ":" + (size.isNull() ? "-" : size.asString()) +
                     (visual.isNull() ? "" : "@" + visual.asString());
    }
    return parts.join(' ');
}

QString treeRecord(const QString& i_name) {
    return recordOf("sizer_tree", "sizer_tree_column", "sizer_tree_column_number", i_name);
}

QString splitterRecord(const QString& i_name) {
    return recordOf("sizer_splitter", "sizer_splitter_index", "sizer_splitter_index_number", i_name);
}

QString windowRecord(const QString& i_name) {
    Item record = d["sizer_window"]->hasItem(Value(i_name));
    if (record.isNull())
        return "none";
    return QString("x=%1 y=%2 w=%3 h=%4")
        .arg(record.hasItem("sizer_x").asString(), record.hasItem("sizer_y").asString(),
             record.hasItem("sizer_width").asString(), record.hasItem("sizer_height").asString());
}

// The record a live widget's address is joined to, by its name ("" when none).
QString recordNameOf(const char* i_addressType, const char* i_recordType, const QObject* ip_object) {
    // Address items have the widget's pointer as their value. For a widget that is not registered,
    // or whose record has passed to another one, the lookup ends in a null item, which reads as an
    // empty string.
    return d[i_addressType]->hasItem(Value(ip_object)).hasItem(i_recordType).asString();
}

// Taken before and after an action, this total shows leftovers as well as items made by mistake,
// whichever sizer type they belong to.
quint64 sizerItemCount() {
    quint64 count = 0;
    for (const char* type : kSizerTypes)
        count += d[type]->itemCount();
    return count;
}

quint64 itemCount(const char* i_type) {
    return d[i_type]->itemCount();
}

QString readerScript() {
    // The environment variable wins when it is set. Otherwise Qt Test searches for the script, for
    // which main() has to set the main source path.
    const QString source = qEnvironmentVariable("BRINDLEX_SOURCE_DIR");
    return source.isEmpty() ? QFINDTESTDATA("../store/datafile_reader.py")
                            : source + "/tests/store/datafile_reader.py";
}

// The newest data file below the folder.
QString newestDataFile(const QString& i_folder) {
    // Newest here means greatest by name: the names are sorted in reverse and the first is taken.
    // That holds only while the suffixes of later saves sort after those of earlier ones.
    const QFileInfoList files =
        QDir(i_folder + "/1")
            .entryInfoList({"brindlex-client.dat.*"}, QDir::Files, QDir::Name | QDir::Reversed);
    return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

// One side of the round trip through the data file, run as a second process of this binary.
int runRoundTripSide(const QString& i_side) {
    // The two lines printed at the end are the result the parent test compares. The exit code is 0
    // on success and 3 when the splitter's window was not exposed in time; the parent takes a code
    // other than 0 as a failure.
    ApplicationData::CreateApplicationData();
    SizeManager manager;
    // The parent sets HOME to a temporary folder for both sides, so the load finds what the save
    // wrote and the user's own data stays out of it.
    const QString folder = QDir::homePath() + "/.BrindlexQt";
    std::unique_ptr<QTreeWidget> tree(newTree({100, 100, 100}, false));
    DraggableSplitter splitter;
    splitter.show();
    if (!QTest::qWaitForWindowExposed(&splitter))
        return 3;
    if (i_side == "save") {
        // Columns 0 and 2 are sized before registration and enter the record with it. The resize
        // to 123 and the move come afterwards and reach the record through the header's signals,
        // so the file has to hold the results of both ways: 110,123,130 in the order 1,2,0.
        tree->header()->resizeSection(0, 110);
        tree->header()->resizeSection(2, 130);
        manager.RegisterTreeWidget("rt_list", tree.get());
        tree->header()->resizeSection(1, 123);
        tree->header()->moveSection(0, 2);
        splitter.setSizes({400, 600});
        manager.RegisterSplitter("rt_splitter", &splitter, {400, 600});
        splitter.moveSplitter(350, 1);
        dataSaver->save(folder);
    } else {
        // Loading must come before registration. A registration that finds a record applies it to
        // the widget; the other way round, new records would be made from the default widths of
        // 100 and from the 10,10 passed here, which is ignored when the record exists.
        dataSaver->load(folder);
        manager.RegisterTreeWidget("rt_list", tree.get());
        manager.RegisterSplitter("rt_splitter", &splitter, {10, 10});
    }
    std::printf("tree %s\nsplitter %s\n", qPrintable(layoutOf(tree.get())), qPrintable(sizesOf(&splitter)));
    return 0;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. It calls initTestCase()
// once, and init() and cleanup() around each test, for a test with a _data() slot around each of
// its rows.
class TestSizeManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void schema();
    void windowFirstRegistration();
    void windowRestore_data();
    void windowRestore();
    void windowReports();
    void treeFirstRegistration_data();
    void treeFirstRegistration();
    void treeRestore();
    void columnMovedWithoutSizeIsNotResized();
    void treesOfOneNameFollowEachOther();
    void dragStepsLeaveItemCount();
    void splitterRules();
    void destroyedWidgetLosesOnlyItsAddress();
    void reportsWithoutRecordAreIgnored();
    void forgetTreeWidget();
    void roundTripThroughDataFile();
    void clearSizeSettingsLeavesNothingInDataFile();

private:
    // Made in init() and deleted in cleanup(), so it is valid only while a test is running.
    SizeManager* m_manager = nullptr;
};

// The store and its types are created once for the whole process. Items therefore outlive a test
// unless cleanup() removes them.
void TestSizeManager::initTestCase() {
    ApplicationData::CreateApplicationData();
    QVERIFY(dataSaver);
}

void TestSizeManager::init() {
    m_manager = new SizeManager;
    // The constructor makes the new manager the global one, and the destructor resets the global
    // to null, which cleanup() checks.
    QCOMPARE(sizeManager, m_manager);
}

// ClearSizeSettings() leaves the address items and the visual positions behind, so those four
// types are emptied by hand before the total is compared with zero. The manager is deleted last
// because the clearing goes through it.
void TestSizeManager::cleanup() {
    m_manager->ClearSizeSettings();
    for (const char* type :
         {"sizer_window_widget", "sizer_tree_widget", "sizer_splitter_widget", "sizer_visual_index"})
        d[type]->removeAllItems();
    QCOMPARE(sizerItemCount(), quint64(0));
    delete m_manager;
    QCOMPARE(sizeManager, nullptr);
}

void TestSizeManager::schema() {
    for (const char* name : kSizerTypes) {
        Type* type = d.hasType(name);
        QVERIFY2(type, name);
        QVERIFY(type->autoCreate());
    }
    // bPerA says how many b items one a may be joined to, aPerB how many a items one b may have.
    // For sizer_tree and sizer_tree_widget, Many and One mean that several live trees share one
    // record while each tree has a single record.
    struct Relation {
        const char* a;
        const char* b;
        OneOrMany bPerA;
        OneOrMany aPerB;
    };
    // The values are One, Many: a single item for a number serves all the records that use it.
    // Window and address are One, One, unlike trees and splitters, which is why a second window of
    // the same name takes the record away from the first.
    const Relation relations[] = {{"sizer_window", "sizer_window_widget", One, One},
                                  {"sizer_window", "sizer_x", One, Many},
                                  {"sizer_window", "sizer_y", One, Many},
                                  {"sizer_window", "sizer_width", One, Many},
                                  {"sizer_window", "sizer_height", One, Many},
                                  {"sizer_tree", "sizer_tree_widget", Many, One},
                                  {"sizer_tree_column", "sizer_tree", One, Many},
                                  {"sizer_tree_column", "sizer_tree_column_number", One, Many},
                                  {"sizer_tree_column", "sizer_size", One, Many},
                                  {"sizer_tree_column", "sizer_visual_index", One, Many},
                                  {"sizer_splitter", "sizer_splitter_widget", Many, One},
                                  {"sizer_splitter_index", "sizer_splitter", One, Many},
                                  {"sizer_splitter_index", "sizer_splitter_index_number", One, Many},
                                  {"sizer_splitter_index", "sizer_size", One, Many}};
    // Joining a second partner on a One side replaces the first; on a Many side both stay.
    for (const Relation& relation : relations) {
        // Joining b1 and then b2 to a tests the first side: b1 stays only if a may have many. By
        // then a holds b2 in either case, so joining b2 to a2 tests the second side alone: a keeps
        // b2 only if b2 may have many.
        Item a = d[relation.a]->newItem();
        Item b1 = d[relation.b]->newItem();
        Item b2 = d[relation.b]->newItem();
        a += b1;
        a += b2;
        QCOMPARE(a.isConnected(b1), relation.bPerA == Many);
        Item a2 = d[relation.a]->newItem();
        a2 += b2;
        QCOMPARE(a.isConnected(b2), relation.aPerB == Many);
        // None of the four may linger into the sweep check below or the zero count in cleanup().
        for (Item item : {a, a2, b1, b2})
            item.remove();
    }
    // Primacy: records kept alone, column and pane items while joined, values while joined.
    const Value lone = d["sizer_tree_column"]->newItem().value();
    d["sizer_size"]->item(Value(5));
    Item tree = d["sizer_tree"]->item(Value("kept"));
    // Nothing is joined to the three items made above. The column item and the size 5 must go,
    // while the named tree record must stay, because a layout has to survive the time when no
    // widget of its name exists.
    d.removeDisconnectedItems();
    QVERIFY(d["sizer_tree_column"]->hasItem(lone).isNull());
    QVERIFY(d["sizer_size"]->hasItem(Value(5)).isNull());
    QCOMPARE(d["sizer_tree"]->hasItem(Value("kept")), tree);
}

// A first registration copies the window's geometry into a new record. The window itself is left
// alone, hence the empty call list.
void TestSizeManager::windowFirstRegistration() {
    ScriptedWindow window(31, 42, 503, 304);
    m_manager->RegisterResizableWindow("main_window", &window);
    QCOMPARE(windowRecord("main_window"), QString("x=31 y=42 w=503 h=304"));
    QCOMPARE(window.calls, QStringList());
    QCOMPARE(recordNameOf("sizer_window_widget", "sizer_window", &window), QString("main_window"));
}

// Stored texts ("" for none) and the calls the restored window gets; it stands at 7,8 500x300.
void TestSizeManager::windowRestore_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QStringList>("calls");
    // The position limits depend on the primary screen, so the boundary rows are built at run
    // time. On a screen 1920 wide, a stored x of 1920 is kept and 1921 gives 0.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QString w = QString::number(screen.width());
    const QString h = QString::number(screen.height());
    const QString w1 = QString::number(screen.width() + 1);
    const QString h1 = QString::number(screen.height() + 1);
    using S = QStringList;
    // An x is kept from 0 up to and including the screen width; outside that range it becomes 0,
    // not the nearest limit.
    QTest::newRow("x -1 gives 0") << "-1"
                                  << "100"
                                  << "640"
                                  << "480" << S{"SetPosition(0,100)", "SetSize(640,480)"};
    QTest::newRow("x 0 kept") << "0"
                              << "100"
                              << "640"
                              << "480" << S{"SetPosition(0,100)", "SetSize(640,480)"};
    QTest::newRow("x = width kept") << w << "100"
                                    << "640"
                                    << "480" << S{"SetPosition(" + w + ",100)", "SetSize(640,480)"};
    QTest::newRow("x width + 1 gives 0") << w1 << "100"
                                         << "640"
                                         << "480" << S{"SetPosition(0,100)", "SetSize(640,480)"};
    // The lowest y kept is 20, and a y out of range on either side becomes 20. A value just above
    // the screen height therefore puts the window at the top, not at the bottom.
    QTest::newRow("y 19 gives 20") << "50"
                                   << "19"
                                   << "640"
                                   << "480" << S{"SetPosition(50,20)", "SetSize(640,480)"};
    QTest::newRow("y 20 kept") << "50"
                               << "20"
                               << "640"
                               << "480" << S{"SetPosition(50,20)", "SetSize(640,480)"};
    QTest::newRow("y = height kept") << "50" << h << "640"
                                     << "480" << S{"SetPosition(50," + h + ")", "SetSize(640,480)"};
    QTest::newRow("y height + 1 gives 20") << "50" << h1 << "640"
                                           << "480" << S{"SetPosition(50,20)", "SetSize(640,480)"};
    // A text that is no number and a value that is not stored end the same way, at the fallback
    // position 0,20. The size is judged separately and still applied.
    QTest::newRow("position not a number") << "left"
                                           << ""
                                           << "640"
                                           << "480" << S{"SetPosition(0,20)", "SetSize(640,480)"};
    // Sizes have no upper limit, not even that of the screen; the rows from here on show that they
    // only have to be numbers above zero.
    QTest::newRow("large size as it is") << "50"
                                         << "60"
                                         << "100000"
                                         << "90000" << S{"SetPosition(50,60)", "SetSize(100000,90000)"};
    QTest::newRow("size 1 as it is") << "50"
                                     << "60"
                                     << "1"
                                     << "1" << S{"SetPosition(50,60)", "SetSize(1,1)"};
    // With neither side usable SetSize is not called at all, rather than called with the current
    // size.
    QTest::newRow("size 0 keeps current") << "50"
                                          << "60"
                                          << "0"
                                          << "0" << S{"SetPosition(50,60)"};
    QTest::newRow("size -5 keeps current") << "50"
                                           << "60"
                                           << "-5"
                                           << "-5" << S{"SetPosition(50,60)"};
    QTest::newRow("size not a number keeps current") << "50"
                                                     << "60"
                                                     << "wide"
                                                     << "" << S{"SetPosition(50,60)"};
    // One usable side is enough for a call. The other is filled in from the window as it stands:
    // stored 0 x 480 on a window of 500x300 gives SetSize(500,480).
    QTest::newRow("width 0 keeps current width") << "50"
                                                 << "60"
                                                 << "0"
                                                 << "480" << S{"SetPosition(50,60)", "SetSize(500,480)"};
    QTest::newRow("height -5 keeps current height") << "50"
                                                    << "60"
                                                    << "640"
                                                    << "-5" << S{"SetPosition(50,60)", "SetSize(640,300)"};
}

void TestSizeManager::windowRestore() {
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QStringList, calls);
    // The record is written straight into the store, since these texts include some that no window
    // would report, such as "left" or "wide".
    Item record = d["sizer_window"]->item(Value("main_window"));
    const std::pair<const char*, QString> stored[] = {
        {"sizer_x", x}, {"sizer_y", y}, {"sizer_width", width}, {"sizer_height", height}};
    for (const auto& entry : stored) {
        // An empty text in the table stands for a value that is missing, so nothing is joined for
        // it.
        if (!entry.second.isEmpty())
            record += d[entry.first]->item(Value(entry.second));
    }
    // Compared again after the registration: a stored x of -1 moves the window to 0 but stays -1
    // in the record.
    const QString before = windowRecord("main_window");

    ScriptedWindow window(7, 8, 500, 300);
    m_manager->RegisterResizableWindow("main_window", &window);
    QCOMPARE(window.calls, calls);
    // The record is left for the window's own reports to update.
    QCOMPARE(windowRecord("main_window"), before);
    QCOMPARE(recordNameOf("sizer_window_widget", "sizer_window", &window), QString("main_window"));
    // ScriptedWindow does not report by itself, so the test emits both signals. Only now does the
    // record take over the corrected numbers, for example x=0 in place of -1.
    emit window.WindowMoved(window.GetX(), window.GetY());
    emit window.WindowResized(window.GetWidth(), window.GetHeight());
    QCOMPARE(windowRecord("main_window"), QString("x=%1 y=%2 w=%3 h=%4")
                                              .arg(window.GetX())
                                              .arg(window.GetY())
                                              .arg(window.GetWidth())
                                              .arg(window.GetHeight()));
}

void TestSizeManager::windowReports() {
    // The two windows have only the x of 10 in common. Their other numbers differ by one, so
    // whether a value item is still needed can be told for each window.
    ScriptedWindow first(10, 30, 400, 300);
    ScriptedWindow dialog(10, 31, 401, 301);
    m_manager->RegisterResizableWindow("main_window", &first);
    m_manager->RegisterResizableWindow("dialog", &dialog);

    emit first.WindowMoved(55, 66);
    QCOMPARE(windowRecord("main_window"), QString("x=55 y=66 w=400 h=300"));
    // "30" is used by nothing any more and goes at once; "10" still serves the dialog.
    QVERIFY(d["sizer_y"]->hasItem(Value(30)).isNull());
    QVERIFY(d["sizer_x"]->hasItem(Value(10)).isNotNull());
    emit first.WindowResized(800, 600);
    QCOMPARE(windowRecord("main_window"), QString("x=55 y=66 w=800 h=600"));
    QVERIFY(d["sizer_width"]->hasItem(Value(400)).isNull());
    QVERIFY(d["sizer_height"]->hasItem(Value(300)).isNull());
    // One item for the 55 of main_window and one for the 10 that only the dialog still uses.
    QCOMPARE(itemCount("sizer_x"), quint64(2));
    QCOMPARE(windowRecord("dialog"), QString("x=10 y=31 w=401 h=301"));

    // A second window under the name takes the record over; the first one's reports are dropped.
    ScriptedWindow second(1, 2, 3, 4);
    // The record exists by now, so the new window is given the stored geometry and its own 1,2 3x4
    // is not recorded.
    m_manager->RegisterResizableWindow("main_window", &second);
    QCOMPARE(second.geometry(), QString("55,66 800x600"));
    QCOMPARE(recordNameOf("sizer_window_widget", "sizer_window", &first), QString());
    // Dropped reports must not even create value items for 111, 222, 333 or 444, which the
    // unchanged total shows.
    const quint64 items = sizerItemCount();
    emit first.WindowMoved(111, 222);
    emit first.WindowResized(333, 444);
    QCOMPARE(windowRecord("main_window"), QString("x=55 y=66 w=800 h=600"));
    QCOMPARE(sizerItemCount(), items);
    emit second.WindowMoved(70, 80);
    QCOMPARE(windowRecord("main_window"), QString("x=70 y=80 w=800 h=600"));
}

void TestSizeManager::treeFirstRegistration_data() {
    QTest::addColumn<bool>("stretchLast");
    QTest::addColumn<QString>("record");
    // The width of a stretched last column follows from the size of the view, not from a choice of
    // the user, and is left out of the record.
    QTest::newRow("stretched last") << true << "0:110 1:120";
    QTest::newRow("no stretch") << false << "0:110 1:120 2:130";
}

void TestSizeManager::treeFirstRegistration() {
    QFETCH(bool, stretchLast);
    QFETCH(QString, record);
    std::unique_ptr<QTreeWidget> tree(newTree({110, 120, 130}, stretchLast));
    // Registration only reads the header here; the layout afterwards must equal the one taken now.
    const QString layout = layoutOf(tree.get());
    m_manager->RegisterTreeWidget("download_list", tree.get());
    QCOMPARE(treeRecord("download_list"), record);
    QCOMPARE(layoutOf(tree.get()), layout);
    QCOMPARE(recordNameOf("sizer_tree_widget", "sizer_tree", tree.get()), QString("download_list"));
}

void TestSizeManager::treeRestore() {
    std::unique_ptr<QTreeWidget> first(newTree({110, 120, 130}, false));
    m_manager->RegisterTreeWidget("user_list", first.get());
    // Every report rewrites all the tree's columns.
    first->header()->resizeSection(2, 140);
    QCOMPARE(treeRecord("user_list"), QString("0:110 1:120 2:140"));
    // A move records the moved column's position only, not those of the columns pushed aside.
    first->header()->moveSection(0, 2);
    QCOMPARE(layoutOf(first.get()), QString("110,120,140 order 1,2,0"));
    QCOMPARE(treeRecord("user_list"), QString("0:110@2 1:120 2:140"));
    // The header's order is 1,2,0 at this point, so moving visual position 1 to 0 moves logical
    // column 2. The result is 2,1,0, and only column 2 gets a new position in the record.
    first->header()->moveSection(1, 0);
    QCOMPARE(layoutOf(first.get()), QString("110,120,140 order 2,1,0"));
    QCOMPARE(treeRecord("user_list"), QString("0:110@2 1:120 2:140@0"));
    // The tree is destroyed before the next one is registered, so the layout can come only from
    // the record.
    first.reset();

    // Widths of 100 differ from all the stored ones, so each restored size is visible. Column 1
    // has no stored position and ends up in the middle because the other two are placed around it.
    std::unique_ptr<QTreeWidget> next(newTree({100, 100, 100}, false));
    m_manager->RegisterTreeWidget("user_list", next.get());
    QCOMPARE(layoutOf(next.get()), QString("110,120,140 order 2,1,0"));
    // The restore itself records nothing.
    QCOMPARE(treeRecord("user_list"), QString("0:110@2 1:120 2:140@0"));

    // Stored columns the header does not have are ignored by it.
    std::unique_ptr<QTreeWidget> narrow(newTree({100, 100}, false));
    m_manager->RegisterTreeWidget("user_list", narrow.get());
    // Besides the missing column 2, the stored position 2 of column 0 does not exist in a header
    // of two columns. The order therefore stays 0,1 while both sizes are applied.
    QCOMPARE(layoutOf(narrow.get()), QString("110,120 order 0,1"));
}

void TestSizeManager::columnMovedWithoutSizeIsNotResized() {
    std::unique_ptr<QTreeWidget> first(newTree({110, 120, 130}, true));
    m_manager->RegisterTreeWidget("room_list", first.get());
    QCOMPARE(treeRecord("room_list"), QString("0:110 1:120"));
    // The stretched last column gets a column item from its move, without a size.
    first->header()->moveSection(2, 0);
    QCOMPARE(treeRecord("room_list"), QString("0:110 1:120 2:-@0"));
    first.reset();

    // The last column starts at 77 and does not stretch. As the record has a position but no size
    // for it, the column must move to the front and keep its 77.
    std::unique_ptr<QTreeWidget> next(newTree({100, 100, 77}, false));
    m_manager->RegisterTreeWidget("room_list", next.get());
    QCOMPARE(layoutOf(next.get()), QString("110,120,77 order 2,0,1"));
}

void TestSizeManager::treesOfOneNameFollowEachOther() {
    std::unique_ptr<QTreeWidget> first(newTree({110, 120, 130}, false));
    // The second tab's tree has a fourth column: were its echo recorded, column 3 would appear.
    std::unique_ptr<QTreeWidget> second(newTree({100, 100, 100, 90}, false));
    m_manager->RegisterTreeWidget("search_results", first.get());
    m_manager->RegisterTreeWidget("search_results", second.get());
    // The record comes from the first tree and has three columns. The fourth column keeps its own
    // 90 and is not added by the registration.
    QCOMPARE(layoutOf(second.get()), QString("110,120,130,90 order 0,1,2,3"));
    QCOMPARE(itemCount("sizer_tree_widget"), quint64(2));

    // The new size reaches the second tree through the manager, and its header then signals a
    // change too. Column 3 is still absent from the record, which shows that this echo was not
    // recorded.
    first->header()->resizeSection(1, 150);
    QCOMPARE(layoutOf(second.get()), QString("110,150,130,90 order 0,1,2,3"));
    QCOMPARE(treeRecord("search_results"), QString("0:110 1:150 2:130"));
    QVERIFY(d["sizer_size"]->hasItem(Value(120)).isNull());

    first->header()->moveSection(2, 0);
    QCOMPARE(layoutOf(second.get()), QString("110,150,130,90 order 2,0,1,3"));
    QCOMPARE(treeRecord("search_results"), QString("0:110 1:150 2:130@0"));

    // And the other way round; now the wider tree's columns are all recorded.
    second->header()->resizeSection(0, 60);
    QCOMPARE(layoutOf(first.get()), QString("60,150,130 order 2,0,1"));
    QCOMPARE(treeRecord("search_results"), QString("0:60 1:150 2:130@0 3:90"));
    // The order is 2,0,1,3, so visual position 1 holds logical column 0. Moving it to position 2
    // gives 2,1,0,3, and column 0 is recorded with "@2".
    second->header()->moveSection(1, 2);
    QCOMPARE(layoutOf(second.get()), QString("60,150,130,90 order 2,1,0,3"));
    QCOMPARE(layoutOf(first.get()), QString("60,150,130 order 2,1,0"));
    QCOMPARE(treeRecord("search_results"), QString("0:60@2 1:150 2:130@0 3:90"));
}

void TestSizeManager::dragStepsLeaveItemCount() {
    std::unique_ptr<QTreeWidget> first(newTree({100, 200, 300}, false));
    std::unique_ptr<QTreeWidget> second(newTree({100, 200, 300}, false));
    m_manager->RegisterTreeWidget("share_form_file_list", first.get());
    m_manager->RegisterTreeWidget("share_form_file_list", second.get());
    const quint64 before = sizerItemCount();
    // Keeps the highest total seen after a step, since a final count alone would miss items that
    // piled up during the drag and were swept later.
    quint64 most = before;
    for (int step = 1; step <= 1000; ++step) {
        // Each step replaces one size by the next, and the old one must go at once. Step 100
        // reaches 200, which column 1 uses as well, so both share one item for that step. Step 101
        // must then leave the 200 in place for column 1.
        first->header()->resizeSection(0, 100 + step);
        most = qMax(most, sizerItemCount());
    }
    QCOMPARE(sizerItemCount(), before);
    QCOMPARE(most, before);
    // The three are 1100, 200 and 300; the trees share one record, so the second adds no sizes.
    QCOMPARE(itemCount("sizer_size"), quint64(3));
    QCOMPARE(treeRecord("share_form_file_list"), QString("0:1100 1:200 2:300"));
    QCOMPARE(layoutOf(second.get()), QString("1100,200,300 order 0,1,2"));
}

void TestSizeManager::splitterRules() {
    DraggableSplitter shown;
    DraggableSplitter current;
    DraggableSplitter later;
    for (QSplitter* splitter : {static_cast<QSplitter*>(&shown), static_cast<QSplitter*>(&current),
                                static_cast<QSplitter*>(&later)}) {
        // The splitters are shown first so that the sizes set below apply to panes that have been
        // laid out.
        splitter->show();
        QVERIFY(QTest::qWaitForWindowExposed(splitter));
    }
    shown.setSizes({150, 850});
    current.setSizes({300, 700});
    later.setSizes({450, 550});
    QCOMPARE(sizesOf(&shown), QString("150,850"));
    QCOMPARE(sizesOf(&current), QString("300,700"));

    // A new record holds the sizes passed, whatever the splitter shows, which is not changed.
    m_manager->RegisterSplitter("share_form_splitter", &shown, {400, 600});
    QCOMPARE(splitterRecord("share_form_splitter"), QString("0:400 1:600"));
    QCOMPARE(sizesOf(&shown), QString("150,850"));
    // An empty list records the current sizes.
    m_manager->RegisterSplitter("room_splitter", &current, {});
    QCOMPARE(splitterRecord("room_splitter"), QString("0:300 1:700"));
    // A later registration gets the stored sizes; its list is ignored.
    m_manager->RegisterSplitter("share_form_splitter", &later, {10, 10});
    QCOMPARE(sizesOf(&later), QString("400,600"));
    QCOMPARE(splitterRecord("share_form_splitter"), QString("0:400 1:600"));
    QCOMPARE(itemCount("sizer_splitter_widget"), quint64(3));

    // A drag records the sizes shown and gives them to the other splitter of the name.
    shown.moveSplitter(250, 1);
    QCOMPARE(sizesOf(&shown), QString("250,750"));
    QCOMPARE(splitterRecord("share_form_splitter"), QString("0:250 1:750"));
    QCOMPARE(sizesOf(&later), QString("250,750"));
    // This splitter is registered under another name, so the drag must not reach it.
    QCOMPARE(sizesOf(&current), QString("300,700"));
    QVERIFY(d["sizer_size"]->hasItem(Value(400)).isNull());
    QVERIFY(d["sizer_size"]->hasItem(Value(600)).isNull());
    later.moveSplitter(500, 1);
    QCOMPARE(splitterRecord("share_form_splitter"), QString("0:500 1:500"));
    QCOMPARE(sizesOf(&shown), QString("500,500"));
    // Both panes of the dragged name now share the single item 500; the other two are the 300 and
    // 700 of room_splitter.
    QCOMPARE(itemCount("sizer_size"), quint64(3));
}

void TestSizeManager::destroyedWidgetLosesOnlyItsAddress() {
    std::unique_ptr<QTreeWidget> first(newTree({110, 120, 130}, false));
    std::unique_ptr<QTreeWidget> second(newTree({100, 100, 100}, false));
    m_manager->RegisterTreeWidget("room_user_list", first.get());
    m_manager->RegisterTreeWidget("room_user_list", second.get());
    first->header()->moveSection(0, 1);
    // Kept so that the test can tell which address item survives, not merely that one does.
    const Item secondAddress = d["sizer_tree_widget"]->hasItem(Value(second.get()));
    const QString record = treeRecord("room_user_list");
    // Destroying the tree must remove its address item at once. A later widget could be created at
    // the same memory address and would otherwise find a record that is not its own.
    first.reset();
    QCOMPARE(itemCount("sizer_tree_widget"), quint64(1));
    QCOMPARE(d["sizer_tree_widget"]->items().item(), secondAddress);
    QCOMPARE(treeRecord("room_user_list"), record);
    // The survivor still records, and propagates to nobody.
    second->header()->resizeSection(2, 90);
    QCOMPARE(treeRecord("room_user_list"), QString("0:110@1 1:120 2:90"));
    std::unique_ptr<QTreeWidget> third(newTree({100, 100, 100}, false));
    m_manager->RegisterTreeWidget("room_user_list", third.get());
    // The third tree gets the move made in the destroyed tree and the 90 set in the survivor, so
    // the record has collected both.
    QCOMPARE(layoutOf(third.get()), QString("110,120,90 order 1,0,2"));

    std::unique_ptr<DraggableSplitter> splitter(new DraggableSplitter);
    DraggableSplitter other;
    splitter->show();
    QVERIFY(QTest::qWaitForWindowExposed(splitter.get()));
    m_manager->RegisterSplitter("room_splitter", splitter.get(), {200, 800});
    m_manager->RegisterSplitter("room_splitter", &other, {});
    // The panes are destroyed along with their splitter. The recorded 200 and 800 must not change
    // because of it.
    splitter.reset();
    QCOMPARE(itemCount("sizer_splitter_widget"), quint64(1));
    QCOMPARE(splitterRecord("room_splitter"), QString("0:200 1:800"));
}

void TestSizeManager::reportsWithoutRecordAreIgnored() {
    std::unique_ptr<QTreeWidget> tree(newTree({110, 120, 130}, false));
    DraggableSplitter splitter;
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    ScriptedWindow window(1, 21, 300, 200);
    m_manager->RegisterTreeWidget("upload_list", tree.get());
    m_manager->RegisterSplitter("transfers_splitter", &splitter, {10, 10});
    m_manager->RegisterResizableWindow("main_window", &window);

    // The records are cleared while the widgets live on and stay connected to the manager. Their
    // address items remain, joined to nothing.
    m_manager->ClearSizeSettings();
    d.removeDisconnectedItems();
    // Only the three address items are left, and the reports of their widgets make nothing.
    QCOMPARE(sizerItemCount(), quint64(3));
    // From here on each signal leads to an address item without a record. The unchanged total
    // shows that neither a record nor a loose value item is made on the way.
    tree->header()->resizeSection(0, 50);
    tree->header()->moveSection(0, 2);
    splitter.moveSplitter(300, 1);
    emit window.WindowMoved(5, 25);
    emit window.WindowResized(600, 400);
    QCOMPARE(sizerItemCount(), quint64(3));

    // Registered again, the widgets are recorded afresh.
    m_manager->RegisterTreeWidget("upload_list", tree.get());
    // The width of 50 set in between is picked up. The move made in between is not: a first
    // registration records sizes only, so no column has an "@" part although the order is 1,2,0.
    QCOMPARE(treeRecord("upload_list"), QString("0:50 1:120 2:130"));
}

void TestSizeManager::forgetTreeWidget() {
    std::unique_ptr<QTreeWidget> tree(newTree({110, 120, 130}, false));
    m_manager->RegisterTreeWidget("download_list", tree.get());
    // Forgetting a name without a record must do nothing and leave the other records alone.
    m_manager->ForgetTreeWidget("unknown");
    QCOMPARE(treeRecord("download_list"), QString("0:110 1:120 2:130"));
    m_manager->ForgetTreeWidget("download_list");
    QCOMPARE(treeRecord("download_list"), QString("none"));
    // The column items and their values go at the next sweep.
    QCOMPARE(itemCount("sizer_tree_column"), quint64(3));
    d.removeDisconnectedItems();
    QCOMPARE(itemCount("sizer_tree_column"), quint64(0));
    QCOMPARE(itemCount("sizer_size"), quint64(0));
    // The tree is still alive and still reports, but its record is gone. The report must not bring
    // a column item or the record back.
    tree->header()->resizeSection(1, 99);
    QCOMPARE(itemCount("sizer_tree_column"), quint64(0));
    QCOMPARE(itemCount("sizer_tree"), quint64(0));
}

void TestSizeManager::roundTripThroughDataFile() {
    TemporaryHome home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the child processes get this environment; HOME stays as it is for the test process
    // itself.
    env.insert("HOME", home.path());
    // Runs one side and returns its output lines. A failure is returned as a line as well, so that
    // the comparison that follows fails and prints the reason.
    auto run = [&](const QString& i_side) {
        QProcess process;
        process.setProcessEnvironment(env);
        // Starts this same binary; main() recognises the argument and runs one side instead of the
        // tests.
        process.start(QCoreApplication::applicationFilePath(), {"--round-trip-side", i_side});
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return QStringList{"side failed: " + QString::fromUtf8(process.readAllStandardError())};
        return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    };
    const QStringList saved = run("save");
    QCOMPARE(saved, (QStringList{"tree 110,123,130 order 1,2,0", "splitter 350,650"}));
    QVERIFY(!newestDataFile(home.dataFolder()).isEmpty());
    const QStringList loaded = run("load");
    // The second process began with widths of 100 and an unmoved splitter, so equal output means
    // that the layout came from the file.
    QCOMPARE(loaded, saved);
}

void TestSizeManager::clearSizeSettingsLeavesNothingInDataFile() {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        QSKIP("python3 is not installed; the independent reader cannot run");
    const QString script = readerScript();
    QVERIFY2(QFileInfo::exists(script), qPrintable(script));
    TemporaryHome home;
    QVERIFY(home.isValid());
    // Saves the store and lists the newest file through a separate Python reader, so the result
    // does not depend on the program's own loading code.
    auto readSaved = [&](const QString& i_folder) {
        dataSaver->save(i_folder);
        QProcess reader;
        reader.start(python, {script, newestDataFile(i_folder)});
        if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
            return QStringList{"reader failed: " + QString::fromUtf8(reader.readAllStandardError())};
        return QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    };
    // Picks the lines that tell of sizer data. A line such as "type sizer_x 0" names a type
    // without items and does not count.
    auto sizerLines = [](const QStringList& i_lines) {
        QStringList found;
        for (const QString& line : i_lines) {
            // A failed reader is kept as a finding. Without this its output would be an empty
            // list, the very result expected after the clearing.
            if (line.startsWith("reader failed") ||
                (line.contains("sizer_") &&
                 !QRegularExpression("^type sizer_\\w+ 0$").match(line).hasMatch()))
                found << line;
        }
        return found;
    };

    std::unique_ptr<QTreeWidget> tree(newTree({110, 120, 130}, true));
    DraggableSplitter splitter;
    ScriptedWindow window(40, 50, 600, 400);
    m_manager->RegisterTreeWidget("room_list", tree.get());
    // Moving the stretched column gives the record a visual position, the one kind of value that
    // ClearSizeSettings() leaves for a later sweep. Without the move the counts at the end would
    // have nothing to show.
    tree->header()->moveSection(2, 0);
    m_manager->RegisterSplitter("room_list_splitter", &splitter, {780, 220});
    m_manager->RegisterResizableWindow("main_window", &window);

    // The reader does see the records while they exist, and no address item.
    const QStringList before = sizerLines(readSaved(home.dataFolder() + "/before"));
    QVERIFY(before.contains("item sizer_tree room_list"));
    QVERIFY(before.contains("item sizer_visual_index 0"));
    QVERIFY(before.contains("item sizer_splitter room_list_splitter"));
    QVERIFY(before.contains("link sizer_width:600 sizer_window:main_window"));
    // Address items hold pointers, which mean nothing to another process, so they must not reach
    // the file.
    QVERIFY(before.filter("_widget").isEmpty());

    m_manager->ClearSizeSettings();
    QCOMPARE(itemCount("sizer_visual_index"), quint64(1));
    QCOMPARE(sizerLines(readSaved(home.dataFolder())), QStringList());
    // The save's sweep took the visual position that was left joined to nothing.
    QCOMPARE(itemCount("sizer_visual_index"), quint64(0));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Checked before the tests start, as Qt Test would otherwise try to read the arguments itself.
    // The QApplication has to exist already, because the child side creates widgets too.
    if (argc == 3 && QByteArray(argv[1]) == "--round-trip-side")
        return runRoundTripSide(QString::fromLocal8Bit(argv[2]));
    TestSizeManager test;
    // Part of what QTEST_MAIN does, needed here because main() is written by hand: it tells Qt
    // Test where this source lies, which helps QFINDTESTDATA find the reader script.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SizeManager.moc"
