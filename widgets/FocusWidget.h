#pragma once

class QWidget;

// Activates the widget's window, focuses the widget and selects, in every tab widget above it,
// the tab that holds it, so that the widget is shown however deeply it is nested.
void FocusWidget(QWidget* ip_widget);
