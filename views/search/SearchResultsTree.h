#pragma once

#include <QList>
#include <QTreeWidget>

#include <functional>

// The results tree. A batch of rows goes in with the view's updates held, so that it is laid out
// and painted once whatever it adds, hides or opens; a sort is the toolkit's own, which keeps the
// current, selected, hidden and open rows as they were.
class SearchResultsTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit SearchResultsTree(QWidget* parent = nullptr);

    // Runs i_change, which adds, hides or shows rows below the top-level row ip_top, then opens
    // ip_top if i_open is set.
    void changeBelow(QTreeWidgetItem* ip_top, bool i_open, const std::function<void()>& i_change);

    // Adds i_rows as the last top-level rows, runs i_fill, which adds or hides rows below them or
    // hides some of them, and opens them if i_open is set.
    void addAtEnd(const QList<QTreeWidgetItem*>& i_rows, bool i_open, const std::function<void()>& i_fill);

    // Orders the top-level rows, and the rows below each row when i_everyLevel, by column i_column
    // as the rows' own order does, equal rows keeping their order; the header shows that order.
    void sortRows(int i_column, Qt::SortOrder i_order, bool i_everyLevel);
};
