// The sheets that change the user's playlists from anywhere in the client, callable from any view:
//   LibrarySheets.showAddToPlaylistSheet(row, track.postId, track.trackIndex)
//   LibrarySheets.showCreatePlaylistSheet(button).then(playlist => …)   // the playlist, or undefined
//   LibrarySheets.showEditPlaylistSheet(page, playlist)
//   LibrarySheets.showPlaylistMenu(row, playlist)
//   LibrarySheets.showPlaylistMenu(page, playlist, () => Router.leave())   // called once deleted
// The add sheet lists the user's playlists and a way to make a new one; picking a playlist closes
// the sheet, adds the track and says how it went, on the view that opened the sheet. The menu edits,
// makes public or private, or deletes (after asking) its playlist. Work that goes on after a sheet
// closed holds its opener weakly and shows nothing once the opener is gone; the library is
// refreshed after every successful write all the same.
#pragma once

#include "data/models/user_playlist.h"

#include <functional>
#include <memory>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <optional>

namespace lirafon {

class LibraryRepository;
class ProviderContainer;

class LibrarySheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void showAddToPlaylistSheet(QQuickItem* opener, double postId, int trackIndex);
    // Completes with the created UserPlaylist, or undefined when the sheet was dismissed.
    Q_INVOKABLE static QCoro::QmlTask showCreatePlaylistSheet(QQuickItem* opener);

    Q_INVOKABLE static void showEditPlaylistSheet(QQuickItem* opener, const lirafon::UserPlaylist& playlist);
    // `onDeleted`, when a function, is called after the menu deleted the playlist while the opener
    // is still shown: a page that shows the playlist leaves it.
    Q_INVOKABLE static void showPlaylistMenu(QQuickItem* opener, const lirafon::UserPlaylist& playlist,
                                             const QJSValue& onDeleted = QJSValue());

    static QCoro::Task<std::optional<UserPlaylist>> createPlaylist(QPointer<QQuickItem> opener);

    // What the add sheet (a popup) does with the listener's choice: a playlist of its list, or its
    // new-playlist entry, whose create sheet opens over it.
    Q_INVOKABLE static void addToPlaylist(QObject* sheet, QQuickItem* opener, const QString& playlistId, double postId,
                                          int trackIndex);
    Q_INVOKABLE static void addToNewPlaylist(QObject* sheet, QQuickItem* opener, double postId, int trackIndex);
    // The menu's entries, run after it closed for the view that opened it.
    Q_INVOKABLE static void flipPlaylistVisibility(QQuickItem* opener, const lirafon::UserPlaylist& playlist);
    Q_INVOKABLE static void deletePlaylist(QQuickItem* opener, const lirafon::UserPlaylist& playlist,
                                           const QJSValue& onDeleted);

private:
    // A write of the library, answering what to tell when it is done ("" for nothing).
    using Write = std::function<QCoro::Task<QString>(std::shared_ptr<LibraryRepository>)>;

    // Runs the write to the playlist; tells its answer, or the service's refusal, while the opener
    // is shown; and refreshes the library and that playlist after a success, which it answers.
    static QCoro::Task<bool> run(QPointer<ProviderContainer> holders, QPointer<QQuickItem> opener, QString playlistId,
                                 Write write);
    static QCoro::Task<> confirmThenDelete(QPointer<QQuickItem> opener, UserPlaylist playlist, QJSValue onDeleted);
    static QCoro::Task<std::optional<UserPlaylist>> openForm(QPointer<QQuickItem> opener, std::optional<UserPlaylist> editing);
    static QCoro::Task<> addToNew(QPointer<QObject> sheet, QPointer<QQuickItem> opener, qint64 postId, int trackIndex);
};

} // namespace lirafon
