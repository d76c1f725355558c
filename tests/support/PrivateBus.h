#pragma once

#include <QString>

// A D-Bus session bus of a test's own: the dbus-daemon configuration that makes one listen in the
// folder given, and whether a name on it has an owner.

// A bus that offers no service unless someone on it claims the name.
QString PrivateBusConfig(const QString& i_socketFolder);
// Whether someone on the bus at the address owns the name; false too when dbus-send did not answer
// within i_waitMs.
bool NameOnBus(const QString& i_address, const QString& i_name, int i_waitMs);
