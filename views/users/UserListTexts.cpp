/*
 * Formats the text of user-list cells and builds the keys by which UserRowLess orders the rows.
 */
#include "views/users/UserListTexts.h"

#include "store/TextHelpers.h"

#include <algorithm>

QString FirstLineOf(QString i_note) {
    const QString trimmed = i_note.trimmed();
    QString first = trimmed.split('\n', Qt::KeepEmptyParts, Qt::CaseSensitive).first();
    // Compared with the trimmed note, so blank lines around it add no dots: "\nhi\n" gives "hi",
    // "hi\nyou" gives "hi ...".
    if (first != trimmed)
        first += " ...";
    return first;
}

QString GroupsText(QStringList i_groups) {
    std::sort(i_groups.begin(), i_groups.end());
    return i_groups.join(", ");
}

QString FilesText(long long i_files) {
    return CommafyNumber(i_files);
}

QString SpeedText(long long i_bytesPerSecond, const QString& i_shown) {
    if (i_bytesPerSecond == 0)
        return i_shown;
    // Dividing by 1024.0 keeps the fraction: 1536 gives "1.5".
    return QString("%1").arg(i_bytesPerSecond / 1024.0, 0, 'f', 1);
}

UserRowKey MakeUserRowKey(const QString& i_name, bool i_online) {
    UserRowKey key;
    key.online = i_online;
    // Folded once here, so comparisons need not.
    key.foldedName = i_name.toCaseFolded();
    return key;
}

bool UserRowLess(const UserRowKey& a, const UserRowKey& b) {
    if (a.online != b.online)
        return a.online;
    return a.foldedName < b.foldedName;
}
