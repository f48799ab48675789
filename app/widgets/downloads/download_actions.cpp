/*
 * Runs each download as a coroutine that checks the downloads' file, settles the quality, sends
 * the request and reports the result in a toast. The invokable methods called from QML only
 * prepare arguments and detach these coroutines. The view is held weakly and looked at again after
 * the waits, because the listener can leave the page while the quality sheet is open or the
 * service is working. Refusals before the request end the coroutine early, so nothing is enqueued
 * then.
 */
#include "download_actions.h"

#include "download_action_texts.h"
#include "download_quality_sheet.h"

#include "core/state/holder.h"
#include "core/state/root_providers.h"
#include "core/utils/uncaught_errors.h"
#include "providers/download_providers.h"
#include "services/download/download_preferences.h"
#include "services/download/download_service.h"
#include "widgets/player/play_actions.h"

namespace lirafon {

namespace action_texts = download_action_texts;

namespace {

// Whether the view that started a download is still there to tell the outcome on.
bool stillShown(const QPointer<QQuickItem>& view)
{
    // The pointer is null once the item is destroyed, window() is null once it is out of a scene,
    // and isVisible() is false when the item or a parent is hidden. All three have to hold.
    return view && view->window() && view->isVisible();
}

QString actionText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

QCoro::Task<> DownloadActions::downloadTrack(QPointer<QQuickItem> view, TrackLight track)
{
    QPointer<ProviderContainer> holders = (view ? attachedContainer(qmlEngine(view)) : nullptr);
    if (!holders)
        co_return;
    // The shared pointer keeps the service alive through the waits below, so the container is not
    // needed again after this point.
    const std::shared_ptr<DownloadService> downloads = holders->read(downloadServiceProvider);
    auto checking = refusedWhileUnreadable(holders->read(downloadDbProvider));
    const bool refused = co_await std::move(checking);
    if (refused)
        co_return;
    // Each wait on a task made apart from it, as GCC 12 wants of by-value arguments.
    auto asking = askQuality(view, track.postId, int(track.trackIndex));
    const QualityAnswer answer = co_await std::move(asking);
    // The answer may come after the page has gone; then the track is not requested, even if a
    // quality was chosen.
    if (!answer.go || !stillShown(view))
        co_return;
    auto enqueuing = downloads->enqueue(track, answer.quality);
    const DownloadRequestResult result = co_await std::move(enqueuing);
    // The request has already been made by now; a view that has gone only loses the message.
    if (stillShown(view))
        handle(result, true);
}

QCoro::Task<> DownloadActions::downloadAll(QPointer<QQuickItem> view, QList<TrackLight> tracks, QString albumName)
{
    QPointer<ProviderContainer> holders = (view ? attachedContainer(qmlEngine(view)) : nullptr);
    if (!holders)
        co_return;
    QList<TrackLight> list = tracks;
    // Tracks without a source are dropped before anything is counted, so the numbers in the toasts
    // and the subtitle leave them out.
    list.removeIf([](const TrackLight& track) { return !track.hasSource; });
    if (list.isEmpty()) {
        PlayActions::toast(actionText(action_texts::kNothingToDownload));
        co_return;
    }
    if (!holders->read(downloadsSupportedProvider)) {
        PlayActions::toast(actionText(action_texts::kUnsupported));
        co_return;
    }
    const std::shared_ptr<DownloadService> downloads = holders->read(downloadServiceProvider);
    auto checking = refusedWhileUnreadable(holders->read(downloadDbProvider));
    const bool refused = co_await std::move(checking);
    if (refused)
        co_return;
    const QString count = QString::number(list.size());
    const QString subtitle = list.size() == 1 ? QString() : actionText(action_texts::kOneQualityForAll).arg(count);
    // The list is not empty here, so first() is valid. Its links stand for the whole list in the
    // sheet, and the key chosen there is sent for every track.
    const TrackLight first = list.first();
    auto asking = askQuality(view, first.postId, int(first.trackIndex), subtitle);
    const QualityAnswer answer = co_await std::move(asking);
    if (!answer.go || !stillShown(view))
        co_return;
    PlayActions::toast(actionText(action_texts::kListStarting).arg(count));
    auto enqueuingAll = downloads->enqueueAll(list, albumName, answer.quality);
    const int queued = co_await std::move(enqueuingAll);
    if (!stillShown(view))
        co_return;
    // The count can be lower than the one announced: 12 tracks may start and 9 be queued.
    if (queued > 0) {
        PlayActions::toast(actionText(action_texts::kListQueued).arg(queued));
        co_return;
    }
    // Nothing was queued: the first track's own answer says why.
    auto enqueuing = downloads->enqueue(first, answer.quality);
    // This is a real second request, not a query: should it be accepted this time, the track is
    // queued and `false` picks the list's wording.
    const DownloadRequestResult result = co_await std::move(enqueuing);
    if (stillShown(view))
        handle(result, false);
}

QCoro::Task<bool> DownloadActions::refusedWhileUnreadable(std::shared_ptr<DownloadDb> db)
{
    auto asking = db->unreadablePlace();
    const std::optional<QString> place = co_await std::move(asking);
    // A place is returned only when the file is unreadable; its presence is the signal, and the
    // place itself is not shown.
    if (place)
        PlayActions::toast(actionText(action_texts::kUnreadable));
    co_return place.has_value();
}

QCoro::Task<QualityAnswer> DownloadActions::askQuality(QPointer<QQuickItem> view, qint64 postId, int trackIndex,
                                                       QString subtitle)
{
    ProviderContainer* holders = (view ? attachedContainer(qmlEngine(view)) : nullptr);
    // A default answer has `go` false, so a missing view or container stops the download.
    if (!holders)
        co_return QualityAnswer{};
    // With asking switched off the download goes on at once. An unset saved quality stays empty
    // here, which leaves the choice to the service.
    if (!holders->read(askDownloadQualityProvider))
        co_return QualityAnswer{true, quality(*holders)};
    auto showing = showDownloadQualitySheet(view, postId, subtitle, trackIndex);
    const std::optional<DownloadChoice> choice = co_await std::move(showing);
    if (!choice)
        co_return QualityAnswer{};
    // `go` is true even when the choice has no quality, as when the links failed to load:
    // confirming without a selection is different from closing the sheet.
    co_return QualityAnswer{true, choice->quality};
}

std::optional<QString> DownloadActions::quality(ProviderContainer& container)
{
    const std::optional<PlaybackQuality> saved = container.read(downloadQualityProvider);
    if (!saved)
        return std::nullopt;
    return qualityKey(*saved);
}

QString DownloadActions::messageFor(DownloadRequestResult result, bool single)
{
    switch (result) {
    case DownloadRequestResult::queued:
        return actionText(single ? action_texts::kQueuedOne : action_texts::kQueuedList);
    case DownloadRequestResult::alreadyExists:
        return actionText(action_texts::kAlreadyExists);
    case DownloadRequestResult::limitReached:
        return actionText(action_texts::kLimitReached);
    case DownloadRequestResult::storageFull:
        return actionText(action_texts::kStorageFull);
    case DownloadRequestResult::notCharging:
        return actionText(action_texts::kNotCharging);
    case DownloadRequestResult::failed:
        break;
    }
    // Shared by `failed` and any value outside the enumerators. The switch has no default, so
    // compilers can warn when a new result is left out.
    return actionText(action_texts::kFailed);
}

void DownloadActions::handle(DownloadRequestResult result, bool single)
{
    PlayActions::toast(messageFor(result, single));
}

void DownloadActions::downloadTrack(QQuickItem* view, const TrackLight& track)
{
    // The QPointer selects the coroutine overload instead of this method. That overload takes its
    // arguments by value, so the caller's references may end while it waits.
    detach(downloadTrack(QPointer<QQuickItem>(view), track));
}

void DownloadActions::downloadPlaying(QQuickItem* view, const Track& track)
{
    // Fields not set here keep their defaults, and `hasSource` is set without looking at the
    // track's own sources.
    TrackLight light;
    light.postId = track.postId;
    light.trackIndex = track.trackIndex;
    light.title = track.title;
    light.singer = track.singer;
    light.cover = track.cover;
    light.hasSource = true;
    detach(downloadTrack(QPointer<QQuickItem>(view), light));
}

void DownloadActions::downloadAll(QQuickItem* view, QAbstractItemModel* tracks, const QString& albumName)
{
    // The model is read into a list now, so the coroutine never holds a pointer to a model that
    // may go with its page.
    detach(downloadAll(QPointer<QQuickItem>(view), PlayActions::tracksOf(tracks), albumName));
}

} // namespace lirafon
