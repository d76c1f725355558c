/*
 * Writes the configuration for a private bus and asks a running one about a name, using a
 * dbus-send child process so that the caller needs no D-Bus connection of its own.
 */
#include "support/PrivateBus.h"

#include <QProcess>
#include <QStringList>

QString PrivateBusConfig(const QString& i_socketFolder) {
    return QString("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig>\n"
                   "  <type>session</type>\n"
                   "  <listen>unix:dir=%1</listen>\n"
                   "  <auth>EXTERNAL</auth>\n"
                   "  <policy context=\"default\">\n"
                   "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                   "    <allow eavesdrop=\"true\"/>\n"
                   "    <allow own=\"*\"/>\n"
                   "  </policy>\n"
                   "</busconfig>\n")
        .arg(i_socketFolder);
}

bool NameOnBus(const QString& i_address, const QString& i_name, int i_waitMs) {
    QProcess query;
    query.start("dbus-send",
                {"--bus=" + i_address, "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + i_name});
    // The reply to NameHasOwner ends in "boolean true" or "boolean false". A dbus-send that did
    // not start or finish in time makes waitForFinished() false, and an error is printed on
    // standard error, so each of these counts as no owner.
    return query.waitForFinished(i_waitMs) && query.readAllStandardOutput().contains("boolean true");
}
