/*
 * Keeps a copy of the finished download that matches a post id and track index. A new id, a new
 * index or a change in the finished downloads each lead to update(), which searches the list again
 * and signals only a different result. Before componentComplete() finds the container, the setters
 * just store their values.
 */
#include "downloaded_track.h"

#include "core/state/holder.h"
#include "services/download/download_holders.h"

#include <QQmlInfo>
namespace lirafon {

void DownloadedTrack::setPostId(double postId)
{
    if (qint64(postId) == m_postId)
        return;
    m_postId = qint64(postId);
    emit trackChanged();
    update();
}

void DownloadedTrack::setTrackIndex(int trackIndex)
{
    if (trackIndex == m_trackIndex)
        return;
    m_trackIndex = trackIndex;
    emit trackChanged();
    update();
}

void DownloadedTrack::componentComplete()
{
    m_container = attachedContainer(qmlEngine(this));
    if (!m_container) {
        qmlWarning(this) << "no ProviderContainer is attached to this QML engine";
        return;
    }
    try {
        m_completed = m_container->observe(completedDownloadsProvider, [this] { update(); });
    } catch (const std::exception&) {
        // A container without the download database: the track counts as not downloaded.
        m_container = nullptr;
        return;
    }
    // Does the first lookup with the id and index set during creation.
    update();
}

void DownloadedTrack::update()
{
    if (!m_container)
        return;
    std::optional<DownloadRow> found;
    // While the finished downloads load or fail, the track counts as not downloaded.
    const AsyncValue<QList<DownloadRow>> completed = m_container->read(completedDownloadsProvider);
    // The error is tested first, so a value still held beside an error is not used.
    const QList<DownloadRow>* rows = completed.hasError() ? nullptr : completed.valueOrNull();
    if (rows) {
        for (const DownloadRow& row : *rows) {
            if (row.postId == m_postId && row.trackIndex == m_trackIndex) {
                found = row;
                break;
            }
        }
    }
    // Compares whole rows, so bindings rerun only when this track's download appears, changes or
    // goes, not for other downloads.
    if (found == m_row)
        return;
    m_row = std::move(found);
    emit rowChanged();
}

} // namespace lirafon
