/*
 * Groups a source list's rows by the current key and keeps the result twice: m_grouped holds the
 * rows that open() hands on, m_groups the entries the views show. regroup() replaces both
 * together, after a change of source, rows or key.
 */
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
    // An object that is not an item model becomes null here, which clears the source and empties
    // the groups.
    auto* source = qobject_cast<QAbstractItemModel*>(object);
    if (source == m_source)
        return;
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    followRows(source, this, [this] { regroup(); });
    emit sourceChanged();
    regroup();
}

void DeviceGroups::setKey(Key key)
{
    if (key == m_key)
        return;
    m_key = key;
    emit keyChanged();
    regroup();
}

DeviceTrackGroups DeviceGroups::sortedGroups(const QList<DeviceTrackRow>& rows, Key key)
{
    const auto keyOf = [key](const DeviceTrackRow& row) {
        switch (key) {
        case Key::Artist: return row.artist;
        case Key::Album: return row.album;
        // Folder leaves the switch for the return below, which also gives the lambda a result for
        // a value outside the enum.
        case Key::Folder: break;
        }
        return row.folder;
    };
    DeviceTrackGroups groups = groupDeviceTracks(rows, keyOf);
    std::ranges::sort(groups, [](const auto& a, const auto& b) { return a.first < b.first; });
    return groups;
}

void DeviceGroups::regroup()
{
    m_grouped = sortedGroups(deviceRowsOf(m_source), m_key);
    QList<DeviceGroupEntry> entries;
    entries.reserve(m_grouped.size());
    for (const auto& [name, rows] : m_grouped)
        entries.append({name, m_key == Key::Folder ? device_paths::nameOf(name) : name, int(rows.size())});
    // Compared before the entries are moved away, since their size cannot be relied on afterwards.
    const bool countChanged = entries.size() != m_groups.records().size();
    m_groups.setRecords(std::move(entries));
    if (countChanged)
        emit groupsChanged();
}

void DeviceGroups::open(const QString& name)
{
    // Looks up the full name, not the title: /a/Live and /b/Live are both titled "Live" but are
    // separate groups. A name that has since dropped out of the groups opens nothing.
    const auto found = std::ranges::find(m_grouped, name, [](const auto& group) { return group.first; });
    Router* router = Router::of(qmlEngine(this));
    if (found == m_grouped.cend() || !router)
        return;
    const QString title = m_key == Key::Folder ? device_paths::nameOf(name) : name;
    // The rows travel as copies in the route's extra, so a later regroup does not alter a page
    // already opened.
    QVariantList rows;
    rows.reserve(found->second.size());
    for (const DeviceTrackRow& row : found->second)
        rows.append(QVariant::fromValue(row));
    router->push(Locations::build({QStringLiteral("offline"), QStringLiteral("group")}, {{QStringLiteral("title"), title}}), rows);
}

} // namespace lirafon
