#include "window/runnerPicture.h"

#include <QByteArray>
#include <QResource>

namespace window {

namespace {

// The size the asset script makes the picture.
constexpr int kWidth = 122;
constexpr int kHeight = 96;
constexpr int kBytesPerLine = kWidth * 4;

} // namespace

QImage runnerPicture()
{
    const QByteArray bytes = QResource(QStringLiteral(":/runner/runner-frame-1.rgba")).uncompressedData();
    if (bytes.size() != kBytesPerLine * kHeight)
        return {};
    // The converted image is a copy, so it outlives the bytes.
    return QImage(reinterpret_cast<const uchar*>(bytes.constData()), kWidth, kHeight, kBytesPerLine,
                  QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace window
