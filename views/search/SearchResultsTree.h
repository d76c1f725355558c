#pragma once

#include <QTreeWidget>

#include <functional>
#include <vector>

// The results tree. Rows added or hidden below one top-level row are laid out for that row alone:
// the toolkit lays out every open row of the view for any such change, so each batch would cost
// as much as the rows already shown.
class SearchResultsTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit SearchResultsTree(QWidget* parent = nullptr);

    // Runs i_change, which adds, hides or shows rows below the top-level row ip_top and nothing
    // else, then opens ip_top if it was open or i_open is set. When ip_top is in view, no layout of
    // the whole view is due and ip_top stays shown, only ip_top's rows are laid out again; otherwise
    // the whole view is, as usual.
    void changeBelow(QTreeWidgetItem* ip_top, bool i_open, const std::function<void()>& i_change);

    // Adds ip_row as the last top-level row, runs i_fill, which adds or hides rows below it, and
    // opens it if i_open is set. When the view is laid out, only the new row's rows are.
    void addAtEnd(QTreeWidgetItem* ip_row, bool i_open, const std::function<void()>& i_fill);

    // Orders the top-level rows, and the rows below each row when i_everyLevel, by column i_column
    // as the rows' own order does, equal rows keeping their order. The shown rows of a flat list
    // are put in their new order instead of being laid out again.
    void sortRows(int i_column, Qt::SortOrder i_order, bool i_everyLevel);

protected:
    void doItemsLayout() override;

private:
    // Lays out ip_top's rows again, opening it if it is closed (announced when i_announce), with
    // one move of the rows below it.
    void layOutBelow(QTreeWidgetItem* ip_top, bool i_announce);
    // Whether a layout of the whole view is due; it stays due.
    bool layoutDue();

    // Whether the shown rows are top-level rows only, none of them open.
    bool showsFlatRows();
    // Puts the shown top-level rows in the order of their rows, given each new row's old place.
    void reorderShownRows(const std::vector<int>& i_order);

    enum class Layout { Whole, Probe, Skip };
    Layout m_layout = Layout::Whole;
    bool m_probed = false;
};
