#pragma once

#include <QUrl>

// Opens addresses in the desktop's browser. The desktop's opener unless a test installs another.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the desktop could not open it.
    virtual bool open(const QUrl& i_url) = 0;

    // The installed opener, else the desktop's.
    static UrlOpener* Obj();
    // Not owned; null puts the desktop's opener back.
    static void Install(UrlOpener* ip_opener);
};
