#pragma once

#include <QByteArray>
#include <QImage>

// Another user's picture, fitted into 800 x 400: a null image unless it is a PNG, JPEG, GIF or BMP
// whose declared size is at most 8,192 on a side and 16 megapixels.
QImage DecodeUserInfoPicture(const QByteArray& i_bytes);
