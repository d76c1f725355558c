/*
 * Checks how tree rows compare under the sorting rules of a ColumnSortingModel. A table of text
 * pairs covers the comparison itself, one pair at a time, while further tests cover rows outside a
 * tree, numbers after a text change and a whole tree being sorted. The model's own getters and
 * setters are tested last. In the row tests the model is declared before the tree or the rows, so
 * it is destroyed after the rows that were given its address.
 */
#include "widgets/ColumnSortingModel.h"
#include "widgets/TreeWidgetItem.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QtTest>

class TestTreeWidgetItem : public QObject {
    Q_OBJECT
private slots:
    void ordering_data();
    void ordering();
    void rowInNoTreeUsesFirstColumn();
    void numberFollowsTheLatestSet();
    void treeSortsByTheRule();
    void columnSortingModel();
};

// Rules: "none" (no model), "text", "numeric", "numeric reversed", "text reversed", each for
// sort column 1 of a model whose column 0 is numeric; "unlisted" sorts column 2, which has no rule.
void TestTreeWidgetItem::ordering_data() {
    // aLess and bLess hold the expected a < b and b < a. Both false means that the two are equal
    // for sorting.
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("aLess");
    QTest::addColumn<bool>("bLess");
    // Only the digits count: 1234 against 999. As text "1,234 KB" would come first.
    QTest::newRow("numeric 1,234 KB after 999 KB") << "numeric"
                                                   << "1,234 KB"
                                                   << "999 KB" << false << true;
    QTest::newRow("numeric empty equals no digits") << "numeric"
                                                    << ""
                                                    << "KB" << false << false;
    QTest::newRow("numeric empty equals zero") << "numeric"
                                               << ""
                                               << "0 KB" << false << false;
    // Twenty digits do not fit in a signed 64-bit integer, and such a number counts as 0 instead
    // of wrapping or stopping at the maximum.
    QTest::newRow("numeric 20 digits count 0") << "numeric"
                                               << "12345678901234567890"
                                               << "0" << false << false;
    QTest::newRow("numeric 20 digits below 1") << "numeric"
                                               << "12345678901234567890"
                                               << "1" << true << false;
    // These neighbours at the top of the 64-bit range would become equal if they went through a
    // double.
    QTest::newRow("numeric int64 max kept") << "numeric"
                                            << "9223372036854775807"
                                            << "9223372036854775806" << false << true;
    QTest::newRow("numeric int64 max + 1 counts 0") << "numeric"
                                                    << "9223372036854775808"
                                                    << "1" << true << false;
    // Without its point "1.5" reads as 15, which is above 14.
    QTest::newRow("numeric decimal point removed") << "numeric"
                                                   << "1.5"
                                                   << "14" << false << true;
    // The sign is dropped as well, so -5 reads as 5 and sorts after 3.
    QTest::newRow("numeric minus removed") << "numeric"
                                           << "-5"
                                           << "3" << false << true;
    // The separate digits join into 123, just below 124.
    QTest::newRow("numeric runs joined") << "numeric"
                                         << "1 2 3"
                                         << "124" << true << false;
    // The unit plays no part, so both rows read as 10.
    QTest::newRow("numeric equal") << "numeric"
                                   << "10 KB"
                                   << "10 MB" << false << false;
    // Text compares by character code, where "Z" (0x5A) comes before "a" (0x61). A comparison that
    // ignored case would give the opposite.
    QTest::newRow("none Z before a") << "none"
                                     << "Zebra"
                                     << "apple" << true << false;
    QTest::newRow("text Z before a") << "text"
                                     << "Zebra"
                                     << "apple" << true << false;
    QTest::newRow("none digits as text") << "none"
                                         << "10"
                                         << "9" << true << false;
    QTest::newRow("text equal") << "text"
                                << "abc"
                                << "abc" << false << false;
    QTest::newRow("unlisted column is text") << "unlisted"
                                             << "10"
                                             << "9" << true << false;
    // 1 is below 2, so under the reversed rule the 2 KB row comes first.
    QTest::newRow("numeric reversed") << "numeric reversed"
                                      << "1 KB"
                                      << "2 KB" << false << true;
    // Reversing must swap the operands and not negate the result: negation would make equal rows
    // each less than the other, which a sort cannot work with.
    QTest::newRow("numeric reversed equal") << "numeric reversed"
                                            << "x7"
                                            << "7" << false << false;
    QTest::newRow("text reversed") << "text reversed"
                                   << "a"
                                   << "b" << false << true;
    QTest::newRow("text reversed equal") << "text reversed"
                                         << "a"
                                         << "a" << false << false;
}

void TestTreeWidgetItem::ordering() {
    QFETCH(QString, rule);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, aLess);
    QFETCH(bool, bLess);
    ColumnSortingModel model;
    model.SetColumnSortingNumeric(0);
    // "numeric reversed" passes both this test and the next, so the two settings are combined on
    // column 1.
    if (rule.startsWith("numeric"))
        model.SetColumnSortingNumeric(1);
    if (rule.endsWith("reversed"))
        model.SetColumnSortingReversed(1);
    const int column = rule == "unlisted" ? 2 : 1;
    QTreeWidget tree;
    tree.setColumnCount(3);
    // The header's indicator is what sortColumn reports. Sorting itself stays off, so only the
    // explicit comparisons below are tested.
    tree.header()->setSortIndicator(column, Qt::AscendingOrder);
    QCOMPARE(tree.sortColumn(), column);
    TreeWidgetItem* first = new TreeWidgetItem(&tree);
    TreeWidgetItem* second = new TreeWidgetItem(&tree);
    // Column 0 would order them the other way, so a wrong column shows.
    first->setText(0, "2");
    second->setText(0, "1");
    first->setText(column, a);
    second->setText(column, b);
    if (rule != "none") {
        first->SetSortingModel(&model);
        second->SetSortingModel(&model);
    }
    QCOMPARE(*first < *second, aLess);
    QCOMPARE(*second < *first, bLess);
}

// A row without a tree has no sort column to ask for, so the comparison falls back to column 0.
void TestTreeWidgetItem::rowInNoTreeUsesFirstColumn() {
    ColumnSortingModel model;
    model.SetColumnSortingNumeric(0);
    TreeWidgetItem first(nullptr);
    TreeWidgetItem second(nullptr);
    QVERIFY(!first.treeWidget());
    first.setText(0, "10");
    second.setText(0, "9");
    // Column 1 orders the rows as "a" before "b", the opposite of the numeric order of column 0,
    // so the last two checks would fail if column 1 were used.
    first.setText(1, "a");
    second.setText(1, "b");
    // "10" comes before "9" because "1" is below "9". With the numeric rule the same texts change
    // places.
    QVERIFY(first < second); // as text, column 0
    first.SetSortingModel(&model);
    second.SetSortingModel(&model);
    QVERIFY(second < first); // numeric, column 0
    QVERIFY(!(first < second));
}

void TestTreeWidgetItem::numberFollowsTheLatestSet() {
    ColumnSortingModel model;
    model.SetColumnSortingNumeric(0);
    TreeWidgetItem first(nullptr);
    TreeWidgetItem second(nullptr);
    // Here the model is set before the texts, while ordering() sets it after them. The comparison
    // has to work both ways.
    first.SetSortingModel(&model);
    second.SetSortingModel(&model);
    first.setText(0, "5 KB");
    second.setText(0, "10 KB");
    QVERIFY(first < second);
    // A changed text is read again, through either role.
    first.setText(0, "50 KB");
    QVERIFY(second < first);
    // QTreeWidgetItem keeps one value for the edit and display roles, so this replaces the shown
    // text too. The number goes from 50 to 7, back below the 10 of the second row.
    first.setData(0, Qt::EditRole, 7);
    QVERIFY(first < second);
    QCOMPARE(first.text(0), QString("7"));
    // Other roles leave the number alone.
    first.setData(0, Qt::ToolTipRole, "99");
    QVERIFY(first < second);
    // A plain row beside it is read from its text.
    QTreeWidgetItem plain;
    plain.setText(0, "6 KB");
    QVERIFY(!(first < plain));
    plain.setText(0, "8 KB");
    QVERIFY(first < plain);
}

void TestTreeWidgetItem::treeSortsByTheRule() {
    ColumnSortingModel model;
    // Both columns get the same texts but only column 1 is numeric, so a different order can come
    // only from the rule.
    model.SetColumnSortingNumeric(1);
    QTreeWidget tree;
    tree.setColumnCount(2);
    for (const char* size : {"1,234 KB", "999 KB", "12 KB", "2 MB"}) {
        TreeWidgetItem* row = new TreeWidgetItem(&tree);
        row->setText(0, size);
        row->setText(1, size);
        row->SetSortingModel(&model);
    }
    QStringList order;
    tree.sortItems(1, Qt::AscendingOrder);
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        order << tree.topLevelItem(i)->text(1);
    // The numbers are 2, 12, 999 and 1234. "2 MB" leads since units are ignored.
    QCOMPARE(order, (QStringList{"2 MB", "12 KB", "999 KB", "1,234 KB"}));
    order.clear();
    tree.sortItems(0, Qt::AscendingOrder);
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        order << tree.topLevelItem(i)->text(0);
    // As text, the comma (0x2C) sorts before "2" (0x32), which puts "1,234 KB" ahead of "12 KB".
    QCOMPARE(order, (QStringList{"1,234 KB", "12 KB", "2 MB", "999 KB"}));
}

void TestTreeWidgetItem::columnSortingModel() {
    ColumnSortingModel model;
    // A column that was never set, even a negative one, reads as plain text order and not
    // reversed.
    QCOMPARE(model.GetColumnInfo(4).sortingKind, ColumnSortingInfo::kText);
    QVERIFY(!model.GetColumnInfo(4).reversed);
    QVERIFY(!model.IsSortingNumeric(-3));
    QVERIFY(!model.IsSortingReversed(-3));
    // The reference is the entry itself.
    model.GetColumnInfoReference(4).reversed = true;
    QVERIFY(model.IsSortingReversed(4));
    QVERIFY(!model.IsSortingNumeric(4));
    // Making a column numeric must keep its reversed flag, and reversing one must not make it
    // numeric.
    model.SetColumnSortingNumeric(4);
    QVERIFY(model.IsSortingNumeric(4));
    QVERIFY(model.IsSortingReversed(4));
    model.SetColumnSortingReversed(5);
    QVERIFY(model.IsSortingReversed(5));
    QVERIFY(!model.IsSortingNumeric(5));
    // A second call leaves the column reversed: it sets the flag and does not toggle it.
    model.SetColumnSortingReversed(5);
    QVERIFY(model.IsSortingReversed(5));
}

QTEST_MAIN(TestTreeWidgetItem)
#include "tst_TreeWidgetItem.moc"
