// Answering the searches of other users from the token index.
#include "shares/SharedFoldersManager.h"

#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessenger.h"
#include "shares/SearchParser.h"
#include "shares/SubstringMatcher.h"
#include "shares/UploadQueueProvider.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/Log.h"
#include "store/MemStream.h"
#include "store/Type.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

// More candidates than this and a search is dropped before any string test.
constexpr std::size_t kMaxSearchCandidates = 2000;

} // namespace

void SharedFoldersManager::onDirectFileSearch(QString i_user, uint i_req, QString i_search) {
    if (IsGlobal("username", Value(i_user)))
        return;
    // A text past the bound is not answered, nor listed among the received searches.
    if (!SearchParser::IsWithinBounds(i_search))
        return;
    emit searchProcessed(i_search, processSearch(i_user, i_req, i_search));
}

void SharedFoldersManager::onDNetSearchRequest(QString i_user, quint32 i_req, QString i_searchText) {
    onDirectFileSearch(i_user, i_req, i_searchText);
}

SharedFoldersManager::AudioTypes::AudioTypes()
    : bitrate(d["bitrate"]), mode(d["bitrate_mode"]), length(d["length_seconds"]),
      sampleRate(d["sample_rate"]), bits(d["bits_per_sample"]) {}

AttributeMap SharedFoldersManager::audioAttributes(Item i_file, const AudioTypes& i_types) {
    const ItemBody* file = i_file.body();
    return audioAttributes({file->hasItem(i_types.bitrate), file->hasItem(i_types.mode),
                            file->hasItem(i_types.length), file->hasItem(i_types.sampleRate),
                            file->hasItem(i_types.bits)});
}

AttributeMap SharedFoldersManager::audioAttributes(const AudioItems& i_items) {
    AttributeMap attributes;
    if (i_items.bitrate.isNotNull())
        attributes.attributes.emplace_back(AttributeMap::Bitrate, i_items.bitrate.asInt());
    if (i_items.mode.isNotNull())
        attributes.attributes.emplace_back(AttributeMap::BitrateMode,
                                           i_items.mode.value().bytes() == "vbr" ? 1 : 0);
    if (i_items.length.isNotNull())
        attributes.attributes.emplace_back(AttributeMap::Duration, i_items.length.asInt());
    if (i_items.sampleRate.isNotNull())
        attributes.attributes.emplace_back(AttributeMap::SampleRate, i_items.sampleRate.asInt());
    if (i_items.bits.isNotNull())
        attributes.attributes.emplace_back(AttributeMap::BitsPerSample, i_items.bits.asInt());
    return attributes;
}

bool SharedFoldersManager::compressMessage(quint32 i_code, MemStream& i_body, MemStream& o_message) {
    const uLong length = static_cast<uLong>(i_body.GetWriteIndex());
    // Twice the body plus 12 always holds a zlib stream; a body beyond this could not be sent anyway.
    if (length > static_cast<uLong>(std::numeric_limits<int>::max() / 2 - 12))
        return false;
    uLongf outLength = length * 2 + 12;
    std::vector<Bytef> out(outLength);
    const int result = compress2(out.data(), &outLength, reinterpret_cast<const Bytef*>(i_body.GetBuffer()),
                                 length, Z_DEFAULT_COMPRESSION);
    if (result != Z_OK || outLength == 0 || outLength > out.size())
        return false;
    o_message.Write(i_code);
    o_message.WriteBuffer(out.data(), outLength);
    return true;
}

namespace {

// The members of one type joined to an item, or null.
const ItemSet* JoinedOfType(Item i_item, Type* i_type) {
    const auto joined = i_item.body()->connections.find(i_type);
    return joined == i_item.body()->connections.end() ? nullptr : &joined->second;
}

bool Holds(const ItemSet* i_set, Item i_item) {
    return i_set && i_set->contains(i_item);
}

// The item's number as Item::asInt64 reads it, without a detour through QString for the plain
// decimal the store writes.
long long NumberOf(Item i_item) {
    if (i_item.isNull())
        return 0;
    const std::string& bytes = i_item.body()->value.bytes();
    long long number = 0;
    const auto parsed = std::from_chars(bytes.data(), bytes.data() + bytes.size(), number);
    if (parsed.ec == std::errc() && parsed.ptr == bytes.data() + bytes.size() && !bytes.empty() &&
        bytes[0] != '-')
        return number;
    return i_item.asInt64();
}

} // namespace

template <class Take>
void SharedFoldersManager::forEachFileWithTokens(const std::set<QString>& i_tokens, Take i_take) {
    Type* tokenType = d["search_token"];
    Type* files = d["shared_file"];
    Type* folders = d["shared_file_folder"];
    // Per token: the files whose name has it and the folders whose path has it.
    struct Lists {
        const ItemSet* files;
        const ItemSet* folders;
        quint64 size;
    };
    std::vector<Lists> lists;
    // Only the smallest matters: a token's count stops once it is past the smallest so far.
    quint64 smallestSize = std::numeric_limits<quint64>::max();
    for (const QString& text : i_tokens) {
        const Item token = tokenType->hasItem(Value(text));
        if (token.isNull())
            return;
        Lists entry{JoinedOfType(token, files), JoinedOfType(token, folders), 0};
        if (entry.files)
            entry.size += entry.files->size();
        if (entry.folders)
            for (Item folder : *entry.folders) {
                if (entry.size > smallestSize)
                    break;
                const ItemSet* inFolder = JoinedOfType(folder, files);
                entry.size += inFolder ? inFolder->size() : 0;
            }
        smallestSize = std::min(smallestSize, entry.size);
        lists.push_back(entry);
    }
    if (lists.empty())
        return;
    std::sort(lists.begin(), lists.end(), [](const Lists& a, const Lists& b) { return a.size < b.size; });
    // The files of the smallest token are looked up in the others: a file has a token when its
    // name or its folder is joined to it.
    // The folder is looked up only when a token is in some folder's path.
    const bool anyFolders =
        std::any_of(lists.begin() + 1, lists.end(), [](const Lists& i_lists) { return i_lists.folders; });
    auto inAll = [&lists, folders, anyFolders](Item i_file) {
        const Item folder = anyFolders ? i_file.body()->hasItem(folders) : Item();
        for (std::size_t n = 1; n < lists.size(); ++n)
            if (!Holds(lists[n].files, i_file) && !Holds(lists[n].folders, folder))
                return false;
        return true;
    };
    const Lists& smallest = lists.front();
    if (smallest.files)
        for (Item file : *smallest.files)
            if (inAll(file) && !i_take(file))
                return;
    if (smallest.folders)
        for (Item folder : *smallest.folders) {
            const ItemSet* inFolder = JoinedOfType(folder, files);
            if (!inFolder)
                continue;
            for (Item file : *inFolder)
                // Met already through its name.
                if (!Holds(smallest.files, file) && inAll(file) && !i_take(file))
                    return;
        }
}

std::vector<Item> SharedFoldersManager::searchCandidates(const std::set<QString>& i_tokens, bool& o_tooMany) {
    o_tooMany = false;
    // Of all the files, those with every token are at least the files with each token added up,
    // less all the files once for each token after the first: words that nearly every file has
    // are over the cap before any file is looked up. A token's files are at least those named
    // with it, and at least those in its folders (a file is in one folder, so these add up).
    Type* tokenType = d["search_token"];
    Type* files = d["shared_file"];
    Type* folders = d["shared_file_folder"];
    const qint64 cap = static_cast<qint64>(kMaxSearchCandidates);
    const qint64 all = static_cast<qint64>(files->itemCount());
    qint64 atLeast = -all * (static_cast<qint64>(i_tokens.size()) - 1);
    struct InFolders {
        const ItemSet* folders;
        qint64 byName;
    };
    std::vector<InFolders> inFolders;
    // The bound if every folder word were in the folders of all the files.
    qint64 atMost = atLeast;
    for (const QString& text : i_tokens) {
        const Item token = tokenType->hasItem(Value(text));
        if (token.isNull())
            continue;
        const ItemSet* named = JoinedOfType(token, files);
        const qint64 byName = named ? static_cast<qint64>(named->size()) : 0;
        atLeast += byName;
        const ItemSet* tokenFolders = JoinedOfType(token, folders);
        if (tokenFolders)
            inFolders.push_back({tokenFolders, byName});
        atMost += tokenFolders ? all : byName;
    }
    // The folders are read only when their files could decide, and no further than that.
    if (atLeast <= cap && atMost > cap)
        for (const InFolders& word : inFolders) {
            qint64 byFolder = 0;
            for (Item folder : *word.folders) {
                const ItemSet* inFolder = JoinedOfType(folder, files);
                byFolder += inFolder ? static_cast<qint64>(inFolder->size()) : 0;
                if (atLeast - word.byName + byFolder > cap)
                    break;
            }
            atLeast += std::max<qint64>(0, byFolder - word.byName);
            if (atLeast > cap)
                break;
        }
    if (atLeast > cap) {
        o_tooMany = true;
        return {};
    }
    std::vector<Item> candidates;
    forEachFileWithTokens(i_tokens, [&](Item i_file) {
        candidates.push_back(i_file);
        if (candidates.size() <= kMaxSearchCandidates)
            return true;
        o_tooMany = true;
        return false;
    });
    if (o_tooMany)
        return {};
    return candidates;
}

ItemSet SharedFoldersManager::filesWithTokens(const std::set<QString>& i_tokens) {
    ItemSet found;
    forEachFileWithTokens(i_tokens, [&found](Item i_file) {
        found.insert(i_file);
        return true;
    });
    return found;
}

bool SharedFoldersManager::processSearch(QString i_user, uint i_req, QString i_search) {
    if (IsVGlobal("finish_uploads_and_quit", Value("yes")))
        return false;
    if (!SearchParser::IsWithinBounds(i_search))
        return false;
    SearchParser parser;
    if (!parser.SetSearchText(i_search))
        return false;
    const std::set<QString> included = parser.GetIncludedTokenSet();
    if (included.empty())
        return false;
    bool tooMany = false;
    const std::vector<Item> candidates = searchCandidates(included, tooMany);
    if (candidates.empty())
        return false;

    const std::set<QString> excluded = parser.GetExcludedTokenSet();
    const std::set<QString> parts = parser.GetIncludedPartTokenSet();
    const std::set<QString> wholes = parser.GetWholeTokenSet();
    // The tokens are lower case already; the path is lowered once per candidate and read once for
    // all the words of a kind, so the work per candidate does not grow with the number of words.
    const SubstringMatcher excludedWords(excluded);
    const SubstringMatcher partWords(parts);
    const SubstringMatcher wholeWords(wholes);
    const bool testPaths = !excluded.empty() || !parts.empty() || !wholes.empty();
    const ItemSet sharedRoots = getUserSharedFolders(i_user);
    const ItemSet visibleRoots = getUserVisibleNotSharedFolders(i_user);
    auto joinedToOne = [](Item i_folder, const ItemSet& i_roots) {
        for (Item root : i_roots)
            if (i_folder.isConnected(root))
                return true;
        return false;
    };
    // Files of one folder share its access: decided once per folder.
    enum Access { Hidden, Public, Private };
    std::map<ItemBody*, Access> folderAccess;
    ItemSet publicFiles;
    ItemSet privateFiles;
    Type* folders = d["shared_file_folder"];
    for (Item file : candidates) {
        const Item folder = file.body()->hasItem(folders);
        if (testPaths) {
            const QString path =
                (folder.asString() + '/' + file.hasItem("shared_file_name").asString()).toLower();
            if (excludedWords.containsAny(path) || !partWords.containsAll(path) ||
                !wholeWords.containsAll(path))
                continue;
        }
        auto access = folderAccess.find(folder.body());
        if (access == folderAccess.end())
            access = folderAccess
                         .emplace(folder.body(), joinedToOne(folder, sharedRoots)    ? Public
                                                 : joinedToOne(folder, visibleRoots) ? Private
                                                                                     : Hidden)
                         .first;
        if (access->second == Public)
            publicFiles.insert(file);
        else if (access->second == Private)
            privateFiles.insert(file);
    }
    if (publicFiles.empty() && privateFiles.empty())
        return false;

    std::list<FileInfo> publicList;
    std::list<FileInfo> privateList;
    fileItemsToFileInfoList(publicFiles, publicList);
    fileItemsToFileInfoList(privateFiles, privateList);
    // Files without a coded path are left out; nothing else to name means no reply.
    if (publicList.empty() && privateList.empty())
        return false;

    MemStream body;
    body.Write(GetGlobal("username").asString());
    body.Write(static_cast<unsigned int>(i_req));
    body.Write(publicList);
    const bool freeSlot = gp_uploadQueueProvider && gp_uploadQueueProvider->isFreeToUpload();
    body.Write(static_cast<unsigned char>(freeSlot ? 1 : 0));
    body.Write(static_cast<int>(GetGlobal(kUploadSpeedSetting).asInt()));
    body.Write(static_cast<int>(gp_uploadQueueProvider ? gp_uploadQueueProvider->queuedUploadCount() : 0));
    body.Write(AttributeTranslationTable());
    body.Write(privateList);

    MemStream message;
    if (!compressMessage(PM_FILE_SEARCH_RESULT, body, message)) {
        Log("Search", 1, QString("Could not compress search results for user %1").arg(i_user), Item());
        return false;
    }
    Log("Search", 1, QString("Sending search results to user %1 for search string %2").arg(i_user, i_search),
        Item());
    // The searcher's name is the server's or a distributed parent's word; an answer that shows
    // more than a user we know nothing of may see goes only to the address the server reports.
    if (peerMessenger && seesMoreThanUnknownUser(i_user))
        peerMessenger->SendMessageToReportedAddress(i_user, message);
    else if (peerMessenger)
        peerMessenger->SendMessage(i_user, message);
    return true;
}

void SharedFoldersManager::fileItemsToFileInfoList(ItemSet& i_files, std::list<FileInfo>& o_list) {
    Type* folders = d["shared_file_folder"];
    Type* names = d["shared_file_name"];
    Type* sizes = d["shared_file_size"];
    Type* shareRoots = d["shared_folder"];
    const AudioTypes audio;
    static const std::string kNoName;
    // Built in the files' order, then sorted by name by relinking the nodes, never copying them.
    std::list<FileInfo> infos;
    // Coded once per folder, with the separators peers expect.
    std::unordered_map<ItemBody*, std::string> folderNames;
    RootCodes roots;
    for (Item file : i_files) {
        // A file has a few kinds of partners: read them in one pass rather than one lookup each.
        Item folder;
        Item name;
        Item size;
        AudioItems values;
        for (const auto& joined : file.body()->connections) {
            if (joined.second.empty())
                continue;
            Type* type = joined.first;
            Item* slot = type == folders            ? &folder
                         : type == names            ? &name
                         : type == sizes            ? &size
                         : type == audio.bitrate    ? &values.bitrate
                         : type == audio.mode       ? &values.mode
                         : type == audio.length     ? &values.length
                         : type == audio.sampleRate ? &values.sampleRate
                         : type == audio.bits       ? &values.bits
                                                    : nullptr;
            if (slot)
                *slot = joined.second.item();
        }
        auto named = folderNames.find(folder.body());
        if (named == folderNames.end()) {
            std::string coded = codedFolderBytes(folder, roots, shareRoots);
            // The folder "/" codes as the code and "/" already.
            if (!coded.empty() && coded.back() != '/')
                coded += '/';
            std::replace(coded.begin(), coded.end(), '/', '\\');
            named = folderNames.emplace(folder.body(), std::move(coded)).first;
        }
        // A file that cannot be named by its coded path is never named by its local one.
        if (named->second.empty())
            continue;
        const std::string& nameBytes = name.isNull() ? kNoName : name.body()->value.bytes();
        FileInfo& info = infos.emplace_back();
        info.name.reserve(named->second.size() + nameBytes.size());
        info.name = named->second;
        const std::size_t start = info.name.size();
        info.name += nameBytes;
        std::replace(info.name.begin() + static_cast<std::ptrdiff_t>(start), info.name.end(), '/', '\\');
        info.size = NumberOf(size);
        info.attributes = audioAttributes(values);
    }
    // By name; of files of the same name the later one stands, as a map assigned in turn keeps it
    // (the sort is stable).
    infos.sort([](const FileInfo& a, const FileInfo& b) { return a.name < b.name; });
    for (auto info = infos.begin(); info != infos.end();) {
        const auto next = std::next(info);
        if (next != infos.end() && next->name == info->name)
            infos.erase(info);
        info = next;
    }
    o_list.splice(o_list.end(), infos);
}
