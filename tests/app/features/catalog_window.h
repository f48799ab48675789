// The client's root view signed in as the demo user, for the catalog screens end to end: the real
// services over the fake service's demo catalog, the real audio handler on libmpv without a sound
// device, and the clock the handler fixture moves. Onboarding is seen and the tastes are picked, so
// a location opens as it is.
#pragma once

#include "../services/audio/handler_fixture.h"
#include "../widgets/qml_window.h"

#include "core/config/onboarding_seen.h"
#include "providers/auth_controller.h"
#include "core/state/clock_provider.h"
#include "providers/taste_picker_done.h"

#include <stdexcept>

namespace lirafon::test {

class CatalogWindow {
public:
    // The fixture was reset by the caller; `extra` overrides holders beyond the client's own.
    CatalogWindow(HandlerFixture& fixture, const QString& location, QSize size = {1280, 860},
                  std::vector<Override> extra = {})
        : fixture(fixture)
        , services(startClientServices())
    {
        markOnboardingSeen(*services->preferences);
        services->preferences->setBool(QString::fromLatin1(taste_picker::kLegacyDoneKey), true);
        saveOpenedSession(*fixture.service, *services->tokens);
        services->audioHandler = fixture.handler;
        std::vector<Override> overrides = services->overrides();
        overrides.push_back(clockProvider.overrideWithValue(std::shared_ptr<Clock>(fixture.clock)));
        for (Override& override : extra)
            overrides.push_back(std::move(override));
        window = std::make_unique<QmlWindow>(std::move(overrides));
        if (!window->show(kRootViewQml, size))
            throw std::runtime_error("the root view did not open");
        // The splash page restores the session and leaves for the home page.
        if (!QTest::qWaitFor([this] { return auth().isAuthenticated() && router()->location() == QLatin1String("/home"); }, 15000))
            throw std::runtime_error("the demo user did not reach the home page");
        open(location);
    }
    CatalogWindow(const CatalogWindow&) = delete;
    CatalogWindow& operator=(const CatalogWindow&) = delete;
    ~CatalogWindow()
    {
        window.reset();
        services.reset();
    }

    // Goes to the location and waits for the frame that shows it.
    void open(const QString& location)
    {
        router()->go(location);
        if (router()->location() != location)
            throw std::runtime_error("the router refused " + location.toStdString());
        window->settle();
    }

    ProviderContainer& container() { return window->container(); }
    std::shared_ptr<Router> router() { return container().read(routerProvider); }
    AuthState auth() { return container().read(authProvider); }

    QQuickItem* find(const QString& name, bool shownOnly = true) { return window->find(name, shownOnly); }
    static QQuickItem* find(QQuickItem* inside, const QString& name, bool shownOnly = true)
    {
        return QmlWindow::find(inside, name, shownOnly);
    }
    void click(QQuickItem* item) { window->click(item); }
    void click(const QString& name) { window->click(name); }
    void settle() { window->settle(); }
    void resize(int width, int height = 860) { window->resize(width, height); }

    // Requests of that method and path that the service has seen since the fixture's reset.
    int requestCount(const QString& method, const QString& path) { return fixture.requests(method, path).size(); }

    HandlerFixture& fixture;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<QmlWindow> window;
};

} // namespace lirafon::test
