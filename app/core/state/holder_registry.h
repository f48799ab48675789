// The names under which holders are reachable from QML, and the typed subscriptions behind them.
#pragma once

#include "async_value.h"
#include "providers.h"
#include "qml_value.h"
#include "core/utils/user_facing_error.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace lirafon {

// What a QML item shows of a holder.
struct HolderSnapshot {
    QVariant value;
    bool loading = false;
    QString error;
};

// One QML item's subscription to one holder instance.
class HolderLink {
public:
    virtual ~HolderLink() = default;
    virtual HolderSnapshot snapshot() = 0;
    virtual QObject* controller() = 0;
    virtual void invalidate() = 0;
};

class HolderRegistry {
public:
    // Subscribes `changed` to the instance for `key` in `container`; null when the key does not fit.
    using Subscribe = std::function<std::unique_ptr<HolderLink>(ProviderContainer& container, const QVariant& key,
                                                                std::function<void()> changed)>;
    struct Entry {
        bool keyed = false;
        Subscribe subscribe;
        std::function<const detail::DefinitionBase*()> identity;
    };

    static void add(const QString& name, Entry entry);
    static const Entry* find(const QString& name);
    // The registered name of a holder, for messages.
    static QString describe(const detail::DefinitionBase* identity);
};

namespace detail {

template<class S>
HolderSnapshot snapshotOf(const S& state)
{
    return {toQmlValue(state), false, {}};
}

template<class T>
HolderSnapshot snapshotOf(const AsyncValue<T>& state)
{
    return {state.hasValue() ? toQmlValue(state.value()) : QVariant(), state.isLoading(),
            state.hasError() ? userMessageFor(state.error()) : QString()};
}

template<class Target>
class TypedHolderLink final : public HolderLink {
public:
    TypedHolderLink(ProviderContainer& container, Target target, std::function<void()> changed)
        : m_container(&container)
        , m_target(std::move(target))
        , m_subscription(container.observe(m_target, std::move(changed)))
    {
    }

    HolderSnapshot snapshot() override
    {
        if (!m_container)
            return {};
        try {
            return snapshotOf(m_container->read(m_target));
        } catch (...) {
            return {QVariant(), false, userMessageFor(std::current_exception())};
        }
    }
    QObject* controller() override
    {
        if constexpr (requires(const Target& target) { target.notifier(); }) {
            if (m_container)
                return m_container->read(m_target.notifier()).get();
        }
        return nullptr;
    }
    void invalidate() override
    {
        if (m_container)
            m_container->invalidate(m_target);
    }

private:
    QPointer<ProviderContainer> m_container;
    Target m_target;
    ProviderSubscription m_subscription;
};

} // namespace detail

// Makes `declared` (a holder or a family declared at namespace scope) reachable from QML under
// `name`; LIRAFON_REGISTER_HOLDER does this with the declaration's own name. Each module registers
// its holders in one function that the application calls once (a static library would drop
// registrations made by static initialisers).
template<class Declared>
void registerHolder(const char* name, const Declared* declared)
{
    HolderRegistry::Entry entry;
    entry.identity = [declared] { return declared->identity(); };
    if constexpr (requires { typename Declared::Key; }) {
        using Key = typename Declared::Key;
        entry.keyed = true;
        entry.subscribe = [declared](ProviderContainer& container, const QVariant& key,
                                     std::function<void()> changed) -> std::unique_ptr<HolderLink> {
            QVariant converted = key;
            if (!key.isValid() || key.isNull() || !converted.convert(QMetaType::fromType<Key>()))
                return nullptr;
            auto instance = (*declared)(converted.value<Key>());
            return std::make_unique<detail::TypedHolderLink<decltype(instance)>>(container, std::move(instance),
                                                                                 std::move(changed));
        };
    } else {
        entry.subscribe = [declared](ProviderContainer& container, const QVariant&,
                                     std::function<void()> changed) -> std::unique_ptr<HolderLink> {
            return std::make_unique<detail::TypedHolderLink<Declared>>(container, *declared, std::move(changed));
        };
    }
    HolderRegistry::add(QString::fromUtf8(name).section(QStringLiteral("::"), -1), std::move(entry));
}

} // namespace lirafon

// Registers a holder for QML under its own name, inside a module's registration function.
#define LIRAFON_REGISTER_HOLDER(holder) ::lirafon::registerHolder(#holder, &(holder))
