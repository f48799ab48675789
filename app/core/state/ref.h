#pragma once

#include "element.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace lirafon {

class Ref;

namespace detail {
// The element behind a build's Ref; throws DisposedRefError once that build ended.
ElementBase& elementOf(const Ref& ref);
} // namespace detail

// What a holder's builder uses to reach other holders. Each build gets its own Ref; builders and
// their coroutines keep it as a RefHandle (a shared pointer). When the holder rebuilds or is
// disposed, that build's Ref closes: its onDispose callbacks run, what it watched and listened to
// is released, and any later use of it throws DisposedRefError, except invalidateSelf() (ignored)
// and onDispose() (runs the callback at once).
class Ref {
public:
    explicit Ref(detail::ElementBase& element)
        : m_element(&element)
    {
    }
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // The value of another holder (or of a selected part of it); this holder rebuilds when it
    // changes.
    template<class Target>
    auto watch(const Target& target);
    // The current value of another holder, without following it.
    template<class Target>
    auto read(const Target& target);
    // Calls `callback` with each later value (not with the current one unless `fireImmediately`),
    // for as long as this build lasts.
    template<class Target, class Callback>
    void listen(const Target& target, Callback callback, bool fireImmediately = false);
    // Makes another holder rebuild (at once if it is followed, otherwise when next read).
    template<class Target>
    void invalidate(const Target& target);
    void invalidateSelf();
    // Runs `callback` when this build ends: before the holder rebuilds, or when it is disposed.
    void onDispose(std::function<void()> callback);
    // Whether this build is still the holder's current one.
    bool mounted() const { return m_element != nullptr; }
    // A context object for signal connections that must end with this build.
    QObject* context();

protected:
    detail::ElementBase& element() const;

private:
    friend class detail::ElementBase;
    friend class ProviderContainer;
    friend detail::ElementBase& detail::elementOf(const Ref& ref);

    void close();
    void keep(std::shared_ptr<detail::Node> node) { m_nodes.push_back(std::move(node)); }
    bool watches(const detail::ElementBase& source) const;

    detail::ElementBase* m_element;
    std::vector<std::shared_ptr<detail::Node>> m_nodes;
    std::vector<std::function<void()>> m_disposers;
    std::unique_ptr<QObject> m_context;
    // While the build runs: what the previous build watched, to skip the cycle search for them.
    const std::vector<const detail::ElementBase*>* m_previousSources = nullptr;
};

} // namespace lirafon
