/*
 * Returns the installed opener, or else a shared desktop one built when first needed.
 */
#include "platform/UrlOpener.h"

#include "platform/DesktopUrlOpener.h"

namespace {
UrlOpener* gp_opener = nullptr;
}

UrlOpener* UrlOpener::Obj() {
    if (gp_opener)
        return gp_opener;
    static DesktopUrlOpener desktop;
    return &desktop;
}

void UrlOpener::Install(UrlOpener* ip_opener) {
    gp_opener = ip_opener;
}
