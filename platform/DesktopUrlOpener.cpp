/*
 * Passes the address to the desktop's handler and returns whether QDesktopServices accepted it.
 */
#include "platform/DesktopUrlOpener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::open(const QUrl& i_url) {
    return QDesktopServices::openUrl(i_url);
}
