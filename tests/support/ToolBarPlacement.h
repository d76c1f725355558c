#pragma once

#include "widgets/ActionSetToolBar.h"

#include <QAction>
#include <QList>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QToolButton>
#include <QWidgetAction>

// What keeps a shown action from the user, or empty: every visible action's button and the two
// fixed buttons are shown whole inside the toolbar and inside its window, none over another, and
// no other tool button (the toolkit's extension button for what does not fit) is shown.
inline QString Unplaced(const ActionSetToolBar& i_bar) {
    QList<QWidget*> placed;
    const QRect window = i_bar.window()->rect();
    for (QAction* action : i_bar.actions()) {
        QWidget* widget = nullptr;
        if (QWidgetAction* widgetAction = qobject_cast<QWidgetAction*>(action)) {
            if (!qobject_cast<QPushButton*>(widgetAction->defaultWidget()))
                continue;
            widget = widgetAction->defaultWidget();
        } else if (action->isVisible()) {
            widget = i_bar.widgetForAction(action);
        } else {
            continue;
        }
        const QString name = widget ? widget->property("text").toString() : action->text();
        if (!widget || !widget->isVisible())
            return name + " is not shown";
        const QRect box = widget->geometry();
        if (!i_bar.rect().contains(box))
            return name + " is outside the toolbar";
        if (!window.contains(QRect(widget->mapTo(i_bar.window(), QPoint(0, 0)), box.size())))
            return name + " is outside the window";
        for (QWidget* other : placed)
            if (other->geometry().intersects(box))
                return name + " lies over " + other->property("text").toString();
        placed << widget;
    }
    for (QToolButton* button : i_bar.findChildren<QToolButton*>())
        if (button->isVisible() && !placed.contains(button))
            return "a tool button of no action is shown";
    return QString();
}
