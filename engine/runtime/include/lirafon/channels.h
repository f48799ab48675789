// Named channels between the application library and the native plug-ins. A plug-in registers a
// handler under its registration name; the application invokes a method on it by that name and
// awaits the result, or listens to the events the plug-in sends.
#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>

namespace lirafon {

// A failed call: a short machine-readable code and a message for diagnostics.
class ChannelError : public std::exception {
public:
    ChannelError(QString code, QString message);
    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

    static ChannelError unknownMethod(const QString& channel, const QString& method);
    static ChannelError notAvailableYet(const QString& channel);

private:
    QString m_code;
    QString m_message;
    QByteArray m_what;
};

class ChannelHandler {
public:
    virtual ~ChannelHandler() = default;
    // Runs on the UI thread. Throws ChannelError for a failure.
    virtual QCoro::Task<QVariant> call(QString method, QVariant arguments) = 0;
};

// A handler of plain synchronous methods; an unknown method fails with "unknown_method".
class MethodChannel : public ChannelHandler {
public:
    using Method = std::function<QVariant(const QVariant& arguments)>;

    explicit MethodChannel(QString name);
    MethodChannel& on(const QString& method, Method body);
    QCoro::Task<QVariant> call(QString method, QVariant arguments) override;

private:
    QString m_name;
    QHash<QString, Method> m_methods;
};

// A registered channel that serves nothing yet: every call fails with "not_available".
class UnavailableChannel : public ChannelHandler {
public:
    explicit UnavailableChannel(QString name) : m_name(std::move(name)) {}
    QCoro::Task<QVariant> call(QString method, QVariant arguments) override;

private:
    QString m_name;
};

// The process-wide table of channels. Used on the UI thread only.
class Channels : public QObject {
    Q_OBJECT
public:
    static Channels& instance();

    // Registers (or, with a null handler, removes) the handler of a channel.
    void setHandler(const QString& channel, std::shared_ptr<ChannelHandler> handler);
    bool has(const QString& channel) const;
    // Channel names in the order they were first registered.
    QStringList registrationOrder() const { return m_order; }

    // Fails with "no_channel" when nothing serves the channel.
    static QCoro::Task<QVariant> invoke(QString channel, QString method, QVariant arguments = {});

    void sendEvent(const QString& channel, const QString& name, const QVariant& value);

Q_SIGNALS:
    void event(const QString& channel, const QString& name, const QVariant& value);

private:
    Channels() = default;
    QHash<QString, std::shared_ptr<ChannelHandler>> m_handlers;
    QStringList m_order;
};

} // namespace lirafon
