#pragma once

// Deletes the client's services through their process-wide pointers, in the shutdown's order,
// skipping those that do not exist: transfer queue manager, shared-folders manager, delayed
// invoker, distributed-network manager, peer messenger, server connection. The event loop has
// ended by then, so the outgoing peer sockets, which the messenger leaves to the end of the
// process, go first, and the sockets left to deleteLater() go too: nothing is left for a leak
// checker.
void DeleteServices();
