// Lists of indexed music files as the device-music pages hand them to each other: a list model of
// DeviceTrackRow records, one row per path, read back in C++ and followed as it changes.
#pragma once

#include "core/state/record_list_model.h"
#include "core/storage/download_db/download_rows.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>

#include <functional>

namespace lirafon {

// Made with &DeviceTrackRow::path as its key.
using DeviceRowsModel = RecordListModel<DeviceTrackRow>;

// The rows of a model of DeviceTrackRow records; none, with a warning, for another model.
QList<DeviceTrackRow> deviceRowsOf(const QAbstractItemModel* list);
// Calls `changed` on `context` once after each change of the model's rows (on the next turn of the
// event loop).
void followRows(QAbstractItemModel* list, QObject* context, const std::function<void()>& changed);

} // namespace lirafon
