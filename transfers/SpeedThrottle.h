#pragma once

#include <QtGlobal>

// The pace check both transfer tasks make before moving data. i_windowBytes moved since the window
// began i_elapsedMs ago need a certain time at i_limitKbs (KB of 1024 bytes); the direction's carry
// is spent against that time and cleared. Returns the milliseconds to pause when the task is ahead
// of its allowance (the carry stays 0), else 0 with the time in hand stored as the new carry.
// A limit of 0 or below means no limit: 0, and the carry is untouched.
qint64 ThrottleDelayMs(qint64 i_windowBytes, int i_limitKbs, qint64 i_elapsedMs, qint64& io_carryMs);
