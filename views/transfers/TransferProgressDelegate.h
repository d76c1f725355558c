#pragma once

#include <QStyledItemDelegate>

// Paints the Progress column as the style's progress bar from the cell's own values, so that no
// row holds a widget. A cell without a value is painted as an ordinary cell.
class TransferProgressDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The bar's value (0 to 100) and the text drawn on it.
    static constexpr int ValueRole = Qt::UserRole + 40;
    static constexpr int TextRole = Qt::UserRole + 41;
    // A bar is never taller than this, whatever the row height.
    static constexpr int MaxBarHeight = 14;

    explicit TransferProgressDelegate(QObject* parent = nullptr);

    // The part of a cell the bar takes.
    static QRect barRect(const QRect& i_cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
