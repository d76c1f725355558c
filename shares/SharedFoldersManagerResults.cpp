// Filtering and storing the results that other users send for the own searches.
#include "shares/SharedFoldersManager.h"

#include "server/Server.h"
#include "shares/SearchParser.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/Log.h"
#include "store/TextHelpers.h"

namespace {

// The requests whose earlier results count as repeats: those of the wish-list term, or this one.
ItemSet RequestsOf(Item i_request, Item i_wish) {
    if (i_wish.isNotNull())
        return i_wish.items("search_request");
    ItemSet requests;
    requests.insert(i_request);
    return requests;
}

} // namespace

SharedFoldersManager::GivenResults SharedFoldersManager::givenResults(Item i_user, Item i_request,
                                                                      Item i_wish) {
    if (i_user.isNull())
        return {};
    return {i_user, RequestsOf(i_request, i_wish), d["search_result"], d["search_results"],
            d["search_request"]};
}

bool SharedFoldersManager::givenBefore(const GivenResults& i_given, Item i_folder, Item i_name) {
    if (i_given.sender.isNull() || i_given.requests.empty())
        return false;
    const ItemSet* ofName = i_name.body()->partners(i_given.results);
    const ItemSet* ofFolder = i_folder.body()->partners(i_given.results);
    if (!ofName || !ofFolder)
        return false;
    const bool byName = ofName->size() <= ofFolder->size();
    const ItemSet& few = byName ? *ofName : *ofFolder;
    const ItemSet& many = byName ? *ofFolder : *ofName;
    for (const Item& result : few) {
        if (!many.contains(result))
            continue;
        const Item batch = result.body()->hasItem(i_given.batches);
        if (batch.isConnected(i_given.sender) &&
            i_given.requests.hasItem(batch.body()->hasItem(i_given.requestType)))
            return true;
    }
    return false;
}

Item SharedFoldersManager::fileInfoToUserFileItem(FileInfo i_file, QString i_user, Item i_request,
                                                  Item i_wish) {
    return storeResult(i_file, givenResults(d["user"]->hasItem(Value(i_user)), i_request, i_wish));
}

Item SharedFoldersManager::storeResult(const FileInfo& i_file, const GivenResults& i_given) {
    const Item name = d["search_result_file_name"]->item(Value(GetFileName(i_file.name)));
    const Item folder = d["search_result_file_folder"]->item(Value(GetFolder(i_file.name)));
    if (givenBefore(i_given, folder, name))
        return Item();
    Item result = d["search_result"]->newItem();
    for (const auto& pair : i_file.attributes.attributes) {
        switch (pair.first) {
        case AttributeMap::Bitrate:
            result += d["bitrate"]->item(Value(pair.second));
            break;
        case AttributeMap::Duration:
            result += d["length_seconds"]->item(Value(pair.second));
            break;
        case AttributeMap::BitrateMode:
            result += d["bitrate_mode"]->item(Value(pair.second != 0 ? "vbr" : "cbr"));
            break;
        case AttributeMap::SampleRate:
            result += d["sample_rate"]->item(Value(pair.second));
            break;
        case AttributeMap::BitsPerSample:
            result += d["bits_per_sample"]->item(Value(pair.second));
            break;
        default:
            break;
        }
    }
    result += name;
    result += folder;
    result += d["file_size"]->item(Value(static_cast<long long>(i_file.size)));
    return result;
}

void SharedFoldersManager::onReceivedSearchResults(QString i_user, uint i_req,
                                                   std::list<FileInfo>& i_publicResults,
                                                   std::list<FileInfo>& i_privateResults, bool i_freeSlots,
                                                   int i_uploadSpeed, int i_uploadsInQueue) {
    Item request = d["search_request"]->hasItem(Value(i_req));
    Item sender = d["user"]->hasItem(Value(i_user));
    if (sender.isConnected("is_ignored")) {
        Log("Search", 1, QString("Discarding search results from ignored user %1").arg(i_user), Item());
        return;
    }
    if (request.isNull() || request.isConnected("search_stopped"))
        return;
    const QString text = request.hasItem("search_request_text").asString();
    SearchParser parser;
    parser.SetSearchText(text);

    Item wish = request.hasItem("wish_list_item");
    if (wish.isNotNull() && wish.isConnected("discard_repeated_results")) {
        Item received = wish.hasItem("received_results_from_users");
        if (received.isNull()) {
            received = d["received_results_from_users"]->newItem();
            wish.connect(received);
        }
        if (sender.isNotNull() && sender.isConnected(received)) {
            Log("Wish List", 1, QString("Throwing away repeated search results from user %1").arg(i_user),
                Item());
            return;
        }
        sender = d["user"]->item(Value(i_user));
        received += sender;
    }

    // Once per reply: who sends it, and the requests of the search or the wish-list term.
    const GivenResults given = givenResults(sender, request, wish);
    Item batch = d["search_results"]->newItem();
    qint64 stored = 0;
    auto take = [&](std::list<FileInfo>& i_results, bool i_private) {
        for (const FileInfo& info : i_results) {
            const QString name = ToQString(info.name);
            if (!parser.IsMatch(name)) {
                Log("Search", 1, QString("Filtered out search result %1 from user %2").arg(name, i_user),
                    Item());
                continue;
            }
            Item result = storeResult(info, given);
            if (result.isNull())
                continue;
            batch += result;
            if (i_private)
                result += d["is_private"]->globalItem();
            ++stored;
        }
    };
    take(i_publicResults, false);
    if (IsGlobal("show_private_search_results", Value("yes")))
        take(i_privateResults, true);
    if (stored == 0) {
        batch.remove();
        return;
    }
    if (sender.isNull())
        sender = d["user"]->item(Value(i_user));
    batch += request;
    batch += sender;
    batch += d["search_results_user_available"]->item(Value(i_freeSlots ? "yes" : "no"));
    batch += d["search_results_user_speed"]->item(Value(i_uploadSpeed));
    batch += d["search_results_uploads_in_queue"]->item(Value(i_uploadsInQueue));

    // A running count, so that the limit never walks the stored results; started from the
    // store once, for a request that already held results before this run.
    auto counted = m_resultCounts.find(i_req);
    if (counted == m_resultCounts.end()) {
        qint64 total = 0;
        for (Item earlier : request.items("search_results"))
            total += static_cast<qint64>(earlier.itemCount("search_result"));
        counted = m_resultCounts.emplace(i_req, total).first;
    } else {
        counted->second += stored;
    }
    const qint64 total = counted->second;
    emit searchResults(batch);

    if (IsGlobal("max_results_per_search_enabled", Value("yes")) &&
        total > GetGlobal("max_results_per_search").asInt64()) {
        request += d["search_stopped"]->globalItem();
        m_resultCounts.erase(i_req);
        Log("Shared", 1, QString("Stopping search for %1 at %2 results.").arg(text).arg(total), Item());
    }
}

QString SharedFoldersManager::getFileItemDisplayString(Item i_item) {
    QString text;
    const Item bitrate = i_item.hasItem("bitrate");
    if (bitrate.isNotNull())
        text += QString::number(bitrate.asInt()) + "kbps";
    const Item sampleRate = i_item.hasItem("sample_rate");
    const Item bits = i_item.hasItem("bits_per_sample");
    if (sampleRate.isNotNull() && bits.isNotNull()) {
        if (!text.isEmpty())
            text += ", ";
        text += QString("%1/%2kHz").arg(bits.asInt()).arg(sampleRate.asInt() / 1000.0, 0, 'f', 1);
    }
    const Item length = i_item.hasItem("length_seconds");
    if (length.isNotNull()) {
        if (!text.isEmpty())
            text += ", ";
        text += FormatSeconds(length.asInt());
    }
    return text;
}

void SharedFoldersManager::onConnectedToServer() {
    if (!gp_server)
        return;
    gp_server->SendFilesFolders(static_cast<int>(d["shared_file_folder"]->itemCount()),
                                static_cast<int>(d["shared_file"]->itemCount()));
    gp_server->GetUserStats(GetGlobal("username").asString());
}

void SharedFoldersManager::onReceivedUserStats(QString i_user, UserStats i_stats) {
    if (!IsGlobal("username", Value(i_user)))
        return;
    SetGlobal(kUploadSpeedSetting, Value(QString::number(i_stats.m_averageSpeed)));
}
