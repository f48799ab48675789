#include "offline_group_state.h"

namespace lirafon {

QList<DeviceTrackRow> OfflineGroupState::rowsIn(const QVariant& tracks)
{
    if (tracks.typeId() != QMetaType::QVariantList)
        return {};
    QList<DeviceTrackRow> rows;
    for (const QVariant& item : tracks.toList()) {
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
