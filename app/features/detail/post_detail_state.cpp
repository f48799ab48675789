/*
 * Follows the provider of one post, chooses the page's view and starts playback from its tracks.
 * follow() subscribes for the current id, and show() stores each new post, refills the row models
 * and then sets the view. The PostPage functions convert a post into light tracks, artist
 * references and texts without touching any state. Playback goes out in three ways: from a row,
 * for the whole post, or once for a post whose only track is playable, where the player replaces
 * the page.
 */
#include "post_detail_state.h"

#include "detail_texts.h"

#include "providers/catalog_providers.h"
#include "core/state/root_providers.h"
#include "core/utils/uncaught_errors.h"
#include "core/utils/user_facing_error.h"
#include "services/audio/orvel_audio_handler.h"
#include "widgets/player/play_actions.h"

namespace lirafon {

namespace {

// Everything is taken by value because the coroutine can outlive the page: its frame owns the
// queue and keeps the handler alive until playTrack() is done.
QCoro::Task<> playOn(std::shared_ptr<OrvelAudioHandler> handler, qint64 postId, qint64 trackIndex, QList<TrackLight> queue)
{
    co_await handler->playTrack(postId, trackIndex, std::move(queue));
}

} // namespace

TrackLight PostPage::asLight(const Track& track)
{
    TrackLight light;
    light.postId = track.postId;
    light.trackIndex = track.trackIndex;
    light.title = track.title;
    light.singer = track.singer;
    light.cover = track.cover;
    light.deeplink = track.deeplink;
    // Set for each track of a post, without regard to the track's own playable flag.
    light.hasSource = true;
    return light;
}

QList<TrackLight> PostPage::lightsOf(const PostDetail& post)
{
    QList<TrackLight> lights;
    lights.reserve(post.tracks.size());
    // No track is left out, so position n here is row n of the post's track list.
    for (const Track& track : post.tracks)
        lights.append(asLight(track));
    return lights;
}

QList<ArtistRef> PostPage::artistRefsFromTerms(const QList<Term>& terms)
{
    QList<ArtistRef> refs;
    refs.reserve(terms.size());
    for (const Term& term : terms) {
        ArtistRef ref;
        ref.id = term.id;
        ref.name = term.name;
        ref.image = term.thumbnail;
        refs.append(ref);
    }
    return refs;
}

QString PostPage::singerLine(const PostDetail& post)
{
    QStringList names;
    for (const Term& singer : post.artists())
        names.append(singer.name);
    // Two singers A and B give "A & B"; one gives just the name, and none gives an empty line.
    return names.join(QStringLiteral(" & "));
}

QString PostPage::videoQualities(const PostDetail& post)
{
    QStringList qualities;
    for (const VideoSource& source : post.video)
        qualities.append(source.quality);
    return qualities.join(QString::fromUtf8(detail_texts::kQualitySeparator));
}

QStringList PostPage::facts(const PostDetail& post, bool withTrackCount, const QString& formattedDate)
{
    QStringList facts;
    // The count is left out when the caller does not want it or the post has no tracks. Three
    // tracks, no views and a Jalali date give two facts: the count and the date.
    if (withTrackCount && !post.tracks.isEmpty())
        facts.append(QString::number(post.tracks.size()) + QString::fromUtf8(detail_texts::kTrackCountSuffix));
    if (post.views > 0)
        facts.append(QString::number(post.views) + QString::fromUtf8(detail_texts::kViewsSuffix));
    if (!post.dateJalali.isEmpty())
        facts.append(formattedDate);
    return facts;
}

QString PostPage::lyricOf(const PostDetail& post, int row)
{
    // A row outside the list is allowed and, like a track without its own lyric, falls back to the
    // post's lyric.
    const QString own = row >= 0 && row < post.tracks.size() ? post.tracks.at(row).lyric : QString();
    return own.isEmpty() ? post.lyric : own;
}

TrackLight PostPage::postMenuTrack(const PostDetail& post)
{
    // The first track stands for the post in the menu. A post without tracks gets an entry with
    // only its id, title and cover filled in.
    if (!post.tracks.isEmpty())
        return asLight(post.tracks.first());
    TrackLight light;
    light.postId = post.postId;
    light.title = post.title;
    light.cover = post.cover;
    return light;
}

bool PostPage::refusedByGate(const Track& track)
{
    // True guarantees that track.gate holds a value, which playFrom() relies on. An unplayable
    // track without a gate is not refused here.
    return cannotPlay(track) && track.gate.has_value();
}

PostDetailState::PostDetailState(QObject* parent)
    : ScreenState(parent)
{
}

PostDetailState::PageView PostDetailState::pageViewOf(const AsyncValue<PostDetail>& post)
{
    // The order of these tests matters: a settled error wins even over an older value, and while a
    // retry is loading the page keeps to the value it has or shows the skeleton.
    if (post.hasError() && !post.isLoading())
        return Failure;
    if (!post.hasValue())
        return Skeleton;
    const PostDetail& detail = post.value();
    // Tested before the track count, so a playlist with a single playable track is still shown as
    // a playlist.
    if (detail.isPlaylist)
        return Playlist;
    // A single track that is not playable falls through to the ordinary body.
    if (detail.tracks.size() == 1 && detail.tracks.first().playable)
        return SinglePlay;
    return Body;
}

void PostDetailState::setPostId(double postId)
{
    // Compared after conversion from double, so setting the same id again keeps the present
    // subscription.
    if (qint64(postId) == m_postId)
        return;
    m_postId = qint64(postId);
    emit postIdChanged();
    if (hasContainer())
        follow();
}

QList<ArtistRef> PostDetailState::artists() const
{
    return PostPage::artistRefsFromTerms(m_post.artists());
}

QString PostDetailState::kindLabel() const
{
    return QString::fromUtf8(m_post.isAlbum() ? detail_texts::kAlbum : detail_texts::kSong);
}

QString PostDetailState::downloadLabel() const
{
    return QString::fromUtf8(m_post.isAlbum() ? detail_texts::kDownloadAlbum : detail_texts::kDownload);
}

QString PostDetailState::moreOptionsText()
{
    return QString::fromUtf8(detail_texts::kMoreOptions);
}

QString PostDetailState::noTracksText()
{
    return QString::fromUtf8(detail_texts::kNoTracks);
}

QString PostDetailState::tracksTitle()
{
    return QString::fromUtf8(detail_texts::kTracksTitle);
}

QString PostDetailState::relatedTitle()
{
    return QString::fromUtf8(detail_texts::kRelatedTitle);
}

QString PostDetailState::videoTitle()
{
    return QString::fromUtf8(detail_texts::kMusicVideo);
}

QStringList PostDetailState::facts(bool withTrackCount, const QString& formattedDate) const
{
    return PostPage::facts(m_post, withTrackCount, formattedDate);
}

bool PostDetailState::cannotPlayAt(int row) const
{
    // hasRow() must come first because at() requires a valid index; a row outside the list answers
    // false.
    return hasRow(row) && PostPage::cannotPlay(m_post.tracks.at(row));
}

void PostDetailState::opened()
{
    follow();
}

void PostDetailState::follow()
{
    // The new subscription takes the place of the one for the previous id, so values reach show()
    // for the current post.
    m_subscription = container().listen(
        postDetailProvider(m_postId), [this](const AsyncValue<PostDetail>& post) { show(post); }, true);
}

void PostDetailState::show(const AsyncValue<PostDetail>& post)
{
    // The models are refilled only when the post differs, and before postChanged(), so whoever
    // handles the signal finds the rows and the properties in agreement. While loading or after an
    // error without a value, the previous post stays stored.
    if (post.hasValue() && !(post.value() == m_post)) {
        m_post = post.value();
        m_tracks.setRecords(m_post.tracks);
        m_queue.setRecords(PostPage::lightsOf(m_post));
        m_genres.setRecords(m_post.genres());
        m_related.setRecords(m_post.related);
        emit postChanged();
    }
    m_view = pageViewOf(post);
    // This method only raises the flag; a later change to another view does not lower it.
    if (m_view == SinglePlay)
        m_singlePlayScheduled = true;
    setErrorText(m_view == Failure ? userMessageFor(post.error()) : QString());
    emit viewChanged();
}

void PostDetailState::reload()
{
    // The result of the new read arrives in show() through the subscription.
    if (hasContainer())
        container().invalidate(postDetailProvider(m_postId));
}

void PostDetailState::playFrom(int row)
{
    if (!hasContainer() || !hasRow(row))
        return;
    const Track& track = m_post.tracks.at(row);
    // A gated track opens its gate instead of playing, and the queue is not touched.
    if (PostPage::refusedByGate(track)) {
        PlayActions::handleGate(container(), *track.gate);
        return;
    }
    // The whole post becomes the queue, and the starting track is named by its own trackIndex, not
    // by the row that was pressed.
    detach(PlayActions::playTrack(container(), track.postId, PostPage::lightsOf(m_post), track.trackIndex));
}

void PostDetailState::playAll()
{
    if (hasContainer())
        detach(PlayActions::playAll(container(), PostPage::lightsOf(m_post)));
}

void PostDetailState::playSingle()
{
    // The view check also guarantees that first() below has a track, since SinglePlay requires
    // exactly one. m_singlePlayed makes a repeated call, for instance after a reload, do nothing.
    if (!hasContainer() || m_singlePlayed || m_view != SinglePlay)
        return;
    m_singlePlayed = true;
    const Track& track = m_post.tracks.first();
    // Copied into a local so that it does not depend on m_post once the page has been replaced.
    TrackLight entry;
    entry.postId = m_postId;
    entry.trackIndex = track.trackIndex;
    entry.title = track.title;
    entry.singer = track.singer;
    entry.cover = track.cover;
    entry.hasSource = true;
    // The page goes with the player's arrival: nothing of it is read after the replacement.
    const std::shared_ptr<OrvelAudioHandler> handler = container().read(audioHandlerProvider);
    // The handler is read before this call and playback starts after it, using only locals.
    PlayActions::replaceWithPlayer(container());
    detach(playOn(handler, entry.postId, entry.trackIndex, {entry}));
}

TrackLight PostDetailState::lightAt(int row) const
{
    // A row outside the list gives an empty TrackLight instead of failing.
    return hasRow(row) ? PostPage::asLight(m_post.tracks.at(row)) : TrackLight();
}

QString PostDetailState::lyricAt(int row) const
{
    return PostPage::lyricOf(m_post, row);
}

} // namespace lirafon
