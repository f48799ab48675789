#include "download_manager_state.h"

#include "loaded_list.h"

#include "services/download/download_holders.h"

#include <algorithm>

namespace lirafon {

DownloadManagerState::DownloadManagerState(QObject* parent)
    : ScreenState(parent)
{
}

std::optional<double> DownloadManagerState::overallProgress(const QList<DownloadRow>& rows)
{
    double expected = 0;
    double received = 0;
    for (const DownloadRow& row : rows) {
        if (row.sizeBytes <= 0)
            continue;
        expected += double(row.sizeBytes);
        received += double(row.sizeBytes) * std::clamp(row.progress, 0.0, 1.0);
    }
    if (expected <= 0)
        return std::nullopt;
    return received / expected;
}

void DownloadManagerState::opened()
{
    m_activeRows = container().observe(activeDownloadsProvider, [this] { showActive(); });
    m_failedRows = container().observe(failedDownloadsProvider, [this] { showFailed(); });
    showActive();
    showFailed();
}

void DownloadManagerState::showActive()
{
    QList<DownloadRow> rows = loadedList(container().read(activeDownloadsProvider));
    m_overall = overallProgress(rows);
    m_active.setRecords(std::move(rows));
    emit activeChanged();
}

void DownloadManagerState::showFailed()
{
    m_failed.setRecords(loadedList(container().read(failedDownloadsProvider)));
    emit failedChanged();
}

} // namespace lirafon
