/*
 * Feeds the device-music screen from the holders. A change that a subscription reports only sets a
 * flag and asks the paced call for a run; showChanges() then reads the flagged holders afresh, so
 * many changes in between cost one update. The search text, the folder list and the watcher's
 * state go round the pacing. The scanner's actions run as detached coroutines, which hold guarded
 * pointers because the screen may close while they wait.
 */
#include "offline_screen_state.h"

#include "core/platform/file_choice.h"
#include "core/utils/uncaught_errors.h"
#include "services/device_music/device_music_holders.h"

#include <utility>

namespace lirafon {

OfflineScreenState::OfflineScreenState(QObject* parent)
    : ScreenState(parent)
{
}

void OfflineScreenState::opened()
{
    ProviderContainer& holders = container();
    // The value is not used here, hence the empty callback: observing is what gets the watcher
    // running.
    m_watcher = holders.observe(folderWatcherProvider, [] {});
    m_filtered = holders.observe(filteredDeviceTracksProvider, [this] {
        m_rowsChanged = true;
        m_show.request();
    });
    m_all = holders.observe(deviceTracksProvider, [this] {
        m_countChanged = true;
        m_show.request();
    });
    m_progress = holders.observe(scanProgressProvider, [this] { progressSent(); });
    m_search = holders.observe(deviceSearchProvider, [this] { emit queryChanged(); });
    // The scanner lives for the whole run, longer than any screen.
    connect(holders.read(deviceScannerProvider).get(), &DeviceScanner::watchingWholeChanged, this,
            &OfflineScreenState::watchingWholeChanged);
    // The first fill calls the show methods directly, so the screen does not wait for the paced
    // call.
    showRows();
    showRowCount();
    showFolders();
    m_shownProgress = sentProgress();
    emit progressChanged();
    emit queryChanged();
    emit watchingWholeChanged();
}

// Without a container the answer is true, so a binding evaluated early reports no unwatched
// folders.
bool OfflineScreenState::watchingWhole() const
{
    return !hasContainer() || container().read(deviceScannerProvider)->watchingWhole();
}

ScanProgress OfflineScreenState::sentProgress() const
{
    const AsyncValue<ScanProgress> value = container().read(scanProgressProvider);
    const ScanProgress* sent = value.valueOrNull();
    return sent ? *sent : ScanProgress();
}

void OfflineScreenState::progressSent()
{
    // Set before runNow(), since showChanges() skips the progress while the flag is down. The
    // comparison is with the progress on screen, not with the one sent before.
    m_progressChanged = true;
    // A scan's start and end change what the screen offers (the banner, the rescan actions).
    if (sentProgress().scanning != m_shownProgress.scanning)
        m_show.runNow();
    else
        m_show.request();
}

// Each flag is cleared before its part is shown, so a change that arrives during the signals
// raises it again and is not lost.
void OfflineScreenState::showChanges()
{
    if (std::exchange(m_rowsChanged, false))
        showRows();
    if (std::exchange(m_countChanged, false))
        showRowCount();
    if (std::exchange(m_progressChanged, false)) {
        const ScanProgress sent = sentProgress();
        if (sent != m_shownProgress) {
            m_shownProgress = sent;
            emit progressChanged();
        }
    }
}

QString OfflineScreenState::query() const
{
    // The subscription exists only from opened() on; until then the text reads as empty.
    return m_search.isActive() ? container().read(deviceSearchProvider) : QString();
}

void OfflineScreenState::setQuery(const QString& query)
{
    // An equal text is dropped, so a search field bound to the query does not echo its own change
    // back.
    if (hasContainer() && query != this->query())
        container().read(deviceSearchProvider.notifier())->set(query);
}

void OfflineScreenState::toggleSearch()
{
    m_searching = !m_searching;
    emit searchingChanged();
    if (!m_searching)
        setQuery(QString());
}

void OfflineScreenState::showRows()
{
    QList<DeviceTrackRow> rows = container().read(filteredDeviceTracksProvider);
    // Of 10 matches with 3 videos, 7 rows stay, while rowCount still counts the videos.
    rows.removeIf([](const DeviceTrackRow& row) { return row.isVideo; });
    // Compared before setRecords() replaces the old records and the list is moved away. The signal
    // serves visibleCount alone: new rows of the same number reach the view through the model.
    const bool countChanged = rows.size() != m_rows.records().size();
    m_rows.setRecords(std::move(rows));
    if (countChanged)
        emit rowsChanged();
}

void OfflineScreenState::showRowCount()
{
    const AsyncValue<QList<DeviceTrackRow>> all = container().read(deviceTracksProvider);
    const QList<DeviceTrackRow>* rows = all.valueOrNull();
    // A holder with an error counts as 0, even if it has rows beside the error.
    const int count = rows && !all.hasError() ? int(rows->size()) : 0;
    if (count == m_rowCount)
        return;
    m_rowCount = count;
    emit rowCountChanged();
}

// No subscription follows the folder list, so whatever changes it here has to call this
// afterwards.
void OfflineScreenState::showFolders()
{
    const QStringList folders = container().read(deviceScannerProvider)->folders();
    if (folders == m_folders)
        return;
    m_folders = folders;
    emit foldersChanged();
}

void OfflineScreenState::startScan(bool full)
{
    if (hasContainer())
        detach(scan(&container(), full));
}

// Takes the container instead of the screen, so a scan goes on after the screen closes. The shared
// pointer holds the scanner through both waits, and an exception from the permission step ends the
// task before the scan.
QCoro::Task<> OfflineScreenState::scan(QPointer<ProviderContainer> container, bool full)
{
    const std::shared_ptr<DeviceScanner> scanner = container->read(deviceScannerProvider);
    auto asking = scanner->ensurePermission();
    co_await asking;
    auto scanning = scanner->scan(full);
    co_await scanning;
}

void OfflineScreenState::cancelScan()
{
    if (hasContainer())
        container().read(deviceScannerProvider)->cancel();
}

void OfflineScreenState::removeFolder(const QString& path)
{
    if (hasContainer())
        detach(forgetFolder(this, path));
}

// The task runs at once up to its first wait, so the state is still there for the first read. The
// path is a copy because the caller's reference may end before the removal does.
QCoro::Task<> OfflineScreenState::forgetFolder(QPointer<OfflineScreenState> state, QString path)
{
    const std::shared_ptr<DeviceScanner> scanner = state->container().read(deviceScannerProvider);
    auto removing = scanner->removeFolder(std::move(path));
    co_await removing;
    // The removal itself needs no screen; only the refreshed list does.
    if (state)
        state->showFolders();
}

void OfflineScreenState::pickFolder()
{
    if (hasContainer())
        detach(chooseFolder(this));
}

QCoro::Task<> OfflineScreenState::chooseFolder(QPointer<OfflineScreenState> state)
{
    const std::shared_ptr<DeviceScanner> scanner = state->container().read(deviceScannerProvider);
    // The namespace must be written out: inside the class the plain name finds this member
    // function.
    auto choosing = lirafon::chooseFolder(QPointer<QObject>(state.data()));
    const QString path = co_await choosing;
    // An empty path is a cancelled picker. If the screen closed while the picker was open, the
    // choice is dropped too.
    if (path.isEmpty() || !state)
        co_return;
    auto adding = scanner->addFolder(path);
    co_await adding;
    if (!state)
        co_return;
    // The list is renewed first, so a handler of folderAdded already reads the new folder.
    state->showFolders();
    emit state->folderAdded();
}

} // namespace lirafon
