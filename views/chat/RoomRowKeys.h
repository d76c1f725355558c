#pragma once

#include <QString>
#include <QtGlobal>

// The orders of the room list and of a room's user list, as pure keys: each row keeps its key,
// made when its cells are set, and a comparison reads only the two keys.

// A row of the room list: the own user's roles in the room, its name and its user count.
struct RoomListKey {
    bool owned = false;
    bool operated = false;
    bool member = false;
    // The room name, case-folded.
    QString foldedName;
    qint64 users = 0;
};

// True when a sorts before b in ascending order of the column: column 0 puts owned, then
// operated, then member rooms first, each group by name without regard to case; every other
// column compares the user counts.
bool RoomListLess(const RoomListKey& a, const RoomListKey& b, int i_column);

// A room's user as its row sorts.
struct RoomUserKey {
    QString foldedName;
    QString foldedCountry;
    bool note = false;
    qint64 files = 0;
    qint64 speed = 0;
};

// True when a sorts before b in ascending order of the column: 1 by country code (empty first),
// 3 the users with a note first, 4 the most files first, 5 the fastest first, any other column by
// name; all texts without regard to case. Rows equal under the column are not less either way.
bool RoomUserLess(const RoomUserKey& a, const RoomUserKey& b, int i_column);

// A user count cell's text read as a number: anything but decimal digits counts 0.
qint64 RoomCountOf(const QString& i_text);
