#pragma once

#include <QString>

// Whether this process sees no network but loopback, up. Where it sees more, it first moves into
// a network namespace of its own with loopback alone (a user namespace where it is not root, in
// which it keeps its own user and group ids, so that the desktop's display and buses still know
// it); everything it starts afterwards shares that namespace. Call it first in main(), before any
// thread starts. False, with the reason, where that cannot be had.
bool KeepToLoopback(QString& o_failure);
