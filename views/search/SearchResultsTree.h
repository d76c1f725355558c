#pragma once

#include <QTreeWidget>
#include <QVector>

#include <functional>
#include <vector>

struct QTreeViewItem;

// The results tree. Rows added or hidden below one top-level row are laid out for that row alone:
// the toolkit lays out every open row of the view for any such change, so each batch would cost
// as much as the rows already shown.
class SearchResultsTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit SearchResultsTree(QWidget* parent = nullptr);

    // Runs i_change, which adds, hides or shows rows below the top-level row ip_top and nothing
    // else, then opens ip_top if it was open or i_open is set. i_change gives the rows directly below
    // ip_top that it added, hid, showed or opened or below which it changed rows; the others' rows
    // must be as they were. When ip_top is in view, no layout of the whole view is due and ip_top
    // stays shown, only the rows of those are laid out again; otherwise the whole view is, as usual.
    void changeBelow(QTreeWidgetItem* ip_top, bool i_open,
                     const std::function<QList<QTreeWidgetItem*>()>& i_change);

    // Adds i_rows as the last top-level rows, runs i_fill, which adds or hides rows below them or
    // hides some of them, and opens them if i_open is set. When the view is laid out, only the new
    // rows are.
    void addAtEnd(const QList<QTreeWidgetItem*>& i_rows, bool i_open, const std::function<void()>& i_fill);

    // Orders the top-level rows, and the rows below each row when i_everyLevel, by column i_column
    // as the rows' own order does, equal rows keeping their order. The shown rows of a flat list
    // are put in their new order instead of being laid out again.
    void sortRows(int i_column, Qt::SortOrder i_order, bool i_everyLevel);

protected:
    void doItemsLayout() override;

private:
    // Lays out ip_top's rows again, opening it if it is closed (announced when i_announce), with
    // one move of the rows below it. Of an open ip_top only the rows of i_changed, rows directly
    // below it, are laid out again.
    void layOutBelow(QTreeWidgetItem* ip_top, bool i_announce, const QList<QTreeWidgetItem*>& i_changed);
    // Whether a layout of the whole view is due; it stays due.
    bool layoutDue();

    // Whether the shown rows are top-level rows only, none of them open.
    bool showsFlatRows();
    // Puts the shown top-level rows in the order of their rows, given each new row's old place.
    void reorderShownRows(const std::vector<int>& i_order);

    enum class Layout { Whole, Probe, Skip };
    Layout m_layout = Layout::Whole;
    bool m_probed = false;

    // Moves the shown rows from i_from on by i_by places, with their places of parents among them.
    void moveTail(int i_from, int i_by);
    // i_row and its rows laid out in a list of their own, i_row first and their parents counted from
    // it; a closed i_row is opened when i_open is set.
    QVector<QTreeViewItem> laidOutAlone(const QTreeViewItem& i_row, bool i_open);
    // The rows that replace the shown rows of the open shown row i_row from io_from on, which is moved
    // to the first changed child: i_changed laid out again, the other children's rows as they are.
    QVector<QTreeViewItem> changedRows(int i_row, const QList<QTreeWidgetItem*>& i_changed, int& io_from);
};
