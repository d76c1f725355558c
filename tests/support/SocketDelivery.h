#pragma once

#include "support/TestTimeouts.h"

class QAbstractSocket;

// A barrier for one TCP connection whose two ends live in this process: runs the event loop
// until every byte written on i_sender has been taken in by the other end, i.e. the kernel holds
// none of it unsent, unacknowledged or unread. The receiving socket has then read it and its
// readyRead handlers have run, so a test may check that a partial frame caused nothing.
// False when the other end is not found in this process or the time is up.
bool WaitUntilTakenIn(QAbstractSocket& i_sender, int i_timeoutMs = kResultTimeoutMs);
