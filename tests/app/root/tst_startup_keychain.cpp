// The keychain at start-up, as the composition root meets it: the stored session is read once the
// first frame is on screen, not before, so that the keychain's libraries stay out of that frame.
#include "await.h"
#include "fake_service_process.h"
#include "startup_channels.h"
#include "test_environment.h"

#include "bootstrap.h"
#include "core/state/holder.h"
#include "core/state/root_providers.h"
#include "core/storage/token_storage.h"

#include <QQuickView>
#include <QSignalSpy>

using namespace lirafon;

class TestStartupKeychain : public QObject {
    Q_OBJECT

private slots:
    void theSessionIsReadOnceTheFirstFrameIsOnScreen()
    {
        test::FakeServiceProcess service;
        qputenv("LIRAFON_SITE_URL", service.siteUrl().toUtf8());
        test::serveStartupChannels();

        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 800);
        test::await(bootstrap(&view, QStringLiteral(LIRAFON_ASSETS_DIR)));
        ProviderContainer* container = attachedContainer(view.engine());
        QVERIFY(container);
        const std::shared_ptr<TokenStorage> tokens = container->read(tokenStorageProvider);

        // The keyring of this test answers within milliseconds once asked.
        QTest::qWait(200);
        QVERIFY(tokens->isWarmingUp());
        QVERIFY(tokens->deviceId().isEmpty());

        QSignalSpy swapped(&view, &QQuickWindow::frameSwapped);
        view.show();
        QTRY_VERIFY(!tokens->isWarmingUp());
        QVERIFY(!swapped.isEmpty());
        QVERIFY(!tokens->deviceId().isEmpty());
    }

    void cleanup()
    {
        qunsetenv("LIRAFON_SITE_URL");
        test::stopServingStartupChannels();
    }
};

LIRAFON_TEST_MAIN(TestStartupKeychain)
#include "tst_startup_keychain.moc"
