#include "server/LoginPageAddress.h"

#include "server/ServerHosts.h"

#include <QByteArray>

QUrl LoginPageAddress(const QString& i_userName) {
    QUrl url(QStringLiteral("http://") + WebHost() + QStringLiteral("/qtlogin.php"));
    // Encoded by hand: QUrlQuery would take "%41" as already encoded, and drop the "=" of an
    // empty name.
    const QByteArray name = QUrl::toPercentEncoding(i_userName);
    url.setQuery(QStringLiteral("username=") + QString::fromLatin1(name), QUrl::StrictMode);
    return url;
}

QUrl PortTestPageAddress(int i_port) {
    return QUrl(QStringLiteral("http://") + WebHost() + QStringLiteral("/porttest.php?port=") +
                QString::number(i_port));
}
