/*
 * Two subscriptions, to the feature and to the sign-in, decide in follow() whether the other eight
 * are open. While they are, each list's callback reads its holders again, refills a model or a
 * count, and signals only when what QML reads has changed. The folder the user chose and the
 * folder actually shown are kept apart: updateSelection() derives the second from the first, and
 * moves the row subscription along with it. An active m_folderList is the mark that the downloads
 * are being followed.
 */
#include "downloads_screen_state.h"

#include "loaded_list.h"

#include "core/storage/download_db/download_db_unreadable.h"

#include "providers/auth_controller.h"
#include "providers/download_providers.h"
#include "services/download/download_holders.h"

#include <algorithm>

namespace lirafon {

DownloadsScreenState::DownloadsScreenState(QObject* parent)
    : ScreenState(parent)
{
}

// A row goes only when both its title and its singer miss the query. " Ab " becomes "ab" and keeps
// a row titled "Cable".
QList<DownloadRow> DownloadsScreenState::filter(QList<DownloadRow> rows, const QString& query)
{
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty())
        return rows;
    rows.removeIf([&wanted](const DownloadRow& row) {
        return !row.title.toLower().contains(wanted) && !row.singer.toLower().contains(wanted);
    });
    return rows;
}

void DownloadsScreenState::opened()
{
    m_supported = container().observe(downloadsSupportedProvider, [this] { follow(); });
    m_auth = container().observe(authProvider, [this] { follow(); });
    follow();
}

void DownloadsScreenState::follow()
{
    ProviderContainer& holders = container();
    const Shown shown = !holders.read(downloadsSupportedProvider)      ? Shown::Unsupported
                        : !holders.read(authProvider).isSignedIn() ? Shown::SignedOut
                                                                   : Shown::Downloads;
    // Both branches run only on a change of state, so a repeated call opens nothing twice. From
    // Unsupported to SignedOut neither runs, and only m_allowed changes.
    const bool following = m_folderList.isActive();
    if (shown == Shown::Downloads && !following) {
        // Kept alive while a listener sees the screen: signing in or out checks the downloads
        // against the service again.
        m_revalidator = holders.observe(downloadRevalidatorProvider, [] {});
        m_folderList = holders.observe(downloadFoldersProvider, [this] {
            showReadability();
            showFolders();
            updateSelection();
        });
        m_counts = holders.observe(downloadFolderCountsProvider, [this] { showFolders(); });
        // Kept apart from m_shownFolder, so that the count of unfiled downloads stays current
        // while a folder's rows are shown.
        m_unfiled = holders.observe(downloadsInFolderProvider(0), [this] {
            const int count = int(container().read(downloadsInFolderProvider(0)).size());
            if (count != m_unfiledCount) {
                m_unfiledCount = count;
                emit unfiledCountChanged();
            }
        });
        m_active = holders.observe(activeDownloadsProvider, [this] { showActiveCount(); });
        m_finished = holders.observe(completedDownloadsProvider, [this] { showStorage(); });
        m_storage = holders.observe(storageUsedProvider, [this] { showStorage(); });
        m_unfiledCount = int(holders.read(downloadsInFolderProvider(0)).size());
        emit unfiledCountChanged();
        showFolders();
        showActiveCount();
        showStorage();
        // m_selected and m_shownFolder must name the same folder, because updateSelection()
        // returns early when the selection is unchanged. Both start at no folder here; a folder
        // chosen earlier is taken up again once the folder list holds it.
        m_selected.reset();
        m_shownFolder = holders.observe(downloadsInFolderProvider(0), [this] { showRows(); });
        updateSelection();
        showRows();
    } else if (shown != Shown::Downloads && following) {
        for (ProviderSubscription* subscription :
             {&m_revalidator, &m_folderList, &m_counts, &m_unfiled, &m_shownFolder, &m_active, &m_finished, &m_storage})
            subscription->close();
        m_rows.setRecords({});
        m_folders.setRecords({});
        emit rowsChanged();
        emit foldersChanged();
    }
    // Must be set before showReadability(), which falls back to it when no unreadable file is
    // reported.
    m_allowed = shown;
    showReadability();
}

void DownloadsScreenState::showReadability()
{
    // The folder list's error stands for the whole database. Without an active subscription it is
    // not asked, so a signed-out listener sees SignedOut even if the file cannot be read.
    const std::optional<QString> place =
        m_folderList.isActive() ? DownloadDbUnreadable::placeOf(container().read(downloadFoldersProvider).error()) : std::nullopt;
    const Shown shown = place ? Shown::Unreadable : m_allowed;
    const QString shownPlace = place.value_or(QString());
    if (shown == m_shown && shownPlace == m_unreadablePlace)
        return;
    m_shown = shown;
    m_unreadablePlace = shownPlace;
    emit shownChanged();
}

void DownloadsScreenState::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    showRows();
}

void DownloadsScreenState::toggleSearch()
{
    m_searchShown = !m_searchShown;
    emit searchShownChanged();
    if (!m_searchShown)
        setQuery(QString());
}

void DownloadsScreenState::setTwoPanes(bool twoPanes)
{
    if (twoPanes == m_twoPanes)
        return;
    m_twoPanes = twoPanes;
    // The two-pane view starts again on the downloads in no folder.
    m_chosen.reset();
    emit twoPanesChanged();
    updateSelection();
}

void DownloadsScreenState::selectFolder(double folderId)
{
    // QML numbers are doubles, which hold whole ids exactly up to 2^53. The id is not checked
    // here: effectiveSelection() ignores one that is not listed.
    m_chosen = qint64(folderId);
    updateSelection();
}

void DownloadsScreenState::selectUnfiled()
{
    m_chosen.reset();
    updateSelection();
}

// With folders 3 and 7 and 7 chosen, this gives 7; once 7 leaves the list it gives none, and the
// unfiled downloads show. m_chosen is left as it is, so a list that is empty only while it loads
// does not lose the choice.
std::optional<qint64> DownloadsScreenState::effectiveSelection() const
{
    if (!m_twoPanes || !m_chosen || !m_folderList.isActive())
        return std::nullopt;
    const QList<DownloadFolderRow> folders = loadedList(container().read(downloadFoldersProvider));
    const bool listed = std::ranges::any_of(folders, [this](const DownloadFolderRow& folder) { return folder.id == *m_chosen; });
    return listed ? m_chosen : std::nullopt;
}

void DownloadsScreenState::updateSelection()
{
    const std::optional<qint64> selected = effectiveSelection();
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (m_folderList.isActive()) {
        // Key 0 stands for the downloads in no folder, here and in showRows().
        const qint64 key = m_selected.value_or(0);
        m_shownFolder = container().observe(downloadsInFolderProvider(key), [this] { showRows(); });
    }
    emit selectionChanged();
    showRows();
}

void DownloadsScreenState::showFolders()
{
    QList<DownloadFolderEntry> entries;
    if (m_folderList.isActive()) {
        const QHash<qint64, int> counts = container().read(downloadFolderCountsProvider);
        // A folder without an entry in the counts gets 0. Folders and counts come from separate
        // holders, so a change in either rebuilds the entries.
        for (const DownloadFolderRow& folder : loadedList(container().read(downloadFoldersProvider)))
            entries.append({folder, counts.value(folder.id)});
    }
    // Compared before the entries are moved into the model. A rename changes a record but not the
    // count, so it raises no foldersChanged().
    const bool countChanged = entries.size() != m_folders.records().size();
    m_folders.setRecords(std::move(entries));
    if (countChanged)
        emit foldersChanged();
}

void DownloadsScreenState::showRows()
{
    QList<DownloadRow> rows;
    if (m_folderList.isActive())
        rows = filter(container().read(downloadsInFolderProvider(m_selected.value_or(0))), m_query);
    const bool countChanged = rows.size() != m_rows.records().size();
    m_rows.setRecords(std::move(rows));
    if (countChanged)
        emit rowsChanged();
}

void DownloadsScreenState::showActiveCount()
{
    const int count = int(loadedList(container().read(activeDownloadsProvider)).size());
    if (count == m_activeCount)
        return;
    m_activeCount = count;
    emit activeCountChanged();
}

void DownloadsScreenState::showStorage()
{
    const int finished = int(loadedList(container().read(completedDownloadsProvider)).size());
    const AsyncValue<qint64> bytes = container().read(storageUsedProvider);
    // The holder gives a null pointer while it has no size, which is shown as 0 bytes.
    const qint64 used = bytes.valueOrNull() ? *bytes.valueOrNull() : 0;
    if (finished == m_finishedCount && used == m_storageBytes)
        return;
    m_finishedCount = finished;
    m_storageBytes = used;
    emit storageChanged();
}

} // namespace lirafon
