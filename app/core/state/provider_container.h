#pragma once

#include "element.h"
#include "ref.h"

#include <QHash>
#include <QObject>

#include <cstdint>
#include <memory>
#include <queue>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace lirafon {

namespace detail {

// The key of a holder that is not part of a family.
struct NoKey {
    friend bool operator==(NoKey, NoKey) { return true; }
};

// What a declaration (or family) of kind Kind builds its elements from.
template<class Kind, class K>
class Definition final : public DefinitionBase {
public:
    using Builder = typename Kind::template Builder<K>;
    explicit Definition(Builder builder)
        : builder(std::move(builder))
    {
    }
    Builder builder;
};

class FamilyTableBase {
public:
    virtual ~FamilyTableBase() = default;
    virtual void collect(std::vector<std::shared_ptr<ElementBase>>& out) const = 0;
};

template<class K>
class FamilyTable final : public FamilyTableBase {
public:
    void collect(std::vector<std::shared_ptr<ElementBase>>& out) const override
    {
        for (const auto& element : elements)
            out.push_back(element);
    }
    QHash<K, std::shared_ptr<ElementBase>> elements;
};

template<class Kind, class K>
class Instance;

} // namespace detail

// Replaces a holder's builder (or value) inside one container; see the declarations' overrideWith
// and overrideWithValue.
class Override {
public:
    Override(const detail::DefinitionBase* target, std::shared_ptr<const detail::DefinitionBase> replacement)
        : m_target(target)
        , m_replacement(std::move(replacement))
    {
    }

private:
    friend class ProviderContainer;
    const detail::DefinitionBase* m_target;
    std::shared_ptr<const detail::DefinitionBase> m_replacement;
};

// Keeps a listener (or a bridge's observer) attached to a holder until closed or destroyed; while
// it is attached the holder stays alive.
class ProviderSubscription {
public:
    ProviderSubscription() = default;
    explicit ProviderSubscription(std::shared_ptr<detail::Node> node)
        : m_node(std::move(node))
    {
    }
    ProviderSubscription(ProviderSubscription&&) noexcept = default;
    ProviderSubscription& operator=(ProviderSubscription&& other) noexcept
    {
        if (this != &other) {
            close();
            m_node = std::move(other.m_node);
        }
        return *this;
    }
    ~ProviderSubscription() { close(); }

    void close()
    {
        if (m_node)
            std::exchange(m_node, nullptr)->release();
    }
    bool isActive() const { return m_node && m_node->source(); }

private:
    std::shared_ptr<detail::Node> m_node;
};

// Owns the live holders of one application (or one test): creates each on first use, rebuilds
// what depends on a change, disposes auto-dispose holders when nothing follows them any more, and
// applies its overrides. Lives on the UI thread.
class ProviderContainer : public QObject {
public:
    explicit ProviderContainer(std::vector<Override> overrides = {}, QObject* parent = nullptr);
    ~ProviderContainer() override;

    // The current value of a holder (or of a selected part), creating the holder if needed. A
    // synchronous holder whose build failed rethrows the failure.
    template<class Target>
    auto read(const Target& target);
    // Calls `callback` with each later value (or selected value) until the subscription ends.
    template<class Target, class Callback>
    [[nodiscard]] ProviderSubscription listen(const Target& target, Callback callback, bool fireImmediately = false);
    // Calls `onChange` after every change of the holder, failures included (for bridges).
    template<class Target>
    [[nodiscard]] ProviderSubscription observe(const Target& target, std::function<void()> onChange);
    // Makes the holder rebuild: at once when something follows it, otherwise when next read.
    template<class Target>
    void invalidate(const Target& target);
    // Whether the holder is alive in this container.
    template<class Target>
    bool exists(const Target& target) const
    {
        return target.existing(*this) != nullptr;
    }

private:
    friend class detail::Batch;
    friend class detail::ElementBase;
    friend class Ref;
    template<class Kind, class K>
    friend class detail::Instance;

    template<class Kind, class K>
    std::shared_ptr<typename Kind::Element> obtain(const detail::Definition<Kind, K>& definition, const K& key);
    template<class Kind, class K>
    std::shared_ptr<typename Kind::Element> find(const detail::Definition<Kind, K>& definition, const K& key) const;
    template<class K>
    detail::FamilyTable<K>* familyTable(const detail::DefinitionBase& definition) const;
    template<class Target>
    auto attachWatch(detail::ElementBase& dependent, Ref& ref, const Target& target);
    template<class Target, class Callback>
    std::shared_ptr<detail::Node> attachListener(const Target& target, Callback callback, bool fireImmediately);

    const detail::DefinitionBase& recipeFor(const detail::DefinitionBase& definition) const;
    void adopt(detail::ElementBase& element, const detail::DefinitionBase& identity, std::function<void()> forget);
    void guardRead(const detail::ElementBase& source) const;
    void guardWatch(detail::ElementBase& dependent, const Ref& ref, const detail::ElementBase& source);
    bool dependsOn(const detail::ElementBase& from, const detail::ElementBase& target);
    [[noreturn]] void raiseCycle(const detail::ElementBase& dependent, const detail::ElementBase& source) const;
    void enqueue(detail::ElementBase& element);
    void flush();
    void scheduleDisposal(detail::ElementBase& element);
    void sweep();

    struct Stale {
        int depth;
        std::uint64_t order;
        std::shared_ptr<detail::ElementBase> element;
        bool operator>(const Stale& other) const
        {
            return depth != other.depth ? depth > other.depth : order > other.order;
        }
    };

    std::unordered_map<const detail::DefinitionBase*, std::shared_ptr<const detail::DefinitionBase>> m_overrides;
    std::unordered_map<const detail::DefinitionBase*, std::shared_ptr<detail::ElementBase>> m_elements;
    mutable std::unordered_map<const detail::DefinitionBase*, std::unique_ptr<detail::FamilyTableBase>> m_families;
    std::priority_queue<Stale, std::vector<Stale>, std::greater<>> m_stale;
    std::vector<std::weak_ptr<detail::ElementBase>> m_disposalCandidates;
    std::uint64_t m_serial = 0;
    std::uint64_t m_staleOrder = 0;
    std::uint64_t m_visitMark = 0;
    int m_batchDepth = 0;
    bool m_flushing = false;
    bool m_sweepPosted = false;
    bool m_destroying = false;
};

// ---- Implementation of the templates above and of Ref's.

template<class K>
detail::FamilyTable<K>* ProviderContainer::familyTable(const detail::DefinitionBase& definition) const
{
    auto& table = m_families[&definition];
    if (!table)
        table = std::make_unique<detail::FamilyTable<K>>();
    return static_cast<detail::FamilyTable<K>*>(table.get());
}

template<class Kind, class K>
std::shared_ptr<typename Kind::Element> ProviderContainer::find(const detail::Definition<Kind, K>& definition,
                                                                const K& key) const
{
    using Element = typename Kind::Element;
    if constexpr (std::is_same_v<K, detail::NoKey>) {
        const auto found = m_elements.find(&definition);
        return found == m_elements.end() ? nullptr : std::static_pointer_cast<Element>(found->second);
    } else {
        const auto* table = familyTable<K>(definition);
        const auto found = table->elements.constFind(key);
        return found == table->elements.cend() ? nullptr : std::static_pointer_cast<Element>(*found);
    }
}

template<class Kind, class K>
std::shared_ptr<typename Kind::Element> ProviderContainer::obtain(const detail::Definition<Kind, K>& definition,
                                                                  const K& key)
{
    if (auto existing = find(definition, key))
        return existing;
    const auto& recipe = static_cast<const detail::Definition<Kind, K>&>(recipeFor(definition));
    auto element = Kind::template make<K>(*this, definition.autoDispose, recipe.builder, key);
    if constexpr (std::is_same_v<K, detail::NoKey>) {
        m_elements[&definition] = element;
        adopt(*element, definition, [this, id = &definition] { m_elements.erase(id); });
    } else {
        auto* table = familyTable<K>(definition);
        table->elements.insert(key, element);
        adopt(*element, definition, [table, key] { table->elements.remove(key); });
    }
    return element;
}

template<class Target>
auto ProviderContainer::read(const Target& target)
{
    detail::Batch batch(*this);
    auto source = target.element(*this);
    guardRead(*source);
    return target.current(*source);
}

template<class Target>
auto ProviderContainer::attachWatch(detail::ElementBase& dependent, Ref& ref, const Target& target)
{
    detail::Batch batch(*this);
    auto source = target.element(*this);
    guardWatch(dependent, ref, *source);
    // Built before the edge exists, so that this first build does not mark the dependent stale.
    source->ensureFresh();
    auto node = target.watchNode(*source, dependent);
    source->subscribe(node);
    ref.keep(std::move(node));
    return target.current(*source);
}

template<class Target, class Callback>
std::shared_ptr<detail::Node> ProviderContainer::attachListener(const Target& target, Callback callback,
                                                                bool fireImmediately)
{
    detail::Batch batch(*this);
    auto source = target.element(*this);
    guardRead(*source);
    source->ensureFresh();
    if (fireImmediately && source->peek())
        callback(target.current(*source));
    auto node = target.listenNode(*source, std::move(callback));
    source->subscribe(node);
    return node;
}

template<class Target, class Callback>
ProviderSubscription ProviderContainer::listen(const Target& target, Callback callback, bool fireImmediately)
{
    return ProviderSubscription(attachListener(target, std::move(callback), fireImmediately));
}

template<class Target>
ProviderSubscription ProviderContainer::observe(const Target& target, std::function<void()> onChange)
{
    detail::Batch batch(*this);
    auto source = target.element(*this);
    guardRead(*source);
    source->ensureFresh();
    auto node = std::make_shared<detail::ObserveNode>(std::move(onChange));
    source->subscribe(node);
    return ProviderSubscription(std::move(node));
}

template<class Target>
void ProviderContainer::invalidate(const Target& target)
{
    if (auto element = target.existing(*this)) {
        detail::Batch batch(*this);
        element->markDirty();
    }
}

template<class Target>
auto Ref::watch(const Target& target)
{
    auto& self = element();
    return self.container().attachWatch(self, *this, target);
}

template<class Target>
auto Ref::read(const Target& target)
{
    return element().container().read(target);
}

template<class Target, class Callback>
void Ref::listen(const Target& target, Callback callback, bool fireImmediately)
{
    keep(element().container().attachListener(target, std::move(callback), fireImmediately));
}

template<class Target>
void Ref::invalidate(const Target& target)
{
    element().container().invalidate(target);
}

} // namespace lirafon
