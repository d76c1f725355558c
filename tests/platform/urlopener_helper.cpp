// Opens one address through the desktop's URL opener and exits: 0 when the desktop took it.
// Run by the platform tests under an X server of their own.
#include "platform/DesktopUrlOpener.h"

#include <QGuiApplication>
#include <QUrl>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 2)
        return 2;
    DesktopUrlOpener opener;
    return opener.open(QUrl(QString::fromUtf8(argv[1]))) ? 0 : 1;
}
