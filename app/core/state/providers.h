// Holder declarations: plain values, asynchronous values, streams and controllers, single or in
// families keyed by a value. See state.h for how to declare them.
#pragma once

#include "elements.h"
#include "notifier.h"
#include "provider_container.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace lirafon {

namespace detail {

// A builder: R(Arg) for a single holder, R(Arg, K) for a family keyed by K.
template<class R, class Arg, class K>
using KeyedFunction = std::conditional_t<std::is_same_v<K, NoKey>, std::function<R(Arg)>, std::function<R(Arg, K)>>;

template<class K, class R, class Arg>
std::function<R(Arg)> bindKey(const KeyedFunction<R, Arg, K>& builder, const K& key)
{
    if constexpr (std::is_same_v<K, NoKey>)
        return builder;
    else
        return [builder, key](Arg arg) { return builder(std::move(arg), key); };
}

// The kinds whose builder is a function of the build's Ref (and key).
template<class E, class R, class Arg>
struct FunctionKind {
    using Element = E;
    static constexpr bool hasController = false;
    template<class K>
    using Builder = KeyedFunction<R, Arg, K>;

    template<class K>
    static std::shared_ptr<E> make(ProviderContainer& container, bool autoDispose, const Builder<K>& builder,
                                   const K& key)
    {
        return std::make_shared<E>(container, autoDispose, bindKey<K, R, Arg>(builder, key));
    }
};

template<class T>
struct ValueKind : FunctionKind<ValueElement<T>, T, RefHandle> {
    static constexpr bool isValue = true;
};
template<class T>
struct FutureKind : FunctionKind<FutureElement<T>, QCoro::Task<T>, RefHandle> {
    static constexpr bool isValue = false;
};
template<class T>
struct StreamKind : FunctionKind<StreamElement<T>, void, StreamRefHandle<T>> {
    static constexpr bool isValue = false;
};

// Controllers: the "builder" makes the controller; its build() computes the state.
template<class C>
struct NotifierKind {
    using Element = NotifierElement<C>;
    static constexpr bool hasController = true;
    static constexpr bool isValue = false;
    template<class K>
    using Builder = std::function<std::shared_ptr<C>()>;

    template<class K>
    static Builder<K> defaultBuilder()
    {
        return [] { return std::make_shared<C>(); };
    }

    template<class K>
    static std::shared_ptr<Element> make(ProviderContainer& container, bool autoDispose, const Builder<K>& factory,
                                         const K& key)
    {
        auto build = [key](C& controller, RefHandle ref) {
            if constexpr (std::is_same_v<K, NoKey>)
                return controller.build(std::move(ref));
            else
                return controller.build(std::move(ref), key);
        };
        return std::make_shared<Element>(container, autoDispose, factory(), std::move(build));
    }
};

template<class Kind, class K>
std::shared_ptr<const Definition<Kind, K>> withAutoDispose(const Definition<Kind, K>& definition)
{
    auto copy = std::make_shared<Definition<Kind, K>>(definition.builder);
    copy->autoDispose = true;
    return copy;
}

// A selected part of a holder's state: watching it rebuilds only when that part changes.
template<class Target, class F>
class Selection {
public:
    using Element = typename Target::Element;
    using Tracker = SelectedPart<typename Element::State, F>;
    using Value = typename Tracker::Value;

    Selection(Target target, F selector)
        : m_target(std::move(target))
        , m_selector(std::move(selector))
    {
    }

    std::shared_ptr<Element> element(ProviderContainer& container) const { return m_target.element(container); }
    std::shared_ptr<Element> existing(const ProviderContainer& container) const { return m_target.existing(container); }
    Value current(Element& element) const { return std::invoke(m_selector, element.value()); }
    std::shared_ptr<Node> watchNode(Element& element, ElementBase& dependent) const
    {
        return std::make_shared<WatchNode<Tracker>>(dependent, Tracker(m_selector, element.peek()));
    }
    template<class Callback>
    std::shared_ptr<Node> listenNode(Element& element, Callback callback) const
    {
        return std::make_shared<ListenNode<Tracker, Callback>>(Tracker(m_selector, element.peek()), std::move(callback));
    }

private:
    Target m_target;
    F m_selector;
};

// A holder's controller, for reading (and keeping the holder alive); its state changes do not
// rebuild a watcher.
template<class Target>
class ControllerAccess {
public:
    using Element = typename Target::Element;
    using Controller = typename Element::Controller;

    explicit ControllerAccess(Target target)
        : m_target(std::move(target))
    {
    }

    std::shared_ptr<Element> element(ProviderContainer& container) const { return m_target.element(container); }
    std::shared_ptr<Element> existing(const ProviderContainer& container) const { return m_target.existing(container); }
    std::shared_ptr<Controller> current(Element& element) const
    {
        element.ensureFresh();
        return element.controller();
    }
    std::shared_ptr<Node> watchNode(Element&, ElementBase& dependent) const
    {
        return std::make_shared<WatchNode<NoChange>>(dependent, NoChange());
    }

private:
    Target m_target;
};

// One holder: a declaration, or a family with one key.
template<class Kind, class K>
class Instance {
public:
    using Element = typename Kind::Element;
    using State = typename Element::State;

    Instance(std::shared_ptr<const Definition<Kind, K>> definition, K key)
        : m_definition(std::move(definition))
        , m_key(std::move(key))
    {
    }

    // Follows only the part of the state that `selector` (a function or a member pointer) picks.
    template<class F>
    Selection<Instance, F> select(F selector) const
    {
        return Selection<Instance, F>(*this, std::move(selector));
    }
    // The controller of a controller holder.
    auto notifier() const
        requires Kind::hasController
    {
        return ControllerAccess<Instance>(*this);
    }
    const K& key() const { return m_key; }
    const DefinitionBase* identity() const { return m_definition.get(); }

    std::shared_ptr<Element> element(ProviderContainer& container) const { return container.obtain(*m_definition, m_key); }
    std::shared_ptr<Element> existing(const ProviderContainer& container) const
    {
        return container.find(*m_definition, m_key);
    }
    State current(Element& element) const { return element.value(); }
    std::shared_ptr<Node> watchNode(Element&, ElementBase& dependent) const
    {
        return std::make_shared<WatchNode<WholeState<State>>>(dependent, WholeState<State>());
    }
    template<class Callback>
    std::shared_ptr<Node> listenNode(Element&, Callback callback) const
    {
        return std::make_shared<ListenNode<WholeState<State>, Callback>>(WholeState<State>(), std::move(callback));
    }

protected:
    std::shared_ptr<const Definition<Kind, K>> m_definition;
    K m_key;
};

} // namespace detail

// A family of holders of one kind, one instance per key: `family(key)` names the instance.
template<class Kind, class K>
class Family {
    using Definition = detail::Definition<Kind, K>;

public:
    using Key = K;
    using Builder = typename Kind::template Builder<K>;

    explicit Family(Builder builder)
        : m_definition(std::make_shared<Definition>(std::move(builder)))
    {
    }

    detail::Instance<Kind, K> operator()(K key) const { return detail::Instance<Kind, K>(m_definition, std::move(key)); }
    // Instances are disposed when nothing follows them any more.
    Family autoDispose() const { return Family(detail::withAutoDispose(*m_definition)); }
    // Builds every instance with `builder` inside the container that gets this override.
    Override overrideWith(Builder builder) const
    {
        return Override(m_definition.get(), std::make_shared<Definition>(std::move(builder)));
    }
    const detail::DefinitionBase* identity() const { return m_definition.get(); }

private:
    explicit Family(std::shared_ptr<const Definition> definition)
        : m_definition(std::move(definition))
    {
    }

    std::shared_ptr<const Definition> m_definition;
};

// A single holder of one kind.
template<class Kind>
class Declaration : public detail::Instance<Kind, detail::NoKey> {
    using Definition = detail::Definition<Kind, detail::NoKey>;
    using Base = detail::Instance<Kind, detail::NoKey>;

public:
    using Builder = typename Kind::template Builder<detail::NoKey>;
    template<class K>
    using FamilyBuilder = typename Kind::template Builder<K>;

    explicit Declaration(Builder builder)
        : Base(std::make_shared<Definition>(std::move(builder)), {})
    {
    }
    // A controller holder whose controller is default-constructed.
    Declaration()
        requires Kind::hasController
        : Declaration(Kind::template defaultBuilder<detail::NoKey>())
    {
    }

    template<class K>
    static Family<Kind, K> family(FamilyBuilder<K> builder)
    {
        return Family<Kind, K>(std::move(builder));
    }
    template<class K>
    static Family<Kind, K> family()
        requires Kind::hasController
    {
        return Family<Kind, K>(Kind::template defaultBuilder<K>());
    }

    // The holder is disposed when nothing follows it any more.
    Declaration autoDispose() const { return Declaration(detail::withAutoDispose(*this->m_definition)); }
    // Builds the holder with `builder` inside the container that gets this override.
    Override overrideWith(Builder builder) const
    {
        return Override(this->m_definition.get(), std::make_shared<Definition>(std::move(builder)));
    }
    // Gives the holder a fixed value inside the container that gets this override.
    Override overrideWithValue(typename Base::State value) const
        requires Kind::isValue
    {
        return overrideWith([value](RefHandle) { return value; });
    }

private:
    explicit Declaration(std::shared_ptr<const Definition> definition)
        : Base(std::move(definition), {})
    {
    }
};

template<class T>
using Provider = Declaration<detail::ValueKind<T>>;
template<class T>
using FutureProvider = Declaration<detail::FutureKind<T>>;
template<class T>
using StreamProvider = Declaration<detail::StreamKind<T>>;
template<class C>
using NotifierProvider = Declaration<detail::NotifierKind<C>>;

} // namespace lirafon
