/*
 * Answers the desktop's media controls over D-Bus. Property reads are worked out on demand from
 * the handler's latest state, queue and item, so no copy here can go stale. Calls become
 * operations of the handler; the slots do not wait for them, and a client learns the outcome from
 * later property changes. Times are microseconds on the bus and milliseconds in the handler, so
 * each crossing converts.
 */
#include "mpris_adaptors.h"

#include "services/audio/media_session.h"

#include "core/config/product.h"
#include "core/platform/client_files.h"
#include "core/platform/desktop_window.h"
#include "core/platform/web_links.h"
#include "core/utils/uncaught_errors.h"

#include <lirafon/identity.h>

#include <QDBusMetaType>

#include <chrono>

namespace lirafon {

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

qlonglong micros(milliseconds time)
{
    return std::chrono::duration_cast<microseconds>(time).count();
}

// Covers the desktop may show: media addresses, and pictures of the client's own files as file:
// addresses.
std::optional<QString> artUrl(const QUrl& art)
{
    if (isMediaAddress(art.toString()))
        return art.toString();
    const QString path = art.isLocalFile() ? art.toLocalFile() : art.toString();
    if (art.scheme().isEmpty() && ClientFiles::instance().isClientFile(path))
        return QUrl::fromLocalFile(path).toString();
    // Metadata then has no cover entry at all.
    return std::nullopt;
}

} // namespace

QString MprisRootAdaptor::identity() const
{
    return Product::name();
}

QString MprisRootAdaptor::desktopEntry() const
{
    return QStringLiteral(LIRAFON_DESKTOP_ENTRY);
}

void MprisRootAdaptor::Raise()
{
    detach(bringDesktopWindowForward());
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* exported, MediaSessionHandler& handler)
    : QDBusAbstractAdaptor(exported), m_handler(handler)
{
    // MPRIS clients work out the position themselves from the rate, so a jump has to be told to
    // them. The position is read when the signal fires.
    connect(&handler, &MediaSessionHandler::positionJumped, this, [this] { emit Seeked(position()); });
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    const PlaybackState& state = m_handler.playbackState().value();
    // Both conditions are needed: an idle player that still has a current item, such as one not
    // loaded yet, reads as paused.
    if (state.processingState == ProcessingState::idle && !m_handler.mediaItem().value())
        return QStringLiteral("Stopped");
    return state.playing ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

double MprisPlayerAdaptor::rate() const
{
    return m_handler.playbackState().value().speed;
}

double MprisPlayerAdaptor::minimumRate()
{
    return 0.5;
}

double MprisPlayerAdaptor::maximumRate()
{
    return 2.0;
}

QDBusObjectPath MprisPlayerAdaptor::trackId() const
{
    // With no item the answer is the path MPRIS reserves for that case, as D-Bus does not accept
    // an empty object path. Otherwise the id "1520:3" gives "/org/lirafon/track/t313532303a33".
    const std::optional<MediaItem>& item = m_handler.mediaItem().value();
    if (!item)
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    // An object path takes only letters, digits and "_": the id ("1520:3", "file:/…") in hex.
    return QDBusObjectPath(QStringLiteral("/org/lirafon/track/t") + QString::fromLatin1(item->id.toUtf8().toHex()));
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    const std::optional<MediaItem>& item = m_handler.mediaItem().value();
    if (!item)
        return {};
    // Unknown fields are left out of the map, since D-Bus has no null value to send. The artist
    // goes as a list because MPRIS defines it so.
    QVariantMap metadata{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())},
        {QStringLiteral("xesam:title"), item->title},
    };
    if (item->artist)
        metadata.insert(QStringLiteral("xesam:artist"), QStringList{*item->artist});
    if (item->album)
        metadata.insert(QStringLiteral("xesam:album"), *item->album);
    if (item->duration)
        metadata.insert(QStringLiteral("mpris:length"), micros(*item->duration));
    if (item->artUri) {
        if (const auto art = artUrl(*item->artUri))
            metadata.insert(QStringLiteral("mpris:artUrl"), *art);
    }
    return metadata;
}

qlonglong MprisPlayerAdaptor::position() const
{
    return micros(m_handler.currentPosition());
}

bool MprisPlayerAdaptor::hasQueue() const
{
    return !m_handler.queue().value().isEmpty();
}

bool MprisPlayerAdaptor::hasItem() const
{
    return m_handler.mediaItem().value().has_value();
}

bool MprisPlayerAdaptor::canSeek() const
{
    const std::optional<MediaItem>& item = m_handler.mediaItem().value();
    // Without a known length clients are told that seeking is not possible.
    return item && item->duration;
}

void MprisPlayerAdaptor::Next()
{
    detach(m_handler.skipToNext());
}

void MprisPlayerAdaptor::Previous()
{
    detach(m_handler.skipToPrevious());
}

void MprisPlayerAdaptor::Pause()
{
    detach(m_handler.pause());
}

void MprisPlayerAdaptor::PlayPause()
{
    detach(m_handler.playbackState().value().playing ? m_handler.pause() : m_handler.play());
}

void MprisPlayerAdaptor::Stop()
{
    detach(m_handler.pause());
}

void MprisPlayerAdaptor::Play()
{
    detach(m_handler.play());
}

void MprisPlayerAdaptor::Seek(qlonglong offset)
{
    const std::optional<MediaItem>& item = m_handler.mediaItem().value();
    if (!item)
        return;
    // At 170 s of a 180 s item, an offset of 15000000 gives 185000 ms, past the end, so the next
    // item starts. With no known length there is no end to pass.
    const auto target = std::chrono::duration_cast<milliseconds>(microseconds(position() + offset));
    if (item->duration && target > *item->duration) {
        detach(m_handler.skipToNext());
        return;
    }
    // Going back past the start stops at it: 3 s with an offset of -10 s gives -7 s, which becomes
    // 0.
    detach(m_handler.seek(std::max(milliseconds(0), target)));
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& track, qlonglong position)
{
    const std::optional<MediaItem>& item = m_handler.mediaItem().value();
    // The track check drops a request meant for an item that has since been replaced. A position
    // equal to the length is still accepted.
    if (!item || track != trackId() || position < 0 || (item->duration && position > micros(*item->duration)))
        return;
    detach(m_handler.seek(std::chrono::duration_cast<milliseconds>(microseconds(position))));
}

} // namespace lirafon
