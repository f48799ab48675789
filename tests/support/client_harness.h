// A client put together as start-up does it, for tests of the holders above the REST client: a
// preference file of the test's own, a token storage, the REST client and a state-holder container
// with the root holders' values, all over the fake service.
#pragma once

#include "api_session.h"

#include "core/config/env.h"
#include "core/network/api_client_provider.h"
#include "core/state/root_providers.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUuid>

#include <memory>
#include <stdexcept>
#include <vector>

namespace lirafon::test {

// The service as seeded, with the environment pointed at it.
inline void resetService(FakeServiceProcess& service)
{
    service.reset();
    Env::set(Env{Flavor::dev, service.siteUrl(), false});
}

// The route answers `status`, with `body` or the service's own failure envelope.
inline void failRoute(FakeServiceProcess& service, const QString& path, int status, const QByteArray& body = {})
{
    QJsonObject control{{QStringLiteral("path"), path}, {QStringLiteral("status"), status}};
    if (!body.isEmpty())
        control.insert(QStringLiteral("body"), QString::fromUtf8(body));
    service.control(QStringLiteral("fail"), control);
}

// Replaces one of the service's fixtures ("app_config", "users", …) until the next reset.
inline void serveFixture(FakeServiceProcess& service, const QString& name, const QJsonValue& value)
{
    service.control(QStringLiteral("fixture"), {{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
}

class ClientHarness {
public:
    // A fresh preference file and token storage.
    ClientHarness()
        : preferences(std::make_shared<PreferenceStore>(isolatedRoot() + QStringLiteral("/client-")
                                                        + QUuid::createUuid().toString(QUuid::WithoutBraces)
                                                        + QStringLiteral("/preferences.json")))
        , tokens(freshTokenStorage())
    {
        restart();
    }
    ClientHarness(const ClientHarness&) = delete;
    ClientHarness& operator=(const ClientHarness&) = delete;
    ~ClientHarness() { retire(); }

    // A new run: a new REST client and container over the same preference file and tokens.
    void restart()
    {
        retire();
        preferences = std::make_shared<PreferenceStore>(preferences->filePath());
        client = ApiClient::create(tokens);
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            tokenStorageProvider.overrideWithValue(tokens),
            prefsProvider.overrideWithValue(preferences),
            apiClientProvider.overrideWithValue(client),
        });
    }

    // From now on every write of the preference file fails: a plain file takes its folder's place.
    void blockPreferenceWrites()
    {
        const QString folder = QFileInfo(preferences->filePath()).absolutePath();
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        if (!blocker.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot block the preference folder");
    }

    // The holder's state once it is no longer loading (it is kept alive meanwhile).
    template<class Target>
    auto settled(const Target& holder)
    {
        auto following = container->listen(holder, [](const auto&) {});
        if (!QTest::qWaitFor([&] { return !container->read(holder).isLoading(); }, 15000))
            throw std::runtime_error("the holder is still loading");
        return container->read(holder);
    }

    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<TokenStorage> tokens;
    std::shared_ptr<ApiClient> client;
    std::unique_ptr<ProviderContainer> container;

private:
    // In the application the root holders' services live as long as the process, and work that
    // was started before a container went (a load whose result is dropped) may still use them. So
    // a run's services are kept to the end of the test program.
    void retire()
    {
        container.reset();
        if (!client)
            return;
        client->dispose();
        static std::vector<std::shared_ptr<void>> kept;
        kept.push_back(client);
        kept.push_back(preferences);
        kept.push_back(tokens);
    }
};

} // namespace lirafon::test
