#pragma once

#include "widgets/FocusHelpers.h"

// The name the lower layers' forms use for FocusWidgetAndParents.
inline void FocusWidget(QWidget* ip_widget) {
    FocusWidgetAndParents(ip_widget);
}
