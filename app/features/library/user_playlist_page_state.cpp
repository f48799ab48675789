/*
 * Turns the provider's value for one playlist into what the page shows, and sends the owner's
 * edits back. Opening subscribes to the playlist and to the favourites, and each playlist value
 * passes through show(), which fills the track list, the reorder copy and the view. The edits run
 * as detached coroutines that end by invalidating what they changed, so a saved edit comes back
 * through the subscription instead of being patched into the track list here.
 */
#include "user_playlist_page_state.h"

#include "user_playlist_texts.h"

#include "providers/library_providers.h"
#include "widgets/snack_bar.h"
#include "core/network/api_exception.h"
#include "core/router/locations.h"
#include "core/utils/uncaught_errors.h"
#include "core/utils/user_facing_error.h"

namespace lirafon {

UserPlaylistPageState::UserPlaylistPageState(QObject* parent)
    : ScreenState(parent)
    , m_order([](const TrackLight& track) { return orderItem(track); })
{
}

void UserPlaylistPageState::setPlaylistId(const QString& playlistId)
{
    if (playlistId == m_playlistId)
        return;
    m_playlistId = playlistId;
    emit playlistIdChanged();
    // Before the container is there the id is only stored, and opened() subscribes with it later.
    if (hasContainer())
        follow();
}

QString UserPlaylistPageState::kicker() const
{
    return QString::fromUtf8(m_playlist.isOwner ? user_playlist_texts::kOwnKicker : user_playlist_texts::kOthersKicker);
}

QString UserPlaylistPageState::ownerLink() const
{
    if (m_playlist.isOwner || m_playlist.owner.id <= 0)
        return {};
    return QString::fromUtf8(user_playlist_texts::kOwnerProfile) + m_playlist.owner.name;
}

QString UserPlaylistPageState::ownerLocation() const
{
    // The id is not checked here: a non-empty ownerLink() is what tells that it is positive.
    return Locations::build({QStringLiteral("u"), QString::number(m_playlist.owner.id)});
}

void UserPlaylistPageState::setReordering(bool reordering)
{
    if (reordering == m_reordering)
        return;
    m_reordering = reordering;
    // Entering the mode starts from the shown tracks and drops moves left in the copy. The copy is
    // filled before the signal, so whoever reacts to it finds the rows ready.
    if (reordering)
        m_order.setRecords(m_tracks.records());
    emit reorderingChanged();
}

QStringList UserPlaylistPageState::facts(const QString& formattedDate) const
{
    QStringList facts{QString::number(m_playlist.trackCount) + QString::fromUtf8(user_playlist_texts::kTrackCountSuffix),
                      QString::fromUtf8(m_playlist.isPublic ? user_playlist_texts::kPublic : user_playlist_texts::kPrivate)};
    // The caller formats the date; the playlist's own date only decides whether that text is used.
    if (!m_playlist.createdJalali.isEmpty())
        facts.append(formattedDate);
    return facts;
}

void UserPlaylistPageState::reload()
{
    if (hasContainer())
        container().invalidate(userPlaylistProvider(m_playlistId));
}

void UserPlaylistPageState::moveInOrder(int from, int to)
{
    QList<TrackLight> order = m_order.records();
    // QList::move needs both positions inside the list. With A, B, C a move from 0 to 2 gives B,
    // C, A.
    if (from == to || from < 0 || to < 0 || from >= order.size() || to >= order.size())
        return;
    order.move(from, to);
    m_order.setRecords(order);
}

void UserPlaylistPageState::saveOrder()
{
    if (!hasContainer())
        return;
    // The items are taken from the copy as it stands now, so a later drag does not change this
    // request.
    QCoro::Task<> request = LibraryActions::library(container())->reorder(m_playlistId, orderItems(m_order.records()));
    detach(write(&container(), this, m_playlistId, std::move(request), false));
}

void UserPlaylistPageState::removeTrack(int row)
{
    if (!hasContainer() || row < 0 || row >= m_tracks.records().size())
        return;
    // Post id and track index together name the track, the same pair that orderItem() joins.
    const TrackLight track = m_tracks.records().at(row);
    QCoro::Task<> request = LibraryActions::library(container())->removeTrack(m_playlistId, track.postId, int(track.trackIndex));
    detach(write(&container(), this, m_playlistId, std::move(request), true));
}

QStringList UserPlaylistPageState::orderItems(const QList<TrackLight>& tracks)
{
    QStringList items;
    items.reserve(tracks.size());
    for (const TrackLight& track : tracks)
        items.append(orderItem(track));
    return items;
}

QString UserPlaylistPageState::orderItem(const TrackLight& track)
{
    // Post 812 with track index 3 gives "812:3".
    return QString::number(track.postId) + u':' + QString::number(track.trackIndex);
}

// Static, with guarded pointers and its own copy of the id, because the page and the container may
// both go away while the request is awaited. Nothing after the wait may reach for page members
// without checking `page` first.
QCoro::Task<> UserPlaylistPageState::write(QPointer<ProviderContainer> holders, QPointer<UserPlaylistPageState> page,
                                           QString id, QCoro::Task<> request, bool libraryChanged)
{
    try {
        co_await std::move(request);
    } catch (const ApiException& refusal) {
        if (page)
            CvSnackBar::instance().show(refusal.message());
        // A refusal ends the write without a refetch, whether or not a page was left to show it.
        // Exceptions of other types are not caught here and leave the coroutine.
        co_return;
    }
    if (!holders)
        co_return;
    if (libraryChanged)
        LibraryActions::refreshPlaylist(*holders, id);
    else
        holders->invalidate(userPlaylistProvider(id));
}

void UserPlaylistPageState::opened()
{
    follow();
    followFavorites();
}

// Needs the container, so setPlaylistId() checks for it first. The new subscription takes the
// place of the one held for a former id.
void UserPlaylistPageState::follow()
{
    m_subscription = container().listen(
        userPlaylistProvider(m_playlistId),
        [this](const AsyncValue<std::pair<UserPlaylist, QList<TrackLight>>>& value) { show(value); }, true);
}

void UserPlaylistPageState::followFavorites()
{
    // The track menu offers to add or to take out by this; the list is fetched again after every
    // favourite toggle.
    m_favoritesSubscription = container().listen(
        favoriteTracksProvider,
        [this](const AsyncValue<QList<TrackLight>>& value) {
            // A value-less state, such as a first load, leaves the last known favourites in place.
            // No signal follows an update, since isFavoriteAt() looks into the set at the moment
            // it is called.
            if (!value.hasValue())
                return;
            m_favorites.clear();
            for (const TrackLight& track : value.value())
                m_favorites.insert(orderItem(track));
        },
        true);
}

void UserPlaylistPageState::show(const AsyncValue<std::pair<UserPlaylist, QList<TrackLight>>>& value)
{
    if (value.hasValue()) {
        const auto& [playlist, tracks] = value.value();
        // Must be compared before the assignments below, which would make both sides equal.
        const bool changed = !(playlist == m_playlist) || tracks != m_tracks.records();
        m_playlist = playlist;
        m_tracks.setRecords(tracks);
        // Every reply rebuilds the reorder list in the service's order.
        m_order.setRecords(tracks);
        if (changed)
            emit playlistChanged();
    }
    // A settled error wins even over an older value. While a retry is loading, the older value
    // shows as Loaded, and without one the skeleton stands. The last playlist and rows stay stored
    // in each of these cases.
    m_view = value.hasError() && !value.isLoading() ? Failure : value.hasValue() ? Loaded : Skeleton;
    setErrorText(m_view == Failure ? userMessageFor(value.error()) : QString());
    emit viewChanged();
}

} // namespace lirafon
