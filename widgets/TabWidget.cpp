/*
 * Activity marks are set through the static MarkTabActivity and cleared by OnTabChanged, which the
 * constructor connects to currentChanged.
 */
#include "widgets/TabWidget.h"

#include "widgets/FocusHelpers.h"

#include <QColor>
#include <QTabBar>

TabWidget::TabWidget(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, &TabWidget::OnTabChanged);
}

TabWidget::~TabWidget() = default;

void TabWidget::MarkTabActivity(QWidget* ip_widget) {
    for (const QPair<QTabWidget*, int>& page : EnclosingTabPages(ip_widget)) {
        TabWidget* tabs = qobject_cast<TabWidget*>(page.first);
        if (tabs && page.second != tabs->currentIndex())
            tabs->tabBar()->setTabTextColor(page.second, Qt::blue);
    }
}

void TabWidget::OnTabChanged(int i_tab) {
    // The index is -1 once the last tab is gone, which leaves no page to focus and no tab to
    // recolour.
    if (i_tab == -1)
        return;
    FindWidgetFocusProperty(widget(i_tab), 0);
    // An invalid colour is the tab bar's default: the activity mark goes.
    tabBar()->setTabTextColor(i_tab, QColor());
}
