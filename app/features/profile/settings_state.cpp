/*
 * Carries out the settings actions. Those that need the container check for it and then detach a
 * coroutine, which holds the screen and the container in QPointers and tests them after a wait,
 * because either can go away meanwhile. Data is changed through objects read from the container,
 * holders made stale by a success are invalidated, and messages go to the shared snack bar.
 * Opening a folder needs no container, and clearing the pictures runs at once without a coroutine.
 */
#include "settings_state.h"

#include "settings_texts.h"

#include "core/network/api_exception.h"
#include "core/platform/file_choice.h"
#include "core/state/holder.h"
#include "core/utils/uncaught_errors.h"
#include "providers/app_config_providers.h"
#include "providers/catalog_providers.h"
#include "services/download/download_holders.h"
#include "services/download/download_preferences.h"
#include "widgets/blurred_covers.h"
#include "widgets/confirm_dialog.h"
#include "widgets/decoded_pictures.h"
#include "widgets/snack_bar.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QDir>
#include <QFuture>
#include <QPromise>
#include <QVariantMap>

namespace lirafon {

using namespace settings_texts;

namespace {

void toast(const char* text)
{
    CvSnackBar::instance().show(QString::fromUtf8(text));
}

// Resolves once the configuration holder has settled after `reload` started it again.
QCoro::Task<> reloadConfiguration(QPointer<ProviderContainer> holders)
{
    // Shared between the listener and this coroutine, so whichever sees the settled state first
    // can finish it; the isFinished tests keep the other from finishing it again.
    auto settled = std::make_shared<QPromise<void>>();
    settled->start();
    // Subscribed before the invalidation so that no change is missed. The local variable keeps the
    // listener alive until the wait below is over.
    const ProviderSubscription subscription = holders->listen(appConfigProvider, [settled](const AsyncValue<AppConfig>& state) {
        if (!state.isLoading() && !settled->future().isFinished())
            settled->finish();
    });
    holders->invalidate(appConfigProvider);
    // Covers a holder that is already settled here, for which no further change might come to end
    // the wait.
    if (!holders->read(appConfigProvider).isLoading() && !settled->future().isFinished())
        settled->finish();
    QFuture<void> done = settled->future();
    co_await done;
}

} // namespace

SettingsState::SettingsState(QObject* parent)
    : ScreenState(parent)
{
}

void SettingsState::clearSearchHistory(QQuickItem* screen)
{
    if (hasContainer())
        detach(clearHistory(screen));
}

QCoro::Task<> SettingsState::clearHistory(QPointer<QQuickItem> screen)
{
    const QPointer<ProviderContainer> holders(&container());
    // The shared pointer keeps the repository alive during the request, even if the container
    // goes.
    const std::shared_ptr<CatalogRepository> repository = holders->read(catalogRepositoryProvider);
    try {
        auto clearing = repository->clearRecentSearches();
        co_await clearing;
    } catch (const ApiException& refused) {
        // Only the service's refusals become a message; other exceptions leave the coroutine
        // through detach.
        if (screen)
            CvSnackBar::instance().show(refused.message());
        co_return;
    }
    if (holders)
        holders->invalidate(recentSearchesProvider);
    if (screen)
        toast(kSearchHistoryCleared);
}

void SettingsState::checkForUpdate(QQuickItem* screen)
{
    if (hasContainer())
        detach(checkUpdate(screen));
}

QCoro::Task<> SettingsState::checkUpdate(QPointer<QQuickItem> screen)
{
    const QPointer<ProviderContainer> holders(&container());
    auto reloading = reloadConfiguration(holders);
    co_await reloading;
    // The configuration has been reloaded by now in any case; only the message is given up when
    // the page is gone.
    if (!holders || !screen)
        co_return;
    const AsyncValue<AppConfig> state = holders->read(appConfigProvider);
    // A failure with no stored copy to fall back on ends the check without a message.
    if (state.hasError())
        co_return;
    // On the stored copy the service was not asked: its answer about updates is not news.
    if (holders->read(offlineModeProvider)) {
        toast(kUpdateCheckOffline);
        co_return;
    }
    const AppConfig* config = state.valueOrNull();
    toast(config && config->version.updateAvailable ? kUpdateAvailable : kUpToDate);
}

void SettingsState::openDownloadFolder(const QString& path)
{
    if (!path.isEmpty())
        detach(openFolder(path));
}

QCoro::Task<> SettingsState::openFolder(QString path)
{
    // mkpath also succeeds for a folder that already exists, so this ends only when the folder
    // could not be made.
    if (!QDir().mkpath(path))
        co_return;
    const QVariantMap arguments{{QStringLiteral("path"), path}};
    try {
        auto opening = Channels::invoke(QString::fromLatin1(plugins::kUrlLauncher), QStringLiteral("openFolder"), arguments);
        co_await opening;
    } catch (const std::exception&) {
        // The outcome of showing a folder is not checked.
    }
}

void SettingsState::pickDownloadFolder(QQuickItem* screen)
{
    if (hasContainer())
        detach(pickFolder(screen));
}

QCoro::Task<> SettingsState::pickFolder(QPointer<QQuickItem> screen)
{
    const QPointer<ProviderContainer> holders(&container());
    auto choosing = chooseFolder(QPointer<QObject>(this));
    const QString path = co_await choosing;
    // An empty path means no folder was chosen: the stored one stays and nothing is said.
    if (path.isEmpty() || !holders)
        co_return;
    auto storing = holders->read(desktopDownloadDirProvider.notifier())->store(path);
    co_await storing;
    // Reached only after the path is stored. A closed screen loses the message, not the choice.
    if (screen)
        toast(kFolderChosen);
}

void SettingsState::clearDownloads(QQuickItem* screen)
{
    if (hasContainer())
        detach(removeDownloads(screen));
}

QCoro::Task<> SettingsState::removeDownloads(QPointer<QQuickItem> screen)
{
    const QPointer<ProviderContainer> holders(&container());
    const bool confirmed = co_await confirmDialog(screen, QString::fromUtf8(kClearDownloadsTitle),
                                                  QString::fromUtf8(kClearDownloadsMessage),
                                                  QString::fromUtf8(kClearDownloadsConfirm), true);
    // Nothing is removed without both a confirmation and a screen still there to have given it.
    if (!confirmed || !screen || !holders)
        co_return;
    auto removing = holders->read(downloadServiceProvider)->removeAll();
    co_await removing;
    // Done after the removal has finished, since a size read earlier could still count files being
    // deleted. The container is tested again because the removal was another wait.
    if (holders)
        holders->invalidate(storageUsedProvider);
}

void SettingsState::clearImageCache()
{
    DecodedPictures::clear();
    BlurredCovers::clear();
    toast(kImageCacheCleared);
}

} // namespace lirafon
