/*
 * Keeps a holder's state current and tells its followers. A change reaches followers through
 * notify(); a watching element marks itself dirty and is queued in the container, and rebuild()
 * later runs its build with a new Ref. Released edges stay in the list until compact() sweeps them
 * out.
 */
#include "element.h"

#include "provider_container.h"
#include "core/utils/log.h"

#include <algorithm>

namespace lirafon::detail {

void Node::release()
{
    if (m_source)
        m_source->detach(*this);
}

void ObserveNode::changed(const void*)
{
    try {
        m_callback();
    } catch (const std::exception& error) {
        reportListenerFailure(error.what());
    }
}

void reportListenerFailure(const char* what)
{
    debugLog("[state] ", QStringLiteral("a listener failed: %1").arg(QString::fromUtf8(what)));
}

ElementBase::ElementBase(ProviderContainer& container, bool autoDispose)
    : m_container(&container)
    , m_autoDispose(autoDispose)
{
}

ElementBase::~ElementBase() = default;

RefHandle ElementBase::makeRef()
{
    return std::make_shared<Ref>(*this);
}

void ElementBase::markDirty()
{
    // Only a fresh element is queued, so repeated changes queue it once. One that is building sets
    // a flag, and rebuild() marks it dirty again at the end; an unbuilt one is built on its first
    // read anyway.
    switch (m_status) {
    case Status::fresh:
        m_status = Status::dirty;
        m_container->enqueue(*this);
        break;
    case Status::building:
        m_dirtyAgain = true;
        break;
    case Status::unbuilt:
    case Status::dirty:
    case Status::disposed:
        break;
    }
}

void ElementBase::subscribe(std::shared_ptr<Node> node)
{
    node->m_source = this;
    m_subscribers.push_back(std::move(node));
}

void ElementBase::notify(const void* next)
{
    // While this is above zero detach() doesn't compact the list, so the loop's indexes stay valid
    // when a follower releases an edge.
    ++m_notifying;
    // Followers added while this runs already saw the new state; released ones are skipped.
    const std::size_t count = m_subscribers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = m_subscribers[i].get();
        if (node->m_source == this)
            node->changed(next);
    }
    --m_notifying;
    if (!m_notifying && m_released > 0 && m_released * 2 >= m_subscribers.size())
        compact();
}

void ElementBase::rebuild()
{
    Batch batch(*m_container);
    const auto keepAlive = shared_from_this();
    std::vector<const ElementBase*> previousSources;
    if (m_ref) {
        // Only edges with a dependent are watches; listeners have none. The sources are collected
        // before close(), because a detached node no longer knows its source.
        for (const auto& node : m_ref->m_nodes) {
            if (node->dependent() && node->source())
                previousSources.push_back(node->source());
        }
        m_ref->close();
    }
    m_ref = makeRef();
    m_ref->m_previousSources = &previousSources;
    m_status = Status::building;
    beginBuild();
    try {
        runBuild(m_ref);
    } catch (...) {
        fail(std::current_exception());
    }
    // The vector is local to this call, so the Ref must not keep pointing at it.
    m_ref->m_previousSources = nullptr;
    // Set before finishBuild() notifies the followers, so that a change arriving from one of them
    // queues this element normally.
    m_status = Status::fresh;
    finishBuild();
    if (std::exchange(m_dirtyAgain, false))
        markDirty();
}

void ElementBase::dispose()
{
    if (m_status == Status::disposed)
        return;
    const auto keepAlive = shared_from_this();
    m_status = Status::disposed;
    if (m_ref)
        m_ref->close();
    // With no source left, a later release() by the follower does nothing.
    for (const auto& node : m_subscribers)
        node->m_source = nullptr;
    m_subscribers.clear();
    m_released = 0;
    disposed();
    if (m_forget)
        std::exchange(m_forget, {})();
}

void ElementBase::detach(Node& node)
{
    node.m_source = nullptr;
    ++m_released;
    if (!m_notifying && m_released * 2 >= m_subscribers.size())
        compact();
    // hasSubscribers() subtracts released edges, so this holds whether or not the list was just
    // compacted.
    if (m_autoDispose && !hasSubscribers() && m_status != Status::disposed)
        m_container->scheduleDisposal(*this);
}

void ElementBase::compact()
{
    std::erase_if(m_subscribers, [this](const std::shared_ptr<Node>& node) { return node->m_source != this; });
    m_released = 0;
}

} // namespace lirafon::detail
