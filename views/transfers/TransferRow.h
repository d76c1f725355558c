#pragma once

#include <QBrush>
#include <QTreeWidgetItem>

// A row of the transfers trees. Its colour follows its status and is the same in every column, so
// it is kept once for the row rather than once per column: nine stored brushes a row cost more
// memory than the row's texts, and as many frees when the row goes.
class TransferRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Every column in that brush, with one change notice for the row.
    void setRowForeground(const QBrush& i_brush);

    // The row's brush answers the foreground of every column once it is set.
    QVariant data(int i_column, int i_role) const override;

private:
    QBrush m_foreground;
    bool m_hasForeground = false;
};
