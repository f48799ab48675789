// The two ways device music starts: a list from one of its rows, and a list in random order. The
// player opens first; the queue holds the files by path, and only the entry that starts carries
// its cover, which the audio handler fills in for the others as they come to play.
//
// QML calls the DeviceTrackActions singleton with a list model of DeviceTrackRow records:
//   DeviceTrackActions.play(list, index)
//   DeviceTrackActions.shuffleAll(list)
#pragma once

#include "core/state/provider_container.h"
#include "core/storage/download_db/download_rows.h"
#include "services/audio/queue_entry.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>

namespace lirafon::device_track_tile {

// `index` within the rows, clamped to the first and the last.
int startOf(qsizetype count, int index);
// One entry per row, in order; the entry at `start` alone with `cover`.
QList<QueueEntry> queueOf(const QList<DeviceTrackRow>& rows, int start, const QString& cover);
// The artist and the duration, those that apply, joined by " · ".
QString subtitle(const DeviceTrackRow& row, bool latinDigits);

QCoro::Task<> play(QPointer<ProviderContainer> container, QList<DeviceTrackRow> rows, int index);
// Nothing for no rows.
QCoro::Task<> shuffleAll(QPointer<ProviderContainer> container, QList<DeviceTrackRow> rows);

} // namespace lirafon::device_track_tile

namespace lirafon {

class DeviceTrackActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void play(QAbstractItemModel* list, int index);
    Q_INVOKABLE void shuffleAll(QAbstractItemModel* list);
    Q_INVOKABLE static QString subtitle(const lirafon::DeviceTrackRow& row, bool latinDigits)
    {
        return device_track_tile::subtitle(row, latinDigits);
    }
};

} // namespace lirafon
