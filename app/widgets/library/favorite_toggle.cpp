/*
 * Lays an optional override over the caller's state: a tap sets it at once, and the service's
 * answer or a refusal then replaces it. A counter raised by each tap and each change of key gives
 * every request its ticket, and an answer whose ticket is no longer current is dropped. Changes to
 * the shown state are signalled only when its value really differs.
 */
#include "favorite_toggle.h"

#include "library_refusal.h"
#include "library_texts.h"

#include "core/network/api_exception.h"
#include "providers/library_providers.h"
#include "core/state/holder.h"
#include "core/utils/uncaught_errors.h"

namespace lirafon {

FavoriteToggle::FavoriteToggle(QObject* parent)
    : QObject(parent)
{
}

void FavoriteToggle::componentComplete()
{
    // A container given earlier through setContainer is kept.
    if (!m_container)
        m_container = attachedContainer(qmlEngine(this));
}

void FavoriteToggle::setContainer(ProviderContainer* container)
{
    m_container = container;
}

void FavoriteToggle::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    keyReplaced();
}

QString FavoriteToggle::tooltip() const
{
    return QString::fromUtf8(shown() ? library_texts::kRemoveFromFavorites : library_texts::kAddToFavorites);
}

void FavoriteToggle::setPostId(qint64 postId)
{
    if (m_postId == postId)
        return;
    m_postId = postId;
    keyReplaced();
}

void FavoriteToggle::setTrackIndex(int trackIndex)
{
    if (m_trackIndex == trackIndex)
        return;
    m_trackIndex = trackIndex;
    keyReplaced();
}

void FavoriteToggle::keyReplaced()
{
    // An answer still on its way is about the track before: it must not show on this one.
    ++m_taps;
    emit keyChanged();
    clearOverride();
}

void FavoriteToggle::setIsFav(bool isFav)
{
    if (m_isFav == isFav)
        return;
    // Read before both members change, because dropping the override can alter the shown state
    // too. With an override of true, isFav going from false to true signals isFavChanged but not
    // shownChanged.
    const bool before = shown();
    m_isFav = isFav;
    m_override.reset();
    emit isFavChanged();
    if (shown() != before)
        emit shownChanged();
}

void FavoriteToggle::setOverride(std::optional<bool> state)
{
    const bool before = shown();
    m_override = state;
    if (shown() != before)
        emit shownChanged();
}

void FavoriteToggle::toggle()
{
    if (!m_container) {
        qWarning("FavoriteToggle: no ProviderContainer is attached to this QML engine");
        return;
    }
    const int ticket = ++m_taps;
    const bool next = !shown();
    setOverride(next);
    detach(send(ticket, next));
}

QCoro::Task<> FavoriteToggle::send(int ticket, bool next)
{
    // Copied before the first wait: while the request runs, the toggle may be destroyed or given
    // another track, and the request must stay about the one tapped.
    const QPointer<FavoriteToggle> self(this);
    const QPointer<ProviderContainer> holders(m_container);
    const Kind kind = m_kind;
    const qint64 postId = m_postId;
    const int trackIndex = m_trackIndex;
    std::optional<ApiException> refusal;
    bool added = false;
    try {
        const auto library = LibraryActions::library(*holders);
        if (kind == Post)
            added = co_await library->toggleFavoritePost(postId);
        else
            added = co_await library->toggleFavoriteTrack(postId, trackIndex);
    } catch (const ApiException& error) {
        refusal = error;
    }
    // A later tap decides, and a toggle that went away has nothing to show.
    if (!self || self->m_taps != ticket)
        co_return;
    if (refusal) {
        // The opposite of what the tap asked for is what was shown before it.
        self->setOverride(!next);
        tellLibraryRefusal(holders, *refusal);
        co_return;
    }
    // The answer counts, not the tapped state: where the service already had the favourite, a tap
    // showing true can end on false.
    self->setOverride(added);
    if (holders)
        LibraryActions::refreshLibrary(*holders);
    emit self->toggled(added);
}

} // namespace lirafon
