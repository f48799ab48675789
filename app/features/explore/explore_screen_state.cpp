/*
 * Two holders feed this state through the listeners set in opened(): one drives the page's view,
 * the other the followed row. Each new value is reduced to what the screen shows by a static
 * function, pageViewOf() or FollowedRow::of(), then stored and signalled. A reload only
 * invalidates the groups' holder; its result comes back through the same listener.
 */
#include "explore_screen_state.h"

#include "explore_texts.h"

#include "providers/catalog_providers.h"
#include "providers/library_providers.h"
#include "core/router/router.h"
#include "core/utils/breakpoints.h"
#include "core/utils/user_facing_error.h"

namespace lirafon {

// Three artists give three tiles and no "View all", seven give seven tiles with it, and fifteen
// give the first twelve. The size is capped because first() must not be asked for more than the
// list has.
FollowedRow FollowedRow::of(const std::optional<QList<Artist>>& followed)
{
    if (!followed || followed->isEmpty())
        return {};
    return {.shown = true,
            .seeAll = followed->size() >= kSeeAllFrom,
            .artists = followed->first(std::min<qsizetype>(followed->size(), kMostTiles))};
}

ExploreScreenState::ExploreScreenState(QObject* parent)
    : ScreenState(parent)
    , m_followedArtists(new RecordListModel<Artist>(this))
{
}

// The order of the tests matters: a settled error wins over an older value, while an error being
// retried falls through to the old groups, or to the skeleton if there are none.
ExploreScreenState::PageView ExploreScreenState::pageViewOf(const AsyncValue<QList<ExploreGroup>>& groups)
{
    if (groups.hasError() && !groups.isLoading())
        return Failure;
    if (!groups.hasValue())
        return Skeleton;
    return groups.value().isEmpty() ? Empty : Groups;
}

bool ExploreScreenState::showsAppBar(double windowWidth)
{
    return !Breakpoints::isDesktopShell(windowWidth);
}

void ExploreScreenState::opened()
{
    m_groupsSubscription = container().listen(
        exploreProvider, [this](const AsyncValue<QList<ExploreGroup>>& groups) { showGroups(groups); }, true);
    // A failed read hides the row, even over artists read before.
    m_followedSubscription = container().listen(
        followedArtistsProvider,
        [this](const AsyncValue<QList<Artist>>& followed) {
            showFollowed(followed.hasValue() && !followed.hasError() ? std::optional(followed.value()) : std::nullopt);
        },
        true);
}

void ExploreScreenState::reload()
{
    if (hasContainer())
        container().invalidate(exploreProvider);
}

void ExploreScreenState::openFollowed()
{
    if (Router* router = Router::of(qmlEngine(this)))
        router->push(QString::fromUtf8(explore_texts::kFollowedLocation));
}

void ExploreScreenState::showGroups(const AsyncValue<QList<ExploreGroup>>& groups)
{
    m_view = pageViewOf(groups);
    // Needs the new m_view: only a load over shown groups counts as refreshing, not one over a
    // skeleton or an empty page.
    m_refreshing = groups.isLoading() && m_view == Groups;
    setErrorText(m_view == Failure ? userMessageFor(groups.error()) : QString());
    emit viewChanged();
}

void ExploreScreenState::showFollowed(const std::optional<QList<Artist>>& followed)
{
    FollowedRow row = FollowedRow::of(followed);
    // A change only beyond the twelfth artist leaves the row equal, so the model is not refilled.
    if (row == m_followedRow)
        return;
    m_followedRow = std::move(row);
    m_followedArtists->setRecords(m_followedRow.artists);
    emit followedChanged();
}

QAbstractItemModel* ExploreScreenState::followedArtists() const
{
    return m_followedArtists;
}

QString ExploreScreenState::title()
{
    return QString::fromUtf8(explore_texts::kTitle);
}

QString ExploreScreenState::noGroupsText()
{
    return QString::fromUtf8(explore_texts::kNoGroups);
}

QString ExploreScreenState::followedTitle()
{
    return QString::fromUtf8(explore_texts::kFollowedTitle);
}

} // namespace lirafon
