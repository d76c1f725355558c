#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// The numbers a results row is ordered by: small enough to be copied beside each row for a sort.
struct SearchRowNumbers {
    // Column 1 under Qt::UserRole: one of the user's results is private.
    bool privateMark = false;
    // Column 1 is the free-slot mark.
    bool freeSlot = false;
    // Column 1 as a number, 0 when it is not one (the mark, or an empty cell).
    qint64 queue = 0;
    // Column 2 as a number, 0 when empty.
    double speed = 0;
    // The row stands for one stored result (a file row or a flat-list row).
    bool hasResult = false;
    qint64 size = 0;
    qint32 bitrate = 0;
};

// What a results row is ordered by, kept up to date as its cells are set, so that a sort reads
// no text and no store item per comparison.
struct SearchRowKeys : SearchRowNumbers {
    // Column 4 whole: the cell shows it cut when it is very long.
    QString fileName;
};

// Each returns whether a sorts before b in ascending order of its column; each is a strict weak
// order over any rows.
namespace SearchRowOrder {

// "Free" as one tuple: private mark (marked first), free slot (none first), queue length
// (longer first), speed (slower first), file name (reversed, case-sensitive).
bool freeLess(const SearchRowKeys& a, const SearchRowKeys& b);
// "Free" without the file name: negative, zero or positive as a sorts before, with or after b.
int freeLead(const SearchRowNumbers& a, const SearchRowNumbers& b);
// "Free"'s last key: the file name reversed, case-sensitive.
bool freeNameLess(QStringView a, QStringView b);
// "K/s": slower first; equal speeds are equal.
bool speedLess(const SearchRowNumbers& a, const SearchRowNumbers& b);
// "Size" and "Attributes": the larger first; rows without a result are equal to each other.
bool sizeLess(const SearchRowNumbers& a, const SearchRowNumbers& b);
bool bitrateLess(const SearchRowNumbers& a, const SearchRowNumbers& b);
// "User", "Folder", "File": lower-case text order.
bool textLess(const QString& a, const QString& b);

} // namespace SearchRowOrder
