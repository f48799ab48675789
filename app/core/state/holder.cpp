/*
 * Binds a QML item to one registered holder through the container attached to the item's engine.
 * Setting the provider or key only stores it until componentComplete(); from then on each change
 * goes through resubscribe(), which swaps the link, drops the cached value and status, and emits
 * stateChanged. The getters fill those two caches on first read, and the link's callback empties
 * them again, so one change costs at most one conversion of the value however many bindings read
 * it.
 */
#include "holder.h"

#include "provider_container.h"

#include <QCoro/QCoroQml>
#include <QHash>
#include <QQmlInfo>

namespace lirafon {

namespace {

QHash<const QQmlEngine*, QPointer<ProviderContainer>>& attachedContainers()
{
    static QHash<const QQmlEngine*, QPointer<ProviderContainer>> containers;
    return containers;
}

// Null for a null engine, for one never attached, and, through the QPointer, once the container
// has been destroyed.
ProviderContainer* containerOf(const QQmlEngine* engine)
{
    return engine ? attachedContainers().value(engine).data() : nullptr;
}

} // namespace

void attachContainer(QQmlEngine& engine, ProviderContainer& container)
{
    // Controllers' operations return QCoro::QmlTask, whose QML side needs these types.
    static const bool qcoroTypesRegistered = [] {
        QCoro::Qml::registerTypes();
        return true;
    }();
    Q_UNUSED(qcoroTypesRegistered);
    // Connected once per engine, though attaching again replaces the container. The entry has to
    // go with its engine, or a later engine at the same address would find it.
    if (!attachedContainers().contains(&engine)) {
        QObject::connect(&engine, &QObject::destroyed, &engine,
                         [key = &engine] { attachedContainers().remove(key); });
    }
    attachedContainers().insert(&engine, &container);
}

ProviderContainer* attachedContainer(const QQmlEngine* engine)
{
    return containerOf(engine);
}

Holder::Holder(QObject* parent)
    : QObject(parent)
{
}

Holder::~Holder() = default;

void Holder::setProvider(const QString& provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    emit providerChanged();
    if (m_complete)
        resubscribe();
}

void Holder::setKey(const QVariant& key)
{
    if (key == m_key)
        return;
    m_key = key;
    emit keyChanged();
    if (m_complete)
        resubscribe();
}

QVariant Holder::value()
{
    // An empty optional means not read since the last change; an invalid QVariant is a cached
    // answer too, so a holder without a value is not asked again.
    if (!m_value)
        m_value = m_link ? m_link->value() : QVariant();
    return *m_value;
}

bool Holder::hasValue()
{
    if (m_value)
        return m_value->isValid() && !m_value->isNull();
    return m_link && m_link->hasValue();
}

QString Holder::text()
{
    const QVariant held = value();
    // No conversion takes place: a held number 5 gives "", not "5".
    return held.typeId() == QMetaType::QString ? held.toString() : QString();
}

bool Holder::loading()
{
    return status().loading;
}

QString Holder::error()
{
    return status().error;
}

QString Holder::ownError()
{
    return status().ownError;
}

void Holder::refresh()
{
    if (m_link)
        m_link->invalidate();
}

void Holder::invalidate()
{
    refresh();
}

void Holder::componentComplete()
{
    m_complete = true;
    resubscribe();
}

void Holder::resubscribe()
{
    // The old subscription ends after the new one starts; a holder both follow is kept.
    auto previous = std::exchange(m_link, subscribe());
    previous.reset();
    // Dropped before stateChanged is emitted, since bindings read the getters again during that
    // signal.
    forgetState();
    m_controller = m_link ? m_link->controller() : nullptr;
    // The holder owns its controller, so the script engine's garbage collector must not delete it.
    if (m_controller)
        QQmlEngine::setObjectOwnership(m_controller, QQmlEngine::CppOwnership);
    emit stateChanged();
}

std::unique_ptr<HolderLink> Holder::subscribe()
{
    if (m_provider.isEmpty())
        return nullptr;
    const auto* entry = HolderRegistry::find(m_provider);
    if (!entry) {
        qmlWarning(this) << "no holder is registered as " << m_provider;
        return nullptr;
    }
    // A family's item waits for its key.
    if (entry->keyed && (!m_key.isValid() || m_key.isNull()))
        return nullptr;
    auto* container = containerOf(qmlEngine(this));
    if (!container) {
        qmlWarning(this) << "no ProviderContainer is attached to this QML engine";
        return nullptr;
    }
    // A std::exception thrown while subscribing becomes a warning and a null link, so the item
    // then reads as empty and not loading.
    try {
        auto link = entry->subscribe(*container, m_key, [this] {
            forgetState();
            emit stateChanged();
        });
        if (!link)
            qmlWarning(this) << "the key " << m_key.toString() << " does not fit " << m_provider;
        return link;
    } catch (const std::exception& error) {
        qmlWarning(this) << m_provider << ": " << error.what();
        return nullptr;
    }
}

void Holder::forgetState()
{
    m_value.reset();
    m_status.reset();
}

const HolderStatus& Holder::status()
{
    if (!m_status)
        m_status = m_link ? m_link->status() : HolderStatus();
    return *m_status;
}

} // namespace lirafon
