/*
 * Starts playback of device files from a list model. The QML singleton reads the rows out of the
 * model and detaches a coroutine; shuffling reorders its own copy and then goes through the same
 * play() from the first row.
 */
#include "device_track_actions.h"

#include "device_rows.h"

#include "core/state/holder.h"
#include "core/state/root_providers.h"
#include "core/utils/formatters.h"
#include "core/utils/uncaught_errors.h"
#include "services/audio/orvel_audio_handler.h"
#include "services/device_music/device_cover_cache.h"
#include "widgets/player/play_actions.h"

#include <QStringList>

#include <algorithm>
#include <random>

namespace lirafon::device_track_tile {

int startOf(qsizetype count, int index)
{
    // The empty list is handled first because std::clamp needs a lower bound no greater than the
    // upper one. Of 5 rows, index 9 becomes 4 and -2 becomes 0.
    return count == 0 ? 0 : std::clamp(index, 0, int(count) - 1);
}

QList<QueueEntry> queueOf(const QList<DeviceTrackRow>& rows, int start, const QString& cover)
{
    QList<QueueEntry> entries;
    entries.reserve(rows.size());
    for (qsizetype at = 0; at < rows.size(); ++at) {
        const DeviceTrackRow& row = rows.at(at);
        entries.append(QueueEntry::fromDevice(row.title, row.artist, at == start ? cover : QString(), row.path));
    }
    return entries;
}

QString subtitle(const DeviceTrackRow& row, bool latinDigits)
{
    // Only parts that apply are collected, so the separator never stands alone; with neither the
    // result is empty.
    QStringList parts;
    if (!row.artist.isEmpty())
        parts.append(row.artist);
    if (row.durationMs > 0)
        parts.append(cvFormatDuration(std::chrono::milliseconds(row.durationMs), latinDigits));
    return parts.join(QStringLiteral(" · "));
}

// The parameters are taken by value so that the coroutine owns them across its waits.
QCoro::Task<> play(QPointer<ProviderContainer> container, QList<DeviceTrackRow> rows, int index)
{
    if (!container || rows.isEmpty())
        co_return;
    // The player shows at once; the queue follows once the first cover is at hand.
    PlayActions::openPlayer(*container);
    const int start = startOf(rows.size(), index);
    // A local of the coroutine, so it lives on while the lookup is awaited.
    DeviceCoverCache covers(container->read(downloadDbProvider));
    auto finding = covers.coverFor(rows.at(start).path);
    const QString cover = co_await finding;
    // The container may have been destroyed during the lookup, so it is checked again before use.
    if (!container)
        co_return;
    // The shared pointer keeps the handler alive until the awaited start of playback has finished.
    const std::shared_ptr<OrvelAudioHandler> handler = container->read(audioHandlerProvider);
    auto playing = handler->playDeviceTracks(queueOf(rows, start, cover), start);
    co_await playing;
}

QCoro::Task<> shuffleAll(QPointer<ProviderContainer> container, QList<DeviceTrackRow> rows)
{
    if (rows.isEmpty())
        co_return;
    std::random_device seed;
    // Shuffles the coroutine's own list; the model the rows came from keeps its order.
    std::shuffle(rows.begin(), rows.end(), std::mt19937(seed()));
    auto playing = play(container, std::move(rows), 0);
    co_await playing;
}

} // namespace lirafon::device_track_tile

namespace lirafon {

void DeviceTrackActions::play(QAbstractItemModel* list, int index)
{
    // Without a container for this engine nothing happens. The rows are read before the coroutine
    // runs, so later changes of the model do not affect it.
    if (ProviderContainer* holders = attachedContainer(qmlEngine(this)))
        detach(device_track_tile::play(holders, deviceRowsOf(list), index));
}

void DeviceTrackActions::shuffleAll(QAbstractItemModel* list)
{
    if (ProviderContainer* holders = attachedContainer(qmlEngine(this)))
        detach(device_track_tile::shuffleAll(holders, deviceRowsOf(list)));
}

} // namespace lirafon
