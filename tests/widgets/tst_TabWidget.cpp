/*
 * Checks how nested tab widgets mark background activity, restore keyboard focus and find the tab
 * that holds a widget. The main test is driven by data: a row gives the starting tabs and a list
 * of text steps, fixture() plays them on a newly built widget tree, and the resulting state is
 * compared as one string. Two further tests call the focus helpers directly on small trees of
 * their own, and the last one empties a tab widget. All of them show and activate their window
 * before they set the focus, since QApplication::focusWidget() reports only focus in the active
 * window.
 */
#include "widgets/FocusHelpers.h"
#include "widgets/RoomTabWidget.h"
#include "widgets/TabWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <utility>

namespace {

// window
//   outer (TabWidget): "outerA" > inner (RoomTabWidget): "innerA" > a1, "innerB" > b1, b2
//                      "outerB" > ob;  corner button "corner"
//   plain (QTabWidget): "plainA" > pa, "plainB" > pb
//   lone (line edit in no tab)
// Registered focus priorities: a1 1, b2 1, ob 2, pb 1.
struct Fixture {
    // Root of the tree, held by value. The layouts and tab widgets reparent the other widgets
    // beneath it, so they are destroyed with the fixture.
    QWidget window;
    TabWidget* outer = nullptr;
    TabWidget* inner = nullptr;
    QTabWidget* plain = nullptr;

    Fixture() {
        window.setObjectName("window");
        QVBoxLayout* layout = new QVBoxLayout(&window);
        outer = new TabWidget;
        outer->setObjectName("outer");
        layout->addWidget(outer);
        plain = new QTabWidget;
        plain->setObjectName("plain");
        layout->addWidget(plain);
        layout->addWidget(edit("lone"));

        QWidget* outerA = page("outerA");
        outer->addTab(outerA, "A");
        inner = new RoomTabWidget;
        inner->setObjectName("inner");
        outerA->layout()->addWidget(inner);
        QWidget* innerA = page("innerA");
        innerA->layout()->addWidget(edit("a1"));
        inner->addTab(innerA, "a");
        QWidget* innerB = page("innerB");
        innerB->layout()->addWidget(edit("b1"));
        innerB->layout()->addWidget(edit("b2"));
        inner->addTab(innerB, "b");
        QWidget* outerB = page("outerB");
        outerB->layout()->addWidget(edit("ob"));
        outer->addTab(outerB, "B");
        // The corner button is a descendant of outer but lies in none of its pages, which is what
        // the "corner" rows rely on.
        QToolButton* corner = new QToolButton;
        corner->setObjectName("corner");
        outer->setCornerWidget(corner);

        QWidget* plainA = page("plainA");
        plainA->layout()->addWidget(edit("pa"));
        plain->addTab(plainA, "pa");
        QWidget* plainB = page("plainB");
        plainB->layout()->addWidget(edit("pb"));
        plain->addTab(plainB, "pb");

        // This runs last because child() searches the finished tree under window. The property is
        // set directly, since RegisterWidgetForTabFocus() would also give the focus to a visible
        // widget.
        const std::pair<const char*, int> priorities[] = {{"a1", 1}, {"b2", 1}, {"ob", 2}, {"pb", 1}};
        for (const auto& entry : priorities)
            child(entry.first)->setProperty("get_focus", entry.second);
    }

    // The page comes with a layout so that callers can use layout()->addWidget() at once. It has
    // no parent until it is added to a tab widget or layout.
    static QWidget* page(const char* i_name) {
        QWidget* widget = new QWidget;
        widget->setObjectName(i_name);
        new QVBoxLayout(widget);
        return widget;
    }
    static QLineEdit* edit(const char* i_name) {
        QLineEdit* widget = new QLineEdit;
        widget->setObjectName(i_name);
        return widget;
    }
    // findChild() looks only at descendants, so the window itself needs its own case. An unknown
    // name aborts the run through qFatal(), so callers may use the result without a null check.
    QWidget* child(const QString& i_name) {
        QWidget* found = i_name == "window" ? &window : window.findChild<QWidget*>(i_name);
        if (!found)
            qFatal("no widget %s in the fixture", qPrintable(i_name));
        return found;
    }
    // Gives null when the named widget is not a QTabWidget, so a "select" step must name outer,
    // inner or plain.
    QTabWidget* tabs(const QString& i_name) { return qobject_cast<QTabWidget*>(child(i_name)); }

    // "outer=0 inner=1 plain=0 blue=inner:1 focus=b1"
    QString describe() {
        // Collects the coloured tabs in the order outer, inner, plain, and by index within each,
        // so expected strings must list them that way, as in "outer:0,inner:1".
        QStringList marks;
        for (QTabWidget* tabWidget :
             {static_cast<QTabWidget*>(outer), static_cast<QTabWidget*>(inner), plain}) {
            for (int i = 0; i < tabWidget->count(); ++i) {
                // A tab whose text colour was never set reports an invalid colour. A cleared mark
                // must therefore return to the invalid colour; even explicit black would be
                // listed.
                const QColor colour = tabWidget->tabBar()->tabTextColor(i);
                // Blue adds nothing to the entry, while another colour adds its name, so a red tab
                // 1 of inner would read "inner:1(#ff0000)" and fail the comparison.
                if (colour.isValid())
                    marks << QString("%1:%2%3")
                                 .arg(tabWidget->objectName())
                                 .arg(i)
                                 .arg(colour == QColor(Qt::blue) ? QString() : "(" + colour.name() + ")");
            }
        }
        QWidget* focus = QApplication::focusWidget();
        return QString("outer=%1 inner=%2 plain=%3 blue=%4 focus=%5")
            .arg(outer->currentIndex())
            .arg(inner->currentIndex())
            .arg(plain->currentIndex())
            .arg(marks.isEmpty() ? "-" : marks.join(','))
            .arg(focus ? focus->objectName() : "-");
    }
};

} // namespace

class TestTabWidget : public QObject {
    Q_OBJECT
private slots:
    void fixture_data();
    void fixture();
    void findWidgetFocusProperty_data();
    void findWidgetFocusProperty();
    void registerWidgetForTabFocus();
    void lastTabRemoved();
};

// Each row: the current tabs to start from (focus then on "lone"), a list of steps, and the state
// afterwards. Steps: "mark W" (TabWidget::MarkTabActivity), "focus W" (FocusWidgetAndParents),
// "select T I" (the user picks tab I of T), "find W" (GetWidgetTabWidget, its answer appended to
// the state as "found=T:I", or "found=null:-7" with the index as the caller left it).
void TestTabWidget::fixture_data() {
    // Three indexes in the order outer, inner, plain: L{1, 0, 0} starts with outer on "outerB",
    // inner on "innerA" and plain on "plainA".
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("state");
    using L = QList<int>;
    using S = QStringList;
    // Marking tab activity.
    QTest::newRow("mark in current tab of only TabWidget")
        << L{1, 0, 0} << S{"mark ob"} << "outer=1 inner=0 plain=0 blue=- focus=lone";
    // b1 sits in tab 1 of inner while tab 0 is current, so that tab turns blue. Tab 0 of outer,
    // which also holds b1, is current and stays unmarked.
    QTest::newRow("mark inner background, outer current")
        << L{0, 0, 0} << S{"mark b1"} << "outer=0 inner=0 plain=0 blue=inner:1 focus=lone";
    // Marking does not stop at the innermost tab widget: the background tabs on both levels turn
    // blue.
    QTest::newRow("mark inner background, outer background")
        << L{1, 0, 0} << S{"mark b1"} << "outer=1 inner=0 plain=0 blue=outer:0,inner:1 focus=lone";
    // A current inner tab does not end the walk either; the outer tab around it is still marked.
    QTest::newRow("mark inner current, outer background")
        << L{1, 1, 0} << S{"mark b2"} << "outer=1 inner=1 plain=0 blue=outer:0 focus=lone";
    QTest::newRow("mark in plain QTabWidget never")
        << L{0, 0, 0} << S{"mark pb"} << "outer=0 inner=0 plain=0 blue=- focus=lone";
    QTest::newRow("mark the tab widget's own corner")
        << L{1, 0, 0} << S{"mark corner"} << "outer=1 inner=0 plain=0 blue=- focus=lone";
    // A tab becoming current clears its mark and focuses its page's best registered widget.
    QTest::newRow("select marked tab clears it")
        << L{0, 0, 0} << S{"mark ob", "select outer 1"} << "outer=1 inner=0 plain=0 blue=- focus=ob";
    // The two marks are inner:1 and outer:1. Selecting inner 1 clears only the first, and the
    // focus goes to b2 because b1 is not registered.
    QTest::newRow("select other tab keeps the mark")
        << L{0, 0, 0} << S{"mark b1", "mark ob", "select inner 1"}
        << "outer=0 inner=1 plain=0 blue=outer:1 focus=b2";
    // The page "outerA" holds a1 and b2 with equal priority 1, but b2 is on the hidden tab of
    // inner, so a1 gets the focus.
    QTest::newRow("select unmarked tab keeps default")
        << L{1, 0, 0} << S{"select outer 0"} << "outer=0 inner=0 plain=0 blue=- focus=a1";
    // pb is registered with priority 1, yet a plain QTabWidget does not act on it.
    QTest::newRow("select in plain QTabWidget moves no focus")
        << L{0, 0, 0} << S{"select plain 1"} << "outer=0 inner=0 plain=1 blue=- focus=lone";
    // Bringing a widget forward, innermost tab first; each TabWidget restores its page's focus.
    QTest::newRow("focus in plain QTabWidget switches it")
        << L{0, 0, 0} << S{"focus pa", "focus pb"} << "outer=0 inner=0 plain=1 blue=- focus=pb";
    // No tab has to change here, so nothing restores a page's focus and b1 keeps it, unlike in the
    // next row.
    QTest::newRow("focus unregistered widget in current tabs")
        << L{0, 1, 0} << S{"focus b1"} << "outer=0 inner=1 plain=0 blue=- focus=b1";
    // Inner switches from 0 to 1, and that switch focuses the registered b2 in place of the
    // requested b1.
    QTest::newRow("focus inner tab switch restores page focus")
        << L{0, 0, 0} << S{"focus b1"} << "outer=0 inner=1 plain=0 blue=- focus=b2";
    // By the time outer turns to "outerA", inner already shows "innerB", so a1 is hidden and b2 is
    // the one found.
    QTest::newRow("focus both tabs switch, outer restores last")
        << L{1, 0, 0} << S{"focus b1"} << "outer=0 inner=1 plain=0 blue=- focus=b2";
    QTest::newRow("focus clears the marks of the tabs it selects")
        << L{1, 0, 0} << S{"mark b1", "focus b1"} << "outer=0 inner=1 plain=0 blue=- focus=b2";
    QTest::newRow("focus outside any tab")
        << L{1, 0, 1} << S{"focus lone"} << "outer=1 inner=0 plain=1 blue=- focus=lone";
    // The enclosing tab widget.
    QTest::newRow("find innermost") << L{0, 0, 0} << S{"find b1"}
                                    << "outer=0 inner=0 plain=0 blue=- focus=lone found=inner:1";
    // A page counts as lying in its own tab.
    QTest::newRow("find page itself")
        << L{0, 0, 0} << S{"find innerB"} << "outer=0 inner=0 plain=0 blue=- focus=lone found=inner:1";
    // A tab widget is not its own answer: the search for inner yields the tab of outer around it.
    QTest::newRow("find tab widget in a page")
        << L{0, 0, 0} << S{"find inner"} << "outer=0 inner=0 plain=0 blue=- focus=lone found=outer:0";
    QTest::newRow("find plain") << L{0, 0, 0} << S{"find pb"}
                                << "outer=0 inner=0 plain=0 blue=- focus=lone found=plain:1";
    // The corner button belongs to no page, so outer is skipped. With no tab widget further out,
    // the result is null and the index keeps the caller's -7.
    QTest::newRow("find corner passes over its tab widget")
        << L{0, 0, 0} << S{"find corner"} << "outer=0 inner=0 plain=0 blue=- focus=lone found=null:-7";
    QTest::newRow("find in no tab") << L{0, 0, 0} << S{"find lone"}
                                    << "outer=0 inner=0 plain=0 blue=- focus=lone found=null:-7";
    QTest::newRow("find without parent")
        << L{0, 0, 0} << S{"find window"} << "outer=0 inner=0 plain=0 blue=- focus=lone found=null:-7";
}

void TestTabWidget::fixture() {
    QFETCH(QList<int>, start);
    QFETCH(QStringList, steps);
    QFETCH(QString, state);
    Fixture f;
    f.window.show();
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // The tabs are set before the focus, because selecting a tab may itself move the focus to a
    // registered widget.
    f.outer->setCurrentIndex(start[0]);
    f.inner->setCurrentIndex(start[1]);
    f.plain->setCurrentIndex(start[2]);
    // "lone" is in no tab, so a final "focus=lone" shows that the steps moved no focus.
    f.child("lone")->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.child("lone"));

    QString found;
    for (const QString& step : steps) {
        // Word 0 is the action and word 1 a widget name; "select outer 1" also has the tab index
        // as word 2.
        const QStringList words = step.split(' ');
        if (words[0] == "mark") {
            TabWidget::MarkTabActivity(f.child(words[1]));
        } else if (words[0] == "focus") {
            FocusWidgetAndParents(f.child(words[1]));
        } else if (words[0] == "select") {
            f.tabs(words[1])->setCurrentIndex(words[2].toInt());
        } else if (words[0] == "find") {
            // No real tab index and not Qt's usual -1 either, so an index left untouched can be
            // told from one that was written.
            int index = -7;
            QTabWidget* tabs = GetWidgetTabWidget(f.child(words[1]), index);
            // Only the last "find" is kept, and it is compared together with the state, so the
            // search must not move tabs or focus.
            found = QString(" found=%1:%2").arg(tabs ? tabs->objectName() : "null").arg(index);
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    QCOMPARE(f.describe() + found, state);
}

// The widgets: w0 > (w1 > w2, w3 > w4), w5; values given as "name=value", hidden ones with a "!".
void TestTabWidget::findWidgetFocusProperty_data() {
    // "floor" is the value a widget has to exceed, "result" the returned value and "focus" the
    // widget focused at the end; "start" means the focus did not move.
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<int>("floor");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("focus");
    using S = QStringList;
    QTest::newRow("none registered") << S{} << 0 << 0 << "start";
    // The marks are listed with w4 first to show that the tree decides, not the order of
    // registration: w1 with its child w2 is visited before w3.
    QTest::newRow("equal values: first depth-first") << S{"w4=1", "w2=1"} << 0 << 1 << "w2";
    // w4 with 2 beats w2 with 1. The later w5 only equals that 2, so it does not replace w4.
    QTest::newRow("greater value wins") << S{"w2=1", "w4=2", "w5=2"} << 0 << 2 << "w4";
    QTest::newRow("the widget itself first") << S{"w0=3", "w2=3"} << 0 << 3 << "w0";
    QTest::newRow("only registered is hidden") << S{"w2=1", "!w1"} << 0 << 0 << "start";
    // w2 has the highest value, 5, but its parent w1 is hidden, so w4 wins with 1.
    QTest::newRow("under a hidden parent") << S{"w2=5", "w4=1", "!w1"} << 0 << 1 << "w4";
    // When nothing exceeds the floor, the floor itself is returned: here 2, although w2 also holds
    // 2.
    QTest::newRow("value equal to floor never") << S{"w2=2"} << 2 << 2 << "start";
    QTest::newRow("above the floor") << S{"w2=2", "w4=3"} << 2 << 3 << "w4";
    // 0 exceeds -1, so a registered 0 counts. A widget without the property does not pass for 0,
    // or w0 would have been chosen first.
    QTest::newRow("negative floor takes zero") << S{"w3=0"} << -1 << 0 << "w3";
}

void TestTabWidget::findWidgetFocusProperty() {
    QFETCH(QStringList, marks);
    QFETCH(int, floor);
    QFETCH(int, result);
    QFETCH(QString, focus);
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    layout->addWidget(Fixture::edit("start"));
    QWidget* w0 = Fixture::page("w0");
    layout->addWidget(w0);
    QWidget* w1 = Fixture::page("w1");
    QWidget* w3 = Fixture::page("w3");
    w0->layout()->addWidget(w1);
    w0->layout()->addWidget(w3);
    w0->layout()->addWidget(Fixture::edit("w5"));
    w1->layout()->addWidget(Fixture::edit("w2"));
    w3->layout()->addWidget(Fixture::edit("w4"));
    for (const QString& mark : marks) {
        // "!w1" hides w1, and showing the window later does not undo an explicit hide(). "w4=1"
        // splits at the "=" into the name w4 and the value 1.
        if (mark.startsWith('!'))
            window.findChild<QWidget*>(mark.mid(1))->hide();
        else
            window.findChild<QWidget*>(mark.section('=', 0, 0))
                ->setProperty("get_focus", mark.section('=', 1).toInt());
    }
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QWidget*>("start")->setFocus();

    // The search starts at w0, so "start" lies outside it and keeps the focus when no widget
    // qualifies.
    QCOMPARE(FindWidgetFocusProperty(w0, floor), result);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestTabWidget::registerWidgetForTabFocus() {
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* start = Fixture::edit("start");
    QLineEdit* shown = Fixture::edit("shown");
    QLineEdit* hidden = Fixture::edit("hidden");
    layout->addWidget(start);
    layout->addWidget(shown);
    layout->addWidget(hidden);
    hidden->hide();
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    start->setFocus();

    // Registering stores the priority even for a hidden widget, but leaves the focus where it is.
    RegisterWidgetForTabFocus(hidden, 4);
    QCOMPARE(hidden->property("get_focus"), QVariant(4));
    QCOMPARE(QApplication::focusWidget(), start);
    // A visible widget takes the focus at once, even though its priority 2 is below the 4 of the
    // hidden one.
    RegisterWidgetForTabFocus(shown, 2);
    QCOMPARE(shown->property("get_focus"), QVariant(2));
    QCOMPARE(QApplication::focusWidget(), shown);
}

void TestTabWidget::lastTabRemoved() {
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* start = Fixture::edit("start");
    layout->addWidget(start);
    TabWidget* tabs = new TabWidget;
    layout->addWidget(tabs);
    QWidget* page = Fixture::page("page");
    QLineEdit* registered = Fixture::edit("registered");
    registered->setProperty("get_focus", 1);
    page->layout()->addWidget(registered);
    tabs->addTab(page, "only");
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    start->setFocus();

    // Created after addTab(), so the spy counts only the signal caused by the removal.
    QSignalSpy changed(tabs, &QTabWidget::currentChanged);
    tabs->removeTab(0);
    QCOMPARE(changed.count(), 1);
    // With no tab left, QTabWidget reports the current index as -1, so the handler has to cope
    // with an index that has no page.
    QCOMPARE(changed.first().first().toInt(), -1);
    QCOMPARE(tabs->count(), 0);
    QCOMPARE(QApplication::focusWidget(), start);
    // Calls the handler directly with -1 as well, so this case is covered apart from the signal.
    tabs->OnTabChanged(-1);
    QCOMPARE(QApplication::focusWidget(), start);
    // removeTab() takes the page out without deleting it, so the test deletes it along with its
    // registered edit.
    delete page;
}

QTEST_MAIN(TestTabWidget)
#include "tst_TabWidget.moc"
