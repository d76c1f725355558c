/*
 * Hands the parent to TabWidget and adds no behaviour.
 */
#include "widgets/RoomTabWidget.h"

RoomTabWidget::RoomTabWidget(QWidget* parent) : TabWidget(parent) {}
