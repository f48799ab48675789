/*
 * Translates section kinds to and from the service's texts, and to their enum names. One table
 * serves both text directions, while the names come from Qt's meta-object of the enum.
 */
#include "section_kind.h"

#include <QMetaEnum>

#include <array>
#include <utility>

namespace lirafon {

namespace {

// The size is written out and must match the pairs: with a larger one, each leftover entry would
// be bannerSlider with a null text, which an empty type would match.
constexpr std::array<std::pair<SectionKind, const char*>, 14> kWireTypes{{
    {SectionKind::bannerSlider, "banner_slider"},
    {SectionKind::promoBanner, "promo_banner"},
    {SectionKind::quickAccess, "quick_access"},
    {SectionKind::reels, "reels"},
    {SectionKind::playlists, "playlists"},
    {SectionKind::newReleases, "new_releases"},
    {SectionKind::djMixes, "dj_mixes"},
    {SectionKind::topArtists, "top_artists"},
    {SectionKind::mostPopular, "most_popular"},
    {SectionKind::userPlaylists, "user_playlists"},
    {SectionKind::dailyPick, "daily_pick"},
    {SectionKind::categories, "categories"},
    {SectionKind::tracksColumn, "tracks_column"},
    {SectionKind::customHtmlCard, "custom_html_card"},
}};

} // namespace

QString wireType(SectionKind kind)
{
    for (const auto& [known, wire] : kWireTypes) {
        if (known == kind)
            return QString::fromLatin1(wire);
    }
    // unknown has no pair, so it ends here: "foo" reads as unknown and is written as an empty
    // string.
    return {};
}

SectionKind sectionKindFrom(const QString& type)
{
    for (const auto& [kind, wire] : kWireTypes) {
        if (type == QLatin1String(wire))
            return kind;
    }
    return SectionKind::unknown;
}

QString sectionKindName(SectionKind kind)
{
    return QString::fromLatin1(QMetaEnum::fromType<SectionKind>().valueToKey(int(kind)));
}

QString toString(SectionKind kind)
{
    return QStringLiteral("SectionKind.") + sectionKindName(kind);
}

} // namespace lirafon
