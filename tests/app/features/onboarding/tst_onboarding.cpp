// The onboarding slides as read from the service's reply, and the onboarding page over the fake
// service: finishing by itself without slides or after a failed load, paging with the button and by
// hand with the dots following, the space of a slide without a picture, slides loaded once per
// run, and a seen mark that cannot be written.
#include "../../widgets/qml_window.h"
#include "client_harness.h"
#include "test_environment.h"

#include "core/config/onboarding_seen.h"
#include "providers/auth_controller.h"
#include "core/utils/json_reader.h"
#include "features/onboarding/onboarding_data.h"
#include "features/onboarding/onboarding_screen_state.h"

#include <QJsonDocument>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// With no image given the slide has an empty image string, which the page tests use as a slide
// without a picture. The body text is derived from the title, so one argument makes a whole slide.
QJsonObject slide(const QString& title, const QString& image = {})
{
    return {{"image", image}, {"title", title}, {"text", "متن " + title}};
}

// Builds a whole reply of `count` slides without pictures. Titles count from 1 while page indexes
// count from 0, so the slide at index 0 is the one numbered 1.
QJsonObject slides(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(slide(QStringLiteral("اسلاید %1").arg(i + 1)));
    return {{"slides", list}};
}

// Malformed JSON, or a document whose root is no object, comes out as an empty object. A typo in a
// test row would therefore read like a reply without slides instead of failing here.
QJsonObject parse(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name with
// `_data` exists. A page test serves its fixture first and then calls open(), because the page
// asks for its slides when it is shown. The helpers that read the page or the router need the
// window that open() creates.
class TestOnboarding : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order: the window goes before the services it was built
    // over, and the service process goes last. Keep this order of declaration.
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;

    std::shared_ptr<Router> router() { return m_window->container().read(routerProvider); }
    QQuickItem* screen() { return m_window->find(QStringLiteral("onboardingScreen")); }
    int pageIndex() { return screen()->property("pageIndex").toInt(); }
    QString buttonLabel() { return m_window->find(QStringLiteral("cvGradientButtonLabel"))->property("text").toString(); }
    // Empty as long as no mark is stored, which differs from a stored false: `!seen()` holds only
    // for the missing value.
    std::optional<bool> seen() { return m_services->preferences->getBool(QString::fromLatin1(kSeenOnboardingKey)); }

    // The router's pages without its redirect, on the onboarding page.
    void open(std::shared_ptr<PreferenceStore> preferences = {})
    {
        // A given store replaces the one startClientServices() would set up, which lets a test
        // choose where the preferences file lies.
        if (preferences) {
            m_services = std::make_unique<AppServices>(await(startServices(
                preferences, std::make_shared<SecureStore>(SecureStore::serviceNameFor(isolatedRoot())))));
        } else {
            m_services = startClientServices();
        }
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(routerWithoutRedirect());
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        QVERIFY(m_window->show(kRootNavigatorQml, QSize(480, 900)));
        router()->go(QStringLiteral("/onboarding"));
    }

    // The widths of the page dots, in their order.
    QList<qreal> dotWidths()
    {
        QList<qreal> widths;
        QQuickItem* row = m_window->find(QStringLiteral("onboardingDots"));
        // Other children of the row, such as a Repeater, are passed over by name, so only real
        // dots are counted.
        for (QQuickItem* dot : row->childItems()) {
            if (dot->objectName() == u"onboardingDot")
                widths.append(dot->width());
        }
        return widths;
    }
    // The expected widths: 22 for the dot of the current page and 6 for the others, so dotsFor(1,
    // 3) gives 6, 22, 6.
    QList<qreal> dotsFor(int current, int count)
    {
        QList<qreal> widths;
        for (int i = 0; i < count; ++i)
            widths.append(i == current ? 22 : 6);
        return widths;
    }

    // Drags the pages sideways by `share` of their width (positive: to the right).
    void swipe(qreal share)
    {
        QQuickItem* pages = m_window->find(QStringLiteral("onboardingPages"));
        // The pages must have their final size and position before the drag is computed from them.
        m_window->settle();
        const qreal middle = pages->width() / 2;
        // The drag is centred on the pages: with a width of 480 and a share of 0.5, half is 120
        // and the pointer goes from x 120 to x 360. A negative share swaps the two ends.
        const qreal half = pages->width() * share / 2;
        const QPoint from = pages->mapToScene(QPointF(middle - half, pages->height() / 2)).toPoint();
        const QPoint to = pages->mapToScene(QPointF(middle + half, pages->height() / 2)).toPoint();
        QTest::mousePress(&m_window->view(), Qt::LeftButton, Qt::NoModifier, from);
        // Twelve small moves, 16 ms apart, give the view a drag it can follow instead of one jump.
        // Multiplying before dividing keeps rounding errors from adding up, and step 12 lands
        // exactly on `to`.
        for (int step = 1; step <= 12; ++step)
            QTest::mouseMove(&m_window->view(), from + (to - from) * step / 12, 16);
        QTest::mouseRelease(&m_window->view(), Qt::LeftButton, Qt::NoModifier, to, 16);
    }

private slots:
    // One service process serves all the tests, so whatever a test sets on it has to be undone in
    // cleanup().
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }

    void cleanup()
    {
        // The window holds overrides taken from the services, so it goes first. The service is
        // reset once no page is left that could still send it requests.
        m_window.reset();
        m_services.reset();
        resetService(*m_service);
    }

    void readsTheSlides_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("slides");   // image|title|text of each
        QTest::newRow("slides in order") << QByteArray("{\"slides\": [{\"image\": \"https://a/1.png\", \"title\": \"یک\", \"text\": \"متن\"}, {\"image\": \"\", \"title\": \"دو\", \"text\": \"\"}]}")
                                         << QStringList{"https://a/1.png|یک|متن", "|دو|"};
        // A null title and absent keys both read as empty strings, which leaves just the two
        // separators.
        QTest::newRow("missing and null keys") << QByteArray("{\"slides\": [{\"title\": null}]}") << QStringList{"||"};
        QTest::newRow("other values in text form")
            << QByteArray("{\"slides\": [{\"image\": 12, \"title\": true, \"text\": 2.5}]}") << QStringList{"12|true|2.5"};
        QTest::newRow("no slides") << QByteArray("{}") << QStringList();
        QTest::newRow("null slides") << QByteArray("{\"slides\": null}") << QStringList();
        QTest::newRow("further entries") << QByteArray("{\"slides\": [], \"artists\": [1, 2]}") << QStringList();
    }
    void readsTheSlides()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, slides);
        QStringList read;
        for (const OnboardingSlide& slide : OnboardingData::fromJson(parse(json)).slides)
            read.append(slide.image + u'|' + slide.title + u'|' + slide.text);
        QCOMPARE(read, slides);
    }

    void aReplyThatIsNoListOfSlidesFails_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("slides as an object") << QByteArray("{\"slides\": {\"title\": \"یک\"}}");
        QTest::newRow("slides as a text") << QByteArray("{\"slides\": \"none\"}");
        // The first slide is well formed, so this row shows that one bad entry fails the whole
        // reply instead of being skipped.
        QTest::newRow("a slide that is no object") << QByteArray("{\"slides\": [{\"title\": \"یک\"}, 2]}");
    }
    void aReplyThatIsNoListOfSlidesFails()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, OnboardingData::fromJson(parse(json)));
    }

    void finishesByItselfWithoutSlides_data()
    {
        QTest::addColumn<QJsonValue>("fixture");
        // The HTTP status the route answers with; 0 leaves the route working.
        QTest::addColumn<int>("failure");
        QTest::newRow("empty list") << QJsonValue(QJsonObject{{"slides", QJsonArray()}}) << 0;
        QTest::newRow("no slides entry") << QJsonValue(QJsonObject()) << 0;
        // This reply arrives, but parsing it throws JsonTypeError, so the page has to treat it
        // like a failed load.
        QTest::newRow("slides not a list") << QJsonValue(QJsonObject{{"slides", "none"}}) << 0;
        // Slides are served here too, so only the failing status can be the reason that none
        // appear.
        QTest::newRow("service failure") << QJsonValue(slides(3)) << 500;
        QTest::newRow("not found") << QJsonValue(slides(3)) << 404;
    }
    void finishesByItselfWithoutSlides()
    {
        QFETCH(QJsonValue, fixture);
        QFETCH(int, failure);
        serveFixture(*m_service, QStringLiteral("onboarding"), fixture);
        if (failure)
            failRoute(*m_service, QStringLiteral("/app/onboarding"), failure);
        open();
        QTRY_COMPARE(router()->location(), QStringLiteral("/auth"));
        QCOMPARE(seen(), std::optional(true));
        QVERIFY(!m_window->find(QStringLiteral("onboardingSlide"), false));
    }

    void oneSlideStartsAtOnce()
    {
        serveFixture(*m_service, QStringLiteral("onboarding"), slides(1));
        open();
        QTRY_VERIFY(m_window->find(QStringLiteral("onboardingSlide")));
        // The only slide is also the last one, so the button shows the start label from the
        // beginning.
        QCOMPARE(buttonLabel(), text(onboarding_texts::kStart));
        QCOMPARE(dotWidths(), dotsFor(0, 1));
        m_window->click(QStringLiteral("onboardingButton"));
        QTRY_COMPARE(router()->location(), QStringLiteral("/auth"));
        QCOMPARE(seen(), std::optional(true));
    }

    void theButtonPagesToTheEndAndTheDotsFollow()
    {
        serveFixture(*m_service, QStringLiteral("onboarding"), slides(3));
        open();
        QTRY_VERIFY(m_window->find(QStringLiteral("onboardingSlide")));
        QCOMPARE(m_window->find(QStringLiteral("onboardingSkip"))->property("text").toString(), text(onboarding_texts::kSkip));
        // Pages 0 and 1 show the next label, and each click moves on by one, so the loop ends on
        // page 2, the last. The dot widths are awaited, as they may lag behind the page index.
        for (int page = 0; page < 2; ++page) {
            QCOMPARE(buttonLabel(), text(onboarding_texts::kNext));
            QTRY_COMPARE(dotWidths(), dotsFor(page, 3));
            m_window->click(QStringLiteral("onboardingButton"));
            QTRY_COMPARE(pageIndex(), page + 1);
        }
        QCOMPARE(buttonLabel(), text(onboarding_texts::kStart));
        QTRY_COMPARE(dotWidths(), dotsFor(2, 3));
        QCOMPARE(router()->location(), QStringLiteral("/onboarding"));
        // Reaching the last page does not store the mark; it takes the click that leaves the page.
        QVERIFY(!seen());
        m_window->click(QStringLiteral("onboardingButton"));
        QTRY_COMPARE(router()->location(), QStringLiteral("/auth"));
    }

    void swipingByHandMovesTheDotsAndTheLabel()
    {
        serveFixture(*m_service, QStringLiteral("onboarding"), slides(3));
        open();
        QTRY_VERIFY(m_window->find(QStringLiteral("onboardingSlide")));
        // The first page stands at the right; the next one comes in from the left.
        swipe(0.5);
        QTRY_COMPARE(pageIndex(), 1);
        QTRY_COMPARE(dotWidths(), dotsFor(1, 3));
        QCOMPARE(buttonLabel(), text(onboarding_texts::kNext));
        swipe(0.5);
        QTRY_COMPARE(pageIndex(), 2);
        QCOMPARE(buttonLabel(), text(onboarding_texts::kStart));
        swipe(-0.5);
        QTRY_COMPARE(pageIndex(), 1);
        QTRY_COMPARE(dotWidths(), dotsFor(1, 3));
        QCOMPARE(router()->location(), QStringLiteral("/onboarding"));
    }

    void aSlideWithoutPictureKeepsTheSpaceAboveItsTitle_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<qreal>("titleTop");
        // Without a picture the title starts 44 below the top of the column; a picture adds 250
        // above that, making 294.
        QTest::newRow("without picture") << "" << 44.0;
        QTest::newRow("with picture") << "/media/onboarding/discover.svg" << 250.0 + 44;
    }
    void aSlideWithoutPictureKeepsTheSpaceAboveItsTitle()
    {
        QFETCH(QString, image);
        QFETCH(qreal, titleTop);
        serveFixture(*m_service, QStringLiteral("onboarding"), QJsonObject{{"slides", QJsonArray{slide("یک", image)}}});
        open();
        QTRY_VERIFY(m_window->find(QStringLiteral("onboardingSlide")));
        // The position below is compared once, without retrying, so the layout has to be at rest
        // first.
        m_window->settle();
        QCOMPARE(m_window->find(QStringLiteral("onboardingSlideImage")) != nullptr, !image.isEmpty());
        QQuickItem* column = m_window->find(QStringLiteral("onboardingSlideColumn"));
        QQuickItem* title = m_window->find(QStringLiteral("onboardingSlideTitle"));
        // The title's own top left corner, expressed in the column's coordinates, is independent
        // of where the column stands in the window.
        QCOMPARE(title->mapToItem(column, QPointF(0, 0)).y(), titleTop);
    }

    void theSlidesAreLoadedOncePerRun()
    {
        serveFixture(*m_service, QStringLiteral("onboarding"), slides(2));
        open();
        QTRY_VERIFY(m_window->find(QStringLiteral("onboardingSlide")));
        // Leaving and coming back shows the page a second time within the same services and
        // window. The slides must appear again from page 0, with still a single request counted.
        router()->go(QStringLiteral("/auth"));
        router()->go(QStringLiteral("/onboarding"));
        QTRY_VERIFY(m_window->find(QStringLiteral("onboardingSlide")));
        QCOMPARE(pageIndex(), 0);
        QCOMPARE(countRequests(*m_service, "GET", "/app/onboarding"), 1);
        // Sent without the bearer token.
        QCOMPARE(m_service->requests().last().toObject().value("bearer").toString(), QString());
    }

    void aSeenMarkThatCannotBeWrittenKeepsThePage()
    {
        serveFixture(*m_service, QStringLiteral("onboarding"), slides(2));
        // A fresh identifier in the name keeps the folder apart from one that an earlier run
        // turned into a file.
        const QString folder = isolatedRoot() + QStringLiteral("/blocked-") + QUuid::createUuid().toString(QUuid::Id128);
        QDir().mkpath(folder);
        open(std::make_shared<PreferenceStore>(folder + QStringLiteral("/preferences.json")));
        QTRY_VERIFY(m_window->find(QStringLiteral("onboardingSlide")));
        // A plain file takes the folder's place: every write fails from now on.
        QDir(folder).removeRecursively();
        // Opening for writing creates the file at the folder's path, so preferences.json no longer
        // has a directory to lie in.
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));

        m_window->click(QStringLiteral("onboardingSkip"));
        // A fixed wait, because the test expects nothing to change: a retrying check would pass at
        // once, before a wrong navigation could happen.
        QTest::qWait(300);
        QCOMPARE(router()->location(), QStringLiteral("/onboarding"));
        QVERIFY(m_window->find(QStringLiteral("onboardingSlide")));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
LIRAFON_TEST_MAIN(TestOnboarding)
#include "tst_onboarding.moc"
