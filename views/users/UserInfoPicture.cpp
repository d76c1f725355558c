/*
 * Turns picture bytes into an image small enough to display, refusing by format and declared size
 * before any pixels are decoded. The work can run in the caller or on a pool thread that reports
 * through a future.
 */
#include "views/users/UserInfoPicture.h"

#include <QBuffer>
#include <QFutureInterface>
#include <QImageReader>
#include <QThreadPool>

namespace {

constexpr int kMaxSide = 8192;
constexpr qint64 kMaxPixels = 16LL * 1000 * 1000;
const QSize kFit(800, 400);

} // namespace

QImage DecodeUserInfoPicture(const QByteArray& i_bytes) {
    QByteArray bytes = i_bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "jpeg" && format != "jpg" && format != "gif" && format != "bmp")
        return QImage();
    // The size the header claims, read before anything is allocated for the pixels.
    const QSize declared = reader.size();
    // 8192 x 8192 passes both side limits yet makes 67,108,864 pixels, so the product is checked
    // too, in 64 bits.
    if (!declared.isValid() || declared.width() > kMaxSide || declared.height() > kMaxSide ||
        static_cast<qint64>(declared.width()) * declared.height() > kMaxPixels)
        return QImage();
    // 1600 x 1600 is read as 400 x 400; a picture that already fits is not enlarged.
    if (declared.width() > kFit.width() || declared.height() > kFit.height())
        reader.setScaledSize(declared.scaled(kFit, Qt::KeepAspectRatio));
    return reader.read();
}

QFuture<QImage> DecodeUserInfoPictureLater(const QByteArray& i_bytes) {
    QFutureInterface<QImage> promise;
    promise.reportStarted();
    QFuture<QImage> future = promise.future();
    // The lambda holds its own QByteArray, so the caller's may go away before the decode starts.
    QThreadPool::globalInstance()->start([promise, i_bytes]() mutable {
        const QImage picture = DecodeUserInfoPicture(i_bytes);
        promise.reportResult(picture);
        promise.reportFinished();
    });
    return future;
}
