// Answering the searches of other users from the token index.
#include "shares/SharedFoldersManager.h"

#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessenger.h"
#include "shares/SearchParser.h"
#include "shares/UploadQueueProvider.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "store/MemStream.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace {

// More candidates than this and a search is dropped before any string test.
constexpr std::size_t kMaxSearchCandidates = 2000;

} // namespace

void SharedFoldersManager::onDirectFileSearch(QString i_user, uint i_req, QString i_search) {
    if (IsGlobal("username", Value(i_user)))
        return;
    emit searchProcessed(i_search, processSearch(i_user, i_req, i_search));
}

void SharedFoldersManager::onDNetSearchRequest(QString i_user, quint32 i_req, QString i_searchText) {
    onDirectFileSearch(i_user, i_req, i_searchText);
}

AttributeMap SharedFoldersManager::audioAttributes(Item i_file) {
    AttributeMap attributes;
    const Item bitrate = i_file.hasItem("bitrate");
    if (bitrate.isNotNull())
        attributes.attributes.emplace_back(AttributeMap::Bitrate, bitrate.asInt());
    const Item mode = i_file.hasItem("bitrate_mode");
    if (mode.isNotNull())
        attributes.attributes.emplace_back(AttributeMap::BitrateMode, mode.asString() == "vbr" ? 1 : 0);
    const Item length = i_file.hasItem("length_seconds");
    if (length.isNotNull())
        attributes.attributes.emplace_back(AttributeMap::Duration, length.asInt());
    const Item sampleRate = i_file.hasItem("sample_rate");
    if (sampleRate.isNotNull())
        attributes.attributes.emplace_back(AttributeMap::SampleRate, sampleRate.asInt());
    const Item bits = i_file.hasItem("bits_per_sample");
    if (bits.isNotNull())
        attributes.attributes.emplace_back(AttributeMap::BitsPerSample, bits.asInt());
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

std::vector<Item> SharedFoldersManager::searchCandidates(const std::set<QString>& i_tokens, bool& o_tooMany) {
    o_tooMany = false;
    std::vector<Item> tokens;
    for (const QString& text : i_tokens) {
        const Item token = d["search_token"]->hasItem(Value(text));
        if (token.isNull())
            return {};
        tokens.push_back(token);
    }
    if (tokens.empty())
        return {};
    std::vector<std::pair<quint64, Item>> bySize;
    for (Item token : tokens)
        bySize.emplace_back(token.itemCount("shared_file"), token);
    std::sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Item> candidates;
    for (Item file : bySize.front().second.items("shared_file")) {
        bool inAll = true;
        for (std::size_t i = 1; i < bySize.size() && inAll; ++i)
            inAll = file.isConnected(bySize[i].second);
        if (!inAll)
            continue;
        candidates.push_back(file);
        if (candidates.size() > kMaxSearchCandidates) {
            o_tooMany = true;
            return {};
        }
    }
    return candidates;
}

bool SharedFoldersManager::processSearch(QString i_user, uint i_req, QString i_search) {
    if (IsVGlobal("finish_uploads_and_quit", Value("yes")))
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
    auto contains = [](const QString& i_path, const std::set<QString>& i_tokens) {
        for (const QString& token : i_tokens)
            if (i_path.contains(token, Qt::CaseInsensitive))
                return true;
        return false;
    };
    auto containsAll = [](const QString& i_path, const std::set<QString>& i_tokens) {
        for (const QString& token : i_tokens)
            if (!i_path.contains(token, Qt::CaseInsensitive))
                return false;
        return true;
    };
    ItemSet matching;
    for (Item file : candidates) {
        const QString path =
            file.hasItem("shared_file_folder").asString() + '/' + file.hasItem("shared_file_name").asString();
        if (contains(path, excluded) || !containsAll(path, parts) || !containsAll(path, wholes))
            continue;
        matching.insert(file);
    }

    const ItemSet sharedRoots = getUserSharedFolders(i_user);
    const ItemSet visibleRoots = getUserVisibleNotSharedFolders(i_user);
    ItemSet publicFiles;
    ItemSet privateFiles;
    for (Item file : matching) {
        const Item folder = file.hasItem("shared_file_folder");
        const ItemSet roots = folder.items("shared_folder");
        if (!roots.common(sharedRoots).empty())
            publicFiles.insert(file);
        else if (!roots.common(visibleRoots).empty())
            privateFiles.insert(file);
    }
    if (publicFiles.empty() && privateFiles.empty())
        return false;

    std::list<FileInfo> publicList;
    std::list<FileInfo> privateList;
    fileItemsToFileInfoList(publicFiles, publicList);
    fileItemsToFileInfoList(privateFiles, privateList);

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
    if (peerMessenger)
        peerMessenger->SendMessage(i_user, message);
    return true;
}

void SharedFoldersManager::fileItemsToFileInfoList(ItemSet& i_files, std::list<FileInfo>& o_list) {
    std::map<std::string, FileInfo> byName;
    for (Item file : i_files) {
        const QString coded = getSharedFileCodedPath(file);
        // A file that cannot be named by its coded path is never named by its local one.
        if (coded.isEmpty())
            continue;
        FileInfo info;
        info.name = QString(coded).replace('/', '\\').toUtf8().toStdString();
        info.size = file.hasItem("shared_file_size").asInt64();
        info.attributes = audioAttributes(file);
        byName[info.name] = info;
    }
    for (auto& entry : byName)
        o_list.push_back(entry.second);
}
