// The settings pages' actions that wait on the service or the platform: clearing the search
// history, checking for an update, the download folder (open, pick), removing every download and
// emptying the pictures kept in memory. Each tells its outcome in a short message while its screen
// is shown; the follow-up refreshes of a success run all the same.
#pragma once

#include "core/state/screen_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

namespace lirafon {

class SettingsState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SettingsState(QObject* parent = nullptr);

    // Deletes every recent search on the service, then has the search page read them again; a
    // refusal shows its message and reloads nothing.
    Q_INVOKABLE void clearSearchHistory(QQuickItem* screen);
    // Reads the configuration again and says whether a newer version is out; offline, says that
    // nothing could be checked.
    Q_INVOKABLE void checkForUpdate(QQuickItem* screen);
    // Shows the folder in the file browser, making it (and its parents) first when it is gone.
    Q_INVOKABLE void openDownloadFolder(const QString& path);
    // Asks the platform for a folder; a chosen one becomes the folder of finished downloads.
    Q_INVOKABLE void pickDownloadFolder(QQuickItem* screen);
    // Asks over `screen`, then removes every download.
    Q_INVOKABLE void clearDownloads(QQuickItem* screen);
    // Drops the decoded and blurred pictures kept in memory; shown pictures decode again.
    Q_INVOKABLE void clearImageCache();

private:
    QCoro::Task<> clearHistory(QPointer<QQuickItem> screen);
    QCoro::Task<> checkUpdate(QPointer<QQuickItem> screen);
    QCoro::Task<> openFolder(QString path);
    QCoro::Task<> pickFolder(QPointer<QQuickItem> screen);
    QCoro::Task<> removeDownloads(QPointer<QQuickItem> screen);
};

} // namespace lirafon
