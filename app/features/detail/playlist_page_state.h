// The official playlist page's state beside its screen: which view stands for the playlist's
// holder (the skeleton, the failure, the playlist), and what the page shows of it: the artist line,
// the description as plain text, the facts and the tracks.
//
//   PlaylistPageState { id: page; playlistId: screen.playlistId }
#pragma once

#include "core/state/async_value.h"
#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"
#include "data/models/admin_playlist.h"
#include "data/models/track_light.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

namespace lirafon {

// What the playlist page shows of one playlist, derived from it alone.
struct PlaylistPage {
    // The artist's name, or none for a playlist about no artist.
    static QString artistLine(const AdminPlaylist& playlist);
    // The service's HTML description as one line of plain text.
    static QString description(const AdminPlaylist& playlist);
    // The track count (also 0), the views when above 0 and the formatted date when the playlist
    // has a Jalali date.
    static QStringList facts(const AdminPlaylist& playlist, const QString& formattedDate);
};

class PlaylistPageState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double playlistId READ playlistId WRITE setPlaylistId NOTIFY playlistIdChanged)
    Q_PROPERTY(lirafon::PlaylistPageState::PageView view READ view NOTIFY viewChanged)
    Q_PROPERTY(QString title READ title NOTIFY playlistChanged)
    Q_PROPERTY(QString cover READ cover NOTIFY playlistChanged)
    // The dates the formatters turn into the date fact.
    Q_PROPERTY(QString date READ date NOTIFY playlistChanged)
    Q_PROPERTY(QString dateJalali READ dateJalali NOTIFY playlistChanged)
    Q_PROPERTY(QString artistLine READ artistLine NOTIFY playlistChanged)
    Q_PROPERTY(QString description READ description NOTIFY playlistChanged)
    Q_PROPERTY(bool hasTracks READ hasTracks NOTIFY playlistChanged)
    // TrackLight records, in the playlist's order.
    Q_PROPERTY(QAbstractItemModel* tracks READ tracks CONSTANT)
    Q_PROPERTY(QString kindLabel READ kindLabel CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(QString moreOptionsText READ moreOptionsText CONSTANT)

public:
    enum PageView { Skeleton, Failure, Loaded };
    Q_ENUM(PageView)

    explicit PlaylistPageState(QObject* parent = nullptr);

    static PageView pageViewOf(const AsyncValue<AdminPlaylist>& playlist);

    double playlistId() const { return double(m_playlistId); }
    void setPlaylistId(double playlistId);
    PageView view() const { return m_view; }
    QString title() const { return m_playlist.title; }
    QString cover() const { return m_playlist.cover; }
    QString date() const { return m_playlist.date; }
    QString dateJalali() const { return m_playlist.dateJalali; }
    QString artistLine() const { return PlaylistPage::artistLine(m_playlist); }
    QString description() const { return PlaylistPage::description(m_playlist); }
    bool hasTracks() const { return !m_playlist.tracks.isEmpty(); }
    QAbstractItemModel* tracks() { return &m_tracks; }
    static QString kindLabel();
    static QString emptyText();
    static QString moreOptionsText();

    Q_INVOKABLE QStringList facts(const QString& formattedDate) const;
    // Reads the playlist again (the retry, and after a menu or row action changed it).
    Q_INVOKABLE void reload();
    // The track at `row` and its artists, for its menu; the header's menu is the first row's.
    Q_INVOKABLE lirafon::TrackLight trackAt(int row) const { return m_playlist.tracks.value(row); }
    Q_INVOKABLE QList<lirafon::ArtistRef> artistsAt(int row) const { return trackAt(row).artists; }

signals:
    void playlistIdChanged();
    void viewChanged();
    void playlistChanged();

protected:
    void opened() override;

private:
    void follow();
    void show(const AsyncValue<AdminPlaylist>& playlist);

    qint64 m_playlistId = 0;
    PageView m_view = Skeleton;
    AdminPlaylist m_playlist;
    RecordListModel<TrackLight> m_tracks;
    ProviderSubscription m_subscription;
};

} // namespace lirafon
