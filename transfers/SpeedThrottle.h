#pragma once

#include <QtGlobal>

// The largest piece one pass of either transfer task moves.
constexpr qint64 kThrottleMaxChunkBytes = 65536;
// Under a limit, one pass moves no more than the limit allows in this time, so that a slow limit
// still moves data (and reports progress) every second instead of one chunk a minute.
constexpr qint64 kThrottlePassMs = 1000;

// The bytes one pass may move at i_limitKbs (KB of 1024 bytes): the limit's share of
// kThrottlePassMs, at least 1 byte and at most kThrottleMaxChunkBytes; kThrottleMaxChunkBytes
// without a limit (0 or below).
qint64 ThrottleChunkBytes(int i_limitKbs);

// The most time in hand a direction may carry: what one pass's piece takes at the limit. A longer
// carry would let a task burst far above the limit after a slow period.
qint64 ThrottleMaxCarryMs(int i_limitKbs);

// The pace check both transfer tasks make before moving data. i_windowBytes moved since the window
// began i_elapsedMs ago need a certain time at i_limitKbs (KB of 1024 bytes); the direction's carry
// is spent against that time and cleared. Returns the milliseconds to pause when the task is ahead
// of its allowance (the carry stays 0), else 0 with the time in hand stored as the new carry, never
// more than ThrottleMaxCarryMs. A limit of 0 or below means no limit: 0, and the carry is untouched.
qint64 ThrottleDelayMs(qint64 i_windowBytes, int i_limitKbs, qint64 i_elapsedMs, qint64& io_carryMs);
