#include "widgets/FocusHelpers.h"

#include <QByteArray>
#include <QList>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kFocusProperty = "get_focus";

} // namespace

void RegisterWidgetForTabFocus(QWidget* ip_widget, int i_priority) {
    if (!ip_widget)
        return;
    ip_widget->setProperty(kFocusProperty, i_priority);
    if (ip_widget->isVisible())
        ip_widget->setFocus(Qt::OtherFocusReason);
}

int FindWidgetFocusProperty(QWidget* ip_widget, int i_floor) {
    if (!ip_widget || !ip_widget->isVisible())
        return i_floor;
    // One pass in the toolkit's depth-first child order; only a strictly greater value wins, so
    // of equal values the earlier widget keeps the focus. A hidden widget hides its descendants.
    static const QByteArray focusName(kFocusProperty);
    QWidget* best = nullptr;
    int floor = i_floor;
    QList<QWidget*> candidates{ip_widget};
    candidates += ip_widget->findChildren<QWidget*>();
    for (QWidget* candidate : candidates) {
        // The priority is a dynamic property; asking for the short list of those first spares a
        // lookup through the class's declared properties for every unregistered widget.
        if (!candidate->isVisible() || !candidate->dynamicPropertyNames().contains(focusName))
            continue;
        const QVariant priority = candidate->property(kFocusProperty);
        if (priority.isValid() && priority.toInt() > floor) {
            floor = priority.toInt();
            best = candidate;
        }
    }
    if (best)
        best->setFocus(Qt::OtherFocusReason);
    return floor;
}

QList<QPair<QTabWidget*, int>> EnclosingTabPages(QWidget* ip_widget) {
    QList<QPair<QTabWidget*, int>> result;
    if (!ip_widget)
        return result;
    // The widgets passed on the way up, the one nearest the current ancestor first. A tab widget's
    // own page stack is in this list too, but it is no page, so the page below it is chosen.
    QList<QWidget*> passed;
    QWidget* current = ip_widget;
    while (QWidget* ancestor = current->parentWidget()) {
        passed.prepend(current);
        if (QTabWidget* tabs = qobject_cast<QTabWidget*>(ancestor)) {
            for (QWidget* candidate : passed) {
                const int index = tabs->indexOf(candidate);
                if (index >= 0) {
                    result.append(qMakePair(tabs, index));
                    break;
                }
            }
        }
        current = ancestor;
    }
    return result;
}

void FocusWidgetAndParents(QWidget* ip_widget) {
    if (!ip_widget)
        return;
    ip_widget->activateWindow();
    ip_widget->setFocus(Qt::OtherFocusReason);
    for (const QPair<QTabWidget*, int>& page : EnclosingTabPages(ip_widget))
        page.first->setCurrentIndex(page.second);
}

QTabWidget* GetWidgetTabWidget(QWidget* ip_widget, int& o_index) {
    const QList<QPair<QTabWidget*, int>> pages = EnclosingTabPages(ip_widget);
    if (pages.isEmpty())
        return nullptr;
    o_index = pages.first().second;
    return pages.first().first;
}
