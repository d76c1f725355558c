#include "server/ServerHosts.h"

#include <QtGlobal>

namespace {

const char kCentralServerHost[] = "server.brindlex.net";
const char kWebHost[] = "www.brindlex.net";

QString HostFromEnvironment(const char* i_variable, const char* i_default) {
    const QString fromEnvironment = qEnvironmentVariable(i_variable).trimmed();
    return fromEnvironment.isEmpty() ? QString::fromLatin1(i_default) : fromEnvironment;
}

} // namespace

QString CentralServerHost() {
    return HostFromEnvironment("BRINDLEX_SERVER_HOST", kCentralServerHost);
}

QString WebHost() {
    return HostFromEnvironment("BRINDLEX_WEB_HOST", kWebHost);
}
