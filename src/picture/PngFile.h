#pragma once

#include <QByteArray>
#include <QImage>

namespace vsc {

// The PNG file of a picture the program has drawn (the command line's renders): 8-bit RGB, or
// RGBA where the picture has an alpha channel, its physical resolution when it has one, its
// rows unfiltered and deflated at ISA-L's fastest level. Pictures of widgets (flat fills and
// gradients) come out about a tenth smaller than a general PNG writer's at its fastest, in a
// tenth of its time or less. Empty for a null picture, or one too large to deflate in one go.
QByteArray encodePng(const QImage &image);

} // namespace vsc
