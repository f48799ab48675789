#include "analytics_event.h"

namespace lirafon {

AnalyticsEvent AnalyticsEvent::error(QString name, QString message, QString stack)
{
    return {QStringLiteral("error"), std::move(name), std::move(message), std::move(stack), {}};
}

QJsonObject AnalyticsEvent::toJson() const
{
    QJsonObject json{{QStringLiteral("kind"), kind}, {QStringLiteral("name"), name}};
    if (!message.isEmpty())
        json.insert(QStringLiteral("message"), message);
    if (!stack.isEmpty())
        json.insert(QStringLiteral("stack"), stack);
    if (!props.isEmpty())
        json.insert(QStringLiteral("props"), QJsonObject::fromVariantMap(props));
    return json;
}

} // namespace lirafon
