// The store browser offscreen over a small schema of its own, beside the settings types.
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "views/diagnostics/DataDialog.h"

#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Texts in the list's own order, unsorted, so a comparison with them checks the sorting too.
QStringList Entries(QListWidget* ip_list) {
    QStringList texts;
    for (int n = 0; n < ip_list->count(); ++n)
        texts << ip_list->item(n)->text();
    return texts;
}

// Column 0 of the direct children, one level down. The sort lets a test compare without relying on
// the order in which the tree holds siblings.
QStringList Children(QTreeWidgetItem* ip_node) {
    QStringList texts;
    for (int n = 0; n < ip_node->childCount(); ++n)
        texts << ip_node->child(n)->text(0);
    texts.sort();
    return texts;
}

} // namespace

// The types are made once, the items and the dialog anew for each test. Test and dialog meet in
// the store d: a test changes items there and reads the outcome from the dialog's widgets.
class TestDataDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ApplicationData::CreateApplicationData();
        Type* a = d.newType("tA", 0, true);
        Type* b = d.newType("tB", 0, true);
        Type* c = d.newType("tC", 0, true);
        d.newType("tEmpty", 0, true);
        Type* self = d.newType("tSelf", 0, true);
        // tA reaches tC both directly and through tB, so one tC item can stand under two nodes.
        // tSelf is related to itself, for the case where an item's neighbour has its own type.
        // tEmpty gets no relation and no items.
        a->relateToType(b, Many, Many);
        b->relateToType(c, Many, Many);
        a->relateToType(c, Many, Many);
        a->relateToType(self, Many, Many);
        self->relateToType(self, Many, Many);
    }
    // Items go before the dialog is built, so it opens with these four types empty. The types
    // themselves stay, as initTestCase() runs once.
    void init() {
        for (const char* type : {"tA", "tB", "tC", "tSelf"})
            d[type]->removeAllItems();
        mp_dialog = new DataDialog(&d);
        mp_dialog->show();
        // Looked up by object name. The widgets belong to the dialog, so the pointers hold for one
        // test and are fetched again for the next.
        m_types = mp_dialog->findChild<QTreeWidget*>("typeList");
        m_list = mp_dialog->findChild<QListWidget*>("itemList");
        m_tree = mp_dialog->findChild<QTreeWidget*>("itemDataTree");
    }
    // After closingDeletes() the dialog is already gone and the QPointer null, so the delete does
    // nothing. Either way the global dataDialog must be null before the next init().
    void cleanup() {
        delete mp_dialog.data();
        QVERIFY(!dataDialog);
    }

    void typeRowsAndEmptyType() {
        QCOMPARE(dataDialog, mp_dialog.data());
        QCOMPARE(m_types->headerItem()->text(2), QString("#Itm"));
        QTreeWidgetItem* empty = mp_dialog->typeRow("tEmpty");
        QVERIFY(empty);
        QCOMPARE(empty->text(0), QString("tEmpty"));
        // The three trailing blanks are part of the expected text.
        QCOMPARE(empty->text(1), QString("value   "));
        QCOMPARE(empty->text(2), QString("0"));
        QCOMPARE(empty->text(3), QString("0"));
        // Rows by name, once.
        for (int n = 1; n < m_types->topLevelItemCount(); ++n)
            QVERIFY(m_types->topLevelItem(n - 1)->text(0) < m_types->topLevelItem(n)->text(0));
        // An entry and a tree are shown first, so that selecting tEmpty has something to clear.
        const Item a = d["tA"]->item("a1");
        select("tA");
        QCOMPARE(Entries(m_list), QStringList{"a1"});
        mp_dialog->OnItemClicked(m_list->item(0));
        select("tEmpty");
        QCOMPARE(m_list->count(), 0);
        QCOMPARE(m_tree->topLevelItemCount(), 0);
        // Emptying the view leaves the item in the store.
        QVERIFY(a.isNotNull());
    }

    void loneRootForAnUnjoinedItem() {
        const Item a = d["tA"]->item("a1");
        select("tA");
        mp_dialog->OnItemClicked(mp_dialog->entryOf(a));
        QCOMPARE(m_tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = m_tree->topLevelItem(0);
        QCOMPARE(root->text(0), QString("a1"));
        QCOMPARE(root->childCount(), 0);
        // With no neighbours the root gets no placeholder child either, and so is left closed.
        QVERIFY(!root->isExpanded());
        QCOMPARE(mp_dialog->shownItem(), a);
    }

    // The items form a triangle: a1 with b1, a1 with c1, b1 with c1. Types already on the path
    // from the root are left out, which is what ends the walk round it.
    void treeOpensOneLevelAtATime() {
        Item a = d["tA"]->item("a1");
        Item b = d["tB"]->item("b1");
        Item c = d["tC"]->item("c1");
        a.connect(b);
        a.connect(c);
        b.connect(c);
        select("tA");
        mp_dialog->OnItemClicked(mp_dialog->entryOf(a));
        QTreeWidgetItem* root = m_tree->topLevelItem(0);
        QVERIFY(root->isExpanded());
        QCOMPARE(Children(root), QStringList({"[tB] b1", "[tC] c1"}));
        QTreeWidgetItem* bNode = mp_dialog->nodesOf(b).value(0);
        QVERIFY(bNode);
        // The placeholder stands for children not yet looked up; expanding the node replaces it.
        QCOMPARE(Children(bNode), QStringList{"~~unloaded~~"});
        bNode->setExpanded(true);
        // b1 is joined to a1 as well, but tA is on the path a1, b1, so c1 alone is listed.
        QCOMPARE(Children(bNode), QStringList{"[tC] c1"});
        // Its child leads only to types on its path: nothing to open.
        QCOMPARE(bNode->child(0)->childCount(), 0);
        // Opening again adds nothing twice.
        bNode->setExpanded(false);
        bNode->setExpanded(true);
        QCOMPARE(Children(bNode), QStringList{"[tC] c1"});
        // One node directly under the root, the other under b1.
        QCOMPARE(mp_dialog->nodesOf(c).size(), 2);

        // One item under two nodes: removed, both go with their subtrees.
        c.remove();
        QCOMPARE(Children(root), QStringList{"[tB] b1"});
        QCOMPARE(bNode->childCount(), 0);
        QCOMPARE(mp_dialog->nodesOf(c).size(), 0);
        // The shown item removed: the tree is empty.
        a.remove();
        // root and bNode went with the tree and must not be used from here on.
        QCOMPARE(m_tree->topLevelItemCount(), 0);
        QVERIFY(mp_dialog->shownItem().isNull());
    }

    // s1 is joined to s2, yet tSelf is already on the path a2, s1. The node starts with a
    // placeholder all the same, and opening it leaves no children.
    void ownTypeOnlyOutsideThePath() {
        Item a = d["tA"]->item("a2");
        Item s1 = d["tSelf"]->item("s1");
        Item s2 = d["tSelf"]->item("s2");
        a.connect(s1);
        s1.connect(s2);
        select("tA");
        mp_dialog->OnItemClicked(mp_dialog->entryOf(a));
        QTreeWidgetItem* node = mp_dialog->nodesOf(s1).value(0);
        QVERIFY(node);
        QCOMPARE(Children(node), QStringList{"~~unloaded~~"});
        node->setExpanded(true);
        QCOMPARE(node->childCount(), 0);
    }

    void listFollowsTheStore() {
        d["tB"]->item("m");
        const Item z = d["tB"]->item("z");
        select("tB");
        QCOMPARE(Entries(m_list), QStringList({"m", "z"}));
        // Counts are brought up to date once the event loop runs, hence the wait.
        QTRY_COMPARE(mp_dialog->typeRow("tB")->text(2), QString("2"));
        // Added: at its sorted place once the burst is over, the count with it.
        d["tB"]->item("a");
        d["tB"]->item("q");
        d["tC"]->item("other type");
        // No events have run since the additions, so the old count still stands: the burst is
        // handled later in one go.
        QCOMPARE(mp_dialog->typeRow("tB")->text(2), QString("2"));
        QTRY_COMPARE(Entries(m_list), QStringList({"a", "m", "q", "z"}));
        QTRY_COMPARE(mp_dialog->typeRow("tB")->text(2), QString("4"));
        QCOMPARE(mp_dialog->typeRow("tC")->text(2), QString("1"));
        // Removed: exactly its own entry goes at once.
        d["tB"]->hasItem("m").remove();
        // Compared without waiting, unlike the additions: a removed item's entry must not outlive
        // it until the next event loop pass.
        QCOMPARE(Entries(m_list), QStringList({"a", "q", "z"}));
        QTRY_COMPARE(mp_dialog->typeRow("tB")->text(2), QString("3"));
        // Added and removed in one burst: never listed.
        d["tB"]->item("gone").remove();
        // Gives the pending addition its turn. Without this the comparison would pass merely
        // because nothing had been handled yet.
        QCoreApplication::processEvents();
        QCOMPARE(Entries(m_list), QStringList({"a", "q", "z"}));
        // Clicking the new entry shows its own tree.
        mp_dialog->OnItemClicked(mp_dialog->entryOf(d["tB"]->hasItem("a")));
        QCOMPARE(m_tree->topLevelItem(0)->text(0), QString("a"));
        QVERIFY(z.isNotNull());
    }

    void passwordIsMasked() {
        SetGlobal("password", "marker-pw-6f1c");
        Item value = GetGlobal("password");
        // Listed before it holds a setting, and masked once it becomes the password's.
        Item later = d["global_value"]->item("marker-pw-later");
        select("global_value");
        QVERIFY(!Entries(m_list).contains("marker-pw-6f1c"));
        QCOMPARE(mp_dialog->entryOf(value)->text(), QString("********"));
        QCOMPARE(mp_dialog->entryOf(later)->text(), QString("marker-pw-later"));
        // The same text as the item made above, so the setting now holds that item and its listed
        // entry has to change.
        SetGlobal("password", "marker-pw-later");
        QCOMPARE(mp_dialog->entryOf(later)->text(), QString("********"));
        // A value held once stays masked.
        QCOMPARE(mp_dialog->entryOf(value)->text(), QString("********"));
        // And in every node: the setting's tree shows the value masked.
        select("global");
        mp_dialog->OnItemClicked(mp_dialog->entryOf(GlobalSettingItem("password")));
        QCOMPARE(Children(m_tree->topLevelItem(0)), QStringList{"[global_value] ********"});
        // init() does not clear the settings' types, so the test takes its setting back itself.
        ClearGlobal("password");
    }

    void closingDeletes() {
        // A second guarded pointer, to watch the deletion that follows close(). Delete on close is
        // deferred to the event loop, hence the wait below.
        QPointer<DataDialog> dialog = mp_dialog;
        QVERIFY(mp_dialog->testAttribute(Qt::WA_DeleteOnClose));
        mp_dialog->close();
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(!dataDialog);
        // The store goes on without it.
        d["tA"]->item("after");
    }

private:
    // Clearing first makes the new row the sole selection, and makes choosing the same row again
    // count as a change. The row must exist: typeRow() is not checked here.
    void select(const char* i_type) {
        m_types->clearSelection();
        mp_dialog->typeRow(i_type)->setSelected(true);
    }

    // Guarded, since the dialog can delete itself when closed and cleanup() must notice that.
    QPointer<DataDialog> mp_dialog;
    QTreeWidget* m_types = nullptr;
    QListWidget* m_list = nullptr;
    QTreeWidget* m_tree = nullptr;
};

QTEST_MAIN(TestDataDialog)
#include "tst_DataDialog.moc"
