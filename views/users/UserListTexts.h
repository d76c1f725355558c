#pragma once

#include <QString>
#include <QStringList>

// What the user list's cells say, and the order of its rows, apart from any widget.

// The note cell of the user list: the note's first line, with " ..." when the note goes on.
QString FirstLineOf(QString i_note);
// The groups cell: the names in case-sensitive ascending order, joined with ", ".
QString GroupsText(QStringList i_groups);
// The files cell: the count with thousands separators; empty for 0 or less.
QString FilesText(long long i_files);
// The speed cell for a reported average in bytes per second: kilobytes with one decimal; a report
// of 0 keeps what the cell shows.
QString SpeedText(long long i_bytesPerSecond, const QString& i_shown);

// A user-list row's place: online users first, then names compared without regard to case.
struct UserRowKey {
    bool online = false;
    QString foldedName;
};
UserRowKey MakeUserRowKey(const QString& i_name, bool i_online);
bool UserRowLess(const UserRowKey& a, const UserRowKey& b);
