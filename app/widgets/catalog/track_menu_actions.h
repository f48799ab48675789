// The track menu, callable from any view, and what its entries do after the menu has closed, in the
// view that opened it: the favourite toggle and sharing. Each holds the opener weakly and shows
// nothing once it is gone.
//   TrackMenuActions.showTrackMenu(row, artists, track, isFavorite, lyric, onChanged, onRemoveFromPlaylist)
#pragma once

#include "track_menu_texts.h"

#include "data/models/track_light.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

namespace lirafon {

class TrackMenuActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString addToFavorites READ addToFavorites CONSTANT)
    Q_PROPERTY(QString removeFromFavorites READ removeFromFavorites CONSTANT)
    Q_PROPERTY(QString addToPlaylist READ addToPlaylist CONSTANT)
    Q_PROPERTY(QString removeFromPlaylist READ removeFromPlaylist CONSTANT)
    Q_PROPERTY(QString playNext READ playNext CONSTANT)
    Q_PROPERTY(QString lyric READ lyric CONSTANT)
    Q_PROPERTY(QString download READ download CONSTANT)
    Q_PROPERTY(QString downloaded READ downloaded CONSTANT)
    Q_PROPERTY(QString share READ share CONSTANT)
    Q_PROPERTY(QString goToArtists READ goToArtists CONSTANT)
    Q_PROPERTY(QString goToAlbum READ goToAlbum CONSTANT)
    Q_PROPERTY(QString removeFromDevice READ removeFromDevice CONSTANT)

public:
    using QObject::QObject;

    // Opens the track menu of a track over the opener's window and returns at once.
    // `artists`: the track's ArtistRef values (one opens the artist, several the picker), as
    // ArtistLinks takes them; `lyric`: the text the caller has, or undefined to fetch it on a tap
    // ("" hides the entry), so it stays a QVariant; `onChanged` runs after the favourite state
    // changed; `onRemoveFromPlaylist` is given only by the user's own playlist.
    Q_INVOKABLE static void showTrackMenu(QQuickItem* opener, const QVariant& artists,
                                          const lirafon::TrackLight& track, bool isFavorite, const QVariant& lyric,
                                          const QJSValue& onChanged, const QJSValue& onRemoveFromPlaylist);

    // Flips the track's favourite state through the one favourite toggle. An applied answer
    // refreshes the library and then calls `onChanged` when it is a function; an answer that took
    // the track out of the favourites says so, since the menu may have offered to add it. A refusal
    // that needs sign-in opens the sign-in sheet with the service's message; any other is told in
    // a snackbar.
    Q_INVOKABLE static void toggleFavorite(QQuickItem* opener, double postId, int trackIndex, bool isFavorite,
                                           const QJSValue& onChanged);
    // Shares the track's title and link, then tells the outcome while the opener is shown: a copied
    // link in a snackbar, a link that could be neither shared nor copied in a dialog.
    Q_INVOKABLE static void shareTrack(QQuickItem* opener, const QString& title, const QString& url, double postId,
                                       const QString& singer);

    static QString addToFavorites() { return QString::fromUtf8(track_menu_texts::kAddToFavorites); }
    static QString removeFromFavorites() { return QString::fromUtf8(track_menu_texts::kRemoveFromFavorites); }
    static QString addToPlaylist() { return QString::fromUtf8(track_menu_texts::kAddToPlaylist); }
    static QString removeFromPlaylist() { return QString::fromUtf8(track_menu_texts::kRemoveFromPlaylist); }
    static QString playNext() { return QString::fromUtf8(track_menu_texts::kPlayNext); }
    static QString lyric() { return QString::fromUtf8(track_menu_texts::kLyric); }
    static QString download() { return QString::fromUtf8(track_menu_texts::kDownload); }
    static QString downloaded() { return QString::fromUtf8(track_menu_texts::kDownloaded); }
    static QString share() { return QString::fromUtf8(track_menu_texts::kShare); }
    static QString goToArtists() { return QString::fromUtf8(track_menu_texts::kGoToArtists); }
    static QString goToAlbum() { return QString::fromUtf8(track_menu_texts::kGoToAlbum); }
    static QString removeFromDevice() { return QString::fromUtf8(track_menu_texts::kRemoveFromDevice); }

private:
    static QCoro::Task<> shareAndTell(QPointer<QQuickItem> opener, QString title, QString url, qint64 postId,
                                      QString singer);
};

} // namespace lirafon
