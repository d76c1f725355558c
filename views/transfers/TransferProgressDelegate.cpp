/*
 * Draws a cell in two layers, the style's item background and then a progress bar over it, taking
 * the number and the text from two item roles. The style does all the drawing, so the bar looks
 * like the platform's own.
 */
#include "views/transfers/TransferProgressDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

TransferProgressDelegate::TransferProgressDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect TransferProgressDelegate::barRect(const QRect& i_cell) {
    QRect bar = i_cell;
    // setHeight keeps the top edge: a cell 20 high gets a bar of 14 at its top, and one 10 high is
    // filled.
    if (bar.height() > MaxBarHeight)
        bar.setHeight(MaxBarHeight);
    return bar;
}

void TransferProgressDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const QVariant value = index.data(ValueRole);
    if (!value.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Selection and row background first, as for any cell.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);

    QStyleOptionProgressBar bar;
    // Must come before the assignments below, since initFrom sets the rectangle, palette and state
    // from the whole widget.
    if (widget)
        bar.initFrom(widget);
    bar.rect = barRect(option.rect);
    bar.palette = option.palette;
    bar.fontMetrics = option.fontMetrics;
    bar.state = (option.state & QStyle::State_Enabled) | QStyle::State_Horizontal;
    bar.direction = option.direction;
    bar.minimum = 0;
    bar.maximum = 100;
    // Keeps the bar within its range: 130 is drawn as 100, while the text is shown as given.
    bar.progress = qBound(0, value.toInt(), 100);
    bar.text = index.data(TextRole).toString();
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignCenter;
    style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
}
