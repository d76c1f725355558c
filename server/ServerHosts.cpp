/*
 * Decides which hosts the client talks to: a built-in name, or the value of an environment
 * variable when one is set. The server override may also carry a port, so host and port are parsed
 * from the same text by two separate calls, and links are checked against the resulting web host.
 */
#include "server/ServerHosts.h"

#include <QUrl>
#include <QtGlobal>

namespace {

const char kCentralServerHost[] = "server.brindlex.net";
const char kWebHost[] = "www.brindlex.net";

QString HostFromEnvironment(const char* i_variable, const char* i_default) {
    // A variable holding only spaces counts as unset.
    const QString fromEnvironment = qEnvironmentVariable(i_variable).trimmed();
    return fromEnvironment.isEmpty() ? QString::fromLatin1(i_default) : fromEnvironment;
}

// "host:port" in the override names a port too; a bare host keeps the configured port.
bool SplitHostPort(const QString& i_text, QString& o_host, quint16& o_port) {
    // Exactly one colon, not in first place, is accepted, so a bare IPv6 address is not split.
    // "testhost:5000" gives "testhost" and 5000.
    const int colon = i_text.lastIndexOf(':');
    if (colon <= 0 || i_text.indexOf(':') != colon)
        return false;
    bool ok = false;
    const uint port = i_text.mid(colon + 1).toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return false;
    o_host = i_text.left(colon);
    o_port = static_cast<quint16>(port);
    return true;
}

} // namespace

QString CentralServerHost() {
    const QString text = HostFromEnvironment("BRINDLEX_SERVER_HOST", kCentralServerHost);
    QString host;
    quint16 port = 0;
    return SplitHostPort(text, host, port) ? host : text;
}

quint16 CentralServerPortOverride() {
    QString host;
    quint16 port = 0;
    return SplitHostPort(HostFromEnvironment("BRINDLEX_SERVER_HOST", kCentralServerHost), host, port) ? port
                                                                                                      : 0;
}

QString WebHost() {
    return HostFromEnvironment("BRINDLEX_WEB_HOST", kWebHost);
}

bool IsLinkOnWebHost(const QString& i_link) {
    const QUrl link(i_link, QUrl::StrictMode);
    if (!link.isValid() || link.host().isEmpty())
        return false;
    const QString scheme = link.scheme().toLower();
    if (scheme != "http" && scheme != "https")
        return false;
    // Parsing both sides as URLs leaves ports out of the comparison.
    return link.host().compare(QUrl("http://" + WebHost()).host(), Qt::CaseInsensitive) == 0;
}
