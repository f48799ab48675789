#include "bootstrap.h"

#include "app_holders.h"
#include "app_services.h"
#include "core/config/env.h"
#include "core/network/tls_preload.h"
#include "core/platform/desktop_window.h"
#include "core/state/holder.h"
#include "core/theme/fonts.h"
#include "core/theme/window_background.h"
#include "core/utils/uncaught_errors.h"
#include "first_frame_report.h"
#include "startup_failure.h"
#include "widgets/blurred_cover_provider.h"
#include "widgets/blurred_covers.h"
#include "services/device_music/device_artwork_provider.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace lirafon {

namespace {

// The root view's documents and the modules they import are loaded by Qt's QML loader thread,
// and the view's synchronous load holds the UI thread until they are. Started before the fonts,
// the environment and the services, that loading overlaps them; the view then finds the documents
// in the engine's cache. The component only keeps them there until the view has set its source.
class RootViewPreload {
public:
    explicit RootViewPreload(QQuickView& view)
        : m_component(new QQmlComponent(view.engine(), QUrl(QString::fromLatin1(kRootViewUrl)),
                                        QQmlComponent::Asynchronous, &view))
    {
    }
    ~RootViewPreload() { delete m_component.data(); }
    RootViewPreload(const RootViewPreload&) = delete;
    RootViewPreload& operator=(const RootViewPreload&) = delete;

private:
    QPointer<QQmlComponent> m_component;
};

void prepareUi(QQuickView* view, const QString& assetsPath, std::optional<RootViewPreload>& preload)
{
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    if (view) {
        prepareQmlEngine(*view->engine());
        preload.emplace(*view);
    }
    // The first frame is the splash's, which needs few of the bundled fonts; the others follow
    // it. Whatever shows before that frame other than the splash body (a page after it, a view
    // that holds the user on it) registers them first: see RootBindings and the failure below.
    loadSplashFonts(assetsPath);
    if (view) {
        QObject::connect(view, &QQuickWindow::frameSwapped, view, [] { loadRemainingFonts(); },
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        followThemeBackground(*view);
        reportFirstContentFrame(*view);
    }
}

void reportStartupFailure(const StartupFailure& failure)
{
    // Start-up failures are rare and end the client's work, so they are always told.
    std::fprintf(stderr, "lirafon: start-up failed: %s %s\n", qPrintable(failure.reason), qPrintable(failure.detail));
}

void startRootView(QQuickView& view, ProviderContainer& container)
{
    attachContainer(*view.engine(), container);
    view.setSource(QUrl(QString::fromLatin1(kRootViewUrl)));
    if (view.status() != QQuickView::Error)
        return;
    QStringList errors;
    for (const auto& error : view.errors())
        errors.append(error.toString());
    throw std::runtime_error(errors.join(u'\n').toStdString());
}

// Keeps the services and the state-holder container for as long as the application runs; the
// container goes first, so that no holder outlives a service it uses. It goes while the application
// object still exists (its children would go after it): Qt delivers no queued call once that
// object is gone, and the services' worker threads end by running the jobs queued before them.
class Composition : public QObject {
public:
    Composition(AppServices services, QObject* parent)
        : QObject(parent), services(std::move(services)), container(this->services.overrides())
    {
        static const bool endedWithTheApplication = [] {
            qAddPostRoutine([] {
                while (!alive().isEmpty())
                    delete alive().constLast();
            });
            return true;
        }();
        Q_UNUSED(endedWithTheApplication);
        alive().append(this);
    }
    ~Composition() override
    {
        services.shutDown();
        alive().removeOne(this);
    }

    AppServices services;
    ProviderContainer container;

private:
    static QList<Composition*>& alive()
    {
        static QList<Composition*> compositions;
        return compositions;
    }
};

// The keychain's libraries (libsecret and GLib's object system on Linux) load with its first use,
// and nothing on the splash needs the stored session: it is opened once the first frame is on
// screen. A view that draws nothing (never shown, or shown minimised) holds the session back no
// longer than this after its content is set.
constexpr std::chrono::milliseconds kLongestSecureStoreHold{1000};

std::shared_ptr<SecureStore> platformSecureStore(QQuickView* view)
{
    auto store = std::make_shared<SecureStore>(
        SecureStore::serviceNameFor(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    if (view) {
        store->hold();
        const auto open = [weak = std::weak_ptr<SecureStore>(store)] {
            if (const auto held = weak.lock())
                held->open();
        };
        QObject::connect(view, &QQuickWindow::frameSwapped, view, open,
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        QObject::connect(view, &QQuickView::statusChanged, view, [view, open](QQuickView::Status status) {
            if (status == QQuickView::Ready)
                QTimer::singleShot(kLongestSecureStoreHold, view, open);
        });
    }
    return store;
}

} // namespace

void prepareQmlEngine(QQmlEngine& engine)
{
    registerAllHolders();
    // Qt 6.4 looks for modules compiled into a library only under this prefix if told so.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine owns its providers.
    engine.addImageProvider(QString::fromLatin1(BlurredCovers::kProviderId), new BlurredCoverProvider);
    engine.addImageProvider(QString::fromLatin1(DeviceArtworkProvider::kProviderId), new DeviceArtworkProvider(&engine));
}

QCoro::Task<> bootstrap(QPointer<QQuickView> view, QString assetsPath)
{
    // From the moment unhandled errors are captured, a failure goes to the error reports.
    bool capturingErrors = false;
    bool windowSetUp = false;
    std::exception_ptr failure;
    std::optional<RootViewPreload> preload;
    try {
        prepareUi(view, assetsPath, preload);
        Env::init();
        // Ready by the time the splash asks for the configuration, without holding up its frame. A
        // local service over plain HTTP never needs the library, so it is not loaded for one.
        if (QUrl(Env::instance().baseUrl).scheme() == u"https")
            preloadTls();
        // libmpv itself is opened with the first track or video, not here.
        co_await Channels::invoke(QString::fromLatin1(plugins::kVideoOutput), QStringLiteral("ensureInitialized"), {});
        co_await setupDesktopWindow(view.data());
        windowSetUp = true;
        // The token storage falls back to the preference store, so that one is opened first.
        std::shared_ptr<PreferenceStore> preferences = PreferenceStore::shared();
        std::shared_ptr<SecureStore> secure = platformSecureStore(view.data());
        // Made apart from the wait: GCC 12 destroys the call's by-value arguments a second time
        // when they live across the suspension of the same full-expression.
        QCoro::Task<AppServices> starting = startServices(std::move(preferences), std::move(secure));
        AppServices services = co_await std::move(starting);
        capturingErrors = true;
        auto* composition = new Composition(std::move(services), QCoreApplication::instance());
        if (view)
            startRootView(*view, composition->container);
        co_return;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }

    const StartupFailure described = describeStartupFailure(failure);
    if (capturingErrors)
        reportUncaughtError(failure);
    else
        reportStartupFailure(described);
    if (view && !windowSetUp) {
        try {
            co_await setupDesktopWindow(view.data());
        } catch (const std::exception&) {
            // The window keeps the host's size and place; the failure itself has been told.
        }
    }
    // The window shows why, rather than never appearing for want of content.
    if (view) {
        loadRemainingFonts();
        showStartupFailure(*view, described);
    }
}

} // namespace lirafon
