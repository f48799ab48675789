#pragma once

#include "holder.h"

#include <QAbstractItemModel>
#include <QQmlEngine>

namespace lirafon {

class RecordListModelBase;

// A Holder whose value, a list of records, reaches QML as an item model, so that a view keeps its
// delegates and its position when a page is appended or a refresh changes a few rows:
//   HolderModel { id: tracks; provider: "playlistTracksProvider"; key: page.playlistId }
//   ListView { model: tracks.model; delegate: TrackRow { required property var record } }
// Each property of the record is a role, and `record` gives the whole record; with
// `recordRoleOnly`, for delegates that read only `record`, that role alone. While the holder has
// no list (loading, or failed without an earlier list) the model has no rows; `model` itself is
// null while the item follows no holder.
//
// The base is named in full: Qt 6.4's type registrar finds it only so, and QML tools then know
// the Holder properties.
class HolderModel : public lirafon::Holder {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* model READ model NOTIFY modelChanged)
    // Set where it is declared, before the first list: a view reads the roles once.
    Q_PROPERTY(bool recordRoleOnly READ recordRoleOnly WRITE setRecordRoleOnly NOTIFY recordRoleOnlyChanged)

public:
    explicit HolderModel(QObject* parent = nullptr);

    QAbstractItemModel* model() const;
    bool recordRoleOnly() const { return m_recordRoleOnly; }
    void setRecordRoleOnly(bool only);

signals:
    void modelChanged();
    void recordRoleOnlyChanged();

private:
    void showList();

    RecordListModelBase* m_model = nullptr;
    bool m_recordRoleOnly = false;
};

} // namespace lirafon
