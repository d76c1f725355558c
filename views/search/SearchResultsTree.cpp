#include "views/search/SearchResultsTree.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QtWidgets/private/qtreeview_p.h>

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
    // The shown rows after ip_top's are set aside while ip_top's are laid out, so that its rows
    // are added at the end of the list instead of moving every row below once per open folder.
    QVector<QTreeViewItem>& shown = d->viewItems;
    const int wereBelow = shown.at(row).expanded ? int(shown.at(row).total) : 0;
    const QVector<QTreeViewItem> after(shown.cbegin() + row + 1 + wereBelow, shown.cend());
    shown.resize(row + 1);
    if (shown.at(row).expanded) {
        shown[row].total = 0;
        d->layout(row);
        shown[row].hasChildren = shown.at(row).total > 0;
    } else {
        d->expand(row, i_announce);
    }
    const int moved = int(shown.at(row).total) - wereBelow;
    const int first = shown.size();
    shown += after;
    if (moved != 0) {
        // Top-level rows have no parent row; the others' parents are in the rows set aside.
        QTreeViewItem* rows = shown.data();
        for (int n = first, end = shown.size(); n < end; ++n)
            if (rows[n].parentItem > row)
                rows[n].parentItem += moved;
    }
    updateGeometries();
    viewport()->update();
}

void SearchResultsTree::addAtEnd(QTreeWidgetItem* ip_row, bool i_open, const std::function<void()>& i_fill) {
    auto* d = static_cast<QTreeViewPrivate*>(QObjectPrivate::get(this));
    const bool alone = !isAnimated() && !isSortingEnabled() && !d->viewItems.isEmpty() && !layoutDue();
    addTopLevelItem(ip_row);
    i_fill();
    if (!alone) {
        if (i_open)
            ip_row->setExpanded(true);
        return;
    }
    // The new row is the last one, so its rows go at the end of the shown rows and nothing else
    // moves: the layout of the whole view that the insertion made due is dropped.
    QScrollBar* bar = verticalScrollBar();
    const int position = bar->value();
    const QSignalBlocker barSignals(bar);
    m_layout = Layout::Skip;
    executeDelayedItemsLayout();
    m_layout = Layout::Whole;
    const QModelIndex index = indexFromItem(ip_row);
    if (!ip_row->isHidden()) {
        QVector<QTreeViewItem>& shown = d->viewItems;
        for (int n = shown.size() - 1; n >= 0; --n)
            if (shown.at(n).parentItem == -1) {
                shown[n].hasMoreSiblings = true;
                break;
            }
        QTreeViewItem row;
        row.index = index;
        row.spanning = isFirstColumnSpanned(index.row(), QModelIndex());
        row.hasChildren = d->hasVisibleChildren(index);
        shown.append(row);
        if (i_open || isExpanded(index)) {
            // Opened in the model too, as the toolkit's own opening would.
            d->expand(shown.size() - 1, i_open);
        }
    } else if (i_open) {
        ip_row->setExpanded(true);
    }
    updateGeometries();
    viewport()->update();
    bar->setValue(position);
}
