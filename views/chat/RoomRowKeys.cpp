/*
 * Orders rows by strict less-than tests, so rows can swap the arguments for descending order and
 * keep ties where they were.
 */
#include "views/chat/RoomRowKeys.h"

bool RoomListLess(const RoomListKey& a, const RoomListKey& b, int i_column) {
    if (i_column != 0)
        return a.users < b.users;
    // The first role that differs decides; names count only when all three roles agree.
    if (a.owned != b.owned)
        return a.owned;
    if (a.operated != b.operated)
        return a.operated;
    if (a.member != b.member)
        return a.member;
    return a.foldedName < b.foldedName;
}

bool RoomUserLess(const RoomUserKey& a, const RoomUserKey& b, int i_column) {
    switch (i_column) {
    case 1:
        return a.foldedCountry < b.foldedCountry;
    case 3:
        // Two rows with notes are equal here, as a strict order needs.
        return a.note && !b.note;
    case 4:
        return a.files > b.files;
    case 5:
        return a.speed > b.speed;
    default:
        return a.foldedName < b.foldedName;
    }
}

qint64 RoomCountOf(const QString& i_text) {
    bool ok = false;
    const qint64 count = i_text.toLongLong(&ok, 10);
    return ok ? count : 0;
}
