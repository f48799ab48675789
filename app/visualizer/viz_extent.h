// How far the painter canvas's shapes light beyond their geometry, shared by the canvas that draws
// them and the one that only measures them, so that the two agree.
#pragma once

#include <QBrush>
#include <QRectF>

namespace lirafon::vizextent {

// A blurred layer is painted at this fraction of the canvas's width and height.
inline constexpr int kLayerDivisor = 4;

// A band of `width` blurred by `blur` is close to a Gaussian of this deviation and peak.
struct Spread {
    double deviation;
    double peak;
};
Spread spreadOf(double width, double blur);

// A blurred solid dot is a sprite reaching this far from its centre, before its size is rounded.
double spriteReach(double radius, double blur);
// A dot of any other brush: a gradient is soft already, and its blur widens it by the blur.
double discReach(double radius, double blur);
double ringReach(double radius, double width, double blur);
// How far a line lights to either side of it and beyond its ends.
double lineReach(double width, double blur);
// The radius of the box that, passed three times, blurs by about `deviation`.
int boxRadius(double deviation);
// How far a blurred layer's light spreads beyond the shapes drawn on it.
double layerReach(double blur);

// Whether the brush is a gradient that ends transparent.
bool fadesOut(const QBrush& brush);
// The part of `canvas` a fill with `brush` can light: a radial gradient that ends transparent
// lights nothing beyond its circle.
QRectF litArea(const QBrush& brush, const QRectF& canvas);

} // namespace lirafon::vizextent
