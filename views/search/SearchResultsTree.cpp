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
                                    const std::function<QList<QTreeWidgetItem*>()>& i_change) {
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
    const QList<QTreeWidgetItem*> changed = i_change();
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
        layOutBelow(ip_top, !wasOpen, changed);
    bar->setValue(position);
}

void SearchResultsTree::layOutBelow(QTreeWidgetItem* ip_top, bool i_announce,
                                    const QList<QTreeWidgetItem*>& i_changed) {
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    const QModelIndex index = indexFromItem(ip_top);
    const int row = d->viewIndex(index);
    if (row < 0) {
        const QSignalBlocker quiet(i_announce ? nullptr : static_cast<QObject*>(this));
        expandItem(ip_top);
        return;
    }
    // The new rows replace the shown rows [from, to) below ip_top, so the rows after them move once.
    QVector<QTreeViewItem>& shown = d->viewItems;
    const bool wasLaidOut = shown.at(row).expanded;
    int from = row + 1;
    const int to = wasLaidOut ? from + int(shown.at(row).total) : from;
    QVector<QTreeViewItem> rows;
    if (wasLaidOut) {
        rows = changedRows(row, i_changed, from);
    } else {
        // Opened now: all its rows are new. Announced once the list is whole again.
        rows = laidOutAlone(shown.at(row), true);
        std::copy_n(rows.cbegin(), 1, shown.begin() + row);
        rows.removeFirst();
        for (QTreeViewItem& below : rows)
            below.parentItem += row;
    }
    const int moved = rows.size() - (to - from);
    if (moved != 0)
        moveTail(to, moved);
    std::copy(rows.cbegin(), rows.cend(), shown.begin() + from);
    if (wasLaidOut) {
        QTreeViewItem& top = shown[row];
        top.total = uint(int(top.total) + moved);
        top.hasChildren = top.total > 0;
    }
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

QVector<QTreeViewItem> SearchResultsTree::laidOutAlone(const QTreeViewItem& i_row, bool i_open) {
    // The toolkit lays out the rows below a shown row in place; in a list of their own no other rows
    // move while they are added, once per open row among them.
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    QVector<QTreeViewItem> own(1, i_row);
    own[0].parentItem = -1;
    own[0].total = 0;
    d->viewItems.swap(own);
    if (d->viewItems.at(0).expanded) {
        d->layout(0);
        d->viewItems[0].hasChildren = d->viewItems.at(0).total > 0;
    } else if (i_open) {
        d->expand(0, false);
    }
    d->viewItems.swap(own);
    return own;
}

QVector<QTreeViewItem> SearchResultsTree::changedRows(int i_row, const QList<QTreeWidgetItem*>& i_changed,
                                                      int& io_from) {
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    const QVector<QTreeViewItem>& shown = d->viewItems;
    const QTreeViewItem top = shown.at(i_row);
    QTreeWidgetItem* topRow = itemFromIndex(top.index);
    std::vector<int> changed;
    changed.reserve(size_t(i_changed.size()));
    for (QTreeWidgetItem* child : i_changed)
        if (child && child->parent() == topRow)
            changed.push_back(indexFromItem(child).row());
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());

    // The shown children of the top row, in the model's order, each followed by its own rows: the
    // walk jumps from one to the next. Those before the first changed one stay where they are.
    const int end = i_row + 1 + int(top.total);
    auto next = [&](int i_at) {
        return i_at + 1 + (shown.at(i_at).expanded ? int(shown.at(i_at).total) : 0);
    };
    int at = io_from;
    int lastKept = -1;
    while (at < end && (changed.empty() || shown.at(at).index.row() < changed.front())) {
        lastKept = at;
        at = next(at);
    }
    io_from = at;
    QVector<QTreeViewItem> rows;
    int last = -1; // the last child in rows
    auto child = [&](QVector<QTreeViewItem>& io_rows) {
        // A later sibling is shown: the one before it, kept in place or among the new rows, says so.
        if (last >= 0)
            io_rows[last].hasMoreSiblings = true;
        else if (lastKept >= 0)
            d->viewItems[lastKept].hasMoreSiblings = true;
        last = io_rows.size();
    };
    auto keepUpTo = [&](int i_stop) {
        const int shift = io_from + rows.size() - at;
        for (; at < i_stop; ++at) {
            QTreeViewItem kept = shown.at(at);
            if (kept.parentItem == i_row)
                child(rows);
            else
                kept.parentItem += shift;
            rows.append(kept);
        }
    };
    for (const int changedRow : changed) {
        int stop = at;
        while (stop < end && shown.at(stop).index.row() < changedRow)
            stop = next(stop);
        keepUpTo(stop);
        if (at < end && shown.at(at).index.row() == changedRow)
            at = next(at);
        if (isRowHidden(changedRow, top.index))
            continue;
        // As the toolkit's own layout makes the row of a child.
        QTreeViewItem made;
        made.index = model()->index(changedRow, 0, top.index);
        made.level = top.level + 1;
        made.spanning = isFirstColumnSpanned(changedRow, top.index);
        made.expanded = isExpanded(made.index);
        QVector<QTreeViewItem> own = made.expanded ? laidOutAlone(made, false) : QVector<QTreeViewItem>{made};
        if (!made.expanded)
            own[0].hasChildren = d->hasVisibleChildren(made.index);
        child(rows);
        const int place = io_from + rows.size();
        own[0].parentItem = i_row;
        for (int n = 1; n < own.size(); ++n)
            own[n].parentItem += place;
        rows += own;
    }
    keepUpTo(end);
    if (last >= 0)
        rows[last].hasMoreSiblings = false;
    else if (lastKept >= 0)
        d->viewItems[lastKept].hasMoreSiblings = false;
    return rows;
}
