/*
 * Keeps the download settings in step in three places: the holder's state, the preference store
 * and the download service. The build methods here only read the store; handing a value to the
 * service is left to store and the apply hooks. Numbers are brought into range before they are
 * shown, saved or passed on, so all three get the same value.
 */
#include "download_preferences.h"

#include "download_holders.h"

#include "core/storage/preference_store.h"

#include <algorithm>

namespace lirafon {

namespace {

QString keyOf(const char* key)
{
    return QString::fromLatin1(key);
}

// Used for reading as well as writing, so a stored 9 counts as 3. The clamp comes before the
// narrowing to int, which then cannot overflow.
int concurrencyWithin(qint64 n)
{
    return int(std::clamp<qint64>(n, 1, 3));
}

} // namespace

int DownloadConcurrencyController::build(RefHandle ref)
{
    return concurrencyWithin(ref->read(prefsProvider)->getInt(keyOf(preference_keys::kDownloadConcurrency)).value_or(2));
}

QCoro::Task<> DownloadConcurrencyController::store(int n)
{
    // Holds the controller until the coroutine ends, as the wait for the service may outlast its
    // other owners.
    const auto self = keepAlive();
    const int concurrency = concurrencyWithin(n);
    setState(concurrency);
    ref()->read(prefsProvider)->setInt(keyOf(preference_keys::kDownloadConcurrency), concurrency);
    const std::shared_ptr<DownloadService> service = ref()->read(downloadServiceProvider);
    co_await service->setConcurrency(concurrency);
}

std::optional<PlaybackQuality> DownloadQualityController::build(RefHandle ref)
{
    return qualityFromKey(ref->read(prefsProvider)->getString(keyOf(preference_keys::kDownloadQuality)).value_or(QString()));
}

QCoro::Task<> DownloadQualityController::store(std::optional<PlaybackQuality> quality)
{
    const auto self = keepAlive();
    setState(quality);
    const std::shared_ptr<PreferenceStore> preferences = ref()->read(prefsProvider);
    // No choice is kept as a missing key, not as a stored value.
    if (quality)
        preferences->setString(keyOf(preference_keys::kDownloadQuality), qualityKey(*quality));
    else
        preferences->remove(keyOf(preference_keys::kDownloadQuality));
    co_return;
}

QCoro::Task<> WifiOnlyDownloadController::apply(bool value)
{
    ref()->read(downloadServiceProvider)->wifiOnly = value;
    co_return;
}

int CountPreference::build(RefHandle ref)
{
    return int(ref->read(prefsProvider)->getInt(keyOf(m_key)).value_or(0));
}

QCoro::Task<> CountPreference::store(int value)
{
    const auto self = keepAlive();
    // A negative count becomes 0, and apply receives this corrected count after the state and the
    // store have it.
    const int count = std::max(0, value);
    setState(count);
    ref()->read(prefsProvider)->setInt(keyOf(m_key), count);
    co_await apply(count);
}

QCoro::Task<> DownloadStorageCapController::apply(int gigabytes)
{
    ref()->read(downloadServiceProvider)->capBytes = gigabytes * DownloadService::kGibibyte;
    co_return;
}

QCoro::Task<> AutoDeleteAgeController::apply(int days)
{
    // At 0 nothing is deleted.
    if (days <= 0)
        co_return;
    // Taken before the wait, because the holder may be gone once the deletion ends; mounted() is
    // asked before the used storage is counted again.
    const RefHandle build = ref();
    const std::shared_ptr<DownloadService> service = build->read(downloadServiceProvider);
    co_await service->deleteOlderThan(days);
    if (build->mounted())
        build->invalidate(storageUsedProvider);
}

QString FolderPreference::build(RefHandle ref)
{
    return ref->read(prefsProvider)->getString(keyOf(m_key)).value_or(QString());
}

QCoro::Task<> FolderPreference::store(QString path)
{
    // The pointer to member picks the service's field, so this one method serves both folder
    // settings.
    const auto self = keepAlive();
    // The service first: the holders that rebuild on the new state read the folder from it.
    (*ref()->read(downloadServiceProvider)).*m_setting = path;
    setState(path);
    const std::shared_ptr<PreferenceStore> preferences = ref()->read(prefsProvider);
    if (path.isEmpty())
        preferences->remove(keyOf(m_key));
    else
        preferences->setString(keyOf(m_key), path);
    co_return;
}

} // namespace lirafon
