#pragma once

#include <QTreeWidget>

#include <functional>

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

    // Adds i_rows as the last top-level rows, runs i_fill, which adds or hides rows below them or
    // hides some of them, and opens them if i_open is set. When the view is laid out, only the new
    // rows are.
    void addAtEnd(const QList<QTreeWidgetItem*>& i_rows, bool i_open, const std::function<void()>& i_fill);

protected:
    void doItemsLayout() override;

private:
    // Lays out ip_top's rows again, opening it if it is closed (announced when i_announce), with
    // one move of the rows below it.
    void layOutBelow(QTreeWidgetItem* ip_top, bool i_announce);
    // Whether a layout of the whole view is due; it stays due.
    bool layoutDue();

    enum class Layout { Whole, Probe, Skip };
    Layout m_layout = Layout::Whole;
    bool m_probed = false;

    // Moves the shown rows from i_from on by i_by places, with their places of parents among them.
    void moveTail(int i_from, int i_by);
};
