// The downloads screen's sheets and dialogs, callable from its views:
//   DownloadSheets.showFolderMenu(screen, folder)      // rename or delete the folder
//   DownloadSheets.showSettingsSheet(screen)
//   DownloadSheets.showCreateDownloadFolder(screen)
//   DownloadSheets.confirmDeleteDownloadFolder(screen, folder)
// Each acts over the view that opened it (`screen`), which outlives the sheet; work that goes on
// after a wait shows nothing once that view is gone.
#pragma once

#include "core/storage/download_db/download_rows.h"
#include "services/download/download_service.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace lirafon {

class DownloadSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void showFolderMenu(QQuickItem* screen, const lirafon::DownloadFolderRow& folder);
    Q_INVOKABLE static void showSettingsSheet(QQuickItem* screen);

    // Asks for a name, then makes the folder.
    Q_INVOKABLE static void showCreateDownloadFolder(QQuickItem* screen);
    // Asks for a new name, then renames the folder and moves its files (also for the same name).
    Q_INVOKABLE static void showRenameDownloadFolder(QQuickItem* screen, const lirafon::DownloadFolderRow& folder);

    // Asks, then deletes the folder; its downloads stay, in no folder.
    Q_INVOKABLE static void confirmDeleteDownloadFolder(QQuickItem* screen, const lirafon::DownloadFolderRow& folder);
    // Asks, then removes every download.
    Q_INVOKABLE static void removeAllDownloads(QQuickItem* screen);
    // Drops the downloads the service withdrew, then says how it went.
    Q_INVOKABLE static void cleanUp(QQuickItem* screen);

    // What the clean-up says: done only when the service's list was read.
    static QString cleanUpMessage(const RevalidateResult& result);

private:
    static QCoro::Task<> createFolder(QPointer<QQuickItem> screen);
    static QCoro::Task<> renameFolder(QPointer<QQuickItem> screen, DownloadFolderRow folder);
    static QCoro::Task<> deleteFolder(QPointer<QQuickItem> screen, DownloadFolderRow folder);
    static QCoro::Task<> removeAll(QPointer<QQuickItem> screen);
    static QCoro::Task<> revalidate(QPointer<QQuickItem> screen);
};

} // namespace lirafon
