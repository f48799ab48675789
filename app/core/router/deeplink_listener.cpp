#include "deeplink_listener.h"

#include "deeplink.h"
#include "router.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QPointer>

namespace lirafon {

namespace {

QCoro::Task<> takeInitialLink(QPointer<DeeplinkListener> listener)
{
    try {
        const QVariant link = co_await Channels::invoke(QString::fromLatin1(plugins::kDeepLinks), QString::fromLatin1("initialLink"));
        if (listener)
            listener->handle(link.toString());
    } catch (...) {
        // Without the plug-in's answer there is no launch link to follow.
    }
}

} // namespace

DeeplinkListener::DeeplinkListener(QObject* parent)
    : QObject(parent)
{
}

void DeeplinkListener::componentComplete()
{
    // Later links are taken from the start, so that none arriving while the launch link is asked
    // for is lost.
    connect(&Channels::instance(), &Channels::event, this,
            [this](const QString& channel, const QString& name, const QVariant& value) {
                if (channel == QLatin1String(plugins::kDeepLinks) && name == u"link")
                    handle(value.toString());
            });
    takeInitialLink(this);
}

void DeeplinkListener::handle(const QString& link)
{
    const std::optional<QString> location = Deeplink::resolveExternal(link);
    if (!location)
        return;
    if (Router* router = Router::of(qmlEngine(this)))
        router->push(*location);
}

} // namespace lirafon
