// What the artist page builds from its artist: the tabs, in their order, each only when it has
// something to show, and the counters of the hero.
#pragma once

#include "data/models/artist.h"
#include "widgets/page_tab.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace lirafon {

namespace artist_page {

// The tabs of the artist with `reelCount` reels to show (none while the reels are off, loading or
// failed), of the kinds "top", "albums", "singles", "playlists", "reels" and "about".
QList<PageTab> tabs(const Artist& artist, qsizetype reelCount);

// The hero's counters: the plays and the followers, each only above 0; the works alone when
// neither is.
QStringList stats(const Artist& artist, bool latinDigits);

// The about tab's text: the description's HTML as plain text that keeps its lines.
QString about(const Artist& artist);

} // namespace artist_page

} // namespace lirafon
