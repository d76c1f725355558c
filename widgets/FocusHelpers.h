#pragma once

#include <QList>
#include <QPair>

class QTabWidget;
class QWidget;

// Gives the widget the focus priority "get_focus" and, when it is visible now, the keyboard focus.
void RegisterWidgetForTabFocus(QWidget* ip_widget, int i_priority);

// Focuses the first visible widget at or below ip_widget (itself first, then depth-first) whose
// "get_focus" value is the greatest above i_floor. Returns that value, or i_floor when none is
// above it; the focus then stays where it was.
int FindWidgetFocusProperty(QWidget* ip_widget, int i_floor);

// Activates the widget's window, focuses the widget and selects, in every tab widget above it,
// the tab that holds it, innermost first, so that the widget is shown however deeply it is nested.
void FocusWidgetAndParents(QWidget* ip_widget);

// The nearest tab widget above the widget that holds it in one of its pages, with that page's
// index in o_index; null, with o_index untouched, when there is none.
QTabWidget* GetWidgetTabWidget(QWidget* ip_widget, int& o_index);

// Every tab widget above the widget that holds it in one of its pages, innermost first, each
// with the index of that page. A tab widget that holds the widget only in its corner or tab bar
// is left out.
QList<QPair<QTabWidget*, int>> EnclosingTabPages(QWidget* ip_widget);
