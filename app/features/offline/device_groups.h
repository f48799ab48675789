// A page of device music grouped by folder, artist or album: the groups of a list of rows, sorted
// by name (by character codes, so Latin names come before Persian ones), each with the title it
// shows and its number of rows; opening one shows its rows on the group page.
#pragma once

#include "device_rows.h"

#include "services/device_music/device_music_holders.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QtQmlIntegration>

namespace lirafon {

struct DeviceGroupEntry {
    Q_GADGET
    QML_VALUE_TYPE(deviceGroupEntry)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int count MEMBER count)

public:
    QString name;
    // The name, or its last path segment for folders.
    QString title;
    int count = 0;

    friend bool operator==(const DeviceGroupEntry&, const DeviceGroupEntry&) = default;
};

class DeviceGroups : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The rows to group: a list model of DeviceTrackRow records, which the views hold as objects.
    Q_PROPERTY(QObject* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Key key READ key WRITE setKey NOTIFY keyChanged)
    // The groups by name (DeviceGroupEntry records).
    Q_PROPERTY(QAbstractItemModel* groups READ groups CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY groupsChanged)

public:
    enum class Key { Folder, Artist, Album };
    Q_ENUM(Key)

    explicit DeviceGroups(QObject* parent = nullptr);

    QObject* source() const { return m_source; }
    void setSource(QObject* source);
    Key key() const { return m_key; }
    void setKey(Key key);
    QAbstractItemModel* groups() { return &m_groups; }
    int count() const { return int(m_groups.records().size()); }

    // The groups of the rows by the key, sorted by name.
    static DeviceTrackGroups sortedGroups(const QList<DeviceTrackRow>& rows, Key key);

    // Pushes the group page of that group with its rows as they are now.
    Q_INVOKABLE void open(const QString& name);

signals:
    void sourceChanged();
    void keyChanged();
    void groupsChanged();

private:
    void regroup();

    QPointer<QAbstractItemModel> m_source;
    Key m_key = Key::Folder;
    DeviceTrackGroups m_grouped;
    RecordListModel<DeviceGroupEntry> m_groups{&DeviceGroupEntry::name};
};

} // namespace lirafon
