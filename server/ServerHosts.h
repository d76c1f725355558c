#pragma once

#include <QString>

// The network's central server and its web site, fixed in the client. For tests only, the
// environment variables BRINDLEX_SERVER_HOST and BRINDLEX_WEB_HOST replace them.
QString CentralServerHost();
QString WebHost();
