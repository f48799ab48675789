#include "device_groups.h"

#include "core/router/locations.h"
#include "core/router/router.h"
#include "services/device_music/device_paths.h"

#include <QVariantList>

#include <algorithm>

namespace lirafon {

DeviceGroups::DeviceGroups(QObject* parent)
    : QObject(parent)
{
}

void DeviceGroups::setSource(QObject* object)
{
    auto* source = qobject_cast<QAbstractItemModel*>(object);
    if (source == m_source)
        return;
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    followRows(source, this, [this] { m_regroup.request(); });
    emit sourceChanged();
    m_regroup.request();
}

void DeviceGroups::setKey(Key key)
{
    if (key == m_key)
        return;
    m_key = key;
    emit keyChanged();
    m_regroup.request();
}

DeviceTrackGroups DeviceGroups::sortedGroups(const QList<DeviceTrackRow>& rows, Key key)
{
    const auto keyOf = [key](const DeviceTrackRow& row) {
        switch (key) {
        case Key::Artist: return row.artist;
        case Key::Album: return row.album;
        case Key::Folder: break;
        }
        return row.folder;
    };
    DeviceTrackGroups groups = groupDeviceTracks(rows, keyOf);
    std::ranges::sort(groups, [](const auto& a, const auto& b) { return a.first < b.first; });
    return groups;
}

BackgroundUpdate::Work DeviceGroups::regrouping()
{
    return [this, rows = deviceRowsOf(m_source), key = m_key, groups = m_groups.basis()]() -> BackgroundUpdate::Apply {
        DeviceTrackGroups grouped = sortedGroups(rows, key);
        QList<DeviceGroupEntry> entries;
        entries.reserve(grouped.size());
        for (const auto& [name, members] : grouped)
            entries.append({name, key == Key::Folder ? device_paths::nameOf(name) : name, int(members.size())});
        auto prepared = RecordListModel<DeviceGroupEntry>::prepare(groups, std::move(entries));
        return [this, grouped = std::move(grouped), prepared = std::move(prepared)]() mutable {
            m_grouped = std::move(grouped);
            const bool countChanged = prepared.incoming.size() != m_groups.records().size();
            m_groups.applyPrepared(std::move(prepared));
            if (countChanged)
                emit groupsChanged();
        };
    };
}

void DeviceGroups::open(const QString& name)
{
    const auto found = std::ranges::find(m_grouped, name, [](const auto& group) { return group.first; });
    Router* router = Router::of(qmlEngine(this));
    if (found == m_grouped.cend() || !router)
        return;
    const QString title = m_key == Key::Folder ? device_paths::nameOf(name) : name;
    QVariantList rows;
    rows.reserve(found->second.size());
    for (const DeviceTrackRow& row : found->second)
        rows.append(QVariant::fromValue(row));
    router->push(Locations::build({QStringLiteral("offline"), QStringLiteral("group")}, {{QStringLiteral("title"), title}}), rows);
}

} // namespace lirafon
