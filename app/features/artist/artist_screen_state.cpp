/*
 * Turns the artist holder and the reels feed into the page's view, list models and tabs. Opening
 * the screen, or a new artist id after that, runs follow(), which empties the page and subscribes
 * afresh. The listeners store what they receive, and updateTabs() then works out the tabs, the
 * chosen tab and the view from m_artist, m_artistState and m_reels, so those have to be set before
 * it is called.
 */
#include "artist_screen_state.h"

#include "artist_texts.h"

#include "providers/app_config_providers.h"
#include "providers/catalog_providers.h"
#include "providers/reels_feed_controller.h"
#include "core/utils/user_facing_error.h"

namespace lirafon {

namespace {

// Reels show only with a configuration that has the feature on: unlike the feature flags, the
// page offers no reels before the configuration has loaded.
bool reelsOn(const AsyncValue<AppConfig>& config)
{
    const AppConfig* loaded = config.valueOrNull();
    return loaded && loaded->feature(QStringLiteral("reels"));
}

} // namespace

ArtistScreenState::ArtistScreenState(QObject* parent)
    : ScreenState(parent)
    , m_tabs(&PageTab::kind)
{
}

ArtistScreenState::PageView ArtistScreenState::pageViewOf(const AsyncValue<Artist>& artist, qsizetype reelCount)
{
    // The error is tested before the value, so a failed reload shows the failure even if the
    // holder still carries an artist. While a retry is loading the error is passed over.
    if (artist.hasError() && !artist.isLoading())
        return Failure;
    if (!artist.hasValue())
        return Skeleton;
    return artist_page::tabs(artist.value(), reelCount).isEmpty() ? NoWorks : Tabs;
}

void ArtistScreenState::setArtistId(double id)
{
    if (qint64(id) == m_artistId)
        return;
    m_artistId = qint64(id);
    emit artistIdChanged();
    // Before the screen has its container the id is only stored, and opened() starts following it.
    if (hasContainer())
        follow();
}

void ArtistScreenState::opened()
{
    follow();
}

void ArtistScreenState::follow()
{
    // The reels feed is resubscribed only from followReels(), so without this close the previous
    // artist's feed could refill the model cleared below.
    m_reelsSubscription.close();
    m_reelsSwitch.close();
    m_artistState = AsyncValue<Artist>::loading();
    m_artist.reset();
    emit artistChanged();
    m_reels.setRecords({});
    // With no artist and a loading holder this empties the tabs, forgets the chosen one and
    // returns to the skeleton.
    updateTabs();
    m_artistSubscription = container().listen(
        artistProvider(m_artistId), [this](const AsyncValue<Artist>& artist) { showArtist(artist); }, true);
    m_reelsSwitch = container().listen(
        appConfigProvider.select(&reelsOn), [this](bool on) { followReels(on); }, true);
}

void ArtistScreenState::followReels(bool on)
{
    if (!on) {
        m_reelsSubscription.close();
        showReels({});
        return;
    }
    m_reelsSubscription = container().listen(
        reelsFeedProvider(ReelsFilter::ofArtist(m_artistId)),
        [this](const AsyncValue<ReelsFeed>& feed) {
            // A feed that loads or failed shows no reels, even over a page read before.
            const bool settled = feed.hasValue() && !feed.isLoading() && !feed.hasError();
            showReels(settled ? feed.value().items : QList<Release>());
        },
        true);
}

void ArtistScreenState::showArtist(const AsyncValue<Artist>& artist)
{
    m_artistState = artist;
    setErrorText(artist.hasError() && !artist.isLoading() ? userMessageFor(artist.error()) : QString());
    // An empty m_artist differs from every artist, so the first one is always taken; later an
    // equal one leaves the models alone.
    if (artist.hasValue() && !artist.hasError() && m_artist != artist.value()) {
        m_artist = artist.value();
        m_topTracks.setRecords(m_artist->topTracks);
        m_albums.setRecords(m_artist->albums);
        m_singles.setRecords(m_artist->singles);
        m_playlists.setRecords(m_artist->playlists);
        emit artistChanged();
    }
    // Runs for an unchanged artist too, because loading and failure alone can change the view.
    updateTabs();
}

void ArtistScreenState::showReels(const QList<Release>& reels)
{
    if (reels == m_reels.records())
        return;
    m_reels.setRecords(reels);
    updateTabs();
}

void ArtistScreenState::updateTabs()
{
    const QList<PageTab> tabs =
        m_artist ? artist_page::tabs(*m_artist, m_reels.records().size()) : QList<PageTab>();
    QString current = m_currentTab;
    const bool kept = std::any_of(tabs.cbegin(), tabs.cend(), [&current](const PageTab& tab) { return tab.kind == current; });
    // If "singles" was chosen and a reload brings none, the choice moves to the first tab left;
    // with no tabs it becomes empty.
    if (!kept)
        current = tabs.isEmpty() ? QString() : tabs.first().kind;
    // The records and the choice are both replaced before the one signal, so its receivers never
    // see a choice missing from the tabs.
    if (tabs != m_tabs.records() || current != m_currentTab) {
        m_tabs.setRecords(tabs);
        m_currentTab = current;
        emit tabsChanged();
    }
    // The view follows the holder and not m_artist, so a failed reload shows the failure while the
    // tabs keep the last artist.
    const PageView view = pageViewOf(m_artistState, m_reels.records().size());
    if (view != m_view) {
        m_view = view;
        emit viewChanged();
    }
}

QVariant ArtistScreenState::artist() const
{
    return m_artist ? QVariant::fromValue(*m_artist) : QVariant();
}

void ArtistScreenState::chooseTab(const QString& kind)
{
    const QList<PageTab>& tabs = m_tabs.records();
    // Ignoring unknown kinds keeps m_currentTab among the kinds in m_tabs.
    if (kind == m_currentTab || std::none_of(tabs.cbegin(), tabs.cend(), [&kind](const PageTab& tab) { return tab.kind == kind; }))
        return;
    m_currentTab = kind;
    emit tabsChanged();
}

void ArtistScreenState::reload()
{
    if (hasContainer())
        container().invalidate(artistProvider(m_artistId));
}

QString ArtistScreenState::noWorksText()
{
    return QString::fromUtf8(artist_texts::kNoWorks);
}

QString ArtistScreenState::playLabel()
{
    return QString::fromUtf8(artist_texts::kPlay);
}

QString ArtistScreenState::moreLabel()
{
    return QString::fromUtf8(artist_texts::kMore);
}

QString ArtistScreenState::shufflePlayLabel()
{
    return QString::fromUtf8(artist_texts::kShufflePlay);
}

QString ArtistScreenState::shareLabel()
{
    return QString::fromUtf8(artist_texts::kShare);
}

} // namespace lirafon
