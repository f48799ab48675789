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
// Each property of the record is a role, and `record` gives the whole record. While the holder has
// no list (loading, or failed without an earlier list) the model has no rows; `model` itself is
// null while the item follows no holder.
//
// The base is named in full: Qt 6.4's type registrar finds it only so, and QML tools then know
// the Holder properties.
class HolderModel : public lirafon::Holder {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* model READ model NOTIFY modelChanged)

public:
    explicit HolderModel(QObject* parent = nullptr);

    QAbstractItemModel* model() const;

signals:
    void modelChanged();

private:
    void showList();

    RecordListModelBase* m_model = nullptr;
};

} // namespace lirafon
