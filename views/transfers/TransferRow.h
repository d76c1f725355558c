#pragma once

#include "views/transfers/TransferRowTotals.h"

#include <QBrush>
#include <QString>
#include <QTreeWidgetItem>

#include <cstddef>

// A row of the transfers trees. Its colour follows its status and is the same in every column, so
// it is kept once for the row rather than once per column: nine stored brushes a row cost more
// memory than the row's texts, and as many frees when the row goes. Its texts sit in the row
// itself: the toolkit's own store grows two vectors a row, one slot at a time, for the few cells a
// row shows. So do the values of its progress bar, and (for a file row) the part of its entry last
// counted into the rows above.
class TransferRow : public QTreeWidgetItem {
public:
    // Both trees have at most this many columns.
    static constexpr int kTextColumns = 9;

    using QTreeWidgetItem::QTreeWidgetItem;
    ~TransferRow() override;

    // Asks for the row's memory ahead of reading it, where many scattered rows are read in turn.
    static void prefetch(const QTreeWidgetItem* ip_row) {
        const char* row = reinterpret_cast<const char*>(ip_row);
        for (std::size_t at = 0; at < sizeof(TransferRow); at += 64)
            __builtin_prefetch(row + at);
    }

    // Every column in that brush, with one change notice for the row.
    void setRowForeground(const QBrush& i_brush);

    // The row's brush answers the foreground of every column once it is set; its own texts answer
    // the display and edit roles, its bar's value and text the progress delegate's roles.
    QVariant data(int i_column, int i_role) const override;
    void setData(int i_column, int i_role, const QVariant& i_value) override;

    // The entry's part as last counted, or null before it is first counted.
    const TransferContribution* countedPart() const { return m_isCounted ? &m_counted : nullptr; }
    void setCountedPart(const TransferContribution& i_part) {
        m_counted = i_part;
        m_isCounted = true;
    }
    void clearCountedPart() { m_isCounted = false; }

private:
    static bool isOwnText(int i_column, int i_role, const QVariant& i_value);
    // Stores a value of the bar's roles; false for one the toolkit is to keep.
    bool setBarData(int i_column, int i_role, const QVariant& i_value);
    // One change notice for columns i_first to i_last (-1: the tree's last).
    void notifyChanged(int i_first, int i_last);

    QString m_texts[kTextColumns];
    QBrush m_foreground;
    QString m_barText;
    TransferContribution m_counted;
    int m_barValue = 0;
    // The column of the bar, once a value of its roles is set.
    qint8 m_barColumn = -1;
    bool m_hasBarValue = false;
    bool m_hasForeground = false;
    bool m_isCounted = false;
};
