/*
 * Emits KeyPressed first, so directly connected slots run before the tree reacts.
 */
#include "widgets/TreeWidget.h"

#include <QKeyEvent>

TreeWidget::TreeWidget(QWidget* parent) : QTreeWidget(parent) {}

void TreeWidget::keyPressEvent(QKeyEvent* ip_event) {
    emit KeyPressed(ip_event);
    QTreeWidget::keyPressEvent(ip_event);
}
