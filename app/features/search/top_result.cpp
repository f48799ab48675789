/*
 * Picks the first entry of the list that topType names and reduces it to one card layout. The
 * kinds of result differ in what they fill: an artist's picture is round, a song carries its track
 * and no link, and albums and playlists share one path.
 */
#include "top_result.h"

#include "search_texts.h"

namespace lirafon {

namespace {

TopResult card(const QString& picture, const QString& title, const QString& kind, const QString& link)
{
    TopResult top;
    top.picture = picture;
    top.title = title;
    top.kind = kind;
    top.link = link;
    return top;
}

TopResult fromPostCard(const PostCard& post, const char* kind)
{
    return card(post.cover, post.title, QString::fromUtf8(kind), post.deeplink);
}

} // namespace

std::optional<TopResult> TopResult::of(const SearchResults& results)
{
    if (!results.topType)
        return std::nullopt;
    const QString& type = *results.topType;
    // The emptiness test is part of each condition, so a named but empty list fails the later
    // tests too and ends at the final nullopt; first() needs a non-empty list.
    if (type == u"artists" && !results.artists.isEmpty()) {
        const Artist& artist = results.artists.first();
        TopResult top = card(artist.image, artist.name, QString::fromUtf8(search_texts::kArtistKind), artist.deeplink);
        top.round = true;
        return top;
    }
    if (type == u"songs" && !results.songs.isEmpty()) {
        const TrackLight& song = results.songs.first();
        const QString kind = song.singer.isEmpty() ? QString::fromUtf8(search_texts::kSongKind) : song.singer;
        TopResult top = card(song.cover, song.title, kind, QString());
        top.track = song;
        return top;
    }
    if (type == u"albums" && !results.albums.isEmpty())
        return fromPostCard(results.albums.first(), search_texts::kAlbumKind);
    if (type == u"playlists" && !results.playlists.isEmpty())
        return fromPostCard(results.playlists.first(), search_texts::kPlaylistKind);
    return std::nullopt;
}

} // namespace lirafon
