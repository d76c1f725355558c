#pragma once

#include "store/Item.h"

class TransferQueueManager;

// Queues the download of a search result, joined to the text of the search that found it, which
// the download then keeps. Null when the engine takes no new entry.
Item QueueResultDownload(TransferQueueManager& io_transfers, const Item& i_result, bool i_single);
