#include "desktop_offline_state.h"

#include "services/device_music/device_paths.h"

#include <algorithm>

namespace lirafon {

void DesktopOfflineState::setSource(QAbstractItemModel* source)
{
    if (source == m_source)
        return;
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    followRows(source, this, [this] { m_update.request(); });
    emit sourceChanged();
    m_update.request();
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
    m_update.request();
}

void DesktopOfflineState::selectAll()
{
    m_chosen.reset();
    m_update.request();
}

BackgroundUpdate::Work DesktopOfflineState::updating()
{
    return [this, rows = deviceRowsOf(m_source), chosen = m_chosen, folders = m_folders.basis(),
            shown = m_shown.basis()]() -> BackgroundUpdate::Apply {
        const DeviceTrackGroups groups = DeviceGroups::sortedGroups(rows, DeviceGroups::Key::Folder);
        QList<DeviceGroupEntry> entries;
        entries.reserve(groups.size());
        for (const auto& [name, grouped] : groups)
            entries.append({name, device_paths::nameOf(name), int(grouped.size())});
        const auto chosenGroup = chosen ? std::ranges::find(groups, *chosen, [](const auto& group) { return group.first; })
                                        : groups.cend();
        const bool found = chosenGroup != groups.cend();
        auto preparedFolders = RecordListModel<DeviceGroupEntry>::prepare(folders, std::move(entries));
        auto preparedShown = DeviceRowsModel::prepare(shown, found ? chosenGroup->second : rows);
        return [this, selected = found ? chosen : std::nullopt, allCount = int(rows.size()),
                preparedFolders = std::move(preparedFolders), preparedShown = std::move(preparedShown)]() mutable {
            m_folders.applyPrepared(std::move(preparedFolders));
            const qsizetype shownBefore = m_shown.records().size();
            m_shown.applyPrepared(std::move(preparedShown));
            if (selected != m_selected || allCount != m_allCount || shownBefore != m_shown.records().size()) {
                m_selected = selected;
                m_allCount = allCount;
                emit shownChanged();
            }
        };
    };
}

} // namespace lirafon
