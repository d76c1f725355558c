// The context action toolbar offscreen: which set follows the focus, what a triggered action
// carries, the per-widget texts and hidden actions, the support button, and what a destroyed
// widget leaves behind.
#include "widgets/ActionSetToolBar.h"

#include "server/ServerHosts.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "store/Value.h"
#include "support/FakeUrlOpener.h"
#include "support/ToolBarPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QtTest>

#include <memory>

namespace {

// Store types whose item counts callsForUnknownWidgetsAndKeysAreIgnored() and
// destroyedWidgetLeavesNothing() compare before and after; a type left out of this list would not
// be checked for leftovers.
const char* const kTypes[] = {"toolbar_action_widget", "action_key_value_pair",  "action_key",
                              "action_value",          "action_key_column_pair", "action_column",
                              "widget_action_text",    "widget_action_hidden"};

// The toolbar from left to right: "[button text]", "'label'", "~" for the spacer, action texts,
// hidden actions in parentheses.
QString Describe(const QToolBar& i_bar) {
    // The parts are joined with one blank, and a text may hold blanks itself, so "Stop Search"
    // reads the same as two actions "Stop" and "Search". Expected strings have to be written with
    // the same single blanks.
    QStringList parts;
    for (QAction* action : i_bar.actions()) {
        // A QWidgetAction is a QAction too, so it is tested for first; the other branch would
        // print the action's own text instead of what its widget shows.
        if (QWidgetAction* widgetAction = qobject_cast<QWidgetAction*>(action)) {
            QWidget* widget = widgetAction->defaultWidget();
            if (QPushButton* button = qobject_cast<QPushButton*>(widget))
                parts << "[" + button->text() + "]";
            else if (QLabel* label = qobject_cast<QLabel*>(widget))
                parts << "'" + label->text() + "'";
            else
                parts << "~";
        } else {
            // Visibility is asked of the action, not of its button, so the result depends neither
            // on the window being laid out nor on the room there is.
            parts << (action->isVisible() ? action->text() : "(" + action->text() + ")");
        }
    }
    return parts.join(' ');
}

QPushButton* SupportButton(const QToolBar& i_bar) {
    // Relies on the support button being the last action of the bar. Tests that cause a rebuild
    // call this again instead of keeping the pointer, as the button may be another one by then.
    return qobject_cast<QPushButton*>(qobject_cast<QWidgetAction*>(i_bar.actions().last())->defaultWidget());
}

// i_nth counts from 0 among the actions of that text. The decrement runs only when the text
// matches: for "Dup" with 1, the first Dup compares 1 with 0 and leaves 0, the second one is
// returned.
QAction* ActionNamed(const QToolBar& i_bar, const QString& i_text, int i_nth = 0) {
    for (QAction* action : i_bar.actions())
        if (action->text() == i_text && i_nth-- == 0)
            return action;
    // Null when the text is not on the bar, or not often enough; callers that trigger the result
    // directly need it to be there.
    return nullptr;
}

// The parent must already have a layout, as Form() gives it. The parent also owns the edit, so
// nobody deletes it by hand.
QLineEdit* Edit(QWidget* ip_parent, const char* i_name) {
    QLineEdit* edit = new QLineEdit(ip_parent);
    edit->setObjectName(i_name);
    ip_parent->layout()->addWidget(edit);
    return edit;
}

// Made without a parent: the caller hands it on to a layout, a tab widget or the window, which
// then owns it. The layout installs itself on the form, which is what lets Edit() and Tree() use
// layout().
QWidget* Form(const char* i_name) {
    QWidget* form = new QWidget;
    form->setObjectName(i_name);
    new QVBoxLayout(form);
    return form;
}

// Rows are named after the tree, so a key's value tells where it came from: row 2 of treeA holds
// "treeA-user2" in column 0 and "treeA-room2" in column 1, the columns that Fixture ties to "user"
// and "room".
QTreeWidget* Tree(QWidget* ip_parent, const char* i_name) {
    QTreeWidget* tree = new QTreeWidget(ip_parent);
    tree->setObjectName(i_name);
    tree->setColumnCount(2);
    // trigger() selects up to three rows at once, which the default single selection does not
    // allow.
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int row = 0; row < 3; ++row)
        tree->addTopLevelItem(new QTreeWidgetItem(
            {QString("%1-user%2").arg(i_name).arg(row), QString("%1-room%2").arg(i_name).arg(row)}));
    ip_parent->layout()->addWidget(tree);
    return tree;
}

// window
//   formA ("setA"): treeA, editA, inner ("setInner"): editInner
//   formB ("setB"): treeB
//   outerTabs (QTabWidget): [0] innerTabs (QTabWidget): [0] formC ("setC"): editC
//                                                    [1] formD ("setD")
//                           [1] formE ("setE")
//                           [2] pageF (no set): tabsF (QTabWidget): [0] formG ("setG"), [1] formH ("setH")
//                                               editF
//   lone (no set)
struct Fixture {
    // The window is a direct member and owns everything else, so the raw pointers are never
    // deleted here. A test may delete one of the forms itself: Qt takes it out of its parent, but
    // the pointer kept here then dangles and must not be used again in that test.
    QMainWindow window;
    ActionSetToolBar* bar = nullptr;
    QWidget* formA = nullptr;
    QWidget* inner = nullptr;
    QWidget* formB = nullptr;
    QWidget* formC = nullptr;
    QWidget* formD = nullptr;
    QTabWidget* outerTabs = nullptr;
    QTabWidget* innerTabs = nullptr;

    Fixture() {
        bar = new ActionSetToolBar(&window);
        bar->setObjectName("mainToolBar");
        window.addToolBar(bar);
        // Needed before the focus can choose a set: beforeInit() shows that a bar without this
        // call keeps only its spacer and support button.
        bar->init(nullptr);
        QWidget* central = Form("central");
        window.setCentralWidget(central);

        formA = Form("formA");
        central->layout()->addWidget(formA);
        Tree(formA, "treeA");
        Edit(formA, "editA");
        inner = Form("inner");
        formA->layout()->addWidget(inner);
        Edit(inner, "editInner");
        formB = Form("formB");
        central->layout()->addWidget(formB);
        Tree(formB, "treeB");

        outerTabs = new QTabWidget;
        outerTabs->setObjectName("outerTabs");
        central->layout()->addWidget(outerTabs);
        innerTabs = new QTabWidget;
        innerTabs->setObjectName("innerTabs");
        // The tab widgets are nested directly, with no form between them, so the page shown in
        // outerTabs is itself a tab widget and the search for a registered widget has to go on
        // into its current page.
        outerTabs->addTab(innerTabs, "inner");
        formC = Form("formC");
        Edit(formC, "editC");
        innerTabs->addTab(formC, "c");
        formD = Form("formD");
        Edit(formD, "editD");
        innerTabs->addTab(formD, "d");
        QWidget* formE = Form("formE");
        outerTabs->addTab(formE, "e");
        QWidget* pageF = Form("pageF");
        QTabWidget* tabsF = new QTabWidget;
        tabsF->setObjectName("tabsF");
        pageF->layout()->addWidget(tabsF);
        QWidget* formG = Form("formG");
        Edit(formG, "editG");
        tabsF->addTab(formG, "g");
        QWidget* formH = Form("formH");
        tabsF->addTab(formH, "h");
        // Sits next to tabsF and outside both of its pages, so none of its ancestors is a
        // registered widget.
        Edit(pageF, "editF");
        outerTabs->addTab(pageF, "f");
        Edit(central, "lone");

        // Sets filled in turns, so the order numbers of one set are not consecutive.
        bar->addSetAction("setA", "a1", "A1", ":/icons/online_icon", false);
        bar->addSetAction("setB", "b1", "B1", ":/icons/online_icon", false);
        // The last argument makes the action need a selection: with treeA focused and no row
        // selected, a click on Needs emits nothing.
        bar->addSetAction("setA", "needs", "Needs", ":/icons/online_icon", true);
        // Added twice with the same key and text on purpose. Both stay on the bar as separate
        // actions, which sameKeyTwiceEmitsTwice() and hidden() build on.
        bar->addSetAction("setA", "dup", "Dup", ":/icons/online_icon", false);
        bar->addSetAction("setA", "dup", "Dup", ":/icons/online_icon", false);
        bar->addSetAction("setB", "b2", "B2", ":/icons/online_icon", true);
        bar->addSetAction("setInner", "i1", "I1", ":/icons/online_icon", false);
        bar->addSetAction("setC", "c1", "C1", ":/icons/online_icon", false);
        bar->addSetAction("setD", "d1", "D1", ":/icons/online_icon", false);
        bar->addSetAction("setE", "e1", "E1", ":/icons/online_icon", false);
        bar->addSetAction("setG", "g1", "G1", ":/icons/online_icon", false);
        bar->addSetAction("setH", "h1", "H1", ":/icons/online_icon", false);
        bar->registerWidget(formA, "setA");
        bar->registerWidget(inner, "setInner");
        bar->registerWidget(formB, "setB");
        bar->registerWidget(formC, "setC");
        bar->registerWidget(formD, "setD");
        bar->registerWidget(formE, "setE");
        bar->registerWidget(formG, "setG");
        bar->registerWidget(formH, "setH");
        // Keys come after registerWidget(), since the calls for a widget that is not registered
        // are ignored.
        bar->addWidgetColumnKey(formA, "user", 0);
        // The order of the two "room" pairs matters, as the later one applies. With row 1 of treeA
        // selected, room becomes "treeA-room1"; with no row selected, the column has nothing to
        // give and "fixedRoom" stays.
        bar->addWidgetKey(formA, "room", "fixedRoom");
        bar->addWidgetColumnKey(formA, "room", 1);
        bar->addWidgetColumnKey(formB, "user", 0);

        // A widget becomes the application's focus widget only in an active window, and the
        // toolbar follows that focus, so the window is shown and activated before any test starts.
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Searches the whole window by object name, so the names given in the constructor have to be
    // unique. Returns null if there is no such child or it is of another type.
    template <class T = QWidget> T* child(const QString& i_name) { return window.findChild<T*>(i_name); }

    // The check macros return from this helper only: after a failure the calling test is marked as
    // failed but still runs its next line.
    void focus(const QString& i_name) {
        QWidget* widget = child(i_name);
        QVERIFY2(widget, qPrintable(i_name));
        // Not usable for a tab widget, which passes the focus on to its bar, so that the
        // comparison below would fail. switching() has its "slot:" and "tabbar:" steps for those.
        widget->setFocus();
        QCOMPARE(QApplication::focusWidget(), widget);
    }
};

// The bar while no registered widget is in charge. The support text holds for a user who is no
// supporter and has no privilege time left, which is the state init() leaves by removing the
// items.
const QString kEmpty = "[Available] ' ' ~ [Support Brindlex!]";

// The position in this list is the number in the key that addWideSet() gives, so "Order by
// Fastest" is w1 and the last text is w7. The texts must differ, because button() finds the first
// action with a given text.
const QStringList kWideTexts{
    "Order by Available [on]", "Order by Fastest", "Expand Folders [on]", "Expand Users [on]",
    "Add to Wishlist",         "Re-enter Search",  "Stop Search",         "Disable All Wish List Searches"};

} // namespace

// Tests move the focus in a fresh Fixture, then read the bar back as one line of text with
// Describe(). Emitted signals, item counts and button positions are checked where the text cannot
// show the effect.
class TestActionSetToolBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplicationData::CreateApplicationData(); }

    void init() {
        // Items go before the fixture is built: its constructor fills the sets and registers the
        // forms, and the other way round that would be wiped. It also drops globals such as
        // is_supporter or username set by the test before.
        d.removeAllItems();
        m_fixture.reset(new Fixture);
        // The focus checks in Fixture::focus() fail until the window is really active, so each
        // test waits for that here.
        QVERIFY(QTest::qWaitForWindowActive(&m_fixture->window));
    }

    void cleanup() {
        // Runs after a failed test as well, which is why the flag is lowered here and not at the
        // end of widgetTextAfterShutdownBegan(). Left raised, it would make setWidgetActionText()
        // do nothing in the tests that follow.
        m_fixture.reset();
        g_showIsOver = false;
    }

    void beforeInit() {
        // A toolbar that was not initialised keeps what its constructor put on it.
        QMainWindow window;
        ActionSetToolBar* bar = new ActionSetToolBar(&window);
        window.addToolBar(bar);
        QCOMPARE(Describe(*bar), QString("~ [Support Brindlex!]"));
        // Focus changes are announced for the whole application, so a bar in another window would
        // hear of these two as well if it were listening already.
        m_fixture->focus("editA");
        m_fixture->focus("lone");
        QCOMPARE(Describe(*bar), QString("~ [Support Brindlex!]"));
    }

    void switching_data() {
        // The steps run in order and the toolbar is compared only once, after the last, so a row
        // tests the state reached and not the ones in between.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("toolbar");
        // Steps: a widget to focus, "tabbar:W" for a tab widget's bar, "slot:W" to hand the widget
        // itself to the focus slot (a tab widget passes its focus on to its bar), "inner=N".
        const QString setA = "[Available] ' ' A1 Needs Dup Dup ~ [Support Brindlex!]";
        QTest::newRow("child of a form") << QStringList{"editA"} << setA;
        QTest::newRow("tree of a form") << QStringList{"treeA"} << setA;
        // editInner lies inside both inner and formA; the nearest registered ancestor decides, so
        // I1 is shown and not the actions of setA.
        QTest::newRow("inner of two wins")
            << QStringList{"editInner"} << "[Available] ' ' I1 ~ [Support Brindlex!]";
        QTest::newRow("outside any") << QStringList{"lone"} << kEmpty;
        QTest::newRow("back from outside") << QStringList{"lone", "editA"} << setA;
        // Goes down through the pages in front: outerTabs shows innerTabs, which shows formC,
        // hence C1.
        QTest::newRow("tab widget: innermost page")
            << QStringList{"slot:outerTabs"} << "[Available] ' ' C1 ~ [Support Brindlex!]";
        QTest::newRow("tab bar: innermost page")
            << QStringList{"tabbar:outerTabs"} << "[Available] ' ' C1 ~ [Support Brindlex!]";
        QTest::newRow("inner tab bar, second page")
            << QStringList{"inner=1", "tabbar:innerTabs"} << "[Available] ' ' D1 ~ [Support Brindlex!]";
        QTest::newRow("outer second page")
            << QStringList{"outer=1", "tabbar:outerTabs"} << "[Available] ' ' E1 ~ [Support Brindlex!]";
        // A page that is no registered widget shows the first registered widget shown on it.
        QTest::newRow("page's own tab bar: its shown widget")
            << QStringList{"outer=2", "tabbar:outerTabs"} << "[Available] ' ' G1 ~ [Support Brindlex!]";
        QTest::newRow("beside the widgets of a page")
            << QStringList{"outer=2", "editF"} << "[Available] ' ' G1 ~ [Support Brindlex!]";
        // formG comes first in tabsF but is hidden once the second page is in front, so it is
        // passed over and formH gives the set.
        QTest::newRow("beside them, the other inner page shown")
            << QStringList{"outer=2", "f.tabs=1", "editF"} << "[Available] ' ' H1 ~ [Support Brindlex!]";
        // The set found through a page must not stick: once the focus is in editA, its own
        // ancestor formA decides again.
        QTest::newRow("back from the page to a form")
            << QStringList{"outer=2", "editF", "editA"}
            << "[Available] ' ' A1 Needs Dup Dup ~ [Support Brindlex!]";
    }

    void switching() {
        QFETCH(QStringList, steps);
        QFETCH(QString, toolbar);
        Fixture& f = *m_fixture;
        // Each prefix is cut off by its length, so "f.tabs=1" gives 1 from position 7. A step
        // without a known prefix is the name of a widget to focus. For "tabbar:" the search for a
        // QTabBar prefers the most direct child, so outerTabs yields its own bar and not the one
        // of innerTabs.
        for (const QString& step : steps) {
            if (step.startsWith("inner="))
                f.innerTabs->setCurrentIndex(step.mid(6).toInt());
            else if (step.startsWith("outer="))
                f.outerTabs->setCurrentIndex(step.mid(6).toInt());
            else if (step.startsWith("f.tabs="))
                f.child<QTabWidget>("tabsF")->setCurrentIndex(step.mid(7).toInt());
            else if (step.startsWith("slot:"))
                f.bar->onApplicationFocusChanged(nullptr, f.child(step.mid(5)));
            else if (step.startsWith("tabbar:"))
                f.child<QTabWidget>(step.mid(7))->findChild<QTabBar*>()->setFocus();
            else
                f.focus(step);
        }
        QCOMPARE(Describe(*f.bar), toolbar);
    }

    void focusMoveInsideDoesNotRebuild() {
        Fixture& f = *m_fixture;
        f.focus("editA");
        // Compares the action objects, not their texts: a needless rebuild of the same set would
        // look the same to Describe() but could replace the actions.
        const QList<QAction*> before = f.bar->actions();
        f.focus("treeA");
        QCOMPARE(f.bar->actions(), before);
        f.focus("editInner");
        QVERIFY(f.bar->actions() != before);
    }

    void noButtonTakesTheFocus() {
        Fixture& f = *m_fixture;
        // The support button opens a page when clicked; the opener collects the address and has to
        // exist before that click.
        FakeUrlOpener opener;
        f.focus("editA");
        QToolButton* button = qobject_cast<QToolButton*>(f.bar->widgetForAction(ActionNamed(*f.bar, "A1")));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(SupportButton(*f.bar), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f.child("editA"));
    }

    void sameKeyTwiceEmitsTwice() {
        Fixture& f = *m_fixture;
        f.focus("editA");
        QSignalSpy spy(f.bar, &ActionSetToolBar::actionTriggered);
        ActionNamed(*f.bar, "Dup", 0)->trigger();
        ActionNamed(*f.bar, "Dup", 1)->trigger();
        QCOMPARE(spy.count(), 2);
        // Both signals carry the same widget and key, so a receiver cannot tell which of the two
        // Dup actions was used.
        for (const QList<QVariant>& arguments : spy) {
            QCOMPARE(arguments.at(0).value<QWidget*>(), f.formA);
            QCOMPARE(arguments.at(1).toString(), QString("dup"));
        }
    }

    void trigger_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("action");
        // "" when nothing is emitted, else the key and the keys' values inside the handler.
        QTest::addColumn<QString>("emitted");
        using L = QList<int>;
        QTest::newRow("needs selection, none") << "treeA" << L{} << "Needs"
                                               << "";
        // Row 1 is selected in treeA, but the focus is in a line edit. The action is still
        // emitted, yet no column is read: user stays empty and room keeps its fixed value.
        QTest::newRow("needs selection, from a non-tree child") << "editA" << L{1} << "Needs"
                                                                << "needs user= room=fixedRoom";
        // Rows are selected in the order 2, 0, 1, and the values come from row 2: the first in the
        // list of selected items, not the topmost row.
        QTest::newRow("three selected: first of the list") << "treeA" << L{2, 0, 1} << "Needs"
                                                           << "needs user=treeA-user2 room=treeA-room2";
        QTest::newRow("fixed key kept without selection") << "treeA" << L{} << "A1"
                                                          << "a1 user= room=fixedRoom";
        QTest::newRow("fixed key overwritten with a row") << "treeA" << L{1} << "A1"
                                                          << "a1 user=treeA-user1 room=treeA-room1";
    }

    void trigger() {
        QFETCH(QString, focus);
        QFETCH(QList<int>, selected);
        QFETCH(QString, action);
        QFETCH(QString, emitted);
        Fixture& f = *m_fixture;
        QTreeWidget* tree = f.child<QTreeWidget>("treeA");
        for (int row : selected)
            tree->topLevelItem(row)->setSelected(true);
        // Checks what the expected values rest on, that Qt lists the selected items in the order
        // of selection. If that changed, this line would fail instead of a puzzling comparison of
        // keys.
        if (!selected.isEmpty())
            QCOMPARE(tree->selectedItems().first(), tree->topLevelItem(selected.first()));
        f.focus(focus);
        QStringList seen;
        // Keys are read inside the handler, at the moment a receiver of the signal would ask for
        // them. The lambda refers to local variables and stays connected until the bar is gone, so
        // nothing may trigger an action after this function returns.
        connect(f.bar, &ActionSetToolBar::actionTriggered, this, [&](QWidget* ip_widget, QString i_action) {
            QCOMPARE(ip_widget, f.formA);
            seen << QString("%1 user=%2 room=%3").arg(i_action, f.bar->getKey("user"), f.bar->getKey("room"));
        });
        QToolButton* button = qobject_cast<QToolButton*>(f.bar->widgetForAction(ActionNamed(*f.bar, action)));
        QTest::mouseClick(button, Qt::LeftButton);
        // No emission leaves an empty string, the value for "nothing emitted" in the data. Two
        // emissions would be joined by a comma and fail as well.
        QCOMPARE(seen.join(','), emitted);
    }

    void columnKeyDoesNotTravelToAnotherWidget() {
        Fixture& f = *m_fixture;
        f.child<QTreeWidget>("treeA")->topLevelItem(2)->setSelected(true);
        f.focus("treeA");
        ActionNamed(*f.bar, "A1")->trigger();
        QCOMPARE(f.bar->getKey("user"), QString("treeA-user2"));
        // Row 2 of treeA is still selected here. The key has to become empty on the change of
        // focus alone, before any action of formB is triggered, and B1 must not bring the old user
        // back.
        f.focus("treeB");
        QCOMPARE(f.bar->getKey("user"), QString(""));
        QSignalSpy spy(f.bar, &ActionSetToolBar::actionTriggered);
        ActionNamed(*f.bar, "B1")->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QWidget*>(), f.formB);
        QCOMPARE(f.bar->getKey("user"), QString(""));
    }

    // QString's comparison does not tell a null string from an empty one, so either passes.
    void neverSetKeyIsEmpty() { QCOMPARE(m_fixture->bar->getKey("never_set"), QString("")); }

    void laterPairOfOneKeyApplies() {
        Fixture& f = *m_fixture;
        // Two pairs for one key are both accepted, and the one added last wins. The fixture counts
        // on the same rule for formA's "room", where a column follows a fixed value.
        f.bar->addWidgetKey(f.formB, "room", "first");
        f.bar->addWidgetKey(f.formB, "room", "second");
        f.focus("treeB");
        QCOMPARE(f.bar->getKey("room"), QString("second"));
    }

    void registeringAgainMovesToTheOtherSet() {
        Fixture& f = *m_fixture;
        f.focus("treeB");
        QCOMPARE(Describe(*f.bar), QString("[Available] ' ' B1 B2 ~ [Support Brindlex!]"));
        f.bar->registerWidget(f.formB, "setD");
        // A detour by a widget outside any form, because moving the focus within the same form
        // does not rebuild the bar and would leave the old set on it.
        f.focus("lone");
        f.focus("treeB");
        QCOMPARE(Describe(*f.bar), QString("[Available] ' ' D1 ~ [Support Brindlex!]"));
    }

    void widgetText() {
        Fixture& f = *m_fixture;
        f.bar->setWidgetActionText(f.formA, "a1", "A");
        // formB uses setB at this point, which has no a1. The text is kept all the same, since the
        // key exists in another set, and it takes effect once formB is moved to setA below.
        f.bar->setWidgetActionText(f.formB, "a1", "A");
        f.focus("editA");
        QCOMPARE(Describe(*f.bar), QString("[Available] ' ' A Needs Dup Dup ~ [Support Brindlex!]"));
        // While shown, the toolbar follows at once.
        f.bar->setWidgetActionText(f.formA, "a1", "B");
        QCOMPARE(Describe(*f.bar), QString("[Available] ' ' B Needs Dup Dup ~ [Support Brindlex!]"));
        // Both widgets use set A now; B kept its own text.
        f.bar->registerWidget(f.formB, "setA");
        f.focus("treeB");
        QCOMPARE(Describe(*f.bar), QString("[Available] ' ' A Needs Dup Dup ~ [Support Brindlex!]"));
        f.focus("editA");
        QCOMPARE(Describe(*f.bar), QString("[Available] ' ' B Needs Dup Dup ~ [Support Brindlex!]"));
    }

    void widgetTextAfterShutdownBegan() {
        Fixture& f = *m_fixture;
        f.focus("editA");
        g_showIsOver = true;
        f.bar->setWidgetActionText(f.formA, "a1", "late");
        // init() has removed the items, so a count of 0 means that the late call stored nothing.
        // The next line checks that the shown text was not changed either.
        QCOMPARE(d["widget_action_text"]->itemCount(), quint64(0));
        QCOMPARE(ActionNamed(*f.bar, "A1") != nullptr, true);
    }

    void hidden() {
        Fixture& f = *m_fixture;
        Type* markers = d["widget_action_hidden"];
        // Lifting a mark that was never set must not create one. Setting it twice further down
        // must leave a single one, or lifting it once would not be enough.
        f.bar->setWidgetActionHidden(f.formA, "a1", false);
        QCOMPARE(markers->itemCount(), quint64(0));
        f.focus("editA");
        f.bar->setWidgetActionHidden(f.formA, "a1", true);
        f.bar->setWidgetActionHidden(f.formA, "a1", true);
        QCOMPARE(markers->itemCount(), quint64(1));
        QCOMPARE(Describe(*f.bar), QString("[Available] ' ' (A1) Needs Dup Dup ~ [Support Brindlex!]"));
        f.bar->setWidgetActionHidden(f.formA, "a1", false);
        QCOMPARE(markers->itemCount(), quint64(0));
        // Not shown again until the set is built anew for the widget.
        QCOMPARE(Describe(*f.bar), QString("[Available] ' ' (A1) Needs Dup Dup ~ [Support Brindlex!]"));
        f.focus("lone");
        f.focus("editA");
        QCOMPARE(Describe(*f.bar), QString("[Available] ' ' A1 Needs Dup Dup ~ [Support Brindlex!]"));
        // Without a marker, lifting makes the shown action visible.
        f.bar->setWidgetActionHidden(f.formA, "dup", true);
        // The bar is rebuilt before it is read. The mark is kept by key, so one call hides both
        // Dup actions.
        f.focus("lone");
        f.focus("editA");
        QCOMPARE(Describe(*f.bar), QString("[Available] ' ' A1 Needs (Dup) (Dup) ~ [Support Brindlex!]"));
    }

    void callsForUnknownWidgetsAndKeysAreIgnored() {
        Fixture& f = *m_fixture;
        QMap<QString, quint64> before;
        // The counts are not zero, because the fixture has already filled most of these types;
        // only a difference counts.
        for (const char* type : kTypes)
            before[type] = d[type]->itemCount();
        // Never registered, so the four calls with it must be dropped even though the keys "room"
        // and "a1" exist. The two calls after them use a known widget with a key found in no set.
        QWidget stranger;
        f.bar->addWidgetKey(&stranger, "room", "x");
        f.bar->addWidgetColumnKey(&stranger, "room", 0);
        f.bar->setWidgetActionText(&stranger, "a1", "x");
        f.bar->setWidgetActionHidden(&stranger, "a1", true);
        f.bar->setWidgetActionText(f.formA, "no_such_key", "x");
        f.bar->setWidgetActionHidden(f.formA, "no_such_key", true);
        for (const char* type : kTypes)
            QCOMPARE(d[type]->itemCount(), before[type]);
    }

    void supportFace_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("supporter");
        QTest::addColumn<QString>("text");
        // Days are rounded to the nearest whole one, halves up: 43200 s is 0.5 day and gives 1,
        // 129599 s is just below 1.5 and gives 1, 129600 s is 1.5 and gives 2. One second gives "0
        // Days Left", while zero and negative times show no day count at all.
        for (bool supporter : {false, true}) {
            const QString none = supporter ? "" : "Support Brindlex!";
            const char* who = supporter ? "supporter" : "not supporter";
            QTest::addRow("%s, 0 s", who) << 0 << supporter << none;
            QTest::addRow("%s, 1 s", who) << 1 << supporter << "0 Days Left";
            QTest::addRow("%s, half a day", who) << 43200 << supporter << "1 Days Left";
            QTest::addRow("%s, just under a day and a half", who) << 129599 << supporter << "1 Days Left";
            QTest::addRow("%s, a day and a half", who) << 129600 << supporter << "2 Days Left";
            QTest::addRow("%s, negative", who) << -5 << supporter << none;
        }
    }

    void supportFace() {
        QFETCH(int, seconds);
        QFETCH(bool, supporter);
        QFETCH(QString, text);
        Fixture& f = *m_fixture;
        SetGlobal("privileges_time_left", seconds);
        // Set only for a supporter; for the others the global is missing, since init() removed all
        // items.
        if (supporter)
            SetGlobal("is_supporter", "yes");
        // The face is made when the toolbar is built, so the globals have to be set before this
        // change of focus.
        f.focus("lone");
        QPushButton* button = SupportButton(*f.bar);
        QCOMPARE(button->text(), text);
        QCOMPARE(!button->icon().isNull(), supporter);
        QCOMPARE(button->toolTip(), supporter ? QString("Thank you for supporting Brindlex!") : QString());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    void supportFaceGoesStaleUntilRebuilt() {
        Fixture& f = *m_fixture;
        SetGlobal("is_supporter", "yes");
        SetGlobal("privileges_time_left", 129600);
        f.focus("lone");
        QCOMPARE(SupportButton(*f.bar)->text(), QString("2 Days Left"));
        SetGlobal("privileges_time_left", 0);
        // Neither the changed global nor this slot repaints the button: it keeps "2 Days Left"
        // until the next change of set builds a new one, which then has the icon but no text.
        f.bar->onReceivedOwnPrivilegesStatus(0);
        QCOMPARE(SupportButton(*f.bar)->text(), QString("2 Days Left"));
        f.focus("editA");
        QCOMPARE(SupportButton(*f.bar)->text(), QString(""));
        QVERIFY(!SupportButton(*f.bar)->icon().isNull());
    }

    void supportPage_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "alice";
        // Left unescaped, the ampersand would end the value at "a" and start a second query item,
        // which the count of items in supportPage() would reveal.
        QTest::newRow("ampersand and blank") << "a&b c";
        // An unescaped hash would cut the name at "a" and move the rest into the fragment, hence
        // the check for an empty fragment.
        QTest::newRow("hash") << "a#b";
        QTest::newRow("plus") << "a+b";
        QTest::newRow("percent") << "100%";
        // The percent sign itself must be escaped, otherwise "%41" is decoded to "A" and the page
        // gets "aAb".
        QTest::newRow("percent escape") << "a%41b";
        QTest::newRow("equals") << "a=b";
    }

    void supportPage() {
        QFETCH(QString, name);
        FakeUrlOpener opener;
        // Set after the toolbar was built and with no rebuild before the click, so the name has to
        // be read at the time of the click.
        SetGlobal("username", name);
        QTest::mouseClick(SupportButton(*m_fixture->bar), Qt::LeftButton);
        QCOMPARE(opener.opened().size(), 1);
        const QUrl url = opener.opened().first();
        QCOMPARE(url.scheme(), QString("http"));
        QCOMPARE(url.authority(), WebHost());
        QCOMPARE(url.path(), QString("/qtlogin.php"));
        QCOMPARE(url.fragment(), QString());
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 1);
        QCOMPARE(query.queryItemValue("username", QUrl::FullyDecoded), name);
    }

    void supportPageWithoutUserName() {
        FakeUrlOpener opener;
        // No name is set after init(), and the page still opens, with an empty value for username.
        QTest::mouseClick(SupportButton(*m_fixture->bar), Qt::LeftButton);
        QCOMPARE(opener.opened().size(), 1);
        QCOMPARE(opener.opened().first().toString(), "http://" + WebHost() + "/qtlogin.php?username=");
    }

    void destroyingTheShownWidgetEmptiesTheToolbar() {
        Fixture& f = *m_fixture;
        f.focus("editInner");
        // The toolbar must let go of a widget destroyed while its set is shown. Deleting formB
        // further down is the opposite case: its set is not the one shown, so the bar must stay as
        // it is.
        delete f.inner;
        QCOMPARE(Describe(*f.bar), kEmpty);
        f.focus("editA");
        const QString setA = Describe(*f.bar);
        delete f.formB;
        QCOMPARE(Describe(*f.bar), setA);
    }

    void destroyedTreeThenTrigger() {
        Fixture& f = *m_fixture;
        f.child<QTreeWidget>("treeA")->topLevelItem(0)->setSelected(true);
        f.focus("treeA");
        // The tree goes while it has the focus and a selected row, but formA and its set stay. A1
        // must still be emitted without reading the selection of the dead tree.
        delete f.child<QTreeWidget>("treeA");
        QSignalSpy spy(f.bar, &ActionSetToolBar::actionTriggered);
        ActionNamed(*f.bar, "A1")->trigger();
        ActionNamed(*f.bar, "Needs")->trigger();
        // Only A1, which needs no selection, is required to be emitted; whether Needs is emitted
        // as well is left open.
        QVERIFY(spy.count() >= 1);
        QCOMPARE(spy.at(0).at(1).toString(), QString("a1"));
    }

    void destroyedWidgetLeavesNothing() {
        Fixture& f = *m_fixture;
        // Has to come before the counting: any item that it removes here would otherwise still be
        // in the counts and could make them differ later for reasons that have nothing to do with
        // the view.
        d.removeDisconnectedItems();
        QMap<QString, quint64> before;
        for (const char* type : kTypes)
            before[type] = d[type]->itemCount();
        QWidget* view = Form("view");
        f.window.centralWidget()->layout()->addWidget(view);
        QLineEdit* edit = Edit(view, "viewEdit");
        f.bar->registerWidget(view, "setA");
        f.bar->addWidgetKey(view, "room", "view room");
        // The view holds no tree to read a column from; the pair is there to leave a record behind
        // that the deletion has to clear up.
        f.bar->addWidgetColumnKey(view, "user", 7);
        f.bar->setWidgetActionText(view, "a1", "view text");
        f.bar->setWidgetActionHidden(view, "dup", true);
        edit->setFocus();
        QCOMPARE(Describe(*f.bar),
                 QString("[Available] ' ' view text Needs (Dup) (Dup) ~ [Support Brindlex!]"));
        // The widget's item is found by its address as a number. It is taken before the delete
        // because view must not be used afterwards.
        const Value address(static_cast<unsigned long long>(reinterpret_cast<quintptr>(view)));
        delete view;
        QVERIFY(d["toolbar_action_widget"]->hasItem(address).isNull());
        for (const char* type : kTypes)
            QCOMPARE(d[type]->itemCount(), before[type]);
        // Triggering from what is left does nothing.
        QSignalSpy spy(f.bar, &ActionSetToolBar::actionTriggered);
        for (QAction* action : f.bar->actions())
            action->trigger();
        QCOMPARE(spy.count(), 0);
    }

    // A set wider than the window goes on in rows: every action stays on screen.
    void everyActionShownAtAnyWidth_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 2400;
        QTest::newRow("the window's own") << 1000;
        QTest::newRow("narrow") << 800;
        QTest::newRow("narrower") << 600;
    }

    void everyActionShownAtAnyWidth() {
        QFETCH(int, width);
        Fixture& f = *m_fixture;
        // Moves formB to the wide set before treeB gets the focus, so that the set is on the bar
        // at the first build. The same order is kept in the other tests with this set.
        addWideSet();
        f.window.resize(width, 500);
        f.focus("treeB");
        // Layout follows with later events, so the check is repeated until it holds. An empty
        // string means that no action is out of place.
        QTRY_COMPARE(Unplaced(*f.bar), QString());
        QCOMPARE(Describe(*f.bar), "[Available] ' ' " + kWideTexts.join(' ') + " ~ [Support Brindlex!]");
        // Still so once the texts change while shown, as the ordering actions do.
        f.bar->setWidgetActionText(f.formB, "w1", "Order by Fastest [on] and a much longer text");
        QTRY_COMPARE(Unplaced(*f.bar), QString());
    }

    void rowsFollowTheWidth() {
        Fixture& f = *m_fixture;
        addWideSet();
        f.window.resize(2400, 500);
        f.focus("treeB");
        QTRY_COMPARE(Unplaced(*f.bar), QString());
        // Both pointers are used through all the resizing below, which holds only as long as
        // nothing rebuilds the set; no focus change may be put in between.
        QToolButton* first = button(kWideTexts.first());
        QToolButton* last = button(kWideTexts.last());
        QTRY_COMPARE(last->y(), first->y());
        // Read only after first and last were seen on the same row, so this really is the height
        // of one row. At the end the bar has to return to exactly this value.
        const int oneRow = f.bar->height();
        f.window.resize(600, 500);
        QTRY_VERIFY(last->y() > first->y());
        QTRY_COMPARE(Unplaced(*f.bar), QString());
        QVERIFY(f.bar->height() > oneRow);
        f.window.resize(2400, 500);
        QTRY_COMPARE(last->y(), first->y());
        QTRY_COMPARE(f.bar->height(), oneRow);
    }

    // Clicked where it is drawn, as a user clicks: the spacer under the rows takes no click.
    void clickOnALaterRow() {
        Fixture& f = *m_fixture;
        addWideSet();
        f.window.resize(600, 500);
        f.focus("treeB");
        QToolButton* last = button(kWideTexts.last());
        // Waits until the last button has really moved to a later row; on the first row the click
        // would prove nothing about wrapping.
        QTRY_VERIFY(last->isVisible() && last->y() > button(kWideTexts.first())->y());
        QTRY_COMPARE(Unplaced(*f.bar), QString());
        QSignalSpy spy(f.bar, &ActionSetToolBar::actionTriggered);
        // The click goes to the window at a point, so Qt itself looks for the widget lying there.
        // Sent straight to the button, it would arrive even if something covered it.
        const QPoint point = last->mapTo(&f.window, last->rect().center());
        QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), QString("w%1").arg(kWideTexts.size() - 1));
    }

    void hiddenActionLeavesNoGap() {
        Fixture& f = *m_fixture;
        addWideSet();
        f.window.resize(2400, 500);
        f.focus("treeB");
        QTRY_COMPARE(Unplaced(*f.bar), QString());
        // The place of w1 while it is shown. Once it is hidden, w2 has to move up to this same x,
        // which comes with a later layout and is therefore waited for; the button's own hiding is
        // expected at once.
        const int where = button(kWideTexts[1])->x();
        f.bar->setWidgetActionHidden(f.formB, "w1", true);
        QVERIFY(!button(kWideTexts[1])->isVisible());
        QTRY_COMPARE(button(kWideTexts[2])->x(), where);
        QCOMPARE(Unplaced(*f.bar), QString());
    }

    // A dialog that takes the focus empties the toolbar; once it closes the window's set is back
    // without a click, also when nothing activates the window again.
    void closedDialogGivesTheSetBack() {
        Fixture& f = *m_fixture;
        f.focus("editA");
        const QString setA = Describe(*f.bar);
        // Makes sure that the set to be given back differs from the empty bar; otherwise the
        // comparison after closing could pass with nothing restored.
        QVERIFY(setA != kEmpty);
        // A child of the window but held on the stack: it is destroyed at the end of the test,
        // before cleanup() takes the window down, so the window does not delete it.
        QDialog dialog(&f.window);
        new QVBoxLayout(&dialog);
        QLineEdit* edit = Edit(&dialog, "dialogEdit");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        QTRY_COMPARE(Describe(*f.bar), kEmpty);
        dialog.close();
        QTRY_COMPARE(Describe(*f.bar), setA);
        // Shows that no window was activated again, so the set came back through the closing of
        // the dialog and not through a new activation.
        QCOMPARE(QApplication::activeWindow(), nullptr);
    }

private:
    // formB's set made of the long texts, keys w0, w1, ...
    void addWideSet() {
        // Texts beside the icons, as the main window has them.
        m_fixture->bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        for (int n = 0; n < kWideTexts.size(); ++n)
            m_fixture->bar->addSetAction("wide", QString("w%1").arg(n), kWideTexts[n], ":/icons/online_icon",
                                         false);
        // Registering again replaces setB for this form. The bar takes up the new set when the
        // focus next comes to formB, so callers focus treeB after this.
        m_fixture->bar->registerWidget(m_fixture->formB, "wide");
    }
    QToolButton* button(const QString& i_text) const {
        return qobject_cast<QToolButton*>(
            m_fixture->bar->widgetForAction(ActionNamed(*m_fixture->bar, i_text)));
    }

    // Built anew by init() and dropped by cleanup(), so no form, set or focus carries over from
    // one test to the next.
    std::unique_ptr<Fixture> m_fixture;
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// below for its slots to be found and linked.
QTEST_MAIN(TestActionSetToolBar)
#include "tst_ActionSetToolBar.moc"
