// The state of the search page's results view: it watches the search of its query and type and
// tells which view stands for it (skeleton, failure with retry, no results, the results), with the
// best match and the four lists as list models. Each query and type keeps its result, or its
// failure until a retry, for the rest of the run.
#pragma once

#include "top_result.h"

#include "core/state/async_value.h"
#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"
#include "data/models/artist.h"
#include "data/models/catalog_keys.h"
#include "data/models/post_card.h"
#include "data/models/search_results.h"
#include "data/models/track_light.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <optional>

namespace lirafon {

class SearchResultsState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY keyChanged)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY keyChanged)
    Q_PROPERTY(lirafon::SearchResultsState::View view READ view NOTIFY resultsChanged)
    Q_PROPERTY(bool hasTop READ hasTop NOTIFY resultsChanged)
    // A TopResult, or null without one: a QML value type cannot be null.
    Q_PROPERTY(QVariant top READ topForQml NOTIFY resultsChanged)
    Q_PROPERTY(bool hasSongs READ hasSongs NOTIFY resultsChanged)
    Q_PROPERTY(bool hasArtists READ hasArtists NOTIFY resultsChanged)
    Q_PROPERTY(bool hasAlbums READ hasAlbums NOTIFY resultsChanged)
    Q_PROPERTY(bool hasPlaylists READ hasPlaylists NOTIFY resultsChanged)
    // TrackLight, Artist and PostCard records (role "record").
    Q_PROPERTY(QAbstractItemModel* songs READ songs CONSTANT)
    Q_PROPERTY(QAbstractItemModel* artists READ artists CONSTANT)
    Q_PROPERTY(QAbstractItemModel* albums READ albums CONSTANT)
    Q_PROPERTY(QAbstractItemModel* playlists READ playlists CONSTANT)

public:
    enum View { Skeleton, Failure, NoResults, Results };
    Q_ENUM(View)

    explicit SearchResultsState(QObject* parent = nullptr);

    static View viewOf(const AsyncValue<SearchResults>& results);

    QString query() const { return m_key.q; }
    void setQuery(const QString& query);
    QString type() const { return m_key.type; }
    void setType(const QString& type);
    View view() const { return m_view; }
    bool hasTop() const { return m_top.has_value(); }
    bool hasSongs() const { return !m_songs.records().isEmpty(); }
    bool hasArtists() const { return !m_artists.records().isEmpty(); }
    bool hasAlbums() const { return !m_albums.records().isEmpty(); }
    bool hasPlaylists() const { return !m_playlists.records().isEmpty(); }
    QAbstractItemModel* songs() { return &m_songs; }
    QAbstractItemModel* artists() { return &m_artists; }
    QAbstractItemModel* albums() { return &m_albums; }
    QAbstractItemModel* playlists() { return &m_playlists; }

    // The artists of the song at `row` (ArtistRef values), for its track menu.
    Q_INVOKABLE QList<lirafon::ArtistRef> songArtistsAt(int row) const { return m_songs.records().value(row).artists; }
    // Searches again for the query and type shown.
    Q_INVOKABLE void retry();

signals:
    void keyChanged();
    void resultsChanged();

protected:
    void opened() override;

private:
    QVariant topForQml() const { return m_top ? QVariant::fromValue(*m_top) : QVariant(); }
    void watch();
    void show(const AsyncValue<SearchResults>& results);

    SearchQuery m_key;
    View m_view = Skeleton;
    std::optional<TopResult> m_top;
    RecordListModel<TrackLight> m_songs;
    RecordListModel<Artist> m_artists;
    RecordListModel<PostCard> m_albums;
    RecordListModel<PostCard> m_playlists;
    ProviderSubscription m_subscription;
};

} // namespace lirafon
