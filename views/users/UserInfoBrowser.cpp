#include "views/users/UserInfoBrowser.h"

#include <QByteArray>
#include <QUrl>
#include <QVariant>

UserInfoBrowser::UserInfoBrowser(QWidget* ip_parent) : QTextBrowser(ip_parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant UserInfoBrowser::loadResource(int, const QUrl&) {
    // The picture is added to the document beforehand; anything else the text names, a local file
    // or device above all, stays unread. An empty value that is not null keeps the document from
    // reading the file itself.
    return QVariant(QByteArray(""));
}
