/*
 * Routes calls by channel name from the application to the plug-ins' handlers, and events the
 * other way. A plug-in registers through its PluginRegistrar, which forwards to the one Channels
 * table under the plug-in's name. Channels::invoke finds the handler in that table and awaits its
 * call, and a ChannelError thrown on the way reaches whoever awaits the task. Events bypass the
 * handlers and go out as a Qt signal.
 */
#include <lirafon/channels.h>
#include <lirafon/plugin_registrar.hpp>

namespace lirafon {

// The text for what() is built from the members because the parameters have been moved from by
// then; this relies on m_what being declared last.
ChannelError::ChannelError(QString code, QString message)
    : m_code(std::move(code)), m_message(std::move(message)),
      m_what((m_code + QStringLiteral(": ") + m_message).toUtf8())
{
}

ChannelError ChannelError::unknownMethod(const QString& channel, const QString& method)
{
    return {QStringLiteral("unknown_method"),
            QStringLiteral("channel %1 has no method %2").arg(channel, method)};
}

ChannelError ChannelError::notAvailableYet(const QString& channel)
{
    return {QStringLiteral("not_available"),
            QStringLiteral("channel %1 is registered but offers nothing yet").arg(channel)};
}

MethodChannel::MethodChannel(QString name) : m_name(std::move(name)) {}

MethodChannel& MethodChannel::on(const QString& method, Method body)
{
    m_methods.insert(method, std::move(body));
    return *this;
}

QCoro::Task<QVariant> MethodChannel::call(QString method, QVariant arguments)
{
    const auto it = m_methods.constFind(method);
    if (it == m_methods.constEnd())
        throw ChannelError::unknownMethod(m_name, method);
    co_return (*it)(arguments);
}

QCoro::Task<QVariant> UnavailableChannel::call(QString, QVariant)
{
    throw ChannelError::notAvailableYet(m_name);
    // Never reached, but it makes this function a coroutine, so the error is kept in the task and
    // thrown where that is awaited, not at the call.
    co_return {};
}

Channels& Channels::instance()
{
    static Channels* channels = new Channels; // lives as long as the process
    return *channels;
}

void Channels::setHandler(const QString& channel, std::shared_ptr<ChannelHandler> handler)
{
    if (!handler) {
        m_handlers.remove(channel);
        m_order.removeAll(channel);
        return;
    }
    // A replaced handler keeps its place: with A, B registered, setting A again leaves A, B, while
    // removing A and then setting it gives B, A.
    if (!m_handlers.contains(channel))
        m_order.append(channel);
    m_handlers.insert(channel, std::move(handler));
}

bool Channels::has(const QString& channel) const
{
    return m_handlers.contains(channel);
}

// The parameters are taken by value because the coroutine may still be suspended after the
// caller's own strings are gone.
QCoro::Task<QVariant> Channels::invoke(QString channel, QString method, QVariant arguments)
{
    // Hold the handler for the whole call, so that replacing it meanwhile cannot free it.
    const std::shared_ptr<ChannelHandler> handler = instance().m_handlers.value(channel);
    if (!handler)
        throw ChannelError(QStringLiteral("no_channel"),
                           QStringLiteral("no plug-in serves the channel %1").arg(channel));
    co_return co_await handler->call(std::move(method), std::move(arguments));
}

void Channels::sendEvent(const QString& channel, const QString& name, const QVariant& value)
{
    Q_EMIT event(channel, name, value);
}

PluginRegistrar::PluginRegistrar(QString name, QQuickWindow* view)
    : m_name(std::move(name)), m_view(view)
{
}

PluginRegistrar* PluginRegistrar::from(LirafonPluginRegistrarRef ref)
{
    return reinterpret_cast<PluginRegistrar*>(ref);
}

LirafonPluginRegistrarRef PluginRegistrar::ref()
{
    return reinterpret_cast<LirafonPluginRegistrarRef>(this);
}

void PluginRegistrar::setHandler(std::shared_ptr<ChannelHandler> handler)
{
    Channels::instance().setHandler(m_name, std::move(handler));
}

void PluginRegistrar::sendEvent(const QString& event, const QVariant& value)
{
    Channels::instance().sendEvent(m_name, event, value);
}

} // namespace lirafon
