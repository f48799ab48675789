/*
 * Asks for folder names and moves downloads between folders. nameDialog opens a sheet and waits
 * for its outcome; the class wraps it for QML and uses it again when a move needs a new folder.
 * Moving to a folder, out of one or into a new one ends in the same private move(), where an empty
 * folder id means no folder. Sheets and items are held weakly, since they can close during a wait.
 */
#include "download_folder_sheets.h"

#include "download_row_texts.h"

#include "core/state/holder.h"
#include "core/state/root_providers.h"
#include "core/utils/uncaught_errors.h"
#include "services/download/download_service.h"
#include "widgets/sheet_outcome.h"

namespace lirafon {

namespace row_texts = download_row_texts;

QCoro::Task<std::optional<QString>> nameDialog(QPointer<QQuickItem> opener, QString title, QString initial)
{
    // The sheet gets only a raw pointer; this shared one, kept in the coroutine, holds the outcome
    // alive until the answer arrives.
    auto outcome = std::make_shared<SheetOutcome>();
    if (!openSheet(opener, QStringLiteral("downloads/FolderNameDialog.qml"),
                   {{QStringLiteral("title"), title}, {QStringLiteral("initial"), initial}}, outcome.get()))
        co_return std::nullopt;
    // Made apart from the wait, as GCC 12 wants of by-value arguments.
    auto answering = outcomeOf(outcome);
    const QVariant answer = co_await std::move(answering);
    // An answer without text turns into an empty string, so it ends like a blank name: "  Rock "
    // gives "Rock", while "   " gives none.
    const QString name = answer.toString().trimmed();
    if (name.isEmpty())
        co_return std::nullopt;
    co_return name;
}

QCoro::QmlTask DownloadFolderSheets::nameDialog(QQuickItem* opener, const QString& title, const QString& initial)
{
    // The lambda captures nothing on purpose: it is destroyed once this statement ends, while its
    // coroutine may still be waiting. Parameters are copied into the coroutine, captures would
    // dangle. The qualified call inside reaches the free function, which this method's name hides.
    return [](QPointer<QQuickItem> opener, QString title, QString initial) -> QCoro::Task<QVariant> {
        auto asking = lirafon::nameDialog(opener, title, initial);
        const std::optional<QString> name = co_await std::move(asking);
        if (!name)
            co_return QVariant();
        co_return QVariant(*name);
    }(opener, title, initial);
}

void DownloadFolderSheets::showMoveToFolderSheet(QQuickItem* opener, const DownloadRow& row)
{
    // The sheet answers nothing: it acts through moveTo and moveToNewFolder.
    openSheet(opener, QStringLiteral("downloads/MoveSheet.qml"), {{QStringLiteral("row"), QVariant::fromValue(row)}},
              nullptr);
}

bool DownloadFolderSheets::isIn(const DownloadRow& row, const DownloadFolderRow& folder)
{
    // An empty `folderId` never equals an id, so a download outside all folders matches none of
    // them.
    return row.folderId == folder.id;
}

void DownloadFolderSheets::moveTo(QObject* sheet, const DownloadRow& row, const DownloadFolderRow& folder)
{
    if (ProviderContainer* holders = (sheet ? attachedContainer(qmlEngine(sheet)) : nullptr))
        detach(move(holders, sheet, row, folder.id));
}

void DownloadFolderSheets::moveOut(QObject* sheet, const DownloadRow& row)
{
    if (ProviderContainer* holders = (sheet ? attachedContainer(qmlEngine(sheet)) : nullptr))
        detach(move(holders, sheet, row, std::nullopt));
}

void DownloadFolderSheets::moveToNewFolder(QObject* sheet, QQuickItem* within, const DownloadRow& row)
{
    detach(createAndMove(sheet, within, row));
}

QCoro::Task<> DownloadFolderSheets::move(QPointer<ProviderContainer> holders, QPointer<QObject> sheet, DownloadRow row,
                                         std::optional<qint64> folderId)
{
    if (!holders)
        co_return;
    const std::shared_ptr<DownloadService> downloads = holders->read(downloadServiceProvider);
    auto moving = downloads->setTrackFolder(std::move(row), folderId);
    // The close comes after this wait, so an exception from the move skips it.
    co_await std::move(moving);
    // The listener may have dismissed the sheet meanwhile. It is known only as a QObject, so close
    // is called by name.
    if (sheet)
        QMetaObject::invokeMethod(sheet, "close");
}

QCoro::Task<> DownloadFolderSheets::createAndMove(QPointer<QObject> sheet, QPointer<QQuickItem> within, DownloadRow row)
{
    QPointer<ProviderContainer> holders = (within ? attachedContainer(qmlEngine(within)) : nullptr);
    if (!holders)
        co_return;
    // Fetched before the dialog opens and shared, so the database object stays valid however long
    // the listener takes to type.
    const std::shared_ptr<DownloadDb> db = holders->read(downloadDbProvider);
    auto asking = lirafon::nameDialog(within, newFolderTitle());
    const std::optional<QString> name = co_await std::move(asking);
    if (!name)
        co_return;
    auto creating = db->createFolder(*name);
    // The folder has to exist first, as the move needs its id. It is not removed again when the
    // move fails.
    const qint64 folderId = co_await std::move(creating);
    auto moving = move(holders, sheet, std::move(row), folderId);
    co_await std::move(moving);
}

// These labels back CONSTANT properties, so bindings do not watch them for changes.
QString DownloadFolderSheets::newFolderTitle() { return QString::fromUtf8(row_texts::kNewFolder); }
QString DownloadFolderSheets::folderNameHint() { return QString::fromUtf8(row_texts::kFolderNameHint); }
QString DownloadFolderSheets::cancelLabel() { return QString::fromUtf8(row_texts::kCancel); }
QString DownloadFolderSheets::saveLabel() { return QString::fromUtf8(row_texts::kSave); }
QString DownloadFolderSheets::moveTitle() { return QString::fromUtf8(row_texts::kMoveToFolder); }
QString DownloadFolderSheets::noFolderLabel() { return QString::fromUtf8(row_texts::kNoFolder); }
QString DownloadFolderSheets::createAndMoveLabel() { return QString::fromUtf8(row_texts::kCreateAndMove); }

} // namespace lirafon
