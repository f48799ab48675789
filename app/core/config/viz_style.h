// The visualizer styles of the player, stored by name in the preferences.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace lirafon {

namespace viz {
Q_NAMESPACE
enum class VizStyle { none, auroraGlow, particles, ring3d, tunnel3d, orb3d };
Q_ENUM_NS(VizStyle)
} // namespace viz

using viz::VizStyle;

// The stored name of a style ("auroraGlow").
QString vizStyleName(VizStyle style);
// The style's name shown to the user ("شفق نورانی") and the line that describes what it draws.
QString vizStyleLabel(VizStyle style);
QString vizStyleDescription(VizStyle style);
// The style at `index` of the enumeration, the nearest one for an index out of range.
VizStyle vizStyleAt(int index);
// none for an absent or empty name; the style of that exact name; auroraGlow for any other name.
VizStyle parseVizStyle(const std::optional<QString>& name);

} // namespace lirafon
