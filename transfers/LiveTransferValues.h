#pragma once

#include <QDateTime>
#include <QtGlobal>

// What a running transfer last reported, copied out of the engine's own variables. A value the
// entry does not have (no task ever ran, or its item is gone) reads as 0, or as an invalid time.
struct LiveTransferValues {
    qint64 position = 0;
    int bytesPerSecond = 0;
    QDateTime lastReceiptTime;
};
