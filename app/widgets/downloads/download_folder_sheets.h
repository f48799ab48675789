// The folder name dialog and the sheet that moves a download to another folder, callable from any
// view:
//   DownloadFolderSheets.nameDialog(item, title, initial).then(name => …)   // trimmed, or undefined
//   DownloadFolderSheets.showMoveToFolderSheet(tile, row)
// A name has no rule but not being blank. The move sheet marks the folder the download was in
// when it opened, and closes once the move has been made; a failed move leaves it open.
#pragma once

#include "core/storage/download_db/download_rows.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include <optional>

namespace lirafon {

class ProviderContainer;

// Asks for a folder name; none when the dialog was cancelled or dismissed or the name is blank.
QCoro::Task<std::optional<QString>> nameDialog(QPointer<QQuickItem> opener, QString title, QString initial = {});

class DownloadFolderSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString newFolderTitle READ newFolderTitle CONSTANT)
    Q_PROPERTY(QString folderNameHint READ folderNameHint CONSTANT)
    Q_PROPERTY(QString cancelLabel READ cancelLabel CONSTANT)
    Q_PROPERTY(QString saveLabel READ saveLabel CONSTANT)
    Q_PROPERTY(QString moveTitle READ moveTitle CONSTANT)
    Q_PROPERTY(QString noFolderLabel READ noFolderLabel CONSTANT)
    Q_PROPERTY(QString createAndMoveLabel READ createAndMoveLabel CONSTANT)

public:
    using QObject::QObject;

    Q_INVOKABLE static QCoro::QmlTask nameDialog(QQuickItem* opener, const QString& title, const QString& initial = {});
    Q_INVOKABLE static void showMoveToFolderSheet(QQuickItem* opener, const lirafon::DownloadRow& row);

    // Whether the download is in that folder, or in none.
    Q_INVOKABLE static bool isIn(const lirafon::DownloadRow& row, const lirafon::DownloadFolderRow& folder);
    Q_INVOKABLE static bool isInNoFolder(const lirafon::DownloadRow& row) { return !row.folderId; }

    // What the move sheet (a popup) does with the listener's choice: a folder, no folder, or a new
    // folder named in the name dialog over the sheet (opened from `within`, an item of the sheet).
    Q_INVOKABLE static void moveTo(QObject* sheet, const lirafon::DownloadRow& row, const lirafon::DownloadFolderRow& folder);
    Q_INVOKABLE static void moveOut(QObject* sheet, const lirafon::DownloadRow& row);
    Q_INVOKABLE static void moveToNewFolder(QObject* sheet, QQuickItem* within, const lirafon::DownloadRow& row);

    static QString newFolderTitle();
    static QString folderNameHint();
    static QString cancelLabel();
    static QString saveLabel();
    static QString moveTitle();
    static QString noFolderLabel();
    static QString createAndMoveLabel();

private:
    // Moves the download, then closes the sheet when it is still open.
    static QCoro::Task<> move(QPointer<ProviderContainer> holders, QPointer<QObject> sheet, DownloadRow row,
                              std::optional<qint64> folderId);
    static QCoro::Task<> createAndMove(QPointer<QObject> sheet, QPointer<QQuickItem> within, DownloadRow row);
};

} // namespace lirafon
