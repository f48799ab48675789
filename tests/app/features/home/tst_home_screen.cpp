// The home page end to end, in the client's root view over the fake service, signed in as the demo
// user: the width class sent at three widths with every kind of the demo reply drawn, links of
// cards and "View all", the error view and its retry, the page not arranged yet, offline mode
// without a request, the daily pick's and a trending row's play, pause and resume without asking
// for the track again, the reel row under the configuration's reels feature, the banner slider's
// steps, the app bar's band over the scrolled list, and the daily pick's texts on one edge.
#include "../catalog_window.h"

#include "core/router/deeplink.h"
#include "core/storage/download_db/download_companions.h"
#include "providers/app_config_providers.h"
#include "player_state/player_providers.h"
#include "data/models/home_items.h"
#include "data/models/home_section.h"
#include "features/home/section_content.h"
#include "client_harness.h"

#include <QJsonArray>

#include <algorithm>
#include <chrono>

using namespace lirafon;
using namespace lirafon::test;

namespace {

using Body = SectionContent::Body;

// The demo home's sections as the signed-in user receives them, by their body.
const QSet<QString> kDemoBodies{"BannerSlider", "QuickAccess", "CtaBanner", "PostRow",  "DailyPick",
                                "UserPlaylistRow", "ArtistRow", "TrendingCard", "ReelRow", "PostGrid",
                                "TermRow",      "TrackColumn"};

Body bodyOf(QQuickItem* renderer)
{
    return Body(renderer->property("body").toInt());
}

QString nameOf(Body body)
{
    return QString::fromLatin1(QMetaEnum::fromType<Body>().valueToKey(int(body)));
}

// Where a text's drawn lines start and end across the scene, by its alignment as laid out.
std::pair<qreal, qreal> drawnSpan(QQuickItem* text)
{
    const qreal content = std::min(text->width(), text->property("contentWidth").toReal());
    const int alignment = text->property("effectiveHorizontalAlignment").toInt();
    const qreal start = alignment == Qt::AlignRight ? text->width() - content
                      : alignment == Qt::AlignHCenter ? (text->width() - content) / 2 : 0;
    const qreal left = text->mapToScene(QPointF(start, 0)).x();
    return {left, left + content};
}

QJsonObject query(const QJsonObject& request)
{
    QJsonObject values;
    for (const QJsonValue& pair : request.value(QStringLiteral("params")).toArray())
        values.insert(pair.toArray().at(0).toString(), pair.toArray().at(1));
    return values;
}

} // namespace

class HomeScreenTest : public QObject {
    Q_OBJECT

private:
    HandlerFixture m_fixture;
    std::unique_ptr<CatalogWindow> m_window;

    FakeServiceProcess& service() { return *m_fixture.service; }
    CatalogWindow& open(int width)
    {
        m_window = std::make_unique<CatalogWindow>(m_fixture, QStringLiteral("/home"), QSize(width, 900));
        [&] { QTRY_VERIFY(m_window->find(QStringLiteral("homeScreen"))); }();
        return *m_window;
    }
    QQuickItem* sectionList() { return m_window->find(QStringLiteral("homeSections")); }
    QList<QQuickItem*> renderers()
    {
        QList<QQuickItem*> found;
        auto* content = sectionList()->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* child : content->childItems()) {
            if (child->objectName() == QLatin1String("sectionRenderer") && child->isVisible())
                found.append(child);
        }
        return found;
    }
    // Scrolls the list from top to bottom and answers the bodies of the sections drawn with a
    // height on the way.
    QSet<QString> drawnBodies()
    {
        QQuickItem* list = sectionList();
        QSet<QString> bodies;
        list->setProperty("contentY", 0);
        for (;;) {
            m_window->settle();
            for (QQuickItem* renderer : renderers()) {
                if (renderer->height() > 0)
                    bodies.insert(nameOf(bodyOf(renderer)));
            }
            if (list->property("atYEnd").toBool())
                break;
            list->setProperty("contentY", list->property("contentY").toReal() + list->height() / 2);
        }
        list->setProperty("contentY", 0);
        return bodies;
    }
    // The section renderer of that body, scrolled into view.
    QQuickItem* reveal(Body body)
    {
        QQuickItem* list = sectionList();
        list->setProperty("contentY", 0);
        // A delegate just made is laid out (given its height and place) a frame later.
        const auto drawn = [&]() -> QQuickItem* {
            for (QQuickItem* renderer : renderers()) {
                if (bodyOf(renderer) == body && renderer->height() > 0)
                    return renderer;
            }
            return nullptr;
        };
        for (;;) {
            m_window->settle();
            if (QQuickItem* renderer = drawn()) {
                // The list may lay its delegates out anew once scrolled: the section is looked up
                // again there.
                list->setProperty("contentY", renderer->y());
                m_window->settle();
                return drawn();
            }
            if (list->property("atYEnd").toBool())
                return nullptr;
            list->setProperty("contentY", list->property("contentY").toReal() + list->height() / 2);
        }
    }
    QJsonArray homeRequests()
    {
        QJsonArray found;
        for (const QJsonValue& request : service().requests()) {
            if (request.toObject().value(QStringLiteral("path")).toString() == u"/app/home")
                found.append(request);
        }
        return found;
    }
    // The tracks asked for, in order (the next one may be fetched early, to follow without a gap).
    QStringList askedTracks()
    {
        QStringList paths;
        for (const QJsonValue& request : service().requests()) {
            const QString path = request.toObject().value(QStringLiteral("path")).toString();
            if (path.startsWith(u"/player/track/"))
                paths.append(path);
        }
        return paths;
    }
    bool playing() { return m_window->container().read(isPlayingProvider); }

    // The daily pick's card on a desktop-wide home, its content and the strip's covers in row order.
    struct DailyPickStrip {
        QQuickItem* card = nullptr;
        SectionContent* content = nullptr;
        QList<QQuickItem*> covers;
    };
    void openDailyPickStrip(DailyPickStrip& strip)
    {
        open(1440);
        QTRY_VERIFY(sectionList());
        strip.card = reveal(Body::DailyPick);
        QVERIFY(strip.card);
        strip.content = strip.card->property("content").value<SectionContent*>();
        QVERIFY(strip.content);
        QVERIFY2(strip.content->count() > 2, "the demo's daily pick has tracks for the strip");
        strip.covers = QmlWindow::findAll(strip.card, QStringLiteral("dailyPickStripCover"));
        std::sort(strip.covers.begin(), strip.covers.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->property("row").toInt() < b->property("row").toInt();
        });
    }

    // The pictures of the slides that stand wholly in the carousel's view, and whether slides
    // cover every point of its width.
    std::pair<QSet<QString>, bool> carouselView(QQuickItem* carousel)
    {
        const QRectF view(0, 0, carousel->width(), carousel->height());
        QSet<QString> whole;
        QList<std::pair<qreal, qreal>> spans;
        auto* content = carousel->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* slide : content->childItems()) {
            if (slide->objectName() != QLatin1String("bannerSlide") || !slide->isVisible())
                continue;
            const QRectF place = slide->mapRectToItem(carousel, QRectF(0, 0, slide->width(), slide->height()));
            if (place.left() > view.left() - 0.5 && place.right() < view.right() + 0.5)
                whole.insert(slide->property("record").value<BannerSlide>().image);
            if (place.intersects(view))
                spans.append({place.left(), place.right()});
        }
        std::sort(spans.begin(), spans.end());
        qreal reached = view.left();
        for (const auto& [left, right] : spans) {
            if (left > reached + 0.5)
                break;
            reached = std::max(reached, right);
        }
        return {whole, !spans.isEmpty() && reached >= view.right() - 0.5};
    }

private slots:
    void init() { m_fixture.reset(); }
    void cleanup() { m_window.reset(); }

    void sendsTheWidthClassAndDrawsEveryKind_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("appBar");
        QTest::newRow("480") << 480 << "mobile" << true;
        QTest::newRow("800") << 800 << "tablet" << true;
        QTest::newRow("1440") << 1440 << "desktop" << false;
    }

    void sendsTheWidthClassAndDrawsEveryKind()
    {
        QFETCH(int, width);
        QFETCH(QString, platform);
        QFETCH(bool, appBar);
        open(width);
        QTRY_VERIFY(sectionList());
        const QJsonArray requests = homeRequests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(query(requests.first().toObject()).value(QStringLiteral("platform")).toString(), platform);
        QCOMPARE(bool(m_window->find(QStringLiteral("homeAppBar"))), appBar);
        if (appBar) {
            QVERIFY(m_window->find(QStringLiteral("homeAccount")));
            QVERIFY(!m_window->find(QStringLiteral("homeSignIn")));
        }
        QCOMPARE(drawnBodies(), kDemoBodies);
    }

    void cardsAndViewAllOpenTheirLocations()
    {
        open(1440);
        QTRY_VERIFY(sectionList());
        QQuickItem* newReleases = reveal(Body::PostRow);
        QVERIFY(newReleases);
        QQuickItem* viewAll = QmlWindow::find(newReleases, QStringLiteral("sectionHeaderSeeAll"));
        QVERIFY(viewAll);
        m_window->click(viewAll);
        QTRY_COMPARE(m_window->router()->location(), *Deeplink::resolve(QStringLiteral("lirafon://list?source=newest")));
        m_window->router()->go(QStringLiteral("/home"));
        QTRY_VERIFY(sectionList() && sectionList()->isVisible());

        QQuickItem* row = reveal(Body::PostRow);
        QQuickItem* card = QmlWindow::find(row, QStringLiteral("postCardTile"));
        QVERIFY(card);
        const QString link = card->property("card").value<PostCard>().deeplink;
        // A post of one track hands it to the player at once, so every location shown counts.
        QStringList shown;
        const std::shared_ptr<Router> router = m_window->router();
        QObject watching;
        QObject::connect(router.get(), &Router::changed, &watching, [&] { shown.append(router->location()); });
        m_window->click(card);
        QTRY_VERIFY(shown.contains(*Deeplink::resolve(link)));
    }

    void failingHomeShowsTheMessageAndItsRetryTheSections()
    {
        failRoute(service(), QStringLiteral("/app/home"), 500);
        open(800);
        QQuickItem* error = nullptr;
        QTRY_VERIFY((error = m_window->find(QStringLiteral("homeError"))));
        QCOMPARE(QmlWindow::find(error, QStringLiteral("cvEmptyStateTitle"))->property("text").toString(),
                 QStringLiteral("خطای سرور"));
        service().control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/app/home")}});
        m_window->click(QmlWindow::find(error, QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY(sectionList());
        QTRY_VERIFY(!renderers().isEmpty());
        QCOMPARE(homeRequests().size(), 2);
    }

    void emptySectionsShowTheHomeNotArranged()
    {
        failRoute(service(), QStringLiteral("/app/home"), 200,
                  QJsonDocument(QJsonObject{{"ok", true}, {"data", QJsonObject{{"sections", QJsonArray()}}}}).toJson());
        open(480);
        QQuickItem* empty = nullptr;
        QTRY_VERIFY((empty = m_window->find(QStringLiteral("homeNotArranged"))));
        QQuickItem* screen = m_window->find(QStringLiteral("homeScreen"));
        QCOMPARE(QmlWindow::find(empty, QStringLiteral("cvEmptyStateTitle"))->property("text").toString(),
                 screen->property("notArrangedTitle").toString());
        QVERIFY(QmlWindow::find(empty, QStringLiteral("cvEmptyStateAction")));
    }

    void offlineModeSendsNoHomeRequest()
    {
        open(480);
        QTRY_VERIFY(sectionList());
        m_window->container().read(offlineModeProvider.notifier())->set(true);
        QTRY_VERIFY(m_window->find(QStringLiteral("offlineHome")));
        QVERIFY(m_window->find(QStringLiteral("offlineHomeEmpty")));
        QVERIFY(!sectionList());
        // Online, a wider window asks for the sections of its class; offline nothing is asked.
        m_window->resize(800, 900);
        m_window->settle();
        QTest::qWait(300);
        QCOMPARE(homeRequests().size(), 1);
        QVERIFY(m_window->find(QStringLiteral("offlineHome")));
    }

    void dailyPickPlaysPausesAndResumes()
    {
        open(1440);
        QTRY_VERIFY(sectionList());
        QQuickItem* card = reveal(Body::DailyPick);
        QVERIFY(card);
        QQuickItem* play = QmlWindow::find(card, QStringLiteral("dailyPickPlay"));
        m_window->click(play);
        QTRY_VERIFY(playing());
        const QString first = askedTracks().value(0);
        QCOMPARE(askedTracks().count(first), 1);
        m_window->router()->go(QStringLiteral("/home"));
        QTRY_VERIFY((card = reveal(Body::DailyPick)));
        play = QmlWindow::find(card, QStringLiteral("dailyPickPlay"));
        QTRY_COMPARE(play->property("playing").toBool(), true);
        m_window->click(play);
        QTRY_VERIFY(!playing());
        m_window->click(play);
        QTRY_VERIFY(playing());
        QCOMPARE(askedTracks().count(first), 1);
    }

    // The strip beside the daily pick makes the covers of the next tracks only (at most four) and
    // plays the section from the one tapped.
    void theDailyPickStripPlaysFromTheTappedCover()
    {
        DailyPickStrip strip;
        openDailyPickStrip(strip);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(strip.covers.size(), std::min(strip.content->count() - 1, 4));
        QQuickItem* second = strip.covers.first();
        QCOMPARE(second->property("row").toInt(), 1);
        m_window->click(second);
        QTRY_VERIFY(playing());
        const TrackLight tapped = strip.content->trackAt(1);
        QCOMPARE(askedTracks().value(0), QStringLiteral("/player/track/%1/%2").arg(tapped.postId).arg(tapped.trackIndex));
    }

    // The strip's one tooltip, made once a cover is first pointed at, names the cover under the
    // pointer, follows the pointer from cover to cover and closes once it leaves the strip.
    void theDailyPickStripNamesTheCoverUnderThePointer()
    {
        DailyPickStrip strip;
        openDailyPickStrip(strip);
        if (QTest::currentTestFailed())
            return;
        const QList<QQuickItem*>& covers = strip.covers;
        QVERIFY2(covers.size() > 1, "the demo's daily pick has tracks for the strip");
        const auto findTip = [&strip] { return strip.card->findChild<QObject*>(QStringLiteral("dailyPickStripTip")); };
        QVERIFY(!findTip());
        QQuickView& view = m_window->window->view();
        QObject* tip = nullptr;
        for (QQuickItem* cover : {covers.at(1), covers.at(0)}) {
            QTest::mouseMove(&view, cover->mapToScene(QPointF(cover->width() / 2, cover->height() / 2)).toPoint());
            QTRY_VERIFY((tip = findTip()));
            QTRY_COMPARE(tip->property("parent").value<QQuickItem*>(), cover);
            QTRY_VERIFY(tip->property("opened").toBool());
            QCOMPARE(tip->property("text").toString(), strip.content->trackAt(cover->property("row").toInt()).title);
        }
        QTest::mouseMove(&view, QPoint(2, 2));
        QTRY_VERIFY(!tip->property("visible").toBool());
    }

    void trendingRowPlaysPausesAndResumes()
    {
        open(1440);
        QTRY_VERIFY(sectionList());
        QQuickItem* card = reveal(Body::TrendingCard);
        QVERIFY(card);
        QQuickItem* play = QmlWindow::find(card, QStringLiteral("trendingRowPlay"));
        m_window->click(play);
        QTRY_VERIFY(playing());
        const QString first = askedTracks().value(0);
        QCOMPARE(askedTracks().count(first), 1);
        m_window->router()->go(QStringLiteral("/home"));
        QTRY_VERIFY((card = reveal(Body::TrendingCard)));
        play = QmlWindow::find(card, QStringLiteral("trendingRowPlay"));
        m_window->click(play);
        QTRY_VERIFY(!playing());
        m_window->click(play);
        QTRY_VERIFY(playing());
        QCOMPARE(askedTracks().count(first), 1);
    }

    void reelRowFollowsTheLoadedConfiguration_data()
    {
        QTest::addColumn<bool>("reelsOff");
        QTest::newRow("reels on") << false;
        QTest::newRow("reels off") << true;
    }

    void reelRowFollowsTheLoadedConfiguration()
    {
        QFETCH(bool, reelsOff);
        if (reelsOff) {
            serveFixture(service(), QStringLiteral("app_config"),
                         QJsonObject{{"features", QJsonObject{{"reels", false}}}});
        }
        open(1440);
        QTRY_VERIFY(sectionList());
        // The section keeps its header; the row under it draws nothing while reels are off.
        QQuickItem* section = reveal(Body::ReelRow);
        QVERIFY(section);
        QCOMPARE(bool(QmlWindow::find(section, QStringLiteral("reelRow"))), !reelsOff);
    }

    // Four slides, two or three in view: every autoplay step shows whole slides side by side,
    // the furthest a step can bring into view stands at the end, and the first follows the last.
    void theBannerSliderStepsWithoutGoingBlank_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("960: two in view") << 960 << 2;
        QTest::newRow("1440: three in view") << 1440 << 3;
    }

    void theBannerSliderStepsWithoutGoingBlank()
    {
        using namespace std::chrono_literals;
        QFETCH(int, width);
        QFETCH(int, columns);
        open(width);
        QTRY_VERIFY(sectionList());
        QQuickItem* section = reveal(Body::BannerSlider);
        QVERIFY(section);
        QQuickItem* slider = QmlWindow::find(section, QStringLiteral("bannerSlider"));
        QQuickItem* carousel = QmlWindow::find(section, QStringLiteral("bannerCarousel"));
        QVERIFY(slider && carousel);
        QCOMPARE(slider->property("state").value<QObject*>()->property("columns").toInt(), columns);
        auto* slides = carousel->property("model").value<QAbstractItemModel*>();
        QVERIFY(slides);
        const int recordRole = slides->roleNames().key("record");
        QStringList pictures;
        for (int row = 0; row < slides->rowCount(); ++row)
            pictures.append(slides->index(row, 0).data(recordRole).value<BannerSlide>().image);
        QCOMPARE(pictures.size(), 4);

        QSet<QString> drawn;
        for (int step = 0; step <= pictures.size(); ++step) {
            if (step > 0)
                m_fixture.clock->advance(5s);
            const int first = std::min(step % int(pictures.size()), int(pictures.size()) - columns);
            const QStringList shown = pictures.mid(first, columns);
            const QSet<QString> expected(shown.begin(), shown.end());
            QTRY_COMPARE(carouselView(carousel).first, expected);
            QVERIFY2(carouselView(carousel).second, qPrintable(QStringLiteral("blank at step %1").arg(step)));
            drawn.unite(expected);
        }
        QCOMPARE(drawn.size(), pictures.size());
    }

    // Outside the desktop shell the app bar is a band above the list: the list scrolls under it,
    // hidden there, and its buttons take the clicks.
    void theAppBarIsABandOverTheScrolledList()
    {
        open(960);
        QTRY_VERIFY(sectionList());
        QQuickItem* list = sectionList();
        QQuickItem* bar = m_window->find(QStringLiteral("homeAppBar"));
        QVERIFY(bar);
        // The banner and the quick-access cards come under the bar.
        list->setProperty("contentY", 120);
        // The picture of the splash's look, fading out over the page since the theme came, gone.
        QTRY_VERIFY(!m_window->find(QStringLiteral("themeFade"), false));
        m_window->settle();
        const QImage picture = m_window->window->view().grabWindow();
        // The bar's middle, between the logo and the buttons, shows nothing but the band.
        const QColor shown = picture.pixelColor(bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2)).toPoint());
        const QColor band = bar->property("color").value<QColor>();
        QVERIFY2(qAbs(shown.red() - band.red()) <= 2 && qAbs(shown.green() - band.green()) <= 2
                     && qAbs(shown.blue() - band.blue()) <= 2,
                 qPrintable(shown.name() + QStringLiteral(" against the band's ") + band.name()));
        m_window->click(m_window->find(QStringLiteral("homeSettings")));
        QTRY_COMPARE(m_window->router()->location(), QStringLiteral("/settings"));
    }

    // The label, the title, the singer and the button stand at one edge of the text column, the
    // one beside the cover, whatever the script of each text.
    void theDailyPickTextsShareOneEdge_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("960") << 960;
        QTest::newRow("1440") << 1440;
    }

    void theDailyPickTextsShareOneEdge()
    {
        QFETCH(int, width);
        open(width);
        QTRY_VERIFY(sectionList());
        QQuickItem* card = reveal(Body::DailyPick);
        QVERIFY(card);
        QQuickItem* cover = QmlWindow::find(card, QStringLiteral("dailyPickCover"));
        const QRectF coverPlace = cover->mapRectToScene(QRectF(0, 0, cover->width(), cover->height()));
        const bool coverOnTheRight = coverPlace.center().x() > card->mapToScene(QPointF(card->width() / 2, 0)).x();
        QList<qreal> edges;
        for (const char* name : {"dailyPickLabel", "dailyPickTitle", "dailyPickSinger"}) {
            QQuickItem* text = QmlWindow::find(card, QString::fromLatin1(name));
            QVERIFY2(text, name);
            const auto [left, right] = drawnSpan(text);
            edges.append(coverOnTheRight ? right : left);
        }
        QQuickItem* play = QmlWindow::find(card, QStringLiteral("dailyPickPlay"));
        const QRectF button = play->mapRectToScene(QRectF(0, 0, play->width(), play->height()));
        edges.append(coverOnTheRight ? button.right() : button.left());
        for (qreal edge : edges)
            QVERIFY2(qAbs(edge - edges.first()) < 1.5, qPrintable(QStringLiteral("%1 against %2").arg(edge).arg(edges.first())));
        // The cover stands at the start of the page's direction.
        QVERIFY(coverOnTheRight);
    }

    // Last of all: it stops the service for good.
    void theOfflineHomePlaysADownloadFromDiskWithTheServiceGone()
    {
        const QString file = m_fixture.localFile(QStringLiteral("offline-1001.wav"), sine(20, 440, 0.3, {8000, 1}));
        m_fixture.download(1001, 0, {file, QStringLiteral("آفلاین"), QStringLiteral("خواننده"), {}, QStringLiteral("high")});
        open(480);
        DownloadsCompanion row;
        row.postId = 1001;
        row.trackIndex = 0;
        row.title = QStringLiteral("آفلاین");
        row.singer = QStringLiteral("خواننده");
        row.filePath = file;
        row.status = DownloadStatus::completed;
        row.completedAt.emplace(QDateTime::currentDateTimeUtc());
        await(m_window->services->downloadDb->clear());
        await(m_window->services->downloadDb->upsert(row));
        m_window->container().read(offlineModeProvider.notifier())->set(true);
        QTRY_VERIFY(m_window->find(QStringLiteral("offlineHome")));
        QQuickItem* tile = nullptr;
        QTRY_VERIFY((tile = m_window->find(QStringLiteral("downloadTrackTile"))) != nullptr);
        QVERIFY(!m_window->find(QStringLiteral("offlineHomeEmpty")));

        m_fixture.service.reset();
        m_window->click(tile);
        QTRY_VERIFY_WITH_TIMEOUT(playing(), 15000);
        QCOMPARE(m_fixture.handler->playQueue().current().title, QStringLiteral("آفلاین"));
    }
};

LIRAFON_TEST_MAIN(HomeScreenTest)
#include "tst_home_screen.moc"
