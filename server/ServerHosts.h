#pragma once

#include <QString>
#include <QtGlobal>

// The network's central server and its web site, fixed in the client. For tests only, the
// environment variables BRINDLEX_SERVER_HOST and BRINDLEX_WEB_HOST replace them.
QString CentralServerHost();
// The port of a "host:port" override, else 0 (the "server_port" setting applies).
quint16 CentralServerPortOverride();
QString WebHost();
// Whether a link is a plain web address (http or https) on the web site's host: the only kind of
// link the client offers to open for a new version.
bool IsLinkOnWebHost(const QString& i_link);
