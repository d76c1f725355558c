#include "views/search/SearchResultTexts.h"

#include "store/TextHelpers.h"
#include "views/transfers/TransferDisplayTexts.h"

#include <QCoreApplication>
#include <QtNumeric>

namespace SearchResultTexts {

QString freeSlotMark() {
    return QCoreApplication::translate("SearchResultsForm", "Y");
}

QString freeSlotText(bool i_available, const QString& i_uploadsInQueue) {
    return i_available ? freeSlotMark() : i_uploadsInQueue;
}

QString speedText(const QString& i_bytesPerSecond) {
    const int speed = i_bytesPerSecond.toInt();
    if (speed == 0)
        return QString();
    return QString("%1").arg(speed / 1024.0, 0, 'f', 1);
}

QString sizeText(const QString& i_bytes) {
    const qint64 size = i_bytes.toLongLong();
    return size == 0 ? QString() : CommafyNumber(size);
}

QString folderText(const QString& i_folder) {
    return TransferDisplayTexts::downloadFolderDisplayString(i_folder);
}

qint64 queueLength(const QString& i_text) {
    return i_text.toLongLong();
}

double speedOf(const QString& i_text) {
    bool ok = false;
    const double speed = i_text.toDouble(&ok);
    // Not a number (nor infinity) orders as 0 too.
    return ok && qIsFinite(speed) ? speed : 0.0;
}

} // namespace SearchResultTexts
