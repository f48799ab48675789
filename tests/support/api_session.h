// Building blocks for tests of the REST client and the services above it: a token storage whose
// secure store is unreachable (tokens then live in memory, which these tests want), and a
// session opened on the fake service.
#pragma once

#include "fake_service_process.h"
#include "await.h"
#include "test_environment.h"

#include "core/config/env.h"
#include "core/storage/token_storage.h"

#include <QJsonDocument>
#include <QUuid>

namespace lirafon::test {

// A session bus address that leads nowhere: the secure store then fails at once.
inline void makeKeychainUnreachable()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lirafon-test-bus");
}

// The fake service for tests of the REST client and of what stands on it: the secure store made
// unreachable, the service started, and the environment pointed at it.
inline std::unique_ptr<FakeServiceProcess> startServiceForClients()
{
    makeKeychainUnreachable();
    auto service = std::make_unique<FakeServiceProcess>();
    Env::set(Env{Flavor::dev, service->siteUrl(), false});
    return service;
}

// A warmed-up token storage over a fresh preference file; with makeKeychainUnreachable() its
// tokens live in memory only.
inline std::shared_ptr<TokenStorage> freshTokenStorage()
{
    const QString file = isolatedRoot() + QStringLiteral("/preferences-")
                       + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json");
    auto tokens = TokenStorage::create(std::make_shared<SecureStore>(SecureStore::serviceNameFor(isolatedRoot())),
                                       std::make_shared<PreferenceStore>(file));
    await(tokens->warmUp());
    return tokens;
}

struct SessionTokens {
    QString access;
    QString refresh;
};

// Opens a session on the fake service whose access token expires after accessTtlSeconds.
inline SessionTokens openSession(FakeServiceProcess& service, qint64 accessTtlSeconds = 3600)
{
    const QJsonObject tokens = service.control(QStringLiteral("session"), {{QStringLiteral("access_ttl"), accessTtlSeconds}}).toObject();
    return {tokens.value(QStringLiteral("access")).toString(), tokens.value(QStringLiteral("refresh")).toString()};
}

// Opens a session on the fake service and keeps its tokens in the storage: the client is signed in.
inline void saveOpenedSession(FakeServiceProcess& service, TokenStorage& tokens)
{
    const SessionTokens session = openSession(service);
    await(tokens.saveTokens(session.access, session.refresh));
}

// How many requests of that method and path the service has seen since its last reset.
inline int countRequests(FakeServiceProcess& service, const QString& method, const QString& path)
{
    int count = 0;
    for (const QJsonValue& request : service.requests()) {
        const QJsonObject object = request.toObject();
        if (object.value(QStringLiteral("method")).toString() == method && object.value(QStringLiteral("path")).toString() == path)
            ++count;
    }
    return count;
}

// The body of the last request to that path (of that method, when one is named) as it was sent, or "".
inline QString lastRequestText(FakeServiceProcess& service, const QString& path, const QString& method = {})
{
    const QJsonArray requests = service.requests();
    for (qsizetype i = requests.size() - 1; i >= 0; --i) {
        const QJsonObject request = requests.at(i).toObject();
        if (request.value(QStringLiteral("path")).toString() == path
            && (method.isEmpty() || request.value(QStringLiteral("method")).toString() == method))
            return request.value(QStringLiteral("body")).toString();
    }
    return {};
}

// The JSON body of the last request to that path (of that method, when one is named), or an empty object.
inline QJsonObject lastRequestBody(FakeServiceProcess& service, const QString& path, const QString& method = {})
{
    return QJsonDocument::fromJson(lastRequestText(service, path, method).toUtf8()).object();
}

} // namespace lirafon::test
