#pragma once

#include <QString>
#include <QtGlobal>

// The cell texts of a results row, from the stored values as text. Values that do not convert
// count as 0.
namespace SearchResultTexts {

// The translated "Y" of a user with a free slot.
QString freeSlotMark();
// "Free": the mark when a slot is free, else the queue length as stored.
QString freeSlotText(bool i_available, const QString& i_uploadsInQueue);
// "K/s": bytes per second over 1024 with one decimal; empty for 0.
QString speedText(const QString& i_bytesPerSecond);
// "Size": digits grouped by commas; empty for 0.
QString sizeText(const QString& i_bytes);
// "Folder": without the uploader's share code, last component first.
QString folderText(const QString& i_folder);
// folderText as the cell shows it, cut for display when very long. Only the components the cut
// keeps are read, so a folder as long as the wire carries costs no more than the cut.
QString folderCell(const QString& i_folder);

// The numbers behind the texts, as the ordering reads them.
qint64 queueLength(const QString& i_text);
double speedOf(const QString& i_text);

} // namespace SearchResultTexts
