#pragma once

#include <QImage>

namespace window {

// The runner picture the window draws: the first frame of the runner GIF, its
// transparent colour as alpha. It is carried as raw RGBA bytes, so showing it
// loads no image decoder; a null image if the carried bytes are not a whole
// picture.
QImage runnerPicture();

} // namespace window
