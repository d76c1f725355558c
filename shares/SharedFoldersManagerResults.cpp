// Filtering and storing the results that other users send for the own searches.
#include "shares/SharedFoldersManager.h"

#include "server/Server.h"
#include "shares/SearchParser.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/Log.h"
#include "store/TextHelpers.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

// A reply taken in: its lists, what its checks found, and where the next slice starts.
struct SharedFoldersManager::ReplyInStore {
    QString user;
    uint ticket = 0;
    std::list<FileInfo> publicResults;
    std::list<FileInfo> privateResults;
    bool freeSlots = false;
    int uploadSpeed = 0;
    int uploadsInQueue = 0;
    // The lists read: the messenger's while the first slice runs inside its emit, then these,
    // taken over when more is left.
    std::list<FileInfo>* pending = nullptr;
    std::list<FileInfo>* pendingPrivate = nullptr;
    // Set before startReply runs. Until then request is null, so onSearchRequestRemoved looks at
    // started replies only.
    bool started = false;
    // Its search went while it was stored.
    bool abandoned = false;
    // Tells which list next points into: false for the public one, true once storeReplySlice has
    // moved on to the private one.
    bool inPrivate = false;
    // The first record not yet read. A slice pauses only on a real record, never at the end of a
    // list, so this stays valid when the lists are swapped: std::list keeps iterators to its nodes
    // through a swap.
    std::list<FileInfo>::const_iterator next;
    Item request;
    Item sender;
    Item wish;
    QString text;
    // What the tab held when this reply started, and the room left then. Both stay fixed while
    // stored grows. With a cap of 500 and 480 held, room is 20.
    qint64 held = 0;
    qint64 room = 0;
    SearchParser parser;
    GivenResults given;
    Item batch;
    qint64 stored = 0;
    qint64 filtered = 0;
    // Set when a matching record comes after the room is used up. It ends the reading of both
    // lists and makes finishReply stop the search.
    bool cut = false;
    // A record that repeats one of this reply, byte for byte or in folder and name, is dropped
    // before it costs anything more; list nodes stay where they are when the lists are taken over.
    std::unordered_set<std::string_view> names;
    // Folder and name bodies already met in this reply. givenBefore cannot see these, as the batch
    // is joined to its sender and request only in finishReply.
    StoredPairs pairs;
};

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
    // A sender without an item has given nothing yet. The empty value has a null sender, which
    // makes givenBefore answer false at once.
    if (i_user.isNull())
        return {};
    return {i_user, RequestsOf(i_request, i_wish), d["search_result"], d["search_results"],
            d["search_request"]};
}

// True when this sender already gave a file of the same folder and name for one of the requests.
// It intersects the results joined to the name with those joined to the folder, then checks the
// batch of each common result.
bool SharedFoldersManager::givenBefore(const GivenResults& i_given, Item i_folder, Item i_name) {
    if (i_given.sender.isNull() || i_given.requests.empty())
        return false;
    const ItemSet* ofName = i_name.body()->partners(i_given.results);
    const ItemSet* ofFolder = i_folder.body()->partners(i_given.results);
    if (!ofName || !ofFolder)
        return false;
    // Walk the smaller set and look up in the larger: a name in 3 results and a folder in 400 cost
    // 3 lookups, not 400.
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

// The form for a single file. Without a StoredPairs it is checked against stored results only, and
// a repeat gives a null item.
Item SharedFoldersManager::fileInfoToUserFileItem(FileInfo i_file, QString i_user, Item i_request,
                                                  Item i_wish) {
    return storeResult(i_file, givenResults(d["user"]->hasItem(Value(i_user)), i_request, i_wish), nullptr);
}

Item SharedFoldersManager::storeResult(const FileInfo& i_file, const GivenResults& i_given,
                                       StoredPairs* io_inReply) {
    const Item name = d["search_result_file_name"]->item(Value(GetFileName(i_file.name)));
    const Item folder = d["search_result_file_folder"]->item(Value(GetFolder(i_file.name)));
    // Catches records whose raw names differ but split into the same folder and name. The cheaper
    // set lookup comes before the walk in givenBefore.
    if (io_inReply && !io_inReply->emplace(folder.body(), name.body()).second)
        return Item();
    if (givenBefore(i_given, folder, name))
        return Item();
    // Made only after both repeat checks, so a null return leaves no result item to remove.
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
            // The mode travels as a number and is stored as a word; audioAttributes turns "vbr"
            // back into 1 and other words into 0.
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

qint64 SharedFoldersManager::storedResults(const Item& i_request) {
    // A running count, so that the bound never walks the stored results; started from the store
    // once, for a request that already held results before this run.
    const uint ticket = i_request.asUInt();
    auto counted = m_resultCounts.find(ticket);
    if (counted == m_resultCounts.end()) {
        qint64 total = 0;
        for (Item earlier : i_request.items("search_results"))
            total += static_cast<qint64>(earlier.itemCount("search_result"));
        counted = m_resultCounts.emplace(ticket, total).first;
    }
    return counted->second;
}

qint64 SharedFoldersManager::resultsOfTab(const Item& i_request, const Item& i_wish) {
    if (i_wish.isNull())
        return storedResults(i_request);
    // Every search of a wish-list term lands in the term's one tab.
    qint64 total = 0;
    for (const Item& request : i_wish.items("search_request"))
        total += storedResults(request);
    return total;
}

qint64 SharedFoldersManager::resultCap() {
    qint64 cap = kMaxResultsPerTab;
    // The setting can only lower the built-in cap. A negative number becomes 0, which leaves no
    // room, so the first reply that gets as far as this check stops the search.
    if (IsGlobal("max_results_per_search_enabled", Value("yes")))
        cap = qBound<qint64>(0, GetGlobal("max_results_per_search").asInt64(), cap);
    return cap;
}

void SharedFoldersManager::onSearchRequestRemoved(Item i_request) {
    m_resultCounts.erase(i_request.asUInt());
    // A reply in progress is only marked here; storeReplies removes its batch when it next reaches
    // it. One not yet started looks its request up by ticket in startReply instead.
    for (const std::shared_ptr<ReplyInStore>& reply : m_replies)
        if (reply->started && reply->request.body() == i_request.body())
            reply->abandoned = true;
}

void SharedFoldersManager::stopSearchAt(Item i_request, const QString& i_text, qint64 i_count) {
    // Stopping twice changes nothing and logs once. The join is also what makes startReply refuse
    // later replies.
    if (i_request.isConnected("search_stopped"))
        return;
    i_request += d["search_stopped"]->globalItem();
    Log("Shared", 1, QString("Stopping search for %1 at %2 results.").arg(LogPart(i_text)).arg(i_count),
        Item());
}

namespace {

qint64 g_replySliceBytes = SharedFoldersManager::kReplySliceBytes;
// What a record costs beside its name: the items and joins it makes.
constexpr qint64 kRecordCost = 256;

} // namespace

void SharedFoldersManager::setReplySliceBytes(qint64 i_bytes) {
    // At least 1, because storeReplySlice reads nothing on a budget of 0 and the same reply would
    // be put off at every turn.
    g_replySliceBytes = std::max<qint64>(1, i_bytes);
}

// Queues the reply and, if no other is waiting, stores its first slice within this call. The
// caller's lists are left in place when the reply is done by then, and otherwise come back empty.
void SharedFoldersManager::onReceivedSearchResults(QString i_user, uint i_req,
                                                   std::list<FileInfo>& i_publicResults,
                                                   std::list<FileInfo>& i_privateResults, bool i_freeSlots,
                                                   int i_uploadSpeed, int i_uploadsInQueue) {
    auto reply = std::make_shared<ReplyInStore>();
    reply->user = i_user;
    reply->ticket = i_req;
    reply->freeSlots = i_freeSlots;
    reply->uploadSpeed = i_uploadSpeed;
    reply->uploadsInQueue = i_uploadsInQueue;
    reply->pending = &i_publicResults;
    reply->pendingPrivate = &i_privateResults;
    m_replies.push_back(reply);
    // With others ahead, this reply waits its turn. One reply at a time, in order of arrival,
    // keeps the room worked out in startReply true until that reply is finished.
    if (m_replies.size() == 1)
        storeReplies();
    // What is left of it is stored in later turns, from lists of its own.
    if (std::find(m_replies.begin(), m_replies.end(), reply) != m_replies.end()) {
        reply->publicResults.swap(i_publicResults);
        reply->privateResults.swap(i_privateResults);
        // The pointers must follow the swap: next now walks the reply's own nodes and has to be
        // compared with the end of that same list.
        reply->pending = &reply->publicResults;
        reply->pendingPrivate = &reply->privateResults;
    }
}

void SharedFoldersManager::storeReplies() {
    // One budget for the whole turn, shared by all replies handled in it.
    qint64 budget = g_replySliceBytes;
    while (!m_replies.empty()) {
        // A copy of the pointer, which keeps the reply alive for finishReply after it has left the
        // queue.
        std::shared_ptr<ReplyInStore> reply = m_replies.front();
        if (reply->abandoned) {
            // Nothing of it was shown yet, so it goes whole.
            for (Item result : reply->batch.items("search_result"))
                result.remove();
            reply->batch.remove();
            m_replies.pop_front();
            continue;
        }
        if (!reply->started) {
            reply->started = true;
            if (!startReply(*reply)) {
                m_replies.pop_front();
                continue;
            }
        }
        if (!storeReplySlice(*reply, budget))
            break;
        // Taken off the queue before finishReply emits, so that a slot which brings in another
        // reply does not meet this one at the front again.
        m_replies.pop_front();
        finishReply(*reply);
    }
    if (!m_replies.empty())
        m_replyTurnTimer.start();
}

// Decides whether a reply is stored at all and fills in what the slices need. On false the reply
// is dropped and no batch has been made. The sender is marked as received last, so a reply refused
// for an ignored user, a stopped search or a full tab leaves no mark.
bool SharedFoldersManager::startReply(ReplyInStore& io_reply) {
    const QString& user = io_reply.user;
    Item request = d["search_request"]->hasItem(Value(io_reply.ticket));
    Item sender = d["user"]->hasItem(Value(user));
    if (sender.isConnected("is_ignored")) {
        Log("Search", 1, QString("Discarding search results from ignored user %1").arg(LogPart(user)),
            Item());
        return false;
    }
    if (request.isNull() || request.isConnected("search_stopped"))
        return false;
    const QString text = request.hasItem("search_request_text").asString();
    Item wish = request.hasItem("wish_list_item");

    // What the tab may still take, decided before anything is stored: a full tab takes this reply
    // no more than a stopped search would.
    const qint64 held = resultsOfTab(request, wish);
    const qint64 room = resultCap() - held;
    if (room <= 0) {
        stopSearchAt(request, text, held);
        return false;
    }

    io_reply.parser.SetSearchText(text);

    // The mark is kept on the wish-list term, not on the request, so a sender who answered one
    // search of the term is refused in its later searches too.
    if (wish.isNotNull() && wish.isConnected("discard_repeated_results")) {
        Item received = wish.hasItem("received_results_from_users");
        if (received.isNull()) {
            received = d["received_results_from_users"]->newItem();
            wish.connect(received);
        }
        if (sender.isNotNull() && sender.isConnected(received)) {
            Log("Wish List", 1,
                QString("Throwing away repeated search results from user %1").arg(LogPart(user)), Item());
            return false;
        }
        // The user needs an item here to be joined to the mark. In the other cases a sender
        // without one stays null until finishReply has results to store.
        sender = d["user"]->item(Value(user));
        received += sender;
    }

    io_reply.request = request;
    io_reply.sender = sender;
    io_reply.wish = wish;
    io_reply.text = text;
    io_reply.held = held;
    io_reply.room = room;
    // Once per reply: who sends it, and the requests of the search or the wish-list term.
    io_reply.given = givenResults(sender, request, wish);
    io_reply.batch = d["search_results"]->newItem();
    io_reply.next = io_reply.pending->cbegin();
    return true;
}

// Reads records until the lists end or the budget is spent. True means the reply is complete,
// false that records are left; the position is kept in the reply, so the next call goes on from
// there.
bool SharedFoldersManager::storeReplySlice(ReplyInStore& io_reply, qint64& io_budget) {
    for (;;) {
        const std::list<FileInfo>& results =
            io_reply.inPrivate ? *io_reply.pendingPrivate : *io_reply.pending;
        if (io_reply.cut || io_reply.next == results.cend()) {
            if (io_reply.cut || io_reply.inPrivate || !IsGlobal("show_private_search_results", Value("yes")))
                return true;
            io_reply.inPrivate = true;
            io_reply.next = io_reply.pendingPrivate->cbegin();
            continue;
        }
        // Tested after the end of the list, so a reply whose last record used up the budget still
        // finishes in this turn.
        if (io_budget <= 0)
            return false;
        const FileInfo& info = *io_reply.next;
        // Charged before any check, so filtered and repeated records count as well. The last
        // record may overdraw: with a budget of 1000 and 44-byte names, each record costs 300, and
        // the fourth leaves -200.
        io_budget -= kRecordCost + static_cast<qint64>(info.name.size());
        ++io_reply.next;
        if (!io_reply.names.insert(info.name).second)
            continue;
        const QString name = ToQString(info.name);
        if (!io_reply.parser.IsMatch(name)) {
            // Counting goes on past the logging limit; finishReply reports the rest in one line.
            if (++io_reply.filtered <= kMaxFilteredLogLines)
                Log("Search", 1,
                    QString("Filtered out search result %1 from user %2")
                        .arg(LogPart(name), LogPart(io_reply.user)),
                    Item());
            continue;
        }
        // Only a record that passed the filter gets here, so a full tab is not cut off by results
        // it would not have shown.
        if (io_reply.stored == io_reply.room) {
            io_reply.cut = true;
            continue;
        }
        Item result = storeResult(info, io_reply.given, &io_reply.pairs);
        if (result.isNull())
            continue;
        io_reply.batch += result;
        if (io_reply.inPrivate)
            result += d["is_private"]->globalItem();
        ++io_reply.stored;
    }
}

// Joins the batch to its request and sender, which makes its results visible to givenBefore, and
// then announces it. A reply with nothing stored leaves no batch and no signal.
void SharedFoldersManager::finishReply(ReplyInStore& io_reply) {
    const QString& user = io_reply.user;
    if (io_reply.filtered > kMaxFilteredLogLines)
        Log("Search", 1,
            QString("Filtered out %1 more search results from user %2")
                .arg(io_reply.filtered - kMaxFilteredLogLines)
                .arg(LogPart(user)),
            Item());
    Item batch = io_reply.batch;
    Item request = io_reply.request;
    if (io_reply.stored == 0) {
        batch.remove();
        if (io_reply.cut)
            stopSearchAt(request, io_reply.text, io_reply.held);
        return;
    }
    Item sender = io_reply.sender;
    if (sender.isNull())
        sender = d["user"]->item(Value(user));
    batch += request;
    batch += sender;
    batch += d["search_results_user_available"]->item(Value(io_reply.freeSlots ? "yes" : "no"));
    batch += d["search_results_user_speed"]->item(Value(io_reply.uploadSpeed));
    batch += d["search_results_uploads_in_queue"]->item(Value(io_reply.uploadsInQueue));
    // The entry was set up by resultsOfTab in startReply, so this adds to the full earlier count.
    // It comes before the emit, so a reply handled inside a slot already sees the new total.
    m_resultCounts[io_reply.ticket] += io_reply.stored;
    emit searchResults(batch);

    // More came than the tab could take: the search is full.
    if (io_reply.cut)
        stopSearchAt(request, io_reply.text, io_reply.held + io_reply.stored);
}

// Joins the parts that are known with commas: 320, 16 bits and 44100 give "320kbps, 16/44.1kHz",
// followed by the length if there is one. With none of them the text is empty.
QString SharedFoldersManager::getFileItemDisplayString(Item i_item) {
    QString text;
    const Item bitrate = i_item.hasItem("bitrate");
    if (bitrate.isNotNull())
        text += QString::number(bitrate.asInt()) + "kbps";
    const Item sampleRate = i_item.hasItem("sample_rate");
    const Item bits = i_item.hasItem("bits_per_sample");
    // Shown only as a pair; one without the other is left out.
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
    // Statistics of other users are ignored. The own average speed is kept because processSearch
    // sends it with each answer.
    if (!IsGlobal("username", Value(i_user)))
        return;
    SetGlobal(kUploadSpeedSetting, Value(QString::number(i_stats.m_averageSpeed)));
}
