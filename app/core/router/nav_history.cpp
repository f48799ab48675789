/*
 * Keeps the locations that back leaves and replays them with forward, telling a deeper page from
 * other changes by comparing the router's stack depth with the last one seen.
 */
#include "nav_history.h"

namespace lirafon {

NavHistory::NavHistory(Router& router)
    : m_router(&router)
    , m_depth(router.stack().size())
{
    m_connection = connect(&router, &Router::changed, this, &NavHistory::onRouteChanged);
}

NavHistory::~NavHistory() = default;

void NavHistory::back()
{
    if (!canGoBack())
        return;
    // Read before the pop, which takes this page off the stack.
    m_forward.append(topLocation());
    m_router->pop();
    emit changed();
}

void NavHistory::forward()
{
    if (m_forward.isEmpty() || !m_router)
        return;
    // Set before the push, so that onRouteChanged keeps the remaining forward entries when the
    // stack grows.
    m_forwarding = true;
    const QString location = m_forward.takeLast();
    m_router->push(location);
    emit changed();
}

void NavHistory::dispose()
{
    disconnect(m_connection);
    m_router.clear();
}

void NavHistory::onRouteChanged()
{
    const qsizetype depth = m_router->stack().size();
    if (depth == m_depth)
        return;
    const bool grew = depth > m_depth;
    m_depth = depth;
    if (grew && !m_forwarding)
        m_forward.clear();
    if (grew)
        m_forwarding = false;
    emit changed();
}

} // namespace lirafon
