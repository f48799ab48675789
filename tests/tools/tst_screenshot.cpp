// The screenshot tool's picture of the client: drawn, not blank, its text set in the bundled font
// rather than whatever the system has; and a route that the tool asks the client's router for.
#include "fake_service_process.h"
#include "picture.h"
#include "screenshooter.h"
#include "test_environment.h"

#include <QFontInfo>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRawFont>
#include <QSet>

namespace {

// The first shown text of the view.
QQuickItem* findText(QQuickItem* item)
{
    if (!item->isVisible())
        return nullptr;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findText(child))
            return found;
    }
    return nullptr;
}

ScreenshotRequest requestOfSize(QSize size)
{
    ScreenshotRequest request;
    request.size = size;
    request.appLibrary = QStringLiteral(LIRAFON_BIN_DIR "/data/app.so");
    request.assetsPath = QStringLiteral(LIRAFON_ASSETS_DIR);
    request.settleMs = 200;
    return request;
}

QQuickItem* findNamed(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

QObject* routerOf(QQuickItem* root)
{
    return qmlEngine(root)->singletonInstance<QObject*>(qmlTypeId("Lirafon.Core", 1, 0, "Router"));
}

} // namespace

class ScreenshotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rendersTheRootViewInTheBundledFont();
    void goesToTheRouteThroughTheClientsRouter();
    void signsInWithTheDemoAccount();
};

void ScreenshotTest::rendersTheRootViewInTheBundledFont()
{
    lirafon::test::FakeServiceProcess service;
    qputenv("LIRAFON_SITE_URL", service.siteUrl().toUtf8());
    Screenshooter shooter(requestOfSize(QSize(900, 600)));
    QString error;
    QVERIFY2(shooter.start(&error), qPrintable(error));

    QCOMPARE(shooter.grab().size(), QSize(900, 600) * shooter.view()->devicePixelRatio());
    // Text is anti-aliased against the background: a drawn screen has many shades. On a busy
    // machine the splash may draw after the tool's settling time, so this waits for it.
    QTRY_VERIFY2_WITH_TIMEOUT(lirafon::test::distinctColours(shooter.grab()) > 8, "the picture is blank", 20000);

    // The splash sets the service's name in its Latin brand font: look at the page after it, which
    // a busy machine may reach only after the picture is first drawn.
    QObject* router = routerOf(shooter.view()->rootObject());
    QVERIFY(router);
    QTRY_VERIFY_WITH_TIMEOUT(router->property("location").toString() != QStringLiteral("/splash"), 30000);
    // The splash may still fade out over the next page for a moment.
    const auto firstTextFamily = [&] {
        QQuickItem* text = findText(shooter.view()->rootObject());
        return text ? QFontInfo(text->property("font").value<QFont>()).family() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(firstTextFamily(), QStringLiteral("Vazirmatn"), 20000);
    const QFont font = findText(shooter.view()->rootObject())->property("font").value<QFont>();
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Arabic);
    QVERIFY(raw.supportsCharacter(QChar(0x06CC))); // Persian yeh
    QCOMPARE(shooter.view()->title(), QStringLiteral("لیرا فون"));
}

void ScreenshotTest::goesToTheRouteThroughTheClientsRouter()
{
    lirafon::test::FakeServiceProcess service;
    qputenv("LIRAFON_SITE_URL", service.siteUrl().toUtf8());
    ScreenshotRequest request = requestOfSize(QSize(480, 800));
    request.route = QStringLiteral("/library?tab=playlists");
    Screenshooter shooter(request);
    QString error;
    QVERIFY2(shooter.start(&error), qPrintable(error));
    QObject* router = routerOf(shooter.view()->rootObject());
    QVERIFY(router);
    // Nobody is signed in, so the router's redirect keeps the library out of reach.
    const QString location = router->property("location").toString();
    QVERIFY2(QStringList({"/splash", "/onboarding", "/auth"}).contains(location), qPrintable(location));
}

void ScreenshotTest::signsInWithTheDemoAccount()
{
    lirafon::test::FakeServiceProcess service;
    qputenv("LIRAFON_SITE_URL", service.siteUrl().toUtf8());
    ScreenshotRequest request = requestOfSize(QSize(480, 800));
    request.signIn = true;
    request.route = QStringLiteral("/taste");
    Screenshooter shooter(request);
    QString error;
    QVERIFY2(shooter.start(&error), qPrintable(error));
    // The demo user has not picked tastes yet, so the redirect lets the picker show.
    QCOMPARE(routerOf(shooter.view()->rootObject())->property("location").toString(), QStringLiteral("/taste"));
    QTRY_VERIFY(findNamed(shooter.view()->rootObject(), QStringLiteral("tastePickerScreen")));
}

LIRAFON_TEST_MAIN(ScreenshotTest)
#include "tst_screenshot.moc"
