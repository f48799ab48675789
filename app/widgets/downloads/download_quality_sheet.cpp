/*
 * Lets the listener pick a download quality and waits for the answer. showDownloadQualitySheet
 * creates a state object, opens the sheet on it and, once confirmed, returns the state's choice.
 * The state observes the post: each change runs update(), which sorts the track's links from the
 * highest rank down and preselects one the first time links appear. The free functions hold the
 * rules for ranking, preselecting and labelling, and keep no state.
 */
#include "download_quality_sheet.h"

#include "download_action_texts.h"

#include "core/state/holder.h"
#include "providers/catalog_providers.h"
#include "services/audio/playback_quality.h"
#include "services/download/download_preferences.h"
#include "widgets/sheet_outcome.h"

#include <algorithm>

namespace lirafon {

namespace action_texts = download_action_texts;

int downloadRank(const DownloadLink& link)
{
    // The enumerator's value is the rank, so the order of PlaybackQuality decides the order in the
    // sheet. Unknown keys get -1 and go last.
    const std::optional<PlaybackQuality> quality = qualityFromKey(link.quality);
    return quality ? int(*quality) : -1;
}

QList<DownloadLink> downloadLinksOf(const PostDetail& post, int trackIndex)
{
    // An index that does not fit the post gives no links instead of reading out of bounds.
    if (trackIndex < 0 || trackIndex >= post.tracks.size())
        return {};
    QList<DownloadLink> links = post.tracks.at(trackIndex).downloads;
    // Ranks 1, -1, 2 become 2, 1, -1. The sort is stable, so links of equal rank keep the post's
    // order.
    std::stable_sort(links.begin(), links.end(),
                     [](const DownloadLink& a, const DownloadLink& b) { return downloadRank(a) > downloadRank(b); });
    return links;
}

QString seededQuality(const QList<DownloadLink>& links, const std::optional<QString>& preferred)
{
    if (links.isEmpty())
        return {};
    // The preferred key counts only if this track offers exactly that key; otherwise the first
    // link, the highest ranked after sorting, is taken.
    if (preferred && std::any_of(links.cbegin(), links.cend(),
                                 [&](const DownloadLink& link) { return link.quality == *preferred; }))
        return *preferred;
    return links.first().quality;
}

QString downloadLinkLabel(const DownloadLink& link)
{
    // The link's own label wins, then the name of a known quality, then the raw key, so an unknown
    // quality still shows something.
    if (!link.label.isEmpty())
        return link.label;
    const std::optional<PlaybackQuality> quality = qualityFromKey(link.quality);
    return quality ? qualityLabel(*quality) : link.quality;
}

DownloadQualitySheetState::DownloadQualitySheetState(ProviderContainer& container, qint64 postId, int trackIndex)
    : m_container(container)
    , m_postId(postId)
    , m_trackIndex(trackIndex)
    , m_links(this)
{
    m_post = container.observe(postDetailProvider(postId), [this] { update(); });
    // Takes in what the provider already holds, so a post loaded earlier fills the sheet from the
    // start.
    update();
}

void DownloadQualitySheetState::setDontAskAgain(bool dontAsk)
{
    if (dontAsk == m_dontAskAgain)
        return;
    m_dontAskAgain = dontAsk;
    emit changed();
}

void DownloadQualitySheetState::select(const QString& quality)
{
    if (quality == m_selection)
        return;
    m_selection = quality;
    emit changed();
}

DownloadChoice DownloadQualitySheetState::choice() const
{
    // No selection becomes an empty optional rather than an empty key.
    return {m_selection.isEmpty() ? std::nullopt : std::optional<QString>(m_selection)};
}

void DownloadQualitySheetState::update()
{
    const AsyncValue<PostDetail> post = m_container.read(postDetailProvider(m_postId));
    // An error outranks a value that may still be held: the links and the selection then stay as
    // they were, which on a first load means empty.
    m_failed = post.hasError();
    m_loading = !m_failed && !post.hasValue();
    if (const PostDetail* detail = m_failed ? nullptr : post.valueOrNull()) {
        const QList<DownloadLink> links = downloadLinksOf(*detail, m_trackIndex);
        m_links.setRecords(links);
        // Chosen once: a reload of the post keeps the listener's choice.
        if (!m_seeded && !links.isEmpty()) {
            // Set only once there are links, so a first load without any does not use up the
            // preselection.
            m_seeded = true;
            const std::optional<PlaybackQuality> saved = m_container.read(downloadQualityProvider);
            m_selection = seededQuality(links, saved ? std::optional<QString>(qualityKey(*saved)) : std::nullopt);
        }
    }
    emit changed();
}

QCoro::Task<std::optional<DownloadChoice>> showDownloadQualitySheet(QPointer<QQuickItem> opener, qint64 postId,
                                                                   QString subtitle, int trackIndex)
{
    ProviderContainer* holders = opener ? attachedContainer(qmlEngine(opener)) : nullptr;
    if (!holders)
        co_return std::nullopt;
    // The raw pointer serves only up to the wait; afterwards the container may be gone, which this
    // weak pointer reveals.
    QPointer<ProviderContainer> container = holders;
    auto state = std::make_shared<DownloadQualitySheetState>(*holders, postId, trackIndex);
    // The shared pointer owns the state. Without this the QML engine could claim the parentless
    // object and delete it a second time.
    QQmlEngine::setObjectOwnership(state.get(), QQmlEngine::CppOwnership);
    auto outcome = std::make_shared<SheetOutcome>();
    if (!openSheet(opener, QStringLiteral("downloads/DownloadQualitySheet.qml"),
                   {{QStringLiteral("state"), QVariant::fromValue(state.get())}, {QStringLiteral("subtitle"), subtitle}},
                   outcome.get()))
        co_return std::nullopt;
    // Made apart from the wait, as GCC 12 wants of by-value arguments.
    auto answering = outcomeOf(outcome);
    const QVariant answer = co_await std::move(answering);
    // Only a real true confirms. The type is checked first because toBool() would also convert
    // numbers and strings, such as 1.
    if (answer.typeId() != QMetaType::Bool || !answer.toBool())
        co_return std::nullopt;
    // Reached only after confirming, so ticking the box and then dismissing the sheet changes no
    // setting.
    if (state->dontAskAgain() && container) {
        auto storing = container->read(askDownloadQualityProvider.notifier())->store(false);
        co_await std::move(storing);
    }
    co_return state->choice();
}

QString DownloadQualitySheetState::title() { return QString::fromUtf8(action_texts::kSheetTitle); }
QString DownloadQualitySheetState::linksFailedText() { return QString::fromUtf8(action_texts::kLinksFailed); }
QString DownloadQualitySheetState::noLinksText() { return QString::fromUtf8(action_texts::kNoLinks); }
QString DownloadQualitySheetState::dontAskAgainLabel() { return QString::fromUtf8(action_texts::kDontAskAgain); }
QString DownloadQualitySheetState::dontAskAgainHint() { return QString::fromUtf8(action_texts::kDontAskAgainHint); }
QString DownloadQualitySheetState::downloadLabel() { return QString::fromUtf8(action_texts::kDownload); }

} // namespace lirafon
