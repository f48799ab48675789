/*
 * Keeps the library's section list and its count labels in step with the feature switches, the
 * sign-in and the providers of the lists. opened subscribes to the switches and the sign-in, whose
 * callbacks rebuild the sections or renew the count subscriptions. Each delivered list goes
 * through setCount into m_countLabels and from there into the section records. As the labels are
 * kept apart from the records, a rebuild carries the last known counts over.
 */
#include "library_screen_state.h"

#include "data/repositories/player_repository.h"
#include "player_state/player_providers.h"
#include "providers/app_config_providers.h"
#include "providers/auth_controller.h"
#include "providers/library_providers.h"
#include "providers/reels_feed_controller.h"
#include "core/utils/uncaught_errors.h"

#include <array>

namespace lirafon {

namespace {

// The key ties a row to its feature check, its count label and the setCount calls, so the strings
// must agree. Key and icon are read as Latin-1 and have to stay ASCII; title and countWord are
// read as UTF-8.
struct SectionText {
    const char* key;
    const char* title;
    const char* icon;
    bool primaryTone;
    const char* countWord; // after the number, with its leading space
};

// The sections in the hub's order; the titles are the same in every layout.
constexpr std::array kSections{
    SectionText{"tracks", "Liked Songs", "favorite", true, " آهنگ"},
    SectionText{"playlists", "My Playlists", "queue_music", false, " لیست"},
    SectionText{"artists", "Following", "person", false, " هنرمند"},
    SectionText{"posts", "Liked Albums", "album", true, " آلبوم"},
    SectionText{"reels", "Liked Reels", "play_circle", true, " ریلیز"},
    SectionText{"recent", "Recently Played", "history", false, " مورد"},
};

template<class T>
qsizetype sizeOf(const AsyncValue<QList<T>>& list)
{
    // -1 means that no list has arrived, as opposed to 0 for an empty one; setCount ignores it.
    return list.hasValue() ? list.value().size() : -1;
}

} // namespace

LibraryScreenState::LibraryScreenState(QObject* parent)
    : ScreenState(parent)
{
}

void LibraryScreenState::opened()
{
    // The sections first: a signed-in listener's page is made from them at once.
    m_playlistsFeature = container().listen(
        featureEnabledProvider(QStringLiteral("user_playlists")),
        [this](bool on) {
            m_playlistsOn = on;
            rebuildSections();
        },
        true);
    m_reelsFeature = container().listen(
        featureEnabledProvider(QStringLiteral("reels")),
        [this](bool on) {
            m_reelsOn = on;
            rebuildSections();
            // The reels count is followed only while its feature is on, so the subscriptions are
            // made anew with the switch.
            followCounts();
        },
        true);
    m_auth = container().listen(
        authProvider.select(&AuthState::isSignedIn),
        [this](bool signedIn) {
            // For a guest the first value equals the initial false, so nothing is emitted and no
            // count is followed.
            if (m_signedIn == signedIn)
                return;
            m_signedIn = signedIn;
            emit signedInChanged();
            followCounts();
        },
        true);
}

void LibraryScreenState::setCountsShown(bool shown)
{
    if (m_countsShown == shown)
        return;
    // Set before followCounts, which reads it. Hiding the counts drops their subscriptions, but
    // the labels gathered so far stay in the sections.
    m_countsShown = shown;
    emit countsShownChanged();
    followCounts();
}

void LibraryScreenState::setTab(const QString& tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    emit tabChanged();
}

LibrarySection LibraryScreenState::section(const QString& key) const
{
    // Searches the current records, not kSections, so a section whose feature is off is not found.
    for (const LibrarySection& section : m_sections.records()) {
        if (section.key == key)
            return section;
    }
    return {};
}

QString LibraryScreenState::initialKey(const QString& tab) const
{
    // With the playlists feature off, "playlists" is not among the sections and the page starts on
    // "tracks". Before the first rebuild there are no sections and the key is empty.
    if (!section(tab).key.isEmpty())
        return tab;
    return m_sections.records().isEmpty() ? QString() : m_sections.records().first().key;
}

QString LibraryScreenState::playlistSubtitle(const UserPlaylist& playlist) const
{
    return QString::number(playlist.trackCount) + QStringLiteral(" ترک") + (playlist.isPublic ? QStringLiteral(" · عمومی") : QString());
}

void LibraryScreenState::clearHistory()
{
    if (hasContainer())
        detach(clearHistoryOf(&container()));
}

// Static, with its own guarded pointer to the container: it touches no member of the page and can
// finish after the page is gone.
QCoro::Task<> LibraryScreenState::clearHistoryOf(QPointer<ProviderContainer> holders)
{
    try {
        // A QCoro task runs at once up to its first wait, so the container that clearHistory
        // checked is still there for this read.
        QCoro::Task<> clearing = holders->read(playerRepositoryProvider)->clearHistory();
        co_await clearing;
    } catch (const std::exception&) {
        co_return;
    }
    // The container may have been destroyed during the wait, which turns the pointer null.
    if (holders)
        holders->invalidate(playHistoryProvider);
}

QString LibraryScreenState::countLabel(const QString& key, qsizetype count)
{
    // For "tracks" and 12 this gives "12 آهنگ"; an unknown key gives an empty label.
    for (const SectionText& text : kSections) {
        if (key == QLatin1String(text.key))
            return QString::number(count) + QString::fromUtf8(text.countWord);
    }
    return {};
}

void LibraryScreenState::rebuildSections()
{
    QList<LibrarySection> sections;
    for (const SectionText& text : kSections) {
        const QString key = QString::fromLatin1(text.key);
        if ((key == u"playlists" && !m_playlistsOn) || (key == u"reels" && !m_reelsOn))
            continue;
        sections.append({key, QString::fromUtf8(text.title), QString::fromLatin1(text.icon), text.primaryTone,
                         m_countLabels.value(key)});
    }
    // Records compare with their count labels, so a count that arrives unchanged does not reset
    // the views.
    if (sections == m_sections.records())
        return;
    m_sections.setRecords(sections);
    emit sectionsChanged();
    emit tabChanged();
}

void LibraryScreenState::setCount(const QString& key, qsizetype count)
{
    // A source that never delivered says nothing; one loading again or failed keeps its last count.
    if (count < 0)
        return;
    // Stored even when the section is hidden: the playlists are counted with their feature off,
    // and the label is ready once it comes on.
    m_countLabels.insert(key, countLabel(key, count));
    rebuildSections();
}

void LibraryScreenState::followCounts()
{
    // Cleared ahead of the check, so that signing out or hiding the counts ends the old
    // subscriptions, and a repeated call does not double them.
    m_counts.clear();
    if (!m_countsShown || !m_signedIn || !hasContainer())
        return;
    ProviderContainer& holders = container();
    m_counts.push_back(holders.listen(
        favoriteTracksProvider, [this](const auto& list) { setCount(QStringLiteral("tracks"), sizeOf(list)); }, true));
    m_counts.push_back(holders.listen(
        myPlaylistsProvider, [this](const auto& list) { setCount(QStringLiteral("playlists"), sizeOf(list)); }, true));
    m_counts.push_back(holders.listen(
        followedArtistsProvider, [this](const auto& list) { setCount(QStringLiteral("artists"), sizeOf(list)); }, true));
    m_counts.push_back(holders.listen(
        favoritePostsProvider, [this](const auto& list) { setCount(QStringLiteral("posts"), sizeOf(list)); }, true));
    m_counts.push_back(holders.listen(
        playHistoryProvider, [this](const auto& list) { setCount(QStringLiteral("recent"), sizeOf(list)); }, true));
    if (m_reelsOn) {
        m_counts.push_back(holders.listen(
            reelsFeedProvider(ReelsFilter::likedReels()),
            [this](const AsyncValue<ReelsFeed>& feed) {
                // The reels arrive inside a feed and not as a plain list, so sizeOf does not fit;
                // -1 means the same here.
                setCount(QStringLiteral("reels"), feed.hasValue() ? feed.value().items.size() : -1);
            },
            true));
    }
}

} // namespace lirafon
