#include "views/search/SearchResultsTree.h"

#include <QScrollBar>
#include <QSignalBlocker>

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
    // Closing and reopening the row would clamp and move the scroll position; it is put back.
    QScrollBar* bar = verticalScrollBar();
    const int position = bar->value();
    const QSignalBlocker barSignals(bar);
    if (wasOpen) {
        const QSignalBlocker quiet(this);
        collapseItem(ip_top);
    }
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
    if (wasOpen || i_open) {
        const QSignalBlocker quiet(wasOpen ? static_cast<QObject*>(this) : nullptr);
        expandItem(ip_top);
    }
    bar->setValue(position);
}
