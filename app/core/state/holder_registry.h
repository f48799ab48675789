// The names under which holders are reachable from QML, and the typed subscriptions behind them.
#pragma once

#include "async_value.h"
#include "providers.h"
#include "qml_value.h"
#include "record_list_model.h"
#include "core/utils/user_facing_error.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace lirafon {

// Whether a holder is loading and the message of its failure, read apart from its value so that
// an item showing a list as a model never converts the list.
struct HolderStatus {
    bool loading = false;
    QString error;
    // The failure's own message, "" when it carries none (error then has the general text).
    QString ownError;
};

// One QML item's subscription to one holder instance.
class HolderLink {
public:
    virtual ~HolderLink() = default;
    virtual QVariant value() = 0;
    // Whether value() would be neither invalid nor null, without converting a list to answer.
    virtual bool hasValue() = 0;
    virtual HolderStatus status() = 0;
    // For a holder whose value is a list of records, or a page of them: `model` brought up to the
    // list, or a new model (a child of `parent`) when `model` is null or shows another record
    // type. Null for any other holder.
    virtual RecordListModelBase* listModel(RecordListModelBase* model, QObject* parent) = 0;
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

// The value a holder's state shows: the state itself, or the value of an AsyncValue (null while
// there is none).
template<class S>
struct ShownValue {
    using Type = S;
    static const S* of(const S& state) { return &state; }
};
template<class T>
struct ShownValue<AsyncValue<T>> {
    using Type = T;
    static const T* of(const AsyncValue<T>& state) { return state.valueOrNull(); }
};

template<class S>
HolderStatus statusOf(const S&)
{
    return {};
}

template<class T>
HolderStatus statusOf(const AsyncValue<T>& state)
{
    if (!state.hasError())
        return {state.isLoading(), QString(), QString()};
    return {state.isLoading(), userMessageFor(state.error()), ownMessageOf(state.error())};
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

    QVariant value() override
    {
        return withShownValue([](const Shown* shown) { return shown ? toQmlValue(*shown) : QVariant(); });
    }
    bool hasValue() override
    {
        return withShownValue([](const Shown* shown) { return shown && isShownInQml(*shown); });
    }
    HolderStatus status() override
    {
        if (!m_container)
            return {};
        try {
            return statusOf(m_container->read(m_target));
        } catch (...) {
            return {false, userMessageFor(std::current_exception()), ownMessageOf(std::current_exception())};
        }
    }
    RecordListModelBase* listModel(RecordListModelBase* model, QObject* parent) override
    {
        if constexpr (ShownAsRows<Shown>) {
            using Rows = std::decay_t<decltype(rowsOf(std::declval<const Shown&>()))>;
            using Record = typename Rows::value_type;
            if (!model || model->recordType() != QMetaType::fromType<Record>())
                model = new RecordListModel<Record>(parent);
            // While the holder has no list (loading, or failed), the model shows none.
            static_cast<RecordListModel<Record>*>(model)->setRecords(
                withShownValue([](const Shown* shown) { return shown ? rowsOf(*shown) : Rows(); }));
            return model;
        } else {
            return nullptr;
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
    using State = std::decay_t<decltype(std::declval<ProviderContainer&>().read(std::declval<const Target&>()))>;
    using Shown = typename ShownValue<State>::Type;

    // What `use` makes of the holder's shown value, or of null while it has none or after a failed
    // build.
    template<class Use>
    auto withShownValue(const Use& use)
    {
        if (m_container) {
            try {
                const State state = m_container->read(m_target);
                return use(ShownValue<State>::of(state));
            } catch (...) {
            }
        }
        return use(static_cast<const Shown*>(nullptr));
    }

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
