// The element of each kind of holder: a plain value, an asynchronous value and a stream.
#pragma once

#include "async_value.h"
#include "element.h"
#include "ref.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace lirafon {

template<class T>
class StreamRef;
template<class T>
using StreamRefHandle = std::shared_ptr<StreamRef<T>>;

namespace detail {

// An element whose state is an AsyncValue<T>.
template<class T>
class AsyncStateElement : public StateElement<AsyncValue<T>> {
public:
    using StateElement<AsyncValue<T>>::StateElement;

    void resolve(T value) { this->setState(AsyncValue<T>::data(std::move(value))); }
    void reject(std::exception_ptr error) { this->setState(current().withError(std::move(error))); }

protected:
    void startLoading() { this->setState(current().reloading()); }
    void fail(std::exception_ptr error) override { reject(std::move(error)); }

private:
    AsyncValue<T> current() const
    {
        const auto* state = this->peek();
        return state ? *state : AsyncValue<T>::loading();
    }
};

// Gives the element of `build` the outcome of `task`, unless that build was replaced or the holder
// disposed in the meantime. `keepAlive` holds whatever the task runs on (a controller).
template<class T>
QCoro::Task<> deliver(QCoro::Task<T> task, RefHandle build, [[maybe_unused]] std::shared_ptr<void> keepAlive)
{
    std::optional<T> value;
    std::exception_ptr error;
    try {
        value.emplace(co_await task);
    } catch (...) {
        error = std::current_exception();
    }
    if (!build->mounted())
        co_return;
    auto& element = static_cast<AsyncStateElement<T>&>(elementOf(*build));
    if (value)
        element.resolve(std::move(*value));
    else
        element.reject(error);
}

template<class T>
class ValueElement final : public StateElement<T> {
public:
    using Build = std::function<T(RefHandle)>;
    ValueElement(ProviderContainer& container, bool autoDispose, Build build)
        : StateElement<T>(container, autoDispose)
        , m_build(std::move(build))
    {
    }

protected:
    void runBuild(const RefHandle& ref) override { this->setState(m_build(ref)); }

private:
    Build m_build;
};

template<class T>
class FutureElement final : public AsyncStateElement<T> {
public:
    using Build = std::function<QCoro::Task<T>(RefHandle)>;
    FutureElement(ProviderContainer& container, bool autoDispose, Build build)
        : AsyncStateElement<T>(container, autoDispose)
        , m_build(std::move(build))
    {
    }

protected:
    void runBuild(const RefHandle& ref) override
    {
        this->startLoading();
        deliver(m_build(ref), ref, nullptr);
    }

private:
    Build m_build;
};

template<class T>
class StreamElement final : public AsyncStateElement<T> {
public:
    using Build = std::function<void(StreamRefHandle<T>)>;
    StreamElement(ProviderContainer& container, bool autoDispose, Build build)
        : AsyncStateElement<T>(container, autoDispose)
        , m_build(std::move(build))
    {
    }

protected:
    RefHandle makeRef() override { return std::make_shared<StreamRef<T>>(*this); }
    void runBuild(const RefHandle& ref) override
    {
        this->startLoading();
        m_build(std::static_pointer_cast<StreamRef<T>>(ref));
    }

private:
    Build m_build;
};

} // namespace detail

// The Ref of a stream holder's build: besides what a Ref does, it takes the stream's values. The
// builder connects its sources (with context() as the connections' context, so they end with the
// build) and hands each value to add(); values given after the build ended are dropped.
template<class T>
class StreamRef final : public Ref {
public:
    using Ref::Ref;

    void add(T value)
    {
        if (mounted())
            static_cast<detail::AsyncStateElement<T>&>(element()).resolve(std::move(value));
    }
    void addError(std::exception_ptr error)
    {
        if (mounted())
            static_cast<detail::AsyncStateElement<T>&>(element()).reject(std::move(error));
    }
};

} // namespace lirafon
