// The client's root view over its real services and the fake service, for the account and support
// pages end to end: onboarding seen, tastes picked, and (unless asked otherwise) the demo user
// signed in on this client's own device, so that the service lists it as the current one. A
// restart is a new run over the same preference file and secure store.
#pragma once

#include "../widgets/qml_window.h"

#include "core/config/onboarding_seen.h"
#include "providers/auth_controller.h"
#include "providers/taste_picker_done.h"

#include <QUuid>

#include <stdexcept>

namespace lirafon::test {

// How the service describes this client's device.
inline const QString kThisDeviceName = QStringLiteral("Sara-PC");

class AccountWindow {
public:
    // `extra` overrides holders beyond the client's own (routerWithoutRedirect() lets a guest reach
    // any location).
    AccountWindow(FakeServiceProcess& service, const QString& location, QSize size = {1280, 860}, bool signedIn = true,
                  std::vector<Override> extra = {})
        : service(service)
        , m_extra(std::move(extra))
        , m_preferenceFile(isolatedRoot() + QStringLiteral("/preferences-%1.json").arg(QUuid::createUuid().toString(QUuid::Id128)))
        , m_size(size)
    {
        start();
        markOnboardingSeen(*services->preferences);
        services->preferences->setBool(QString::fromLatin1(taste_picker::kLegacyDoneKey), true);
        if (signedIn)
            openSession();
        show(signedIn);
        open(location);
    }
    AccountWindow(const AccountWindow&) = delete;
    AccountWindow& operator=(const AccountWindow&) = delete;
    ~AccountWindow() { stop(); }

    // A new run of the client over the same stores, once it has restored its session.
    void restart(bool signedIn)
    {
        stop();
        start();
        show(signedIn);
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

    // Pages and the overlay's dialogs and sheets alike.
    QQuickItem* find(const QString& name, bool shownOnly = true) { return find(window->view().contentItem(), name, shownOnly); }
    static QQuickItem* find(QQuickItem* inside, const QString& name, bool shownOnly = true)
    {
        return QmlWindow::find(inside, name, shownOnly);
    }
    // Every shown item of that name, in the order of the visual tree.
    QList<QQuickItem*> findAll(const QString& name, QQuickItem* inside = nullptr)
    {
        return QmlWindow::findAll(inside ? inside : window->view().contentItem(), name);
    }
    void click(QQuickItem* item) { window->click(item); }
    void click(const QString& name) { window->click(find(name)); }
    void settle() { window->settle(); }
    // Pulls the list down past its top with the mouse and lets go.
    void pull(QQuickItem* list)
    {
        const QPointF from = list->mapToScene(QPointF(list->width() / 2, 60));
        QQuickView& view = window->view();
        QTest::mousePress(&view, Qt::LeftButton, {}, from.toPoint());
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&view, (from + QPointF(0, 15 * step)).toPoint(), 16);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, (from + QPointF(0, 300)).toPoint(), 16);
    }
    // Answers the confirmation dialog that is shown: confirms, or cancels.
    void answerDialog(bool confirm)
    {
        QQuickItem* dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = find(QStringLiteral("confirmDialogConfirm"))) != nullptr; }, 5000))
            throw std::runtime_error("no confirmation dialog is shown");
        click(confirm ? dialog : find(QStringLiteral("confirmDialogCancel")));
    }
    // The text of the shown item of that name.
    QString text(const QString& name, QQuickItem* inside = nullptr)
    {
        QQuickItem* item = inside ? find(inside, name) : find(name);
        return item ? item->property("text").toString() : QString();
    }
    void resize(int width, int height = 860) { window->resize(width, height); }

    // The requests of that method and path since the service's last reset.
    int requests(const QString& method, const QString& path) { return countRequests(service, method, path); }

    FakeServiceProcess& service;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<QmlWindow> window;

private:
    // Ends the run as the program's quit path does: the window goes, then the services stop taking
    // the downloader's updates and the database delivers what it still owes, so that no answer is
    // left waiting on a thread when the process ends.
    void stop()
    {
        window.reset();
        // What the window left to delete goes first: the services' settling delivers every posted
        // event, and an animation of a page already torn down must not run then.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (services)
            services->shutDown();
        services.reset();
    }

    void start()
    {
        services = std::make_unique<AppServices>(await(startServices(
            std::make_shared<PreferenceStore>(m_preferenceFile), std::make_shared<SecureStore>(SecureStore::serviceNameFor(isolatedRoot())))));
    }

    // The demo user's session on this client's device, its tokens stored as a sign-in stores them.
    void openSession()
    {
        // The device's identifier is read (or made) while the stores warm up.
        await(services->tokens->warmedUp());
        const QJsonObject device{{QStringLiteral("platform"), QStringLiteral("windows")},
                                 {QStringLiteral("device_name"), kThisDeviceName},
                                 {QStringLiteral("app_version"), QStringLiteral("1.0.0")}};
        const QJsonObject tokens = service.control(QStringLiteral("session"), {{QStringLiteral("device_id"), services->tokens->deviceId()},
                                                                               {QStringLiteral("device"), device}})
                                       .toObject();
        await(services->tokens->saveTokens(tokens.value(QStringLiteral("access")).toString(),
                                           tokens.value(QStringLiteral("refresh")).toString()));
    }

    void show(bool signedIn)
    {
        std::vector<Override> overrides = services->overrides();
        for (const Override& override : m_extra)
            overrides.push_back(override);
        window = std::make_unique<QmlWindow>(std::move(overrides));
        if (!window->show(kRootViewQml, m_size))
            throw std::runtime_error("the root view did not open");
        // The splash page restores the session (and the redirect leaves it).
        const bool arrived = QTest::qWaitFor(
            [&] {
                const AuthState state = auth();
                return state.status != AuthStatus::Unknown && state.isSignedIn() == signedIn;
            },
            15000);
        if (!arrived)
            throw std::runtime_error("the client did not settle on its first page");
    }

    std::vector<Override> m_extra;
    QString m_preferenceFile;
    QSize m_size;
};

} // namespace lirafon::test
