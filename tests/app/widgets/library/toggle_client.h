// The client the library toggles are tested in: the fake service, the client's services as
// start-up makes them (the sign-in prompt goes through the playback gate events, which follow the
// audio handler) and their holders, new for every test and signed out until `signIn`.
#pragma once

#include "client_harness.h"
#include "test_environment.h"

#include <QtTest>

namespace lirafon::test {

class ToggleClient {
public:
    std::unique_ptr<FakeServiceProcess> service;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<ProviderContainer> holders;

    void startService() { service = startServiceForClients(); }
    void stopService() { service.reset(); }
    void startClient()
    {
        resetService(*service);
        services = startClientServices();
        holders = std::make_unique<ProviderContainer>(services->overrides());
    }
    void stopClient()
    {
        holders.reset();
        services.reset();
    }
    void signIn() { saveOpenedSession(*service, *services->tokens); }

    // Holds back the service's next `times` answers on `path` until `release`.
    void hold(const QString& path, int times)
    {
        service->control(QStringLiteral("hold"), {{QStringLiteral("path"), path}, {QStringLiteral("times"), times}});
    }
    int posts(const QString& path) { return countRequests(*service, QStringLiteral("POST"), path); }
    // Releases the held answers on `path` once the service has seen `requests` POSTs there.
    void releaseAfter(const QString& path, int requests)
    {
        QTRY_COMPARE(posts(path), requests);
        service->control(QStringLiteral("release"), {{QStringLiteral("path"), path}});
    }
};

} // namespace lirafon::test
