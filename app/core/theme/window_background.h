#pragma once

class QQuickWindow;

namespace lirafon {

// Keeps the window's clear colour, which shows wherever nothing is drawn (at the first exposure,
// where a resize uncovers the window), on the background of the theme in effect.
void followThemeBackground(QQuickWindow& window);

} // namespace lirafon
