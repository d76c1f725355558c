#include "widgets/WidgetResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterIcons() {
    Q_INIT_RESOURCE(icons);
}

void InitWidgetResources() {
    static const bool registered = (RegisterIcons(), true);
    Q_UNUSED(registered);
}
