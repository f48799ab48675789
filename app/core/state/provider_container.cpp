/*
 * Keeps the graph of holder elements consistent: it picks each definition's recipe, refuses
 * dependency cycles, rebuilds stale elements and disposes of unfollowed ones. Elements queued by
 * enqueue() wait until the outermost Batch ends, when flush() rebuilds those still dirty and
 * followed. Disposal takes a separate path: candidates gather in a list that a single queued
 * sweep() works through. Both loops run until their queue is empty, so work added on the way is
 * handled in the same pass.
 */
#include "provider_container.h"

#include "holder_registry.h"
#include "state_errors.h"

#include <QMetaObject>

#include <algorithm>

namespace lirafon {

namespace detail {

Batch::Batch(ProviderContainer& container)
    : m_container(container)
{
    ++m_container.m_batchDepth;
}

Batch::~Batch()
{
    // Batches nest: with two open, the inner one lowers the depth from 2 to 1 and only the outer
    // one, reaching 0, flushes.
    if (--m_container.m_batchDepth == 0)
        m_container.flush();
}

} // namespace detail

ProviderContainer::ProviderContainer(std::vector<Override> overrides, QObject* parent)
    : QObject(parent)
{
    // When two overrides name the same target, the later one wins.
    for (auto& override : overrides)
        m_overrides[override.m_target] = std::move(override.m_replacement);
}

ProviderContainer::~ProviderContainer()
{
    m_destroying = true;
    // These shared pointers keep every element alive until the loop below ends, and disposing does
    // not disturb an iteration over the maps.
    std::vector<std::shared_ptr<detail::ElementBase>> alive;
    for (const auto& [identity, element] : m_elements)
        alive.push_back(element);
    for (const auto& [identity, table] : m_families)
        table->collect(alive);
    // Later holders usually depend on earlier ones, so they go first.
    std::sort(alive.begin(), alive.end(), [](const auto& a, const auto& b) { return a->m_serial > b->m_serial; });
    for (const auto& element : alive)
        element->dispose();
}

const detail::DefinitionBase& ProviderContainer::recipeFor(const detail::DefinitionBase& definition) const
{
    // Looked up once, not as a chain: a replacement that is itself overridden is still used as it
    // is.
    const auto found = m_overrides.find(&definition);
    return found == m_overrides.end() ? definition : *found->second;
}

void ProviderContainer::adopt(detail::ElementBase& element, const detail::DefinitionBase& identity,
                              std::function<void()> forget)
{
    element.m_identity = &identity;
    element.m_serial = ++m_serial;
    element.m_forget = std::move(forget);
    // A holder that is only read, never followed, goes at the next sweep.
    if (element.m_autoDispose)
        scheduleDisposal(element);
}

void ProviderContainer::guardRead(const detail::ElementBase& source) const
{
    if (source.isBuilding())
        raiseCycle(source, source);
}

void ProviderContainer::guardWatch(detail::ElementBase& dependent, const Ref& ref, const detail::ElementBase& source)
{
    if (&source == &dependent || source.isBuilding())
        raiseCycle(dependent, source);
    const auto* previous = ref.m_previousSources;
    // The graph is walked only for a source that neither this build nor the previous one watched,
    // which keeps ordinary rebuilds cheap.
    const bool known = ref.watches(source)
        || (previous && std::find(previous->begin(), previous->end(), &source) != previous->end());
    if (!known && dependsOn(source, dependent))
        raiseCycle(dependent, source);
    // A dependent sits deeper than each source it watches: at depth 0, watching a source of depth
    // 2 makes it 3, and watching one of depth 0 afterwards leaves it at 3.
    dependent.m_depth = std::max(dependent.m_depth, source.m_depth + 1);
}

bool ProviderContainer::dependsOn(const detail::ElementBase& from, const detail::ElementBase& target)
{
    // A fresh number for each walk makes all earlier marks stale, so none need clearing, and an
    // element reached by several paths is expanded once.
    const std::uint64_t mark = ++m_visitMark;
    std::vector<const detail::ElementBase*> pending{&from};
    while (!pending.empty()) {
        const auto* element = pending.back();
        pending.pop_back();
        if (element == &target)
            return true;
        if (element->m_visited == mark || !element->m_ref)
            continue;
        const_cast<detail::ElementBase*>(element)->m_visited = mark;
        for (const auto& node : element->m_ref->m_nodes) {
            // Follows only links that still have both ends.
            if (node->dependent() && node->source())
                pending.push_back(node->source());
        }
    }
    return false;
}

void ProviderContainer::raiseCycle(const detail::ElementBase& dependent, const detail::ElementBase& source) const
{
    const QString message = &dependent == &source
        ? QStringLiteral("%1 was read while it was being built: holders depend on each other in a cycle")
              .arg(HolderRegistry::describe(source.m_identity))
        : QStringLiteral("%1 and %2 depend on each other in a cycle")
              .arg(HolderRegistry::describe(dependent.m_identity), HolderRegistry::describe(source.m_identity));
    throw ProviderCycleError(message.toStdString());
}

void ProviderContainer::enqueue(detail::ElementBase& element)
{
    // The depth is the one held at this moment; the running number tells apart entries of equal
    // depth.
    m_stale.push({element.m_depth, ++m_staleOrder, element.shared_from_this()});
}

void ProviderContainer::flush()
{
    // A flush requested during a rebuild returns here, and the loop already running picks up
    // whatever was queued.
    if (m_flushing)
        return;
    m_flushing = true;
    while (!m_stale.empty()) {
        // Copied before pop() so that the element outlives its queue entry while it rebuilds. An
        // element queued twice is no longer dirty at its second turn if the first rebuilt it, and
        // is skipped.
        const auto element = m_stale.top().element;
        m_stale.pop();
        // A stale holder that nothing follows waits until it is read again.
        if (element->m_status == detail::ElementBase::Status::dirty && element->hasSubscribers())
            element->rebuild();
    }
    m_flushing = false;
}

void ProviderContainer::scheduleDisposal(detail::ElementBase& element)
{
    if (m_destroying)
        return;
    // Held weakly, so waiting for the sweep does not prolong an element's life.
    m_disposalCandidates.push_back(element.weak_from_this());
    if (!m_sweepPosted) {
        m_sweepPosted = true;
        // Deferred to the event loop, so that a holder released and followed again in the same
        // turn (a QML Loader swapping its item) survives.
        QMetaObject::invokeMethod(this, [this] { sweep(); }, Qt::QueuedConnection);
    }
}

void ProviderContainer::sweep()
{
    while (!m_disposalCandidates.empty()) {
        // The list is taken out whole because disposing may add candidates, which would invalidate
        // an iteration over it; the outer loop then takes the new ones.
        const auto candidates = std::exchange(m_disposalCandidates, {});
        for (const auto& candidate : candidates) {
            const auto element = candidate.lock();
            if (element && !element->hasSubscribers() && !element->isBuilding())
                element->dispose();
        }
    }
    // Cleared only at the end, so candidates added during the sweep do not post another one.
    m_sweepPosted = false;
}

} // namespace lirafon
