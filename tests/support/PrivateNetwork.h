#pragma once

#include <QString>

// Moves this process into a network namespace of its own with only the loopback interface, up,
// so the fixed ports of the client and its server are free whatever else runs on the machine.
// Processes started afterwards share it. Call it first in main(), before any thread starts (a
// user namespace is used where the process is not root). False, with the reason, where the
// system does not allow it.
bool EnterPrivateNetwork(QString& o_failure);
