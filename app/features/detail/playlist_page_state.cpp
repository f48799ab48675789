/*
 * Follows the provider of one official playlist and turns its values into what the page shows.
 * Setting the id or opening the screen leads to follow(), whose subscription passes each value to
 * show(). That method updates the stored playlist and its track model, then picks the view and the
 * error text. The PlaylistPage functions derive the texts from a playlist alone and touch no
 * state.
 */
#include "playlist_page_state.h"

#include "detail_texts.h"

#include "providers/catalog_providers.h"
#include "core/utils/plain_text.h"
#include "core/utils/user_facing_error.h"

namespace lirafon {

QString PlaylistPage::artistLine(const AdminPlaylist& playlist)
{
    return playlist.artist ? playlist.artist->name : QString();
}

QString PlaylistPage::description(const AdminPlaylist& playlist)
{
    return plainText(playlist.content);
}

QStringList PlaylistPage::facts(const AdminPlaylist& playlist, const QString& formattedDate)
{
    QStringList facts{QString::number(playlist.trackCount) + QString::fromUtf8(detail_texts::kTrackCountSuffix)};
    if (playlist.views > 0)
        facts.append(QString::number(playlist.views) + QString::fromUtf8(detail_texts::kViewsSuffix));
    // The Jalali date only decides whether the fact appears; the text is the caller's
    // formattedDate.
    if (!playlist.dateJalali.isEmpty())
        facts.append(formattedDate);
    return facts;
}

PlaylistPageState::PlaylistPageState(QObject* parent)
    : ScreenState(parent)
{
}

PlaylistPageState::PageView PlaylistPageState::pageViewOf(const AsyncValue<AdminPlaylist>& playlist)
{
    // An error counts only once loading has ended. During a retry the page shows the skeleton, or
    // the earlier playlist if the value still holds one.
    if (playlist.hasError() && !playlist.isLoading())
        return Failure;
    return playlist.hasValue() ? Loaded : Skeleton;
}

void PlaylistPageState::setPlaylistId(double playlistId)
{
    // The id arrives as a double and is compared after conversion to an integer, so a repeated id
    // does not subscribe again.
    if (qint64(playlistId) == m_playlistId)
        return;
    m_playlistId = qint64(playlistId);
    emit playlistIdChanged();
    // Before the container is there the id is only kept; opened() then starts following it.
    if (hasContainer())
        follow();
}

QString PlaylistPageState::kindLabel()
{
    return QString::fromUtf8(detail_texts::kOfficialPlaylist);
}

QString PlaylistPageState::emptyText()
{
    return QString::fromUtf8(detail_texts::kEmptyPlaylist);
}

QString PlaylistPageState::moreOptionsText()
{
    return QString::fromUtf8(detail_texts::kMoreOptions);
}

QStringList PlaylistPageState::facts(const QString& formattedDate) const
{
    return PlaylistPage::facts(m_playlist, formattedDate);
}

void PlaylistPageState::opened()
{
    follow();
}

void PlaylistPageState::follow()
{
    m_subscription = container().listen(
        adminPlaylistProvider(m_playlistId), [this](const AsyncValue<AdminPlaylist>& playlist) { show(playlist); }, true);
}

void PlaylistPageState::show(const AsyncValue<AdminPlaylist>& playlist)
{
    // An equal playlist leaves the track model alone, so a reload that changed nothing does not
    // reset the rows.
    if (playlist.hasValue() && !(playlist.value() == m_playlist)) {
        m_playlist = playlist.value();
        m_tracks.setRecords(m_playlist.tracks);
        emit playlistChanged();
    }
    m_view = pageViewOf(playlist);
    setErrorText(m_view == Failure ? userMessageFor(playlist.error()) : QString());
    emit viewChanged();
}

void PlaylistPageState::reload()
{
    // The fresh value comes back through the existing subscription to show().
    if (hasContainer())
        container().invalidate(adminPlaylistProvider(m_playlistId));
}

} // namespace lirafon
