// The kinds of home sections, named by the service in a section's "type".
#pragma once

#include <QObject>
#include <QString>

namespace lirafon {

namespace SectionKinds {
Q_NAMESPACE

// In this order: a type text is the first kind whose wire type it equals.
enum class SectionKind {
    bannerSlider,
    promoBanner,
    quickAccess,
    reels,
    playlists,
    newReleases,
    djMixes,
    topArtists,
    mostPopular,
    userPlaylists,
    dailyPick,
    categories,
    tracksColumn,
    customHtmlCard,
    unknown,   // every other type
};
Q_ENUM_NS(SectionKind)

} // namespace SectionKinds

using SectionKinds::SectionKind;

// The text the service sends for a kind ("banner_slider"); "" for unknown.
QString wireType(SectionKind kind);
// The kind whose wire type equals `type` exactly (no trimming, letter case counts), else unknown.
SectionKind sectionKindFrom(const QString& type);
// The kind's name ("bannerSlider"), as QML compares it.
QString sectionKindName(SectionKind kind);
// "SectionKind." followed by the kind's name.
QString toString(SectionKind kind);

} // namespace lirafon
