// Folder codes, coded paths and the lookup of a shared file by path.
#include "shares/SharedFoldersManager.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/Log.h"
#include "store/TextHelpers.h"

namespace {

const char kCodeAlphabet[] = "abcdefghijklmnopqrstuvwxyz";
constexpr int kCodeLetters = 5;
// "@@" and the letters.
constexpr int kCodeLength = 2 + kCodeLetters;

// The folder part of a share root's path that its code stands for: one trailing separator
// dropped, then everything before the last one.
QString ParentOfRoot(QString i_root) {
    if (i_root.endsWith('/') || i_root.endsWith('\\'))
        i_root.chop(1);
    const int last = std::max(i_root.lastIndexOf('/'), i_root.lastIndexOf('\\'));
    return last < 0 ? i_root : i_root.left(last);
}

// Backslashes as "/" and runs of "/" as one, letter case kept.
QString UnifySeparators(const QString& i_path) {
    QString path;
    path.reserve(i_path.size());
    for (QChar c : i_path) {
        if (c == '\\')
            c = '/';
        if (c == '/' && path.endsWith('/'))
            continue;
        path += c;
    }
    return path;
}

// The folder and the name of a normalised path (one trailing "/" dropped first). A file directly
// in "/" has the folder "/", as the walk names it.
void SplitPath(QString i_path, QString& o_folder, QString& o_name) {
    if (i_path.endsWith('/'))
        i_path.chop(1);
    const int last = i_path.lastIndexOf('/');
    o_name = last < 0 ? i_path : i_path.mid(last + 1);
    o_folder = last < 0 ? i_path : last == 0 ? QStringLiteral("/") : i_path.left(last);
}

} // namespace

QString SharedFoldersManager::getFolderCode(QString i_folder) {
    Item folder = d["folder_name"]->item(Value(i_folder));
    const Item existing = folder.hasItem("folder_code");
    if (existing.isNotNull() && !existing.asString().isEmpty())
        return existing.asString();
    QString code;
    do
        code = "@@" + RandomString(QString::fromLatin1(kCodeAlphabet), kCodeLetters);
    while (d["folder_code"]->hasItem(Value(code)).isNotNull());
    folder += d["folder_code"]->item(Value(code));
    return code;
}

QString SharedFoldersManager::getSharedFileFolderCodedPath(Item i_folder) {
    const Item root = i_folder.items("shared_folder").item();
    if (root.isNull())
        return QString();
    const QString parent = ParentOfRoot(root.asString());
    const QString path = i_folder.asString();
    if (!path.startsWith(parent))
        return QString();
    return getFolderCode(parent) + path.mid(parent.size());
}

std::string SharedFoldersManager::codedFolderBytes(Item i_folder, RootCodes& io_roots, Type* i_shareRoots) {
    const Item root = i_folder.body()->hasItem(i_shareRoots);
    if (root.isNull())
        return std::string();
    auto known = io_roots.find(root.body());
    if (known == io_roots.end()) {
        const QString parent = ParentOfRoot(root.asString());
        known = io_roots
                    .emplace(root.body(),
                             std::make_pair(Value(parent).bytes(), Value(getFolderCode(parent)).bytes()))
                    .first;
    }
    // The same text as the coded path above, in UTF-8: a prefix of the text is a prefix of its bytes.
    const std::string& parent = known->second.first;
    const std::string& code = known->second.second;
    const std::string& path = i_folder.body()->value.bytes();
    if (path.compare(0, parent.size(), parent) != 0)
        return std::string();
    std::string coded;
    // Room for the separator the caller adds.
    coded.reserve(code.size() + path.size() - parent.size() + 1);
    coded += code;
    coded.append(path, parent.size(), std::string::npos);
    return coded;
}

QString SharedFoldersManager::getSharedFileCodedPath(Item i_file) {
    const QString folder = getSharedFileFolderCodedPath(i_file.hasItem("shared_file_folder"));
    if (folder.isEmpty())
        return QString();
    // The folder "/" codes as the code and "/": its files take no second separator.
    const QChar separator = folder.endsWith('/') ? QChar() : QChar('/');
    return separator.isNull() ? folder + i_file.hasItem("shared_file_name").asString()
                              : folder + separator + i_file.hasItem("shared_file_name").asString();
}

QString SharedFoldersManager::decodePath(QString i_path) {
    if (!i_path.startsWith("@@"))
        return i_path;
    const Item code = d["folder_code"]->hasItem(Value(i_path.left(kCodeLength)));
    const Item folder = code.hasItem("folder_name");
    // The code of the share root "/" stands for the empty text, which is still a folder.
    if (folder.isNull())
        return i_path;
    return folder.asString() + i_path.mid(kCodeLength);
}

QString SharedFoldersManager::getAbsoluteFileName(QString i_path) {
    return UnifySeparators(i_path.toLower());
}

Item SharedFoldersManager::getSharedFileItem(QString i_path) {
    const QString decoded = decodePath(i_path);
    const QString path = getAbsoluteFileName(decoded);
    QString folder;
    QString name;
    SplitPath(path, folder, name);

    const ItemSet files = namesWithTwin(name).items("shared_file");
    if (!files.empty()) {
        const ItemSet folders = foldersWithTwin(folder);
        ItemSet matching;
        for (Item file : files)
            if (folders.hasItem(file.hasItem("shared_file_folder")))
                matching.insert(file);
        if (!matching.empty()) {
            // Names and folders that differ only in case are different files: the one spelt
            // exactly as asked comes first.
            QString exactFolder;
            QString exactName;
            SplitPath(UnifySeparators(decoded), exactFolder, exactName);
            for (Item file : matching)
                if (file.hasItem("shared_file_name").asString() == exactName &&
                    UnifySeparators(file.hasItem("shared_file_folder").asString()) == exactFolder)
                    return file;
            return matching.item();
        }
    }
    Log("Shared File Not Found", 1, QString("For path %1").arg(path), Item());
    return Item();
}
