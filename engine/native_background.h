#pragma once

class QQuickWindow;

namespace lirafon {

// Keeps the native window's own background on the view's clear colour. The window system paints
// that background when it shows the window, before the view's first frame lands on it, and where
// a resize uncovers it.
void followClearColourNatively(QQuickWindow& view);

} // namespace lirafon
