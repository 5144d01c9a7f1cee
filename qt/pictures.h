#pragma once

#include <QImage>
#include <QString>

// The pictures the program shows are carried as raw 8-bit RGBA bytes, row by
// row, made by the asset scripts from the GIF and PNG files beside them: they
// are shown without any image decoder, so no image plug-in is loaded.
namespace window {

// The raw picture in `resource`, width x height, as premultiplied ARGB; a
// null image if the resource does not hold exactly that many pixels.
QImage rawPicture(const QString& resource, int width, int height);

// The runner: the first frame of the runner GIF, its transparent colour as
// alpha.
QImage runnerPicture();

} // namespace window
