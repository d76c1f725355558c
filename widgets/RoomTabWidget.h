#pragma once

#include "widgets/TabWidget.h"

// The tab widget of the open private chats, under a class name of its own.
class RoomTabWidget : public TabWidget {
    Q_OBJECT
public:
    explicit RoomTabWidget(QWidget* parent = nullptr);
};
