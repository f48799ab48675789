// The bundled fonts at start-up, as the composition root meets them: the splash is set up with the
// few it draws, and the others are in before anything else can be drawn, whether or not a frame
// came first.
#include "await.h"
#include "fake_service_process.h"
#include "startup_channels.h"
#include "test_environment.h"

#include "bootstrap.h"
#include "core/router/locations.h"
#include "core/router/router.h"
#include "core/state/holder.h"

#include <QFontDatabase>
#include <QQuickView>

using namespace lirafon;

namespace {

const QString kIconFamily = QStringLiteral("Material Icons Round");

bool allFontsIn()
{
    return QFontDatabase::families().contains(kIconFamily)
        && QFontDatabase::styles(QStringLiteral("Vazirmatn")).contains(QStringLiteral("Medium"));
}

} // namespace

class TestStartupFonts : public QObject {
    Q_OBJECT

private slots:
    void theOtherFontsAreInBeforeTheSplashIsLeft()
    {
        test::FakeServiceProcess service;
        // The configuration answers late enough to see the splash set up before it.
        service.control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/app/config")},
                                                  {QStringLiteral("ms"), 2000}});
        qputenv("LIRAFON_SITE_URL", service.siteUrl().toUtf8());
        test::serveStartupChannels();

        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 800);
        test::await(bootstrap(&view, QStringLiteral(LIRAFON_ASSETS_DIR)));
        QVERIFY(view.rootObject());
        QCOMPARE(view.rootObject()->objectName(), QStringLiteral("corvanaApp"));

        // The splash's own: its Poppins word mark and tagline, Vazirmatn for its loading text.
        QVERIFY(QFontDatabase::styles(QStringLiteral("Poppins")).contains(QStringLiteral("Bold")));
        QVERIFY(QFontDatabase::styles(QStringLiteral("Vazirmatn")).contains(QStringLiteral("Regular")));
        QVERIFY(!allFontsIn());

        // Whenever the router leaves the splash, the page it goes to finds every font in.
        ProviderContainer* container = attachedContainer(view.engine());
        QVERIFY(container);
        const std::shared_ptr<Router> router = container->read(routerProvider);
        QString left;
        bool fontsInWhenLeft = false;
        QObject::connect(router.get(), &Router::changed, &view, [&] {
            if (left.isEmpty() && router->location() != Locations::splash()) {
                left = router->location();
                fontsInWhenLeft = allFontsIn();
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(!left.isEmpty(), 30000);
        QCOMPARE(left, QStringLiteral("/onboarding"));
        QVERIFY(fontsInWhenLeft);
        QVERIFY(!view.isVisible());
    }

    void cleanup()
    {
        qunsetenv("LIRAFON_SITE_URL");
        test::stopServingStartupChannels();
    }
};

LIRAFON_TEST_MAIN(TestStartupFonts)
#include "tst_startup_fonts.moc"
