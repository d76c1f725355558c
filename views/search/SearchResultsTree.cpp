#include "views/search/SearchResultsTree.h"

#include <QHeaderView>

namespace {

// Holds a view's updates for one batch of changes; it is painted once when they are let go.
class UpdatesHeld {
public:
    explicit UpdatesHeld(QWidget* ip_view) : mp_view(ip_view), m_wasEnabled(ip_view->updatesEnabled()) {
        if (m_wasEnabled)
            mp_view->setUpdatesEnabled(false);
    }
    ~UpdatesHeld() {
        if (m_wasEnabled)
            mp_view->setUpdatesEnabled(true);
    }
    UpdatesHeld(const UpdatesHeld&) = delete;
    UpdatesHeld& operator=(const UpdatesHeld&) = delete;

private:
    QWidget* mp_view;
    bool m_wasEnabled;
};

} // namespace

SearchResultsTree::SearchResultsTree(QWidget* parent) : QTreeWidget(parent) {}

void SearchResultsTree::changeBelow(QTreeWidgetItem* ip_top, bool i_open,
                                    const std::function<void()>& i_change) {
    const UpdatesHeld held(this);
    i_change();
    if (i_open && ip_top)
        ip_top->setExpanded(true);
}

void SearchResultsTree::addAtEnd(const QList<QTreeWidgetItem*>& i_rows, bool i_open,
                                 const std::function<void()>& i_fill) {
    const UpdatesHeld held(this);
    addTopLevelItems(i_rows);
    i_fill();
    if (i_open)
        for (QTreeWidgetItem* row : i_rows)
            row->setExpanded(true);
}

void SearchResultsTree::sortRows(int i_column, Qt::SortOrder i_order, bool i_everyLevel) {
    const UpdatesHeld held(this);
    QHeaderView* bar = header();
    // The tree's own sorting stays off (rows are ordered only when asked), which hides the arrow.
    bar->setSortIndicatorShown(true);
    if (i_everyLevel) {
        sortItems(i_column, i_order);
        return;
    }
    bar->setSortIndicator(i_column, i_order);
    // One level: the flat list's rows have no children to visit.
    invisibleRootItem()->sortChildren(i_column, i_order);
}
