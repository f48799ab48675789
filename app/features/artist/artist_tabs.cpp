/*
 * Derives the artist page's tabs, counters and about text from an Artist, keeping nothing between
 * calls. ArtistScreenState also uses the tab list to tell an artist without works, so an empty
 * result is meaningful.
 */
#include "artist_tabs.h"

#include "artist_texts.h"

#include "core/utils/cv_format.h"
#include "core/utils/plain_text.h"

namespace lirafon::artist_page {

QList<PageTab> tabs(const Artist& artist, qsizetype reelCount)
{
    // Labels hold Persian text and need UTF-8; the kinds are plain ASCII keys that chooseTab()
    // compares.
    const auto tab = [](const char* label, const char* kind) {
        return PageTab{QString::fromUtf8(label), QString::fromLatin1(kind)};
    };
    // The order of the appends is the order on the page, and the first tab present is the one
    // chosen by default.
    QList<PageTab> tabs;
    if (!artist.topTracks.isEmpty())
        tabs.append(tab(artist_texts::kTopTracksTab, "top"));
    if (!artist.albums.isEmpty())
        tabs.append(tab(artist_texts::kAlbumsTab, "albums"));
    if (!artist.singles.isEmpty())
        tabs.append(tab(artist_texts::kSinglesTab, "singles"));
    if (!artist.playlists.isEmpty())
        tabs.append(tab(artist_texts::kPlaylistsTab, "playlists"));
    if (reelCount > 0)
        tabs.append(tab(artist_texts::kReelsTab, "reels"));
    if (!artist.description.isEmpty())
        tabs.append(tab(artist_texts::kAboutTab, "about"));
    return tabs;
}

QStringList stats(const Artist& artist, bool latinDigits)
{
    const auto counter = [latinDigits](qint64 count, const char* suffix) {
        return CvFormat::compact(count, latinDigits) + QString::fromUtf8(suffix);
    };
    QStringList stats;
    if (artist.playCount > 0)
        stats.append(counter(artist.playCount, artist_texts::kPlaysSuffix));
    if (artist.followCount > 0)
        stats.append(counter(artist.followCount, artist_texts::kFollowersSuffix));
    // Works count only as a fallback: 0 plays, 0 followers and 12 works give one counter, while 5
    // plays hide the works.
    if (stats.isEmpty() && artist.postCount > 0)
        stats.append(counter(artist.postCount, artist_texts::kWorksSuffix));
    return stats;
}

QString about(const Artist& artist)
{
    return plainTextKeepingLines(artist.description);
}

} // namespace lirafon::artist_page
