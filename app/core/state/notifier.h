// Controllers: holders whose state is changed by operations of their own (…Controller, …Actions).
#pragma once

#include "async_value.h"
#include "elements.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>
#include <optional>
#include <stdexcept>

namespace lirafon {

namespace detail {
template<class C>
class NotifierElement;
} // namespace detail

// The QObject side of every controller, so that QML can call its Q_INVOKABLE operations. A
// controller lives as long as its holder and keeps itself across rebuilds: build() runs again on
// the same object.
class ControllerBase : public QObject, public std::enable_shared_from_this<ControllerBase> {
    Q_OBJECT

public:
    ~ControllerBase() override;

    // The Ref of the holder's current build; after a rebuild or disposal the old one is closed.
    RefHandle ref() const { return m_ref; }
    // Keeps this controller alive until an operation that waits has finished: take it before the
    // first co_await.
    std::shared_ptr<ControllerBase> keepAlive() { return shared_from_this(); }

protected:
    ControllerBase() = default;

private:
    template<class C>
    friend class detail::NotifierElement;
    RefHandle m_ref;
};

namespace detail {

template<class S>
class StateController : public ControllerBase {
public:
    using State = S;

    // The holder's state; after disposal, the last one it had.
    S state() const
    {
        if (m_element)
            return m_element->value();
        if (!m_last)
            throw std::logic_error("a controller's state was read before its holder was built");
        return *m_last;
    }
    // Replaces the state and tells the followers if it differs; ignored once the holder is disposed.
    void setState(S next)
    {
        if (m_element)
            m_element->setState(std::move(next));
    }

private:
    template<class C>
    friend class NotifierElement;

    void attach(StateElement<S>* element) { m_element = element; }
    void detach()
    {
        if (const S* current = m_element ? m_element->peek() : nullptr)
            m_last = *current;
        m_element = nullptr;
    }

    StateElement<S>* m_element = nullptr;
    std::optional<S> m_last;
};

} // namespace detail

// A controller with a synchronous state S: `S build(RefHandle ref)` (or `build(RefHandle, Key)` in a
// family) gives the first state and runs again when something it watches changes.
template<class S>
class Notifier : public detail::StateController<S> {
public:
    using BuildResult = S;
    static constexpr bool isAsync = false;
};

// A controller whose state is an AsyncValue<S>: `QCoro::Task<S> build(RefHandle ref)` (or with a
// key) loads the first value.
template<class S>
class AsyncNotifier : public detail::StateController<AsyncValue<S>> {
public:
    using Value = S;
    using BuildResult = QCoro::Task<S>;
    static constexpr bool isAsync = true;
};

namespace detail {

template<class C, bool = C::isAsync>
struct NotifierElementBase {
    using Type = StateElement<typename C::State>;
};
template<class C>
struct NotifierElementBase<C, true> {
    using Type = AsyncStateElement<typename C::Value>;
};

template<class C>
class NotifierElement final : public NotifierElementBase<C>::Type {
    using Base = typename NotifierElementBase<C>::Type;

public:
    using Controller = C;
    using Build = std::function<typename C::BuildResult(C&, RefHandle)>;

    NotifierElement(ProviderContainer& container, bool autoDispose, std::shared_ptr<C> controller, Build build)
        : Base(container, autoDispose)
        , m_controller(std::move(controller))
        , m_build(std::move(build))
    {
        m_controller->attach(this);
    }

    const std::shared_ptr<C>& controller() const { return m_controller; }

protected:
    void runBuild(const RefHandle& ref) override
    {
        m_controller->m_ref = ref;
        if constexpr (C::isAsync) {
            this->startLoading();
            deliver(m_build(*m_controller, ref), ref, m_controller);
        } else {
            this->setState(m_build(*m_controller, ref));
        }
    }
    void disposed() override { m_controller->detach(); }

private:
    std::shared_ptr<C> m_controller;
    Build m_build;
};

} // namespace detail
} // namespace lirafon
