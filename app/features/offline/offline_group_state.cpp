#include "offline_group_state.h"

#include <QJSValue>

namespace lirafon {

QList<DeviceTrackRow> OfflineGroupState::rowsIn(const QVariant& tracks)
{
    // A list that passed through a QML property arrives as a script array.
    const QVariant list = tracks.metaType() == QMetaType::fromType<QJSValue>() ? tracks.value<QJSValue>().toVariant() : tracks;
    if (list.typeId() != QMetaType::QVariantList)
        return {};
    QList<DeviceTrackRow> rows;
    for (const QVariant& item : list.toList()) {
        if (item.metaType() != QMetaType::fromType<DeviceTrackRow>())
            return {};
        rows.append(item.value<DeviceTrackRow>());
    }
    return rows;
}

void OfflineGroupState::setTracks(const QVariant& tracks)
{
    m_tracks = tracks;
    m_rows.setRecords(rowsIn(tracks));
    emit rowsChanged();
}

} // namespace lirafon
