// The artist page's state beside its screen: the view that stands for the artist's holder
// (skeleton, failure, an artist without works, the tabs), the loaded artist with its lists as
// models, the tabs with the one chosen, and the artist's reels, followed only while the
// configuration has the reels feature on.
#pragma once

#include "artist_tabs.h"

#include "core/state/async_value.h"
#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"
#include "data/models/artist.h"
#include "data/models/post_card.h"
#include "data/models/reels_feed.h"
#include "data/models/release.h"
#include "data/models/track_light.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace lirafon {

class ArtistScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // The artist's id as the route gave it (0 when it was not a number).
    Q_PROPERTY(double artistId READ artistId WRITE setArtistId NOTIFY artistIdChanged)
    Q_PROPERTY(lirafon::ArtistScreenState::PageView view READ view NOTIFY viewChanged)
    // The loaded Artist, or null before the first one arrives: a QML value type cannot be null.
    Q_PROPERTY(QVariant artist READ artist NOTIFY artistChanged)
    Q_PROPERTY(QString aboutText READ aboutText NOTIFY artistChanged)
    // PageTab records (roles "label", "kind").
    Q_PROPERTY(QAbstractItemModel* tabs READ tabs CONSTANT)
    Q_PROPERTY(int tabCount READ tabCount NOTIFY tabsChanged)
    // The kind of the tab shown; the first tab's when the chosen one goes.
    Q_PROPERTY(QString currentTab READ currentTab NOTIFY tabsChanged)
    Q_PROPERTY(QAbstractItemModel* topTracks READ topTracks CONSTANT)
    Q_PROPERTY(QAbstractItemModel* albums READ albums CONSTANT)
    Q_PROPERTY(QAbstractItemModel* singles READ singles CONSTANT)
    Q_PROPERTY(QAbstractItemModel* playlists READ playlists CONSTANT)
    Q_PROPERTY(QAbstractItemModel* reels READ reels CONSTANT)
    Q_PROPERTY(bool hasTopTracks READ hasTopTracks NOTIFY artistChanged)
    Q_PROPERTY(QString noWorksText READ noWorksText CONSTANT)
    Q_PROPERTY(QString playLabel READ playLabel CONSTANT)
    Q_PROPERTY(QString moreLabel READ moreLabel CONSTANT)
    Q_PROPERTY(QString shufflePlayLabel READ shufflePlayLabel CONSTANT)
    Q_PROPERTY(QString shareLabel READ shareLabel CONSTANT)

public:
    enum PageView { Skeleton, Failure, NoWorks, Tabs };
    Q_ENUM(PageView)

    explicit ArtistScreenState(QObject* parent = nullptr);

    // The view for the artist's holder with `reelCount` reels to show: an artist whose every tab
    // would be empty has no works.
    static PageView pageViewOf(const AsyncValue<Artist>& artist, qsizetype reelCount);

    double artistId() const { return double(m_artistId); }
    void setArtistId(double id);
    PageView view() const { return m_view; }
    QVariant artist() const;
    QString aboutText() const { return artist_page::about(m_artist.value_or(Artist())); }
    QAbstractItemModel* tabs() { return &m_tabs; }
    int tabCount() const { return int(m_tabs.records().size()); }
    QString currentTab() const { return m_currentTab; }
    QAbstractItemModel* topTracks() { return &m_topTracks; }
    QAbstractItemModel* albums() { return &m_albums; }
    QAbstractItemModel* singles() { return &m_singles; }
    QAbstractItemModel* playlists() { return &m_playlists; }
    QAbstractItemModel* reels() { return &m_reels; }
    bool hasTopTracks() const { return m_artist && !m_artist->topTracks.isEmpty(); }
    static QString noWorksText();
    static QString playLabel();
    static QString moreLabel();
    static QString shufflePlayLabel();
    static QString shareLabel();

    // Shows the tab of that kind, when the page has one.
    Q_INVOKABLE void chooseTab(const QString& kind);
    // Reads the artist again (the retry, and a change reported by a track's menu or row).
    Q_INVOKABLE void reload();
    // The artists of the top track at `row` (ArtistRef values), for its menu.
    Q_INVOKABLE QList<lirafon::ArtistRef> topTrackArtists(int row) const { return m_topTracks.records().value(row).artists; }
    // The hero's counters of an Artist with the user's digit choice.
    Q_INVOKABLE static QStringList stats(const lirafon::Artist& artist, bool latinDigits)
    {
        return artist_page::stats(artist, latinDigits);
    }

signals:
    void artistIdChanged();
    void viewChanged();
    void artistChanged();
    void tabsChanged();

protected:
    void opened() override;

private:
    void follow();
    void showArtist(const AsyncValue<Artist>& artist);
    void followReels(bool reelsOn);
    void showReels(const QList<Release>& reels);
    void updateTabs();

    qint64 m_artistId = 0;
    PageView m_view = Skeleton;
    AsyncValue<Artist> m_artistState;
    // The last artist read without failure; a failed reload keeps it for the tabs.
    std::optional<Artist> m_artist;
    QString m_currentTab;
    RecordListModel<PageTab> m_tabs;
    RecordListModel<TrackLight> m_topTracks;
    RecordListModel<PostCard> m_albums;
    RecordListModel<PostCard> m_singles;
    RecordListModel<PostCard> m_playlists;
    RecordListModel<Release> m_reels;
    ProviderSubscription m_artistSubscription;
    ProviderSubscription m_reelsSwitch;
    ProviderSubscription m_reelsSubscription;
};

} // namespace lirafon
