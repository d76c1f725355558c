// The search tokens of shared files, the lookup twins of names and folders, and which files have
// audio properties worth reading.
#include "shares/SearchParser.h"
#include "shares/SharedFoldersManager.h"

#include "store/Data.h"
#include "store/TextHelpers.h"

namespace {

const char* const kScannableExtensions[] = {"mp3", "flac", "m4a", "ogg", "wav", "aiff",
                                            "aif", "ape",  "wv",  "wma", "mp2", "aac"};

void JoinTwin(Item i_item, const char* i_twinType) {
    if (i_item.isNull())
        return;
    const QString twin = SharedFoldersManager::getAbsoluteFileName(i_item.asString());
    i_item += d[i_twinType]->item(Value(twin));
}

// Calls i_join with the token item (found or made) of every valid token of the lower-cased text.
template <class Join> void ForEachToken(const QString& i_text, Join i_join) {
    Type* tokens = d["search_token"];
    int start = 0;
    const int length = i_text.size();
    for (int at = 0; at <= length; ++at) {
        if (at < length && !SearchParser::IsSearchTokenSeparator(i_text.at(at)))
            continue;
        if (at > start) {
            const QString token = i_text.mid(start, at - start);
            if (SearchParser::IsValidSearchToken(token))
                i_join(tokens->item(Value(token)));
        }
        start = at + 1;
    }
}

} // namespace

void SharedFoldersManager::tokenizeSharedFile(Item i_file) {
    tokenizeSharedFolder(i_file.hasItem("shared_file_folder"));
    tokenizeSharedFileName(i_file);
}

std::vector<Item> SharedFoldersManager::folderTokens(const QString& i_folder) {
    std::vector<Item> tokens;
    ForEachToken(i_folder.toLower(), [&tokens](Item i_token) { tokens.push_back(i_token); });
    return tokens;
}

void SharedFoldersManager::tokenizeSharedFolder(Item i_folder) {
    // The path is the folder, a backslash and the name: no token spans the backslash, so the
    // folder's tokens are joined once, to the folder, and serve every file in it.
    if (i_folder.isNull() || i_folder.isConnected("search_token"))
        return;
    for (Item token : folderTokens(i_folder.asString()))
        token += i_folder;
}

void SharedFoldersManager::tokenizeSharedFileName(Item i_file) {
    ForEachToken(i_file.hasItem("shared_file_name").asString().toLower(),
                 [&i_file](Item i_token) { i_token += i_file; });
}

bool SharedFoldersManager::isFileNameScannable(QString i_name) {
    const std::string extension = GetFileExtension(i_name.toStdString());
    for (const char* scannable : kScannableExtensions)
        if (extension == scannable)
            return true;
    return false;
}

void SharedFoldersManager::onSharedFileNameAdded(Item i_name) {
    JoinTwin(i_name, "shared_file_lowercase_name");
}

void SharedFoldersManager::onSharedFileFolderAdded(Item i_folder) {
    JoinTwin(i_folder, "shared_file_folder_lowercase_name");
}
