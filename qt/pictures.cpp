#include "qt/pictures.h"

#include <QByteArray>
#include <QResource>

namespace window {

QImage rawPicture(const QString& resource, int width, int height)
{
    const QByteArray bytes = QResource(resource).uncompressedData();
    const int bytesPerLine = width * 4;
    if (bytes.size() != bytesPerLine * height)
        return {};
    // The converted image is a copy, so it outlives the bytes.
    return QImage(reinterpret_cast<const uchar*>(bytes.constData()), width, height, bytesPerLine,
                  QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage runnerPicture() { return rawPicture(QStringLiteral(":/runner/runner-frame-1.rgba"), 122, 96); }

} // namespace window
