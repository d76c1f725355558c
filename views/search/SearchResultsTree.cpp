#include "views/search/SearchResultsTree.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QtWidgets/private/qtreeview_p.h>

#include <algorithm>

SearchResultsTree::SearchResultsTree(QWidget* parent) : QTreeWidget(parent) {}

void SearchResultsTree::doItemsLayout() {
    switch (m_layout) {
    case Layout::Probe:
        m_probed = true;
        return;
    case Layout::Skip:
        // Geometry and a repaint only: the rows that changed are out of the laid-out rows.
        QAbstractItemView::doItemsLayout();
        return;
    case Layout::Whole:
        QTreeWidget::doItemsLayout();
        return;
    }
}

bool SearchResultsTree::layoutDue() {
    // A due layout runs here if there is one; the probe records it instead, and it is due again.
    m_probed = false;
    m_layout = Layout::Probe;
    executeDelayedItemsLayout();
    m_layout = Layout::Whole;
    if (m_probed)
        scheduleDelayedItemsLayout();
    return m_probed;
}

void SearchResultsTree::changeBelow(QTreeWidgetItem* ip_top, bool i_open,
                                    const std::function<void()>& i_change) {
    if (!ip_top || ip_top->parent() || ip_top->treeWidget() != this || ip_top->isHidden() || isAnimated() ||
        layoutDue()) {
        i_change();
        if (i_open && ip_top)
            ip_top->setExpanded(true);
        return;
    }
    const bool wasOpen = ip_top->isExpanded();
    // Laying the row out again may clamp and move the scroll position; it is put back.
    QScrollBar* bar = verticalScrollBar();
    const int position = bar->value();
    const QSignalBlocker barSignals(bar);
    // With a layout due, every change below waits for it instead of finding its rows in the view.
    scheduleDelayedItemsLayout();
    i_change();
    if (ip_top->isHidden()) {
        // The top-level rows changed: the whole view is laid out as it is due.
        if (wasOpen || i_open) {
            const QSignalBlocker quiet(wasOpen ? static_cast<QObject*>(this) : nullptr);
            ip_top->setExpanded(true);
        }
        bar->setValue(position);
        return;
    }
    m_layout = Layout::Skip;
    executeDelayedItemsLayout();
    m_layout = Layout::Whole;
    if (wasOpen || i_open)
        layOutBelow(ip_top, !wasOpen);
    bar->setValue(position);
}

void SearchResultsTree::layOutBelow(QTreeWidgetItem* ip_top, bool i_announce) {
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    const QModelIndex index = indexFromItem(ip_top);
    const int row = d->viewIndex(index);
    if (row < 0) {
        const QSignalBlocker quiet(i_announce ? nullptr : static_cast<QObject*>(this));
        expandItem(ip_top);
        return;
    }
    // ip_top's rows are laid out in a list of their own, which then replaces its old rows: the
    // rows below move once, however many of its folders are open.
    QVector<QTreeViewItem>& shown = d->viewItems;
    const int wereBelow = shown.at(row).expanded ? int(shown.at(row).total) : 0;
    QVector<QTreeViewItem> own(1, shown.at(row));
    own[0].parentItem = -1;
    own[0].total = 0;
    shown.swap(own);
    if (shown.at(0).expanded) {
        d->layout(0);
        shown[0].hasChildren = shown.at(0).total > 0;
    } else {
        // Announced once the list is whole again.
        d->expand(0, false);
    }
    shown.swap(own);
    const int nowBelow = own.size() - 1;
    const int moved = nowBelow - wereBelow;
    if (moved != 0)
        moveTail(row + 1 + wereBelow, moved);
    // Its rows' parents are counted from ip_top, whose place is row.
    QTreeViewItem* rows = shown.data() + row;
    std::copy(own.cbegin(), own.cend(), rows);
    for (int n = 1; n <= nowBelow; ++n)
        rows[n].parentItem += row;
    updateGeometries();
    viewport()->update();
    if (i_announce)
        emit expanded(index);
}

void SearchResultsTree::addAtEnd(const QList<QTreeWidgetItem*>& i_rows, bool i_open,
                                 const std::function<void()>& i_fill) {
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    const bool alone = !isAnimated() && !isSortingEnabled() && !d->viewItems.isEmpty() && !layoutDue();
    addTopLevelItems(i_rows);
    i_fill();
    if (!alone) {
        if (i_open)
            for (QTreeWidgetItem* row : i_rows)
                row->setExpanded(true);
        return;
    }
    // The new rows are the last ones, so their rows go at the end of the shown rows and nothing else
    // moves: the layout of the whole view that the insertion made due is dropped.
    QScrollBar* bar = verticalScrollBar();
    const int position = bar->value();
    const QSignalBlocker barSignals(bar);
    m_layout = Layout::Skip;
    executeDelayedItemsLayout();
    m_layout = Layout::Whole;
    QVector<QTreeViewItem>& shown = d->viewItems;
    int last = shown.size() - 1;
    while (last >= 0 && shown.at(last).parentItem != -1)
        --last;
    for (QTreeWidgetItem* added : i_rows) {
        const QModelIndex index = indexFromItem(added);
        if (added->isHidden()) {
            // Opened in the model only, as the toolkit does for a row out of view, without looking
            // for it among the shown rows.
            if (i_open && !(index.flags() & Qt::ItemNeverHasChildren) && d->storeExpanded(index))
                emit expanded(index);
            continue;
        }
        if (last >= 0)
            shown[last].hasMoreSiblings = true;
        QTreeViewItem row;
        row.index = index;
        row.spanning = isFirstColumnSpanned(index.row(), QModelIndex());
        row.hasChildren = d->hasVisibleChildren(index);
        last = shown.size();
        shown.append(row);
        if (i_open || isExpanded(index)) {
            // Opened in the model too, as the toolkit's own opening would.
            d->expand(last, i_open);
        }
    }
    updateGeometries();
    viewport()->update();
    bar->setValue(position);
}

void SearchResultsTree::moveTail(int i_from, int i_by) {
    // One pass over the rows, each moved with its parent's place: a parent of a moved row is a
    // top-level row (-1) or moved too.
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    QVector<QTreeViewItem>& shown = d->viewItems;
    const int end = shown.size();
    if (i_by > 0) {
        shown.resize(end + i_by);
        QTreeViewItem* rows = shown.data();
        for (int n = end - 1; n >= i_from; --n) {
            QTreeViewItem& moving = rows[n + i_by];
            moving = rows[n];
            if (moving.parentItem >= i_from)
                moving.parentItem += i_by;
        }
    } else {
        QTreeViewItem* rows = shown.data();
        for (int n = i_from; n < end; ++n) {
            QTreeViewItem& moving = rows[n + i_by];
            moving = rows[n];
            if (moving.parentItem >= i_from)
                moving.parentItem += i_by;
        }
        shown.resize(end + i_by);
    }
}
