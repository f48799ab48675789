/*
 * Lays an optional override over the caller's state, as a tap's guess first and the service's
 * answer later. The busy flag lets one request run at a time, so answers need no matching to taps.
 * It is raised before the request starts and lowered as the last step of send, after success and
 * refusal alike.
 */
#include "follow_toggle.h"

#include "library_refusal.h"
#include "library_texts.h"

#include "core/network/api_exception.h"
#include "providers/library_providers.h"
#include "core/state/holder.h"
#include "core/utils/uncaught_errors.h"

namespace lirafon {

FollowToggle::FollowToggle(QObject* parent)
    : QObject(parent)
{
}

void FollowToggle::componentComplete()
{
    if (!m_container)
        m_container = attachedContainer(qmlEngine(this));
}

void FollowToggle::setContainer(ProviderContainer* container)
{
    m_container = container;
}

void FollowToggle::setTermId(qint64 termId)
{
    if (m_termId == termId)
        return;
    m_termId = termId;
    emit termIdChanged();
}

void FollowToggle::setFollowing(bool following)
{
    if (m_following == following)
        return;
    // Taken before the override is dropped, so that shownChanged compares what was visible before
    // with what is visible now.
    const bool before = shown();
    m_following = following;
    m_override.reset();
    emit followingChanged();
    if (shown() != before)
        emit shownChanged();
}

QString FollowToggle::label() const
{
    return QString::fromUtf8(shown() ? library_texts::kFollowing : library_texts::kFollow);
}

void FollowToggle::setOverride(std::optional<bool> state)
{
    const bool before = shown();
    m_override = state;
    if (shown() != before)
        emit shownChanged();
}

void FollowToggle::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void FollowToggle::toggle()
{
    if (m_busy)
        return;
    if (!m_container) {
        qWarning("FollowToggle: no ProviderContainer is attached to this QML engine");
        return;
    }
    const bool next = !shown();
    setOverride(next);
    // From here until send lowers the flag, another tap returns at the check above.
    setBusy(true);
    detach(send(next));
}

QCoro::Task<> FollowToggle::send(bool next)
{
    // The id and weak pointers are copied before the wait, since the button can be destroyed while
    // the request runs.
    const QPointer<FollowToggle> self(this);
    const QPointer<ProviderContainer> holders(m_container);
    const qint64 termId = m_termId;
    std::optional<ApiException> refusal;
    bool following = false;
    try {
        following = co_await LibraryActions::library(*holders)->toggleFollow(termId);
    } catch (const ApiException& error) {
        refusal = error;
    }
    if (refusal) {
        if (self) {
            // A tap on false sent next as true, so a refusal puts false back.
            self->setOverride(!next);
            tellLibraryRefusal(holders, *refusal);
        }
    } else {
        if (self)
            self->setOverride(following);
        // Outside the check on self, because the service has changed its state whether or not the
        // button still exists.
        if (holders)
            LibraryActions::refreshLibrary(*holders);
    }
    if (self)
        self->setBusy(false);
}

} // namespace lirafon
