// A user playlist page's state beside its screen: which view stands for the playlist's holder (the
// skeleton, the failure, the playlist), what the page shows of it, the reorder mode, and the
// owner's writes: a new order, sent after every drop, and a track taken out. Both refetch the
// playlist when the service took them, also after the page closed; a refusal is told in a snackbar
// while the page is shown. It also knows which of the tracks are the listener's favourites, for
// their menus.
//
//   UserPlaylistPageState { id: page; playlistId: screen.playlistId }
#pragma once

#include "core/state/async_value.h"
#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"
#include "data/models/track_light.h"
#include "data/models/user_playlist.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <utility>

namespace lirafon {

class UserPlaylistPageState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString playlistId READ playlistId WRITE setPlaylistId NOTIFY playlistIdChanged)
    Q_PROPERTY(lirafon::UserPlaylistPageState::PageView view READ view NOTIFY viewChanged)
    Q_PROPERTY(lirafon::UserPlaylist playlist READ playlist NOTIFY playlistChanged)
    Q_PROPERTY(bool hasTracks READ hasTracks NOTIFY playlistChanged)
    Q_PROPERTY(QString kicker READ kicker NOTIFY playlistChanged)
    // "" when the page shows no link to the owner: one's own playlist, or an owner the service
    // does not name by id.
    Q_PROPERTY(QString ownerLink READ ownerLink NOTIFY playlistChanged)
    // The owner's public page.
    Q_PROPERTY(QString ownerLocation READ ownerLocation NOTIFY playlistChanged)
    // TrackLight records in the service's order.
    Q_PROPERTY(QAbstractItemModel* tracks READ tracks CONSTANT)
    // The reorder list's own copy of the tracks, moved as rows are dragged.
    Q_PROPERTY(QAbstractItemModel* order READ order CONSTANT)
    Q_PROPERTY(bool reordering READ reordering WRITE setReordering NOTIFY reorderingChanged)

public:
    enum PageView { Skeleton, Failure, Loaded };
    Q_ENUM(PageView)

    explicit UserPlaylistPageState(QObject* parent = nullptr);

    QString playlistId() const { return m_playlistId; }
    void setPlaylistId(const QString& playlistId);
    PageView view() const { return m_view; }
    UserPlaylist playlist() const { return m_playlist; }
    bool hasTracks() const { return !m_tracks.records().isEmpty(); }
    QString kicker() const;
    QString ownerLink() const;
    QString ownerLocation() const;
    QAbstractItemModel* tracks() { return &m_tracks; }
    QAbstractItemModel* order() { return &m_order; }
    bool reordering() const { return m_reordering; }
    void setReordering(bool reordering);

    // The track count, the visibility word and, when the playlist has a Jalali date, the formatted
    // date.
    Q_INVOKABLE QStringList facts(const QString& formattedDate) const;
    Q_INVOKABLE lirafon::TrackLight trackAt(int row) const { return m_tracks.records().value(row); }
    Q_INVOKABLE QList<lirafon::ArtistRef> artistsAt(int row) const { return trackAt(row).artists; }
    // Whether the track at `row` is among the listener's favourites, as last read.
    Q_INVOKABLE bool isFavoriteAt(int row) const { return m_favorites.contains(orderItem(trackAt(row))); }
    // Reads the playlist again: the retry, and after the track menu changed something.
    Q_INVOKABLE void reload();
    // Moves a row of the reorder list's copy while it is dragged.
    Q_INVOKABLE void moveInOrder(int from, int to);
    // Sends the copy's order, without waiting for the answer.
    Q_INVOKABLE void saveOrder();
    // Takes the track shown at `row` out of the playlist, without asking.
    Q_INVOKABLE void removeTrack(int row);

    // "<post id>:<track index>": a track's item in an order, and its row's key in the reorder list.
    static QString orderItem(const TrackLight& track);
    static QStringList orderItems(const QList<TrackLight>& tracks);

signals:
    void playlistIdChanged();
    void viewChanged();
    void playlistChanged();
    void reorderingChanged();

protected:
    void opened() override;

private:
    // The write, then the playlist fetched again (and the library lists after a removal); a
    // refusal told while the page is still shown.
    static QCoro::Task<> write(QPointer<ProviderContainer> holders, QPointer<UserPlaylistPageState> page, QString id,
                               QCoro::Task<> request, bool libraryChanged);
    void follow();
    void followFavorites();
    void show(const AsyncValue<std::pair<UserPlaylist, QList<TrackLight>>>& value);

    QString m_playlistId;
    PageView m_view = Skeleton;
    UserPlaylist m_playlist;
    RecordListModel<TrackLight> m_tracks;
    RecordListModel<TrackLight> m_order;
    bool m_reordering = false;
    ProviderSubscription m_subscription;
    // The favourite tracks' order items.
    QSet<QString> m_favorites;
    ProviderSubscription m_favoritesSubscription;
};

} // namespace lirafon
