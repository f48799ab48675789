/*
 * Derives the folder tiles and the shown rows from one source list. A new source, a change of its
 * rows and a new choice all lead to update(), which rebuilds both lists from scratch.
 */
#include "desktop_offline_state.h"

#include "services/device_music/device_paths.h"

#include <algorithm>

namespace lirafon {

void DesktopOfflineState::setSource(QAbstractItemModel* source)
{
    if (source == m_source)
        return;
    // Drops the connections followRows() made with this object as context, so the former list no
    // longer triggers updates.
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    followRows(source, this, [this] { update(); });
    emit sourceChanged();
    update();
}

void DesktopOfflineState::setView(int view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

void DesktopOfflineState::selectFolder(const QString& path)
{
    m_chosen = path;
    update();
}

void DesktopOfflineState::selectAll()
{
    m_chosen.reset();
    update();
}

void DesktopOfflineState::update()
{
    const QList<DeviceTrackRow> rows = deviceRowsOf(m_source);
    const DeviceTrackGroups groups = DeviceGroups::sortedGroups(rows, DeviceGroups::Key::Folder);
    QList<DeviceGroupEntry> entries;
    entries.reserve(groups.size());
    for (const auto& [name, grouped] : groups)
        entries.append({name, device_paths::nameOf(name), int(grouped.size())});
    m_folders.setRecords(std::move(entries));

    // A chosen path without a group shows all rows and counts as no selection, while m_chosen
    // keeps it for a later update.
    const auto chosenGroup = m_chosen ? std::ranges::find(groups, *m_chosen, [](const auto& group) { return group.first; })
                                      : groups.cend();
    const std::optional<QString> selected = chosenGroup != groups.cend() ? m_chosen : std::nullopt;
    const qsizetype shownBefore = m_shown.records().size();
    m_shown.setRecords(chosenGroup != groups.cend() ? chosenGroup->second : rows);
    // The signal covers the selection and the counts. Other rows in equal numbers reach the views
    // through the models alone.
    if (selected != m_selected || int(rows.size()) != m_allCount || shownBefore != m_shown.records().size()) {
        m_selected = selected;
        m_allCount = int(rows.size());
        emit shownChanged();
    }
}

} // namespace lirafon
