/*
 * Each public call opens a sheet at once or starts one coroutine and detaches it, so QML gets
 * control back without waiting. The coroutines that ask something first await the dialog and only
 * then look up the service or the database through the screen. They hold the screen as a QPointer:
 * when it is destroyed during the wait it reads as null, the lookup gives null and the change is
 * not made. No state is kept between calls.
 */
#include "download_sheets.h"

#include "downloads_texts.h"

#include "core/state/holder.h"
#include "core/utils/uncaught_errors.h"
#include "core/utils/user_facing_error.h"
#include "services/download/download_holders.h"
#include "widgets/confirm_dialog.h"
#include "widgets/downloads/download_folder_sheets.h"
#include "widgets/player/play_actions.h"
#include "widgets/sheet_outcome.h"

namespace lirafon {

namespace {

using namespace downloads_texts;

QUrl sheetAddress(const char* file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Lirafon/Downloads/") + QString::fromLatin1(file));
}

// After a wait, a destroyed screen arrives here as null, so callers must take a null container as
// the sign to stop.
ProviderContainer* containerOf(const QQuickItem* screen)
{
    return screen ? attachedContainer(qmlEngine(screen)) : nullptr;
}

std::shared_ptr<DownloadService> serviceFor(const QQuickItem* screen)
{
    ProviderContainer* holders = containerOf(screen);
    return holders ? holders->read(downloadServiceProvider) : nullptr;
}

} // namespace

void DownloadSheets::showFolderMenu(QQuickItem* screen, const DownloadFolderRow& folder)
{
    openSheet(screen, sheetAddress("FolderMenu.qml"),
              {{QStringLiteral("screen"), QVariant::fromValue(screen)}, {QStringLiteral("folder"), QVariant::fromValue(folder)}},
              nullptr);
}

void DownloadSheets::showSettingsSheet(QQuickItem* screen)
{
    openSheet(screen, sheetAddress("DownloadSettingsSheet.qml"), {{QStringLiteral("screen"), QVariant::fromValue(screen)}},
              nullptr);
}

void DownloadSheets::showCreateDownloadFolder(QQuickItem* screen)
{
    detach(createFolder(screen));
}

// The folder comes by reference but is copied into the coroutine, which still needs its id after
// this call has returned.
void DownloadSheets::showRenameDownloadFolder(QQuickItem* screen, const DownloadFolderRow& folder)
{
    detach(renameFolder(screen, folder));
}

void DownloadSheets::confirmDeleteDownloadFolder(QQuickItem* screen, const DownloadFolderRow& folder)
{
    detach(deleteFolder(screen, folder));
}

void DownloadSheets::removeAllDownloads(QQuickItem* screen)
{
    detach(removeAll(screen));
}

void DownloadSheets::cleanUp(QQuickItem* screen)
{
    detach(revalidate(screen));
}

// A list that was read counts as done whatever else the result holds. Otherwise the refusal is the
// message, and an empty refusal falls back to the generic failure text.
QString DownloadSheets::cleanUpMessage(const RevalidateResult& result)
{
    if (result.fetched)
        return QString::fromUtf8(kCleanUpDone);
    return result.refusal.isEmpty() ? QString::fromUtf8(kGenericFailureText) : result.refusal;
}

QCoro::Task<> DownloadSheets::createFolder(QPointer<QQuickItem> screen)
{
    const std::optional<QString> name = co_await nameDialog(screen, DownloadFolderSheets::newFolderTitle());
    ProviderContainer* holders = containerOf(screen);
    if (!name || !holders)
        co_return;
    // The folder lists show the new folder through their holders.
    const std::shared_ptr<DownloadDb> db = holders->read(downloadDbProvider);
    // The shared pointer lives in the coroutine's frame, so the database stays alive during the
    // write even if the screen goes meanwhile.
    co_await db->createFolder(*name);
}

QCoro::Task<> DownloadSheets::renameFolder(QPointer<QQuickItem> screen, DownloadFolderRow folder)
{
    const std::optional<QString> name = co_await nameDialog(screen, QString::fromUtf8(kRenameFolderTitle), folder.name);
    const std::shared_ptr<DownloadService> service = serviceFor(screen);
    if (!name || !service)
        co_return;
    co_await service->renameFolderWithFiles(folder.id, *name);
}

QCoro::Task<> DownloadSheets::deleteFolder(QPointer<QQuickItem> screen, DownloadFolderRow folder)
{
    const bool confirmed = co_await confirmDialog(screen, QString::fromUtf8(kDeleteFolderTitle).arg(folder.name),
                                                  QString::fromUtf8(kDeleteFolderMessage),
                                                  QString::fromUtf8(kDeleteFolderConfirm), CvDialogs::Deletion);
    // Looked up only after the answer: a confirmation has no effect once the screen is gone, since
    // there is then no service to call.
    const std::shared_ptr<DownloadService> service = serviceFor(screen);
    if (!confirmed || !service)
        co_return;
    co_await service->deleteFolderKeepFiles(folder.id);
}

QCoro::Task<> DownloadSheets::removeAll(QPointer<QQuickItem> screen)
{
    const bool confirmed = co_await confirmDialog(screen, QString::fromUtf8(kRemoveAllTitle),
                                                  QString::fromUtf8(kRemoveAllMessage),
                                                  QString::fromUtf8(kRemoveAllConfirm), CvDialogs::Deletion);
    const std::shared_ptr<DownloadService> service = serviceFor(screen);
    if (!confirmed || !service)
        co_return;
    co_await service->removeAll();
}

QCoro::Task<> DownloadSheets::revalidate(QPointer<QQuickItem> screen)
{
    // No question is asked here, so the service is taken before the wait; a screen that closes
    // during the clean-up only costs the message.
    const std::shared_ptr<DownloadService> service = serviceFor(screen);
    if (!service)
        co_return;
    const RevalidateResult result = co_await service->revalidate();
    if (screen)
        PlayActions::toast(cleanUpMessage(result));
}

} // namespace lirafon
