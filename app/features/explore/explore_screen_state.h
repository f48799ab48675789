// The explore page's state beside its screen: the view that stands for the explore groups'
// holder (skeleton, failure, no groups, the groups), whether the page has an app bar of its own,
// and the row of the artists the user follows: at most twelve tiles, "View all" from seven
// followed artists on, and no row while the followed artists' holder has none to show.
#pragma once

#include "core/state/async_value.h"
#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"
#include "data/models/artist.h"
#include "data/models/explore_group.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace lirafon {

// What the followed-artists row shows for the followed artists, or for none to show.
struct FollowedRow {
    static constexpr int kMostTiles = 12;
    static constexpr int kSeeAllFrom = 7;

    bool shown = false;
    bool seeAll = false;
    QList<Artist> artists;

    static FollowedRow of(const std::optional<QList<Artist>>& followed);
    bool operator==(const FollowedRow&) const = default;
};

class ExploreScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lirafon::ExploreScreenState::PageView view READ view NOTIFY viewChanged)
    // A reload runs while the groups read before stay shown.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY viewChanged)
    Q_PROPERTY(bool followedRowShown READ followedRowShown NOTIFY followedChanged)
    Q_PROPERTY(bool followedSeeAll READ followedSeeAll NOTIFY followedChanged)
    // The artists of the followed row, as Artist records (role "record").
    Q_PROPERTY(QAbstractItemModel* followedArtists READ followedArtists CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString noGroupsText READ noGroupsText CONSTANT)
    Q_PROPERTY(QString followedTitle READ followedTitle CONSTANT)

public:
    // A reload keeps the groups shown; a failure shows its message even over groups read before.
    enum PageView { Skeleton, Failure, Empty, Groups };
    Q_ENUM(PageView)

    explicit ExploreScreenState(QObject* parent = nullptr);

    static PageView pageViewOf(const AsyncValue<QList<ExploreGroup>>& groups);
    // The desktop shell shows the page without an app bar.
    Q_INVOKABLE static bool showsAppBar(double windowWidth);

    // Reads the groups again (the retry and the pull to refresh).
    Q_INVOKABLE void reload();
    // Opens the user's followed artists in the library.
    Q_INVOKABLE void openFollowed();

    PageView view() const { return m_view; }
    bool refreshing() const { return m_refreshing; }
    bool followedRowShown() const { return m_followedRow.shown; }
    bool followedSeeAll() const { return m_followedRow.seeAll; }
    QAbstractItemModel* followedArtists() const;
    static QString title();
    static QString noGroupsText();
    static QString followedTitle();

signals:
    void viewChanged();
    void followedChanged();

protected:
    void opened() override;

private:
    void showGroups(const AsyncValue<QList<ExploreGroup>>& groups);
    void showFollowed(const std::optional<QList<Artist>>& followed);

    PageView m_view = Skeleton;
    bool m_refreshing = false;
    FollowedRow m_followedRow;
    RecordListModel<Artist>* m_followedArtists;
    ProviderSubscription m_groupsSubscription;
    ProviderSubscription m_followedSubscription;
};

} // namespace lirafon
