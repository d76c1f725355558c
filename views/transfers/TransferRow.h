#pragma once

#include <QBrush>
#include <QString>
#include <QTreeWidgetItem>

// A row of the transfers trees. Its colour follows its status and is the same in every column, so
// it is kept once for the row rather than once per column: nine stored brushes a row cost more
// memory than the row's texts, and as many frees when the row goes. Its texts sit in the row
// itself: the toolkit's own store grows two vectors a row, one slot at a time, for the few cells a
// row shows.
class TransferRow : public QTreeWidgetItem {
public:
    // Both trees have at most this many columns.
    static constexpr int kTextColumns = 9;

    using QTreeWidgetItem::QTreeWidgetItem;

    // Every column in that brush, with one change notice for the row.
    void setRowForeground(const QBrush& i_brush);

    // The row's brush answers the foreground of every column once it is set; its own texts answer
    // the display and edit roles.
    QVariant data(int i_column, int i_role) const override;
    void setData(int i_column, int i_role, const QVariant& i_value) override;

private:
    static bool isOwnText(int i_column, int i_role, const QVariant& i_value);
    // One change notice for columns i_first to i_last (-1: the tree's last).
    void notifyChanged(int i_first, int i_last);

    QString m_texts[kTextColumns];
    QBrush m_foreground;
    bool m_hasForeground = false;
};
