#include "transfers/DownloadPaths.h"

#include "store/TextHelpers.h"

#include <QByteArray>

namespace {

// The names that would step to the current or the parent folder, or name nothing.
const char kDotName[] = "dot";
const char kDotDotName[] = "dotdot";
const char kEmptyName[] = "unnamed";

// The longest prefix of i_text whose UTF-8 fits in i_bytes, never splitting a character.
QString CutToUtf8Bytes(const QString& i_text, int i_bytes) {
    const QByteArray utf8 = i_text.toUtf8();
    if (utf8.size() <= i_bytes)
        return i_text;
    int end = i_bytes;
    while (end > 0 && (static_cast<unsigned char>(utf8.at(end)) & 0xC0) == 0x80)
        --end;
    return QString::fromUtf8(utf8.constData(), end);
}

QString FitName(const QString& i_name) {
    if (i_name.toUtf8().size() <= kMaxLocalNameBytes)
        return i_name;
    const int dot = i_name.lastIndexOf('.');
    if (dot > 0) {
        const QString extension = i_name.mid(dot);
        const int room = kMaxLocalNameBytes - extension.toUtf8().size();
        const QString stem = room > 0 ? CutToUtf8Bytes(i_name.left(dot), room) : QString();
        if (!stem.isEmpty())
            return stem + extension;
    }
    return CutToUtf8Bytes(i_name, kMaxLocalNameBytes);
}

} // namespace

QString SafeLocalName(const std::string& i_remoteName) {
    const std::string::size_type nul = i_remoteName.find('\0');
    QString name = ToQString(nul == std::string::npos ? i_remoteName : i_remoteName.substr(0, nul));
    name.replace('/', '_').replace('\\', '_');
    name = FitName(name);
    if (name.isEmpty())
        return kEmptyName;
    if (name == ".")
        return kDotName;
    if (name == "..")
        return kDotDotName;
    return name;
}

QString DownloadBaseFolder(const QString& i_downloadFolder, bool i_split, bool i_complete) {
    QString folder = i_downloadFolder;
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    if (i_split)
        folder += i_complete ? "/complete" : "/downloading";
    return folder;
}

QString DownloadSubfolders(const std::string& i_remoteFolder, int i_level,
                           const std::string& i_localSubfolder) {
    if (i_remoteFolder.empty())
        return QString();
    QString subfolders;
    std::string rest = i_remoteFolder;
    for (int n = qMax(0, i_level);; --n) {
        const std::string part = n == 0 && !i_localSubfolder.empty() ? i_localSubfolder : GetFileName(rest);
        subfolders.prepend("/" + SafeLocalName(part));
        if (n == 0)
            break;
        rest = GetParentFolder(rest);
    }
    return subfolders;
}
