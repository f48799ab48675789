// The live side of a holder: an element keeps one holder's state inside a container, knows who
// follows it and rebuilds when what it watches changes. Only the framework uses these types.
#pragma once

// moc reads <concepts> correctly only after a Qt header.
#include <QtGlobal>

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lirafon {

class ProviderContainer;
class Ref;
using RefHandle = std::shared_ptr<Ref>;

namespace detail {

class ElementBase;

// The identity of one declaration (or family); the declaration's copies share it.
class DefinitionBase {
public:
    virtual ~DefinitionBase() = default;
    bool autoDispose = false;
};

// Groups the changes of one operation: the holders they make stale are rebuilt when the outermost
// batch ends, in dependency order.
class Batch {
public:
    explicit Batch(ProviderContainer& container);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    ProviderContainer& m_container;
};

// One edge from an element to whoever follows it: a dependent holder, a listener, a QML item.
class Node {
public:
    explicit Node(ElementBase* dependent = nullptr)
        : m_dependent(dependent)
    {
    }
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The source's state changed; `next` points at its new state, or is null after a failed build.
    virtual void changed(const void* next) = 0;
    // Ends the edge from the follower's side.
    void release();

    ElementBase* source() const { return m_source; }
    ElementBase* dependent() const { return m_dependent; }

private:
    friend class ElementBase;
    ElementBase* m_source = nullptr;
    ElementBase* m_dependent;
};

template<class S>
bool sameState(const S& a, const S& b)
{
    if constexpr (std::equality_comparable<S>)
        return a == b;
    else
        return false;
}

// What an edge reports: the whole state on every change.
template<class S>
class WholeState {
public:
    using Value = S;
    enum class Outcome { unchanged, changed, failed };

    Outcome update(const void* next)
    {
        m_current = static_cast<const S*>(next);
        return m_current ? Outcome::changed : Outcome::failed;
    }
    const S& value() const { return *m_current; }

private:
    const S* m_current = nullptr;
};

// What an edge reports: a selected part of the state, only when that part changes.
template<class S, class F>
class SelectedPart {
public:
    using Value = std::decay_t<std::invoke_result_t<const F&, const S&>>;
    using Outcome = typename WholeState<S>::Outcome;
    static_assert(std::equality_comparable<Value>, "a selected value needs operator==");

    SelectedPart(F selector, const S* current)
        : m_selector(std::move(selector))
    {
        update(current);
    }

    Outcome update(const void* next)
    {
        if (!next) {
            m_last.reset();
            return Outcome::failed;
        }
        try {
            Value now = std::invoke(m_selector, *static_cast<const S*>(next));
            if (m_last && *m_last == now)
                return Outcome::unchanged;
            m_last = std::move(now);
            return Outcome::changed;
        } catch (...) {
            m_last.reset();
            return Outcome::failed;
        }
    }
    const Value& value() const { return *m_last; }

private:
    F m_selector;
    std::optional<Value> m_last;
};

// What an edge reports: nothing; it only keeps the source alive.
class NoChange {
public:
    enum class Outcome { unchanged, changed, failed };
    Outcome update(const void*) { return Outcome::unchanged; }
};

// A holder's watch of another: any reported change makes the dependent stale.
template<class Tracker>
class WatchNode final : public Node {
public:
    WatchNode(ElementBase& dependent, Tracker tracker)
        : Node(&dependent)
        , m_tracker(std::move(tracker))
    {
    }
    void changed(const void* next) override;

private:
    Tracker m_tracker;
};

void reportListenerFailure(const char* what);

// A listener: its callback gets each later value (or selected value).
template<class Tracker, class Callback>
class ListenNode final : public Node {
public:
    ListenNode(Tracker tracker, Callback callback)
        : m_tracker(std::move(tracker))
        , m_callback(std::move(callback))
    {
    }
    void changed(const void* next) override
    {
        if (m_tracker.update(next) != Tracker::Outcome::changed)
            return;
        try {
            m_callback(m_tracker.value());
        } catch (const std::exception& error) {
            reportListenerFailure(error.what());
        } catch (...) {
            reportListenerFailure("unknown exception");
        }
    }

private:
    Tracker m_tracker;
    Callback m_callback;
};

// A bridge's edge: told of every change, failures included.
class ObserveNode final : public Node {
public:
    explicit ObserveNode(std::function<void()> callback)
        : m_callback(std::move(callback))
    {
    }
    void changed(const void*) override;

private:
    std::function<void()> m_callback;
};

class ElementBase : public std::enable_shared_from_this<ElementBase> {
public:
    ElementBase(ProviderContainer& container, bool autoDispose);
    virtual ~ElementBase();
    ElementBase(const ElementBase&) = delete;
    ElementBase& operator=(const ElementBase&) = delete;

    ProviderContainer& container() const { return *m_container; }
    bool isBuilding() const { return m_status == Status::building; }
    bool isDisposed() const { return m_status == Status::disposed; }
    bool hasSubscribers() const { return m_subscribers.size() > m_released; }

    // Builds the holder when it was never built or something it watches changed.
    void ensureFresh()
    {
        if (m_status == Status::unbuilt || m_status == Status::dirty)
            rebuild();
    }
    void markDirty();
    void subscribe(std::shared_ptr<Node> node);

protected:
    virtual RefHandle makeRef();
    virtual void beginBuild() {}
    virtual void runBuild(const RefHandle& ref) = 0;
    // The build threw.
    virtual void fail(std::exception_ptr error) = 0;
    virtual void finishBuild() {}
    virtual void disposed() {}
    // Tells every follower; `next` is the new state or null after a failed build.
    void notify(const void* next);

private:
    friend class Node;
    friend class lirafon::ProviderContainer;
    friend class lirafon::Ref;

    enum class Status : std::uint8_t { unbuilt, fresh, dirty, building, disposed };

    void rebuild();
    void dispose();
    void detach(Node& node);
    void compact();

    ProviderContainer* m_container;
    RefHandle m_ref;
    std::vector<std::shared_ptr<Node>> m_subscribers;
    std::size_t m_released = 0;
    int m_notifying = 0;
    int m_depth = 0;
    std::uint64_t m_serial = 0;
    std::uint64_t m_visited = 0;
    const DefinitionBase* m_identity = nullptr;
    std::function<void()> m_forget;
    Status m_status = Status::unbuilt;
    bool m_autoDispose;
    bool m_dirtyAgain = false;
};

template<class Tracker>
void WatchNode<Tracker>::changed(const void* next)
{
    if (m_tracker.update(next) != Tracker::Outcome::unchanged)
        dependent()->markDirty();
}

// An element whose state is a value of type S.
template<class S>
class StateElement : public ElementBase {
public:
    using State = S;
    using ElementBase::ElementBase;

    // The state for readers, built first if needed; a failed synchronous build rethrows its error.
    const S& value()
    {
        ensureFresh();
        if (m_error)
            std::rethrow_exception(m_error);
        if (!m_state)
            throw std::logic_error("a holder's state was read before its first build finished");
        return *m_state;
    }
    // The current state without building, or null when there is none.
    const S* peek() const { return m_error || !m_state ? nullptr : &*m_state; }

    void setState(S next)
    {
        if (isDisposed() || (peek() && sameState(*m_state, next)))
            return;
        m_state = std::move(next);
        m_error = nullptr;
        changed();
    }

protected:
    void fail(std::exception_ptr error) override
    {
        m_error = std::move(error);
        changed();
    }
    void beginBuild() override
    {
        m_before.reset();
        if (const S* current = peek())
            m_before = *current;
        m_failedBefore = m_error != nullptr;
        m_changedInBuild = false;
    }
    void finishBuild() override
    {
        if (!m_changedInBuild)
            return;
        m_changedInBuild = false;
        const bool same = !m_error && !m_failedBefore && m_before && m_state && sameState(*m_before, *m_state);
        m_before.reset();
        if (!same)
            notify(peek());
    }

private:
    // During a build the followers are told once, when it ends, and only if the state differs.
    void changed()
    {
        if (isBuilding()) {
            m_changedInBuild = true;
            return;
        }
        Batch batch(container());
        notify(peek());
    }

    std::optional<S> m_state;
    std::exception_ptr m_error;
    std::optional<S> m_before;
    bool m_failedBefore = false;
    bool m_changedInBuild = false;
};

} // namespace detail
} // namespace lirafon
