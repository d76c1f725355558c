// The results tree's sort against the rows' own order: the same rows end in the same order as a
// stable sort by SearchResultListItem::operator<, hidden, open, selected and current rows stay so,
// and the shown rows are where a whole layout of the view puts them.
#include "views/search/SearchResultListItem.h"
#include "views/search/SearchResultsTree.h"

#include <QHeaderView>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

namespace {

// Pools this small make equal cells common, and equal cells are what show whether ties keep their
// order. "0" and "00" are the same number but different texts, and "" and "Y" are no numbers at
// all.
const QStringList kFrees{"", "0", "00", "1", "12", "Y"};
const QStringList kSpeeds{"", "0.0", "1.0", "1.5", "20.0"};
// "B" and "b", and "Ab" and "ab", differ in case alone, so an order that ignores case and one that
// heeds it part ways here.
const QStringList kNames{"", "a", "B", "b", "Ab", "ab"};

// Every choice is drawn from io_random in a fixed sequence, so one seed gives the same rows on
// each run. Adding, dropping or moving a draw changes all the cells that follow it.
void FillCells(SearchResultListItem* ip_row, QRandomGenerator& io_random) {
    ip_row->setText(0, QString("user%1").arg(io_random.bounded(5)));
    ip_row->setText(1, kFrees[io_random.bounded(kFrees.size())]);
    ip_row->setText(2, kSpeeds[io_random.bounded(kSpeeds.size())]);
    ip_row->setText(3, io_random.bounded(2) ? "Album/Music" : "album/music");
    ip_row->setText(4, kNames[io_random.bounded(kNames.size())]);
    // About one row in four carries the flag on column 1, so rows with the same text there can
    // still differ in their data.
    if (io_random.bounded(4) == 0)
        ip_row->setData(1, Qt::UserRole, true);
}

// Besides the negative size, two values do not fit 32 bits: 1 << 32 cut to 32 bits would read as 0
// and tie with the real 0, and 5 << 30 would read as 1 << 30. The second key is 0, 128 or 256.
void FillResult(SearchResultListItem* ip_row, QRandomGenerator& io_random) {
    // Sizes past 2^63 as a hostile peer may claim them read as negative numbers.
    const qint64 sizes[] = {0, 1, qint64(1) << 32, -5, qint64(5) << 30};
    ip_row->setResultKeys(sizes[io_random.bounded(5)], 128 * io_random.bounded(3));
}

// The children of ip_parent as the toolkit's own sort leaves them: stable, by operator<.
QList<QTreeWidgetItem*> ExpectedOrder(QTreeWidgetItem* ip_parent, Qt::SortOrder i_order) {
    // Sorts a copy of the child pointers, so the tree itself stays as it was. The result depends
    // on the order the children are in now, so it has to be taken before the tree is sorted.
    QList<QTreeWidgetItem*> rows;
    for (int n = 0; n < ip_parent->childCount(); ++n)
        rows << ip_parent->child(n);
    // Descending swaps the operands and does not reverse an ascending result, so ties keep their
    // present order both ways. With equal rows x1, x2 and a greater y, descending gives y, x1, x2,
    // where a reversal would give y, x2, x1.
    if (i_order == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(),
                         [](QTreeWidgetItem* a, QTreeWidgetItem* b) { return *a < *b; });
    else
        std::stable_sort(rows.begin(), rows.end(),
                         [](QTreeWidgetItem* a, QTreeWidgetItem* b) { return *b < *a; });
    return rows;
}

QList<QTreeWidgetItem*> ChildrenOf(QTreeWidgetItem* ip_parent) {
    QList<QTreeWidgetItem*> rows;
    for (int n = 0; n < ip_parent->childCount(); ++n)
        rows << ip_parent->child(n);
    return rows;
}

// Every row with what the view shows of it: its place, whether hidden, open, selected.
struct Shown {
    QTreeWidgetItem* row;
    // In viewport coordinates, so two snapshots can be compared only while the scroll position is
    // the same.
    QRect place;
    bool hidden;
    bool open;
    bool selected;
    bool operator==(const Shown& i_other) const {
        return row == i_other.row && place == i_other.place && hidden == i_other.hidden &&
               open == i_other.open && selected == i_other.selected;
    }
};

// The iterator also visits hidden rows and rows under closed parents, and the list is in tree
// order, so comparing two snapshots checks the order of the rows as well.
QList<Shown> WhatIsShown(QTreeWidget& io_tree) {
    QList<Shown> shown;
    for (QTreeWidgetItemIterator it(&io_tree); *it; ++it)
        shown.append(
            {*it, io_tree.visualItemRect(*it), (*it)->isHidden(), (*it)->isExpanded(), (*it)->isSelected()});
    return shown;
}

// The state of every row that must survive a sort, keyed by row.
struct Kept {
    // Sets of pointers compare equal whatever order the rows are in, which is what lets a snapshot
    // from before a sort be held against one from after it.
    QSet<QTreeWidgetItem*> hidden;
    QSet<QTreeWidgetItem*> open;
    QSet<QTreeWidgetItem*> selected;
    QTreeWidgetItem* current;
};

Kept KeptState(QTreeWidget& io_tree) {
    Kept kept{{}, {}, {}, io_tree.currentItem()};
    for (QTreeWidgetItemIterator it(&io_tree); *it; ++it) {
        if ((*it)->isHidden())
            kept.hidden.insert(*it);
        if ((*it)->isExpanded())
            kept.open.insert(*it);
        if ((*it)->isSelected())
            kept.selected.insert(*it);
    }
    return kept;
}

} // namespace

class TestSearchResultsSort : public QObject {
    Q_OBJECT

private slots:
    // Eight columns, two orders and two views make 32 cases. The fill functions write no text to
    // column 7, so "none" sorts rows that have nothing there to tell them apart.
    void sortMatchesRowOrder_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("grouped");
        const char* names[] = {"User", "Free", "K/s", "Folder", "File", "Size", "Attributes", "none"};
        for (bool grouped : {false, true})
            for (int column = 0; column < 8; ++column)
                for (int order : {int(Qt::AscendingOrder), int(Qt::DescendingOrder)})
                    QTest::addRow("%s %s %s", grouped ? "grouped" : "flat", names[column],
                                  order == Qt::AscendingOrder ? "up" : "down")
                        << column << order << grouped;
    }
    void sortMatchesRowOrder() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(bool, grouped);
        const auto sortOrder = Qt::SortOrder(order);
        SearchResultsTree tree;
        tree.setColumnCount(8);
        tree.setSortingEnabled(false);
        tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
        tree.resize(900, 400);
        // Each case has its own fixed seed: 0 to 15 for flat and 100 to 115 for grouped. Column 3
        // descending and grouped, for example, gives 3 * 2 + 1 + 100 = 107.
        QRandomGenerator random(quint32(column * 2 + order + (grouped ? 100 : 0)));
        if (grouped) {
            for (int u = 0; u < 12; ++u) {
                auto* user = new SearchResultListItem(&tree);
                FillCells(user, random);
                for (int f = 0; f < 3; ++f) {
                    auto* folder = new SearchResultListItem(user);
                    // A folder row gets text in this column alone, so in the other text columns
                    // the three folders of a user have equal cells.
                    folder->setText(3, kNames[random.bounded(kNames.size())]);
                    for (int n = 0; n < 6; ++n) {
                        auto* file = new SearchResultListItem(folder);
                        FillCells(file, random);
                        FillResult(file, random);
                        file->setHidden(random.bounded(5) == 0);
                    }
                    folder->setExpanded(random.bounded(3) != 0);
                }
                // Users 0, 4 and 8 stay closed, and users 3 and 8 are hidden, so user 8 is both.
                // Rows below them still have to be sorted.
                user->setExpanded(u % 4 != 0);
                user->setHidden(u % 5 == 3);
            }
        } else {
            for (int n = 0; n < 300; ++n) {
                auto* row = new SearchResultListItem(&tree);
                FillCells(row, random);
                FillResult(row, random);
                row->setHidden(random.bounded(6) == 0);
            }
        }
        // The view is laid out, selected and scrolled before the sort, so the sort has to correct
        // a layout that already exists and cannot rely on a first one being made later.
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QTreeWidgetItem* root = tree.invisibleRootItem();
        // Rows selected and current: the view's held indexes must follow their rows.
        for (int n = 1; n < root->childCount(); n += 7)
            root->child(n)->setSelected(true);
        // NoUpdate moves the current row without touching the selection. The row is 298 of 300 or
        // 10 of 12, neither of which the loop above selects, so current and selected are checked
        // on different rows.
        tree.setCurrentItem(root->child(root->childCount() - 2), 0, QItemSelectionModel::NoUpdate);
        tree.scrollToItem(root->child(root->childCount() / 2));
        QCoreApplication::processEvents();

        // The toolkit's own row comparison takes its column from the header's sort indicator, so
        // the indicator is set before ExpectedOrder compares rows. Sorting was disabled above, so
        // the toolkit does not sort the rows on this change.
        tree.header()->setSortIndicator(column, sortOrder);
        // Keyed by parent row. Grouped, that is the root, 12 users and 36 folders, hidden and
        // closed ones included.
        QHash<QTreeWidgetItem*, QList<QTreeWidgetItem*>> expected;
        expected.insert(root, ExpectedOrder(root, sortOrder));
        if (grouped)
            for (QTreeWidgetItemIterator it(&tree); *it; ++it)
                if ((*it)->childCount() > 0)
                    expected.insert(*it, ExpectedOrder(*it, sortOrder));
        const Kept before = KeptState(tree);
        const QList<QTreeWidgetItem*> wasTop = ChildrenOf(root);

        tree.sortRows(column, sortOrder, grouped);
        QCoreApplication::processEvents();

        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(ChildrenOf(it.key()), it.value());
        // A sort that did nothing would pass the comparison above if the rows already stood in
        // order. For flat rows these columns hold enough different values that the order must
        // change.
        if (column == 1 || column == 2 || column == 4 || column == 5)
            QVERIFY2(ChildrenOf(root) != wasTop || grouped, "the rows should have moved");
        const Kept after = KeptState(tree);
        QCOMPARE(after.hidden, before.hidden);
        QCOMPARE(after.open, before.open);
        QCOMPARE(after.selected, before.selected);
        QCOMPARE(after.current, before.current);
        // The view's held indexes name their rows at their new places.
        const auto placeOf = [](QTreeWidgetItem* ip_row) {
            // A top-level row has a null parent(), and its place is then counted under the
            // invisible root.
            QTreeWidgetItem* parent =
                ip_row->parent() ? ip_row->parent() : ip_row->treeWidget()->invisibleRootItem();
            return parent->indexOfChild(ip_row);
        };
        QCOMPARE(tree.currentIndex().row(), placeOf(tree.currentItem()));
        const QModelIndexList selected = tree.selectionModel()->selectedIndexes();
        QVERIFY(!selected.isEmpty());
        // The internal pointer names the row itself while row() is the place the index holds. If a
        // row went from 1 to 5 and its index was not updated, row() would still say 1 and placeOf
        // 5.
        for (const QModelIndex& index : selected)
            QCOMPARE(index.row(), placeOf(static_cast<QTreeWidgetItem*>(index.internalPointer())));
        // The view shows the rows where a whole layout of the view puts them.
        const QList<Shown> shown = WhatIsShown(tree);
        // These two signals make the view lay out all its rows again. The snapshot is taken before
        // them, so it holds what the sort alone left on screen.
        emit tree.model()->layoutAboutToBeChanged();
        emit tree.model()->layoutChanged();
        QCoreApplication::processEvents();
        QCOMPARE(WhatIsShown(tree), shown);
        // Walking the shown rows from the first meets them in the list's order.
        QList<QTreeWidgetItem*> listed;
        // NotHidden looks at a row's own flag and not at its parents. A file under closed user 0
        // passes it, so the loop below climbs the parents to leave such rows out.
        for (QTreeWidgetItemIterator it(&tree, QTreeWidgetItemIterator::NotHidden); *it; ++it) {
            bool inView = true;
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                inView = inView && up->isExpanded() && !up->isHidden();
            if (inView)
                listed << *it;
        }
        QList<QTreeWidgetItem*> walked;
        // value(0) is null for an empty list and itemBelow is null after the last row, so the walk
        // ends in both cases.
        for (QTreeWidgetItem* row = listed.value(0); row; row = tree.itemBelow(row))
            walked << row;
        QCOMPARE(walked, listed);
    }

    // Folder and file texts that show the same cut apart only past it: the order reads them whole.
    void longTextsOrderWhole_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("Folder") << 3;
        QTest::newRow("File") << 4;
    }
    void longTextsOrderWhole() {
        QFETCH(int, column);
        const QString common(131000, QLatin1Char('m'));
        SearchResultsTree tree;
        tree.setColumnCount(7);
        // Stored folders show their last component first, so they differ at their start.
        const QStringList ends{"c", "a", "b"};
        QList<QTreeWidgetItem*> rows;
        for (const QString& end : ends) {
            // Made without a tree, the rows belong to nobody until addTopLevelItems hands them
            // over in one go.
            auto* row = new SearchResultListItem(static_cast<QTreeWidget*>(nullptr));
            if (column == 3)
                row->setFolder("@@abcde\\" + end + "\\" + common);
            else
                row->setText(4, common + end);
            rows << row;
        }
        tree.addTopLevelItems(rows);
        // The shown texts must be equal for the test to mean anything: a sort that read just these
        // would leave the rows as c, a, b.
        QCOMPARE(rows.at(0)->text(column), rows.at(1)->text(column));
        tree.sortRows(column, Qt::AscendingOrder, false);
        // The ends were added as c, a, b at 0, 1 and 2, so ascending order is rows 1, 2, 0.
        QCOMPARE(QList<QTreeWidgetItem*>({tree.topLevelItem(0), tree.topLevelItem(1), tree.topLevelItem(2)}),
                 QList<QTreeWidgetItem*>({rows.at(1), rows.at(2), rows.at(0)}));
        // For a folder the whole text drops the "@@abcde" component and turns the rest round:
        // "@@abcde\a\mmm" reads "mmm/a".
        QCOMPARE(static_cast<SearchResultListItem*>(rows.at(1))->wholeText(column),
                 column == 3 ? common + "/a" : common + "a");
    }
};

QTEST_MAIN(TestSearchResultsSort)
#include "tst_SearchResultsSort.moc"
