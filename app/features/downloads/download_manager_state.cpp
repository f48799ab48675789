/*
 * Turns the active and failed download providers into two list models and an overall progress
 * figure. Each provider change rereads its list. While the list is held, finished rows keep their
 * place instead of vanishing.
 */
#include "download_manager_state.h"

#include "loaded_list.h"

#include "services/download/download_holders.h"

#include <algorithm>

namespace lirafon {

DownloadManagerState::DownloadManagerState(QObject* parent)
    : ScreenState(parent)
{
}

// Weighs each row by its size: 100 bytes at 0.5 and 300 at 1.0 give 350 / 400 = 0.875. Rows of
// unknown size are left out, and without a sized row there is no figure.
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

QString DownloadManagerState::keyOf(const DownloadRow& row)
{
    return QString::number(row.postId) + u':' + QString::number(row.trackIndex);
}

void DownloadManagerState::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    emit heldChanged();
    // Before the page has its container only the flag is kept; opened() then shows the rows by it.
    if (hasContainer())
        showActive();
}

// Walks the rows already shown, not the current ones, so new downloads wait until the hold ends. A
// row gone from current keeps its last record, and its key, such as 12:3, goes to m_left.
QList<DownloadRow> DownloadManagerState::heldInPlace(const QList<DownloadRow>& current)
{
    QList<DownloadRow> shown;
    QStringList left;
    for (const DownloadRow& row : m_active.records()) {
        const auto now = std::ranges::find_if(current, [&row](const DownloadRow& candidate) {
            return candidate.postId == row.postId && candidate.trackIndex == row.trackIndex;
        });
        if (now != current.end()) {
            shown.append(*now);
        } else {
            shown.append(row);
            left.append(keyOf(row));
        }
    }
    m_left = std::move(left);
    return shown;
}

void DownloadManagerState::showActive()
{
    QList<DownloadRow> rows = loadedList(container().read(activeDownloadsProvider));
    // Computed before the hold is applied, so it counts current downloads only.
    m_overall = overallProgress(rows);
    if (m_held) {
        rows = heldInPlace(rows);
    } else {
        m_left.clear();
    }
    m_active.setRecords(std::move(rows));
    emit activeChanged();
}

void DownloadManagerState::showFailed()
{
    m_failed.setRecords(loadedList(container().read(failedDownloadsProvider)));
    emit failedChanged();
}

} // namespace lirafon
