// The search tokens of shared files, the lookup twins of names and folders, and which files have
// audio properties worth reading.
#include "shares/SearchParser.h"
#include "shares/SharedFoldersManager.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/TextHelpers.h"
#include "store/Type.h"

#include <cctype>
#include <string>
#include <string_view>

namespace {

const char* const kScannableExtensions[] = {"mp3", "flac", "m4a", "ogg", "wav", "aiff",
                                            "aif", "ape",  "wv",  "wma", "mp2", "aac"};

// Whether the text after a name's last full stop is a scannable extension, its letters lowered as
// GetFileExtension lowers them.
bool IsScannableExtension(std::string_view i_extension) {
    // Asked for every file of a merge: lowered into a small buffer, compared by length first.
    char lowered[4];
    if (i_extension.size() > sizeof(lowered))
        return false;
    for (std::size_t n = 0; n < i_extension.size(); ++n)
        lowered[n] = static_cast<char>(std::tolower(static_cast<unsigned char>(i_extension[n])));
    const std::string_view extension(lowered, i_extension.size());
    for (const char* scannable : kScannableExtensions)
        if (extension == std::string_view(scannable))
            return true;
    return false;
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

// The same cut of UTF-8 text that is all ASCII, byte by byte: the Unicode lower-casing and the
// token rules do to ASCII exactly this, and most names are ASCII. False, and nothing joined, when
// the text is not.
template <class Join> bool ForEachAsciiToken(const std::string& i_text, Type* i_tokens, Join i_join) {
    for (char c : i_text)
        if (static_cast<unsigned char>(c) & 0x80)
            return false;
    Type* tokens = i_tokens;
    std::string token;
    bool digit = false;
    auto take = [&] {
        if (token.size() >= 3 && !digit)
            i_join(tokens->item(Value(token)));
        token.clear();
        digit = false;
    };
    for (char c : i_text) {
        if (SearchParser::IsSearchTokenSeparator(QChar(c))) {
            take();
            continue;
        }
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        digit = digit || (c >= '0' && c <= '9');
        token += c;
    }
    take();
    return true;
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
    tokenizeSharedFileName(i_file, d["shared_file_name"], d["search_token"]);
}

void SharedFoldersManager::tokenizeSharedFileName(Item i_file, Type* i_names, Type* i_tokens) {
    const Item name = i_file.body()->hasItem(i_names);
    auto join = [&i_file](Item i_token) { i_token += i_file; };
    if (name.isNull() || !ForEachAsciiToken(name.body()->value.bytes(), i_tokens, join))
        ForEachToken(name.asString().toLower(), join);
}

bool SharedFoldersManager::isFileNameScannable(QString i_name) {
    // The extension as GetFileExtension takes it: after the last full stop, ASCII letters lowered
    // (the longest scannable one has four letters).
    const int dot = i_name.lastIndexOf('.');
    if (dot < 0 || i_name.size() - dot - 1 > 4)
        return false;
    std::string extension;
    for (QChar c : i_name.midRef(dot + 1)) {
        if (c.unicode() >= 0x80)
            return false;
        extension += static_cast<char>(c.unicode());
    }
    return IsScannableExtension(extension);
}

bool SharedFoldersManager::isFileNameScannable(std::string_view i_name) {
    const std::size_t dot = i_name.rfind('.');
    if (dot == std::string_view::npos || i_name.size() - dot - 1 > 4)
        return false;
    return IsScannableExtension(i_name.substr(dot + 1));
}

void SharedFoldersManager::onSharedFileNameAdded(Item i_name) {
    m_nameTwins.add(i_name);
}

void SharedFoldersManager::onSharedFileFolderAdded(Item i_folder) {
    m_folderTwins.add(i_folder);
}

void SharedFoldersManager::onSharedFileNameRemoved(Item i_name) {
    m_nameTwins.remove(i_name);
}

void SharedFoldersManager::onSharedFileFolderRemoved(Item i_folder) {
    m_folderTwins.remove(i_folder);
    onSharedFileRemoved(i_folder);
}
