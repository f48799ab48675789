/*
 * Ties what a build collects to that build's lifetime. Disposers, nodes and the context object
 * gather while the element pointer is set, and close() lets them all go. Clearing that pointer is
 * what makes later calls throw, do nothing or run at once.
 */
#include "ref.h"

#include "provider_container.h"
#include "state_errors.h"
#include "core/utils/log.h"

#include <algorithm>

namespace lirafon {

namespace {

void runDisposer(const std::function<void()>& disposer)
{
    // A failing callback is logged, so close() still runs the remaining ones and releases the
    // nodes.
    try {
        disposer();
    } catch (const std::exception& error) {
        debugLog("[state] ", QStringLiteral("an onDispose callback failed: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace

detail::ElementBase& detail::elementOf(const Ref& ref)
{
    return ref.element();
}

Ref::~Ref() = default;

detail::ElementBase& Ref::element() const
{
    if (!m_element)
        throw DisposedRefError("this holder was rebuilt or disposed; its old Ref cannot be used");
    return *m_element;
}

void Ref::invalidateSelf()
{
    if (m_element) {
        detail::Batch batch(m_element->container());
        m_element->markDirty();
    }
}

void Ref::onDispose(std::function<void()> callback)
{
    if (m_element)
        m_disposers.push_back(std::move(callback));
    else
        runDisposer(callback);
}

QObject* Ref::context()
{
    element();
    if (!m_context)
        m_context = std::make_unique<QObject>();
    return m_context.get();
}

void Ref::close()
{
    if (!m_element)
        return;
    // Cleared before the callbacks run, so one that calls onDispose() gets its callback run at
    // once, not added to a list already taken.
    m_element = nullptr;
    m_context.reset();
    for (const auto& disposer : std::exchange(m_disposers, {}))
        runDisposer(disposer);
    for (const auto& node : std::exchange(m_nodes, {}))
        node->release();
}

bool Ref::watches(const detail::ElementBase& source) const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(), [&source](const std::shared_ptr<detail::Node>& node) {
        return node->dependent() && node->source() == &source;
    });
}

} // namespace lirafon
