#pragma once

// How long a test helper waits for a result before it reports failure. A bound for a loaded
// machine with two cores, not a delay: a wait that succeeds ends as soon as its result is there.
constexpr int kResultTimeoutMs = 30000;
