#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

// Files of known content for the transfer tests: the byte at each offset follows from the offset,
// so any range of a large (sparse) file can be checked without keeping the file in memory.
namespace FileBytes {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kGiB = 1024 * kMiB;

inline char Pattern(qint64 i_offset) {
    return static_cast<char>((i_offset * 131 + (i_offset >> 12)) & 0xff);
}

inline QByteArray PatternBytes(qint64 i_from, qint64 i_to) {
    QByteArray bytes(static_cast<int>(i_to - i_from), Qt::Uninitialized);
    for (qint64 i = i_from; i < i_to; ++i)
        bytes[static_cast<int>(i - i_from)] = Pattern(i);
    return bytes;
}

// A file of i_size bytes (holes where nothing is written) holding i_bytes at i_offset.
inline bool WriteAt(const QString& i_path, qint64 i_offset, const QByteArray& i_bytes, qint64 i_size) {
    QDir().mkpath(QFileInfo(i_path).path());
    QFile file(i_path);
    return file.open(QIODevice::ReadWrite) && file.resize(i_size) && file.seek(i_offset) &&
           file.write(i_bytes) == i_bytes.size();
}

inline QByteArray ReadRange(const QString& i_path, qint64 i_from, qint64 i_count) {
    QFile file(i_path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(i_from))
        return QByteArray();
    return file.read(i_count);
}

} // namespace FileBytes
