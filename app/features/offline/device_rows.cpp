/*
 * Reads typed records back out of a general item model, and folds bursts of its change signals
 * into single callbacks.
 */
#include "device_rows.h"

#include <memory>

namespace lirafon {

QList<DeviceTrackRow> deviceRowsOf(const QAbstractItemModel* list)
{
    // A null list also fails this cast, but gives no rows without the warning.
    if (const auto* model = dynamic_cast<const RecordListModel<DeviceTrackRow>*>(list))
        return model->records();
    if (list)
        qWarning("Offline: a list of music files is not a list model of DeviceTrackRow records");
    return {};
}

void followRows(QAbstractItemModel* list, QObject* context, const std::function<void()>& changed)
{
    if (!list)
        return;
    // One new list arrives as several row changes: the follower runs once after all of them.
    auto pending = std::make_shared<bool>(false);
    // The five connections share one flag through their copies of this lambda. A reset followed by
    // two inserts queues one call: the first sets the flag, the others return at once.
    const auto schedule = [context, changed, pending] {
        if (*pending)
            return;
        *pending = true;
        QMetaObject::invokeMethod(
            context,
            [changed, pending] {
                *pending = false;
                // The flag is already down, so a change made during this call queues another run.
                changed();
            },
            Qt::QueuedConnection);
    };
    QObject::connect(list, &QAbstractItemModel::modelReset, context, schedule);
    QObject::connect(list, &QAbstractItemModel::rowsInserted, context, schedule);
    QObject::connect(list, &QAbstractItemModel::rowsRemoved, context, schedule);
    QObject::connect(list, &QAbstractItemModel::rowsMoved, context, schedule);
    QObject::connect(list, &QAbstractItemModel::dataChanged, context, schedule);
}

} // namespace lirafon
