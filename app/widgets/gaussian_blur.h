// A Gaussian blur on the CPU, so that a blurred picture draws under every renderer, offscreen
// included, where a shader effect draws nothing.
#pragma once

#include <QImage>

namespace lirafon {

// The picture blurred with a Gaussian of standard deviation `sigma` pixels in both directions, as
// two one-dimensional passes. Beyond the picture's edges its edge pixels continue, so that the
// edges do not darken and the mean colour stays. The result is premultiplied ARGB32; a sigma
// below 0.5 gives the picture unchanged in that format.
QImage gaussianBlurred(const QImage& picture, qreal sigma);

} // namespace lirafon
