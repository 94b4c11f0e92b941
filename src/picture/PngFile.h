#pragma once

#include <QByteArray>
#include <QImage>

namespace vsc {

// The PNG file of a picture the program has drawn (the command line's renders): 8-bit RGB, or
// RGBA where the picture has an alpha channel, its physical resolution when it has one, its
// rows unfiltered and deflated at libdeflate's fastest level. Pictures of widgets (flat fills
// and gradients) come out smaller than a general PNG writer's at its fastest, in a quarter of
// its time. Empty for a null picture.
QByteArray encodePng(const QImage &image);

} // namespace vsc
