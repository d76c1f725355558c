#pragma once

#include "platform/UrlOpener.h"

// Hands the address to QDesktopServices (xdg-open on a Linux desktop).
class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& i_url) override;
};
