#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStringList>

// The menu as text: actions by their text, "-" for a separator, a submenu as "Name[a|b]".
inline QString DescribeMenu(const QMenu* ip_menu) {
    QStringList parts;
    for (QAction* action : ip_menu->actions()) {
        if (action->isSeparator())
            parts << "-";
        else if (action->menu())
            parts << action->text() + "[" + DescribeMenu(action->menu()).replace(", ", "|") + "]";
        else
            parts << action->text();
    }
    return parts.join(", ");
}

// The first action with the text, submenus included; null when there is none.
inline QAction* MenuActionNamed(const QMenu* ip_menu, const QString& i_text) {
    for (QAction* action : ip_menu->actions()) {
        if (action->text() == i_text)
            return action;
        if (action->menu())
            if (QAction* inner = MenuActionNamed(action->menu(), i_text))
                return inner;
    }
    return nullptr;
}
