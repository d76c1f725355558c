#include "views/search/SearchResultTexts.h"

#include "store/TextHelpers.h"
#include "views/chat/ChatLine.h"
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

QString folderCell(const QString& i_folder) {
    // The share code ("@@" and five letters) only changes the start of the folder, which comes
    // last in the text; a tail that leaves it out reads the same.
    constexpr int kCode = 7;
    for (int tail = 2 * (kDisplayCut + 1); tail < i_folder.size() - kCode; tail *= 2) {
        const int from = i_folder.size() - tail;
        // A component the tail starts inside of is not whole; what comes before it must reach
        // past the cut.
        int whole = from;
        while (whole < i_folder.size() && !(whole > 0 && (i_folder.at(whole - 1) == QLatin1Char('/') ||
                                                          i_folder.at(whole - 1) == QLatin1Char('\\'))))
            ++whole;
        const QString reversed = ReversePathname(i_folder.mid(whole));
        if (reversed.size() > kDisplayCut)
            return DisplayText(reversed);
    }
    return DisplayText(folderText(i_folder));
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
