/*
 * Turns remote file and folder names into local names and builds the folders a download goes into.
 * SafeLocalName cleans one name, and DownloadSubfolders passes each kept part of a remote folder
 * through it. Both the hash tag of a changed name and the number of a repeated one are put in by
 * FitWithInsert, which keeps the result within the byte limit. The functions only compute strings
 * and share no state, so the same input gives the same path.
 */
#include "transfers/DownloadPaths.h"

#include "store/TextHelpers.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>

namespace {

// The names that would step to the current or the parent folder, or name nothing.
const char kDotName[] = "dot";
const char kDotDotName[] = "dotdot";
const char kEmptyName[] = "unnamed";
// An extension longer than this is cut with the rest of the name.
constexpr int kMaxKeptExtensionBytes = 64;

// The longest prefix of i_text whose UTF-8 fits in i_bytes, never splitting a character.
QString CutToUtf8Bytes(const QString& i_text, int i_bytes) {
    const QByteArray utf8 = i_text.toUtf8();
    if (utf8.size() <= i_bytes)
        return i_text;
    if (i_bytes <= 0)
        return QString();
    // The byte at end is the first one dropped. While it is a continuation byte (10xxxxxx) the cut
    // lies inside a character, so it moves back: a two-byte character with room for one byte is
    // dropped whole.
    int end = i_bytes;
    while (end > 0 && (static_cast<unsigned char>(utf8.at(end)) & 0xC0) == 0x80)
        --end;
    return QString::fromUtf8(utf8.constData(), end);
}

int Utf8Size(const QString& i_text) {
    return i_text.toUtf8().size();
}

// i_name with i_insert before its extension, the stem cut so that the whole fits.
QString FitWithInsert(const QString& i_name, const QString& i_insert) {
    const int dot = i_name.lastIndexOf('.');
    QString stem = i_name;
    QString extension;
    // A dot at index 0 starts a hidden file's name and not an extension. The size compared
    // includes the dot.
    if (dot > 0 && Utf8Size(i_name.mid(dot)) <= kMaxKeptExtensionBytes) {
        stem = i_name.left(dot);
        extension = i_name.mid(dot);
    }
    // With a 9-byte hash tag and ".txt" the stem may take 255 - 9 - 4 = 242 bytes.
    const int room = kMaxLocalNameBytes - Utf8Size(i_insert) - Utf8Size(extension);
    return CutToUtf8Bytes(stem, room) + i_insert + extension;
}

QString HashTag(const std::string& i_remoteName) {
    // fromRawData does not copy, which is fine as the string outlives the call. The original bytes
    // are hashed, including what follows a NUL, so names that look alike after cleaning still get
    // different input here.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray::fromRawData(i_remoteName.data(), static_cast<int>(i_remoteName.size())),
        QCryptographicHash::Sha256);
    return "~" + QString::fromLatin1(digest.left(4).toHex());
}

} // namespace

QString SafeLocalName(const std::string& i_remoteName) {
    const std::string::size_type nul = i_remoteName.find('\0');
    const std::string upToNul = nul == std::string::npos ? i_remoteName : i_remoteName.substr(0, nul);
    QString name = ToQString(upToNul);
    // If the text does not encode back to the same bytes, decoding has lost something, and the
    // name counts as changed.
    bool changed = nul != std::string::npos || name.toUtf8() != QByteArray::fromStdString(upToNul);
    if (name.contains('/') || name.contains('\\')) {
        name.replace('/', '_').replace('\\', '_');
        changed = true;
    }
    if (name.isEmpty() || name == "." || name == "..") {
        name = name.isEmpty() ? kEmptyName : name == "." ? kDotName : kDotDotName;
        changed = true;
    }
    if (!changed && Utf8Size(name) <= kMaxLocalNameBytes)
        return name;
    // For example "a/b.txt" becomes "a_b", then "~" and eight hex digits, then ".txt".
    return FitWithInsert(name, HashTag(i_remoteName));
}

QString NumberedLocalName(const QString& i_name, int i_number) {
    if (i_number <= 0)
        return i_name;
    return FitWithInsert(i_name, QString(" (%1)").arg(i_number));
}

QString DownloadBaseFolder(const QString& i_downloadFolder, bool i_split, bool i_complete) {
    QString folder = i_downloadFolder;
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    if (i_split)
        folder += i_complete ? "/complete" : "/downloading";
    return folder;
}

int BoundedSubfolderLevel(const std::string& i_remoteFolder, int i_level) {
    const auto separators = std::count_if(i_remoteFolder.begin(), i_remoteFolder.end(),
                                          [](char i_c) { return i_c == '\\' || i_c == '/'; });
    return static_cast<int>(qBound<qint64>(0, i_level, static_cast<qint64>(separators) + 1));
}

QString DownloadSubfolders(const std::string& i_remoteFolder, int i_level,
                           const std::string& i_localSubfolder) {
    if (i_remoteFolder.empty())
        return QString();
    QString subfolders;
    std::string rest = i_remoteFolder;
    // Parts are taken from the deepest upwards and put in front of the result. For
    // "music\rock\live" at level 1 with the local subfolder "mine", n = 1 gives "/live" and n = 0
    // gives "/mine/live". The local subfolder is cleaned like a remote part.
    for (int n = BoundedSubfolderLevel(i_remoteFolder, i_level);; --n) {
        const std::string part = n == 0 && !i_localSubfolder.empty() ? i_localSubfolder : GetFileName(rest);
        subfolders.prepend("/" + SafeLocalName(part));
        if (n == 0)
            break;
        rest = GetParentFolder(rest);
    }
    return subfolders;
}
