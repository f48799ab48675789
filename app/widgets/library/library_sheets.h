// The sheets that change the user's playlists from anywhere in the client, callable from any view:
//   LibrarySheets.showAddToPlaylistSheet(row, track.postId, track.trackIndex)
//   LibrarySheets.showCreatePlaylistSheet(button).then(playlist => …)   // the playlist, or undefined
// The add sheet lists the user's playlists and a way to make a new one; picking a playlist closes
// the sheet, adds the track and says how it went, on the view that opened the sheet. Work that
// goes on after a sheet closed holds its opener weakly and shows nothing once the opener is gone;
// the library is refreshed after every successful write all the same.
#pragma once

#include "data/models/user_playlist.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <optional>

namespace lirafon {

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

    static QCoro::Task<std::optional<UserPlaylist>> createPlaylist(QPointer<QQuickItem> opener);

    // What the add sheet (a popup) does with the listener's choice: a playlist of its list, or its
    // new-playlist entry, whose create sheet opens over it.
    Q_INVOKABLE static void addToPlaylist(QObject* sheet, QQuickItem* opener, const QString& playlistId, double postId,
                                          int trackIndex);
    Q_INVOKABLE static void addToNewPlaylist(QObject* sheet, QQuickItem* opener, double postId, int trackIndex);

private:
    static QCoro::Task<> addToNew(QPointer<QObject> sheet, QPointer<QQuickItem> opener, qint64 postId, int trackIndex);
    // Adds the track, tells the outcome while the opener is shown, and refreshes the library.
    static QCoro::Task<> add(QPointer<ProviderContainer> holders, QPointer<QQuickItem> opener, QString playlistId,
                             qint64 postId, int trackIndex);
};

} // namespace lirafon
