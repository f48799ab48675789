// The root view drawn with the OpenGL renderer at a narrow, a medium and a wide width, signed in,
// on a section of the shell and on a page pushed over it; and, signed out, on the sign-in page.
// The pictures are checked for drawing and kept beside the test for a person to look at.
#include "../widgets/qml_window.h"
#include "picture.h"
#include "test_environment.h"

#include "providers/auth_controller.h"

using namespace lirafon;
using namespace lirafon::test;

class TestRootViewRender : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;

    void save(QmlWindow& window, const QString& name)
    {
        QTest::qWait(400);
        const QImage picture = window.view().grabWindow();
        QVERIFY2(distinctColours(picture) > 20, qPrintable(name));
        QVERIFY(picture.save(QStringLiteral("%1/root_%2.png").arg(QCoreApplication::applicationDirPath(), name)));
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }

    void drawsTheShellAndAPushedPage_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("medium") << 800;
        QTest::newRow("wide") << 1440;
    }

    void drawsTheShellAndAPushedPage()
    {
        QFETCH(int, width);
        const auto services = startClientServices();
        QmlWindow window(services->overrides());
        QVERIFY(window.show(kRootViewQml, QSize(width, 900)));
        const auto auth = window.container().read(authProvider.notifier());
        const auto router = window.container().read(routerProvider);
        await(auth->restoreSession());
        QTRY_COMPARE(router->location(), QStringLiteral("/onboarding"));
        router->go(QStringLiteral("/auth"));
        save(window, QStringLiteral("signin_%1").arg(width));

        AppUser user;
        user.id = 7;
        user.displayName = QStringLiteral("سارا محمدی");
        services->preferences->setBool(QStringLiteral("cv_taste_done_7"), true);
        auth->setUser(user);
        QTRY_COMPARE(router->location(), QStringLiteral("/home"));
        save(window, QStringLiteral("home_%1").arg(width));
        router->push(QStringLiteral("/post/12"));
        save(window, QStringLiteral("post_%1").arg(width));
    }
};

LIRAFON_TEST_MAIN(TestRootViewRender)
#include "tst_root_view_render.moc"
