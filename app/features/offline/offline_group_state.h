// The rows of the group page: the list the route brought, as it was when the group was opened,
// when every item of it is a music file's row; anything else gives no rows.
#pragma once

#include "device_rows.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace lirafon {

class OfflineGroupState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The route's extra, whatever it holds: only a list of DeviceTrackRow values is shown.
    Q_PROPERTY(QVariant tracks READ tracks WRITE setTracks NOTIFY rowsChanged)
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged)

public:
    explicit OfflineGroupState(QObject* parent = nullptr) : QObject(parent) {}

    QVariant tracks() const { return m_tracks; }
    void setTracks(const QVariant& tracks);
    QAbstractItemModel* rows() { return &m_rows; }
    int count() const { return int(m_rows.records().size()); }

    static QList<DeviceTrackRow> rowsIn(const QVariant& tracks);

signals:
    void rowsChanged();

private:
    QVariant m_tracks;
    DeviceRowsModel m_rows{&DeviceTrackRow::path};
};

} // namespace lirafon
