#include "widgets/FocusWidget.h"

#include <QList>
#include <QTabWidget>
#include <QWidget>

void FocusWidget(QWidget* ip_widget) {
    if (!ip_widget)
        return;
    ip_widget->activateWindow();
    ip_widget->setFocus(Qt::OtherFocusReason);

    // The widgets passed on the way up, the one nearest the current ancestor first. A tab widget's
    // own page stack is in this list too, but it is no page, so the page below it is chosen.
    QList<QWidget*> passed;
    QWidget* current = ip_widget;
    while (QWidget* ancestor = current->parentWidget()) {
        passed.prepend(current);
        if (QTabWidget* tabs = qobject_cast<QTabWidget*>(ancestor)) {
            for (QWidget* candidate : passed) {
                if (tabs->indexOf(candidate) >= 0) {
                    tabs->setCurrentWidget(candidate);
                    break;
                }
            }
        }
        current = ancestor;
    }
}
