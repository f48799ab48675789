/*
 * Fetches the app's configuration, onboarding data and FAQ entries from the service. The public
 * methods are not coroutines themselves: they pass a copy of the shared client to a free coroutine
 * and return its task, so nothing reads the repository again after the call returns.
 */
#include "config_repository.h"

#include "core/network/api_client.h"
#include "core/utils/json_reader.h"

#include <QJsonArray>

namespace lirafon {

namespace {

// Each coroutine owns the client it uses, so that it may outlive the repository.
QCoro::Task<AppConfig> fetchFrom(std::shared_ptr<ApiClient> client)
{
    const ApiResponse reply = co_await client->get(QStringLiteral("/app/config"));
    co_return AppConfig::fromJson(reply.asMap());
}

QCoro::Task<QJsonObject> onboardingFrom(std::shared_ptr<ApiClient> client)
{
    const ApiResponse reply = co_await client->get(QStringLiteral("/app/onboarding"), {}, false);
    co_return reply.asMap();
}

QCoro::Task<QList<QJsonObject>> faqFrom(std::shared_ptr<ApiClient> client)
{
    const ApiResponse reply = co_await client->get(QStringLiteral("/app/faq"), {}, false);
    const QJsonValue items = reply.asMap().value(QStringLiteral("items"));
    QList<QJsonObject> result;
    // A missing or null list counts as no questions; a value of another type is an error.
    if (items.isUndefined() || items.isNull())
        co_return result;
    if (!items.isArray())
        throw JsonTypeError(QStringLiteral("items"), QStringLiteral("a list"));
    const QJsonArray array = items.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        // One bad entry fails the whole read, and the error names its position: a string in third
        // place is reported as items[2].
        if (!array.at(i).isObject())
            throw JsonTypeError(QStringLiteral("items[%1]").arg(i), QStringLiteral("an object"));
        result.append(array.at(i).toObject());
    }
    co_return result;
}

} // namespace

ConfigRepository::ConfigRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<AppConfig> ConfigRepository::fetch() const
{
    return fetchFrom(m_client);
}

QCoro::Task<QJsonObject> ConfigRepository::onboarding() const
{
    return onboardingFrom(m_client);
}

QCoro::Task<QList<QJsonObject>> ConfigRepository::faq() const
{
    return faqFrom(m_client);
}

} // namespace lirafon
