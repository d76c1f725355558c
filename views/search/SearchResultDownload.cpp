/*
 * Gathers a result's user, name, folder and size through its joins and hands them to the transfer
 * queue.
 */
#include "views/search/SearchResultDownload.h"

#include "transfers/TransferQueueManager.h"

#include <string>

Item QueueResultDownload(TransferQueueManager& io_transfers, const Item& i_result, bool i_single) {
    const Item search = i_result.hasItem("search_results");
    Item download = io_transfers.addDownload(
        search.hasItem("user").asString(), i_result.hasItem("search_result_file_name").asStdString(),
        i_result.hasItem("search_result_file_folder").asStdString(), i_result.hasItem("file_size").asInt64(),
        i_single, 0, std::string(), false);
    const Item text = search.hasItem("search_request").hasItem("search_request_text");
    // A result whose search has no request text is still queued and returned, only without the
    // join.
    if (download.isNotNull() && text.isNotNull())
        download += text;
    return download;
}
