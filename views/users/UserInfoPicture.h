#pragma once

#include <QByteArray>
#include <QFuture>
#include <QImage>

// Another user's picture, fitted into 800 x 400: a null image unless it is a PNG, JPEG, GIF or BMP
// whose declared size is at most 8,192 on a side and 16 megapixels.
QImage DecodeUserInfoPicture(const QByteArray& i_bytes);

// The same, decoded on a pool thread: a large picture takes a good part of a second.
QFuture<QImage> DecodeUserInfoPictureLater(const QByteArray& i_bytes);
