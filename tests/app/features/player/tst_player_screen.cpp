// The full player on /player in the client's root view over the real audio handler: the spinner
// while a first track is prepared, the empty state, the narrow layout below 1024 and the desktop
// one from 1024, the player that closes itself after a failed start (also from beneath a page
// opened over it), text that stands out from the backdrop in both themes, the cover's size on its
// stage and the visualizer behind it, the lyrics button and column, a file of this computer, and
// the control bar's centred lines.
#include "player_tracks.h"

#include "core/config/user_preferences.h"
#include "core/theme/cover_colors.h"
#include "core/theme/cv_theme_context.h"
#include "player_state/player_providers.h"
#include "providers/theme_providers.h"
#include "player_state/playback_preferences.h"
#include "features/player/cover_stage_size.h"
#include "visualizer/visualizer_view.h"
#include "widgets/player/play_actions.h"

#include <QPointer>

#include <cmath>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The locations of the router's stack from the bottom page up, so a page pushed over another comes
// later in the list: /home with /post/1029 opened over it gives {"/home", "/post/1029"}.
QStringList locations(CatalogWindow& window)
{
    QStringList shown;
    for (const RouterPage& page : window.router()->stack())
        shown.append(page.location);
    return shown;
}

// The open popup of that name over the window, if any.
QObject* openPopup(CatalogWindow& window, const QString& name)
{
    // A Qt Quick popup is a QObject and not an item, so it is searched for through the object tree
    // and not through the child items. The class is checked by its name, which needs no private Qt
    // header. The opened property turns true once the enter transition has ended, so a popup still
    // sliding in does not count yet, and callers that expect one poll with QTRY_VERIFY.
    for (QObject* popup : window.window->view().contentItem()->findChildren<QObject*>(name)) {
        if (popup->inherits("QQuickPopup") && popup->property("opened").toBool())
            return popup;
    }
    return nullptr;
}

// An item made from QML in the window's engine, laid over its pages.
std::unique_ptr<QQuickItem> overlay(CatalogWindow& window, const QByteArray& qml)
{
    // The imports stand in front of the given QML, so callers pass just the element itself. Null
    // comes back when the QML makes no QObject or one that is not an item; callers check for it
    // before they use the result.
    std::unique_ptr<QObject> made = window.window->create("import QtQuick\nimport Lirafon.Player\nimport Lirafon.Widgets\n" + qml);
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (!item)
        return nullptr;
    // Ownership moves from the QObject pointer to the item pointer returned below; without the
    // release both would delete the same object. When the cast failed, the early return has
    // already left `made` to delete it.
    made.release();
    // This sets the visual parent alone, which does not own the item. The caller's pointer deletes
    // it, and callers declare that pointer after the window, so the item goes before the window
    // and its engine do.
    item->setParentItem(window.window->root());
    return std::unique_ptr<QQuickItem>(item);
}

// The contrast ratio of two opaque colours, 1 to 21.
double contrast(const QColor& one, const QColor& other)
{
    // The relative luminance of WCAG: the sRGB channels are made linear first, then weighted by
    // how bright the eye finds them. Alpha is ignored, hence the opaque colours asked for above.
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    // The lighter colour goes on top of the fraction, so the order of the arguments does not
    // matter. Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and a colour on itself gives 1.
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace

// One handler fixture serves the whole class and is reset before each test and each data row,
// while windows are local to a test and go with it. A test therefore has to serve its tracks anew,
// then open a window and start the playback. Tests that need another route, overrides or stored
// preferences do these steps by hand instead of calling playing().
class TestPlayerScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<HandlerFixture> m_fixture;

    // /player at that size, playing track 1 of 20 s with the lyric.
    std::unique_ptr<CatalogWindow> playing(QSize size, const QString& lyric = {})
    {
        // The track is served before playback starts, since the handler fetches it from the
        // service. The window is opened between the two, so the player sees the start from its
        // idle state on.
        serveTrack(*m_fixture, 1, 20, lyric);
        auto window = std::make_unique<CatalogWindow>(*m_fixture, QStringLiteral("/player"), size);
        playServed(*m_fixture, 1);
        return window;
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    // With the dot this empties the pointer and destroys the fixture; the arrow in init() below
    // calls the fixture's own reset() and keeps the object.
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->reset(); }

    // Walks one window through its three states: nothing playing, preparing, and the narrow
    // player. The middle state would be too short to observe reliably, so the service holds the
    // track's request until the spinner has been seen.
    void showsTheEmptyStateThenASpinnerWhileAFirstTrackIsPrepared()
    {
        serveTrack(*m_fixture, 1, 20);
        CatalogWindow window(*m_fixture, QStringLiteral("/player"), QSize(480, 860));
        QQuickItem* nothing = nullptr;
        // The assignment inside the macro runs again at each poll, so the pointer holds the item
        // found last and can be used right after.
        QTRY_VERIFY(nothing = window.find(QStringLiteral("playerNothing")));
        QCOMPARE(nothing->property("title").toString(), playerText(window, "nothingPlaying"));
        QCOMPARE(nothing->property("subtitle").toString(), playerText(window, "nothingPlayingHint"));
        QVERIFY(!window.find(QStringLiteral("playerPreparing")));

        const QString track = QStringLiteral("/player/track/%1/1").arg(kPlayerPost);
        // The hold has to be in place before playTrack, or the answer could arrive before the
        // spinner is looked for. It covers a single request of this path.
        m_fixture->service->control(QStringLiteral("hold"), {{QStringLiteral("path"), track}, {QStringLiteral("times"), 1}});
        // Not awaited: the request stays held until the release further down, and the checks in
        // between need the test to go on.
        m_fixture->handler->playTrack(kPlayerPost, 1);
        QTRY_VERIFY(window.find(QStringLiteral("playerPreparing")));
        QVERIFY(!window.find(QStringLiteral("playerNothing")));
        QVERIFY(!window.find(QStringLiteral("narrowPlayer")));

        // Released once the service holds it: a release before the request arrives would leave it held.
        QTRY_COMPARE(countRequests(*m_fixture->service, QStringLiteral("GET"), track), 1);
        m_fixture->service->control(QStringLiteral("release"), {{QStringLiteral("path"), track}});
        // Waits up to 15 s instead of the usual 5 s of QTRY_VERIFY, as the fetch and the start of
        // the audio both lie between the release and the layout.
        QTRY_VERIFY_WITH_TIMEOUT(window.find(QStringLiteral("narrowPlayer")), 15000);
        QVERIFY(!window.find(QStringLiteral("playerIdle")));
    }

    // The two widths on either side of the breakpoint, each with the layout expected and the one
    // that must not be there. The string literals are stored as QString, which the column type and
    // the QFETCH below have to match.
    void isNarrowBelow1024AndDesktopFrom1024_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("absent");
        QTest::newRow("1023") << 1023 << "narrowPlayer" << "desktopPlayer";
        QTest::newRow("1024") << 1024 << "desktopPlayer" << "narrowPlayer";
    }
    void isNarrowBelow1024AndDesktopFrom1024()
    {
        QFETCH(int, width);
        QFETCH(QString, layout);
        QFETCH(QString, absent);
        const auto window = playing({width, 800});
        // Waiting for the expected layout comes first. The absence of the other would prove
        // nothing while the player is still idle, when neither is there.
        QTRY_VERIFY(window->find(layout));
        QVERIFY(!window->find(absent));
        QCOMPARE(window->find(QStringLiteral("playerTitle"))->property("text").toString(), QStringLiteral("آهنگ 1"));
        // The two layouts show the genre in different places: the desktop one joins it to the "now
        // playing" label with a dot, the narrow one gives it a text of its own in the top bar.
        if (layout == QLatin1String("desktopPlayer"))
            QCOMPARE(window->find(QStringLiteral("desktopPlayerNowPlaying"))->property("text").toString(),
                     playerText(*window, "nowPlaying") + QStringLiteral(" · پاپ"));
        else
            QCOMPARE(window->find(QStringLiteral("playerTopBarGenre"))->property("text").toString(), QStringLiteral("پاپ"));
    }

    // Over the cover's tint, in either theme, the title and the close arrow stand out from the
    // backdrop right beside them.
    void theTextStandsOutInBothThemes_data()
    {
        // Both layouts in both themes, since the title's colour and the backdrop behind it may
        // differ in each of the four.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("light");
        QTest::newRow("narrow, light") << 480 << true;
        QTest::newRow("narrow, dark") << 480 << false;
        QTest::newRow("desktop, light") << 1440 << true;
        QTest::newRow("desktop, dark") << 1440 << false;
    }
    void theTextStandsOutInBothThemes()
    {
        QFETCH(int, width);
        QFETCH(bool, light);
        // A cover of a middling blue, as the palette shapes it: a dark tint.
        std::vector<Override> tint;
        // The colours are fixed by an override, so the tint does not depend on a cover being
        // loaded and analysed. Overrides are handed to the window as it is made, which is why this
        // test does not use playing().
        tint.push_back(nowPlayingColorsProvider.overrideWithValue(std::optional(shapeCoverColors(QColor(0x4a, 0x6c, 0xc8)))));
        serveTrack(*m_fixture, 1, 20);
        const auto window = std::make_unique<CatalogWindow>(*m_fixture, QStringLiteral("/player"), QSize(width, 900), std::move(tint));
        playServed(*m_fixture, 1);
        await(window->container().read(themeModeProvider.notifier())->store(light ? ThemeMode::Light : ThemeMode::Dark));
        // Three things have to be done before the picture is taken: the palette has switched, the
        // fade between the themes is gone, and the backdrop has its colours. A picture taken
        // earlier could show the old theme or a mixture of both.
        QTRY_COMPARE(CvThemeContext::instance().palette().isDark, !light);
        // With false, find() also returns items that are hidden, so this waits until the fade is
        // no longer there at all.
        QTRY_VERIFY(!window->find(QStringLiteral("themeFade"), false));
        QQuickItem* backdrop = nullptr;
        QTRY_VERIFY((backdrop = window->find(QStringLiteral("playerBackdrop"))) != nullptr);
        QTRY_VERIFY(!backdrop->property("colors").isNull() && backdrop->property("colors").isValid());
        QQuickItem* title = window->find(QStringLiteral("playerTitle"));
        QVERIFY(title);
        window->settle();
        const QImage picture = window->window->view().grabWindow();
        // The grabbed picture is in device pixels and the scene in logical ones. At a ratio of 2
        // the scene point (100, 50) is the pixel (200, 100); without the factor a point elsewhere
        // would be read on such a screen.
        const qreal scale = picture.devicePixelRatio();
        // Beside the centred title, where only the backdrop is drawn.
        const QPointF beside = title->mapToScene({4, title->height() / 2});
        // The ground is read from the picture, because the backdrop is a blend that no single
        // property holds. The ink is taken from the title's property, because the smoothed edges
        // of the letters would give mixed colours.
        const QColor ground = picture.pixelColor(int(beside.x() * scale), int(beside.y() * scale));
        const QColor ink = title->property("color").value<QColor>();
        // 4.5 is the least contrast WCAG asks for at level AA for text of normal size. A failure
        // names both colours.
        QVERIFY2(contrast(ink, ground) >= 4.5, qPrintable(QStringLiteral("%1 on %2").arg(ink.name(), ground.name())));
    }

    // A start that fails while the player the play actions opened is up: the player leaves the
    // stack, from the top or from beneath a page opened over it, which stays as it was.
    void aFailedStartClosesThePlayerThePlayActionsOpened_data()
    {
        QTest::addColumn<bool>("pageOver");
        QTest::newRow("the player on top") << false;
        QTest::newRow("a page over the player") << true;
    }
    // The request is held until the player stands on the stack, and in the second row until the
    // page stands over it, so the failure meets exactly the stack under test. Then the test checks
    // what is left of the stack and that the page over the player was not rebuilt.
    void aFailedStartClosesThePlayerThePlayActionsOpened()
    {
        QFETCH(bool, pageOver);
        CatalogWindow window(*m_fixture, QStringLiteral("/home"), QSize(1440, 860));
        // No such track: the service answers 404, once the test lets it.
        const QString missing = QStringLiteral("/player/track/9999/1");
        m_fixture->service->control(QStringLiteral("hold"), {{QStringLiteral("path"), missing}, {QStringLiteral("times"), 1}});
        // This goes through the play actions and not straight to the handler: they are what opens
        // /player here, from a window that starts on /home.
        PlayActions::playTrack(window.container(), 9999, {lightTrack(9999, 1)}, 1);
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/player"));
        QTRY_VERIFY(window.find(QStringLiteral("playerScreen")));
        // A QPointer turns null when its item is deleted, so a page destroyed and built again on
        // the way is noticed below instead of leaving a dangling pointer.
        QPointer<QQuickItem> post;
        if (pageOver) {
            window.router()->push(QStringLiteral("/post/1029"));
            QTRY_VERIFY(post = window.find(QStringLiteral("postBody")));
        }
        // The count is read before the release and compared as a difference, so failures counted
        // earlier do not matter. Read after the release, it could already include the one awaited.
        const int failures = m_fixture->handler->failureCountStream().value();
        // The service has to hold the request before it is told to release it, as in the spinner's
        // test.
        QTRY_COMPARE(window.requestCount(QStringLiteral("GET"), missing), 1);
        m_fixture->service->control(QStringLiteral("release"), {{QStringLiteral("path"), missing}});
        QTRY_COMPARE(m_fixture->handler->failureCountStream().value(), failures + 1);

        const QStringList left = pageOver ? QStringList{"/home", "/post/1029"} : QStringList{"/home"};
        QTRY_COMPARE(locations(window), left);
        if (pageOver) {
            // Lets the window finish its work after the player is removed, so that a rebuild of
            // the page would show by now. The page must be the same item as before and not merely
            // one of the same name.
            window.settle();
            QVERIFY(post);
            QCOMPARE(window.find(QStringLiteral("postBody")), post.data());
        }
        // Hidden items are searched too: a player that was merely made invisible would fail here.
        QVERIFY(!window.find(QStringLiteral("playerScreen"), false));
    }

    void theCoverSideFollowsTheStageAndTheWidthClass_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("visualizer");
        QTest::addColumn<double>("side");
        // The narrow rows fit a share of the stage's smaller side, up to a cap. Without the
        // visualizer 0.9 of 400 is 360, while 0.9 of 700 would be 630 and stops at 380. With it
        // 0.46 of 400 is 184, while 0.46 of 700 would be 322 and stops at 200.
        QTest::newRow("narrow 400 x 500") << 400.0 << 500.0 << false << false << 360.0;
        QTest::newRow("narrow 400 x 500, visualizer") << 400.0 << 500.0 << false << true << 184.0;
        QTest::newRow("narrow, capped") << 900.0 << 700.0 << false << false << 380.0;
        QTest::newRow("narrow, visualizer, capped") << 900.0 << 700.0 << false << true << 200.0;
        // Here the height is the smaller side: 0.9 of 300 is 270, where the width would allow 450.
        QTest::newRow("narrow, the height decides") << 500.0 << 300.0 << false << false << 270.0;
        // On the wide stage 0.82 of the height 600 would be 492, so these two rows show the caps,
        // 460 and 360 with the visualizer. The row of 400 x 300 stays below them: 0.82 of 300 is
        // 246.
        QTest::newRow("wide 1000 x 600") << 1000.0 << 600.0 << true << false << 460.0;
        QTest::newRow("wide 1000 x 600, visualizer") << 1000.0 << 600.0 << true << true << 360.0;
        QTest::newRow("wide, below the caps") << 400.0 << 300.0 << true << true << 246.0;
        // A stage has no width before it is laid out; the side is then 0 and not negative.
        QTest::newRow("no room") << 0.0 << 500.0 << true << false << 0.0;
    }
    void theCoverSideFollowsTheStageAndTheWidthClass()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, desktop);
        QFETCH(bool, visualizer);
        QFETCH(double, side);
        // The rule is called directly, without a window; the test after this one checks that the
        // stage in QML applies it.
        QCOMPARE(CoverStageSize::side(width, height, desktop, visualizer), side);
    }

    // The stage reads the visualizer style, which reduced motion turns off.
    void theStageSizesItsCoverByTheStyle_data()
    {
        QTest::addColumn<QSize>("stage");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("styled");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<double>("side");
        // The expected sides repeat those of the rule's own rows for the same stages. The third
        // row has a style and yet the size without one, because reduced motion wins.
        QTest::newRow("narrow, no style") << QSize(400, 500) << false << false << false << 360.0;
        QTest::newRow("narrow, a style") << QSize(400, 500) << false << true << false << 184.0;
        QTest::newRow("narrow, a style under reduced motion") << QSize(400, 500) << false << true << true << 360.0;
        QTest::newRow("wide, no style") << QSize(1000, 600) << true << false << false << 460.0;
        QTest::newRow("wide, a style") << QSize(1000, 600) << true << true << false << 360.0;
    }
    void theStageSizesItsCoverByTheStyle()
    {
        QFETCH(QSize, stage);
        QFETCH(bool, desktop);
        QFETCH(bool, styled);
        QFETCH(bool, reduceMotion);
        QFETCH(double, side);
        CatalogWindow window(*m_fixture, QStringLiteral("/home"), QSize(1440, 860));
        // Both preferences are stored in each row, the off values too, and before the stage is
        // made, so it is built with them and no row leans on a default.
        await(window.container().read(vizStyleProvider.notifier())->store(styled ? VizStyle::particles : VizStyle::none));
        await(window.container().read(reduceMotionProvider.notifier())->store(reduceMotion));
        const auto item = overlay(window, QStringLiteral("CoverStage { width: %1; height: %2; desktop: %3 }")
                                              .arg(stage.width())
                                              .arg(stage.height())
                                              .arg(desktop ? "true" : "false")
                                              .toUtf8());
        QVERIFY(item);
        QQuickItem* cover = CatalogWindow::find(item.get(), QStringLiteral("coverStageCover"));
        // The width is polled as it may take a moment to settle; the height and the place are read
        // once it has. For 400 x 500 without a style the cover starts at (400 - 360) / 2 = 20.
        QTRY_COMPARE(cover->width(), side);
        QCOMPARE(cover->height(), side);
        QCOMPARE(cover->x(), (stage.width() - side) / 2);
        // Without a style, or under reduced motion, the stage holds no visualizer at all.
        auto* view = qobject_cast<VisualizerView*>(CatalogWindow::find(item.get(), QStringLiteral("coverStageVisualizer"), false));
        // Searched among hidden items too, so the row without a style demands that no view exists,
        // not merely that none is seen.
        QCOMPARE(view != nullptr, styled && !reduceMotion);
        if (!view)
            return;
        // Behind the cover, filling the stage, centred on the cover's square.
        QCOMPARE(view->style(), int(VizStyle::particles));
        QCOMPARE(view->size(), QSizeF(stage));
        QCOMPARE(view->coverRect(), QRectF(cover->position(), cover->size()));
        // The z order compares siblings, so the view's parent is checked as well as the view:
        // either of them above the cover would draw over it.
        QVERIFY(view->z() <= cover->z() && view->parentItem()->z() <= cover->z());
        QVERIFY(view->ticking());

        // Reduced motion turned on while shown takes it away and gives the cover its full size.
        await(window.container().read(reduceMotionProvider.notifier())->store(true));
        QTRY_VERIFY(!CatalogWindow::find(item.get(), QStringLiteral("coverStageVisualizer"), false));
        // The same stage now gets the side without the visualizer: the cover of 400 x 500 grows
        // from 184 to 360.
        QTRY_COMPARE(cover->width(), CoverStageSize::side(stage.width(), stage.height(), desktop, false));
    }

    // The visualizer on the player's stage plays while the handler plays, and a style chosen while
    // the player is open replaces the one it shows.
    void theStageVisualizerFollowsThePlayback()
    {
        CatalogWindow window(*m_fixture, QStringLiteral("/home"), QSize(480, 860));
        // The style is stored before /player is opened, so the visualizer is part of the stage
        // from the start.
        await(window.container().read(vizStyleProvider.notifier())->store(VizStyle::ring3d));
        serveTrack(*m_fixture, 1, 20);
        window.router()->push(QStringLiteral("/player"));
        playServed(*m_fixture, 1);
        VisualizerView* view = nullptr;
        QTRY_VERIFY(view = qobject_cast<VisualizerView*>(window.find(QStringLiteral("coverStageVisualizer"))));
        QCOMPARE(view->style(), int(VizStyle::ring3d));
        QTRY_VERIFY(view->playing());

        // Neither pause() nor play() is awaited; the polls after them wait for the visualizer to
        // follow the handler's state.
        m_fixture->handler->pause();
        QTRY_VERIFY(!view->playing());
        m_fixture->handler->play();
        QTRY_VERIFY(view->playing());

        await(window.container().read(vizStyleProvider.notifier())->store(VizStyle::orb3d));
        // Read through the pointer found at the start: the view has to stay the same item while
        // its style changes.
        QTRY_COMPARE(view->style(), int(VizStyle::orb3d));
    }

    void aSeekSliderWithoutADurationIsOff_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("value");
        // Without a duration the position of 1500 is ignored and the slider rests at 0, disabled.
        // Its end is 1 and not 0, which keeps the range from being empty. In the last row 25000 of
        // 20000 ms is held to the end.
        QTest::newRow("no duration") << 0.0 << 1500.0 << false << 1.0 << 0.0;
        QTest::newRow("a duration") << 20000.0 << 1500.0 << true << 20000.0 << 1500.0;
        QTest::newRow("past the end") << 20000.0 << 25000.0 << true << 20000.0 << 20000.0;
    }
    void aSeekSliderWithoutADurationIsOff()
    {
        QFETCH(double, duration);
        QFETCH(double, position);
        QFETCH(bool, enabled);
        QFETCH(double, to);
        QFETCH(double, value);
        CatalogWindow window(*m_fixture, QStringLiteral("/home"), QSize(480, 860));
        // The slider is made alone over the home page, so the values come from the two properties
        // set here and not from a playing track.
        const auto slider = overlay(window, QStringLiteral("SeekSlider { width: 300; durationMs: %1; positionMs: %2 }")
                                                .arg(duration)
                                                .arg(position)
                                                .toUtf8());
        QVERIFY(slider);
        QCOMPARE(slider->isEnabled(), enabled);
        QCOMPARE(slider->property("to").toDouble(), to);
        QCOMPARE(slider->property("value").toDouble(), value);
    }

    void theLyricsButtonIsDimmedWithoutALyric_data()
    {
        QTest::addColumn<QString>("lyric");
        QTest::newRow("no lyric") << QString();
        QTest::newRow("a lyric") << QStringLiteral("[00:01.00]سطر اول\n[00:02.00]سطر دوم");
    }
    // Checks the button's three signs together: whether it is enabled, its colour, and whether a
    // click opens the sheet.
    void theLyricsButtonIsDimmedWithoutALyric()
    {
        QFETCH(QString, lyric);
        const auto window = playing({480, 860}, lyric);
        QQuickItem* button = nullptr;
        QTRY_VERIFY(button = window->find(QStringLiteral("playerLyricsButton")));
        // The lyric arrives with the track, which may be after the button is built, so its state
        // is polled before the colour is read.
        QTRY_COMPARE(button->isEnabled(), !lyric.isEmpty());
        // The queue button next to it gives the muted colour of an ordinary action. The lyrics
        // button differs from it in both rows: with a lyric it stands out, without one it is
        // fainter still, below half opacity.
        const QColor muted = window->find(QStringLiteral("playerQueueButton"))->property("color").value<QColor>();
        const QColor shown = button->property("color").value<QColor>();
        QCOMPARE(shown == muted, false);
        QCOMPARE(shown.alphaF() < 0.5, lyric.isEmpty());
        window->click(button);
        if (lyric.isEmpty()) {
            // An absence cannot be polled for, so the window is first given time in which a sheet
            // opened by the click would have appeared.
            window->settle();
            QVERIFY(!openPopup(*window, QStringLiteral("lyricSheet")));
        } else {
            QTRY_VERIFY(openPopup(*window, QStringLiteral("lyricSheet")));
        }
    }

    // Each row names the route, the size, the part of the screen to look in, the button and the
    // popup it opens. The same options appear in the narrow player, in the desktop control bar and
    // in the bar over the other pages, partly under the same object names.
    void eachOptionOpensItsSheet_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sheet");
        const QSize narrow(480, 860);
        const QSize wide(1440, 900);
        const QString player = QStringLiteral("/player");
        const QString home = QStringLiteral("/home");
        QTest::newRow("narrow queue") << player << narrow << "bottomActions" << "playerQueueButton" << "queueSheet";
        QTest::newRow("narrow effects") << player << narrow << "bottomActions" << "playerEffectsButton" << "audioEffectsSheet";
        QTest::newRow("narrow sleep") << player << narrow << "bottomActions" << "sleepTimerButton" << "sleepTimerSheet";
        QTest::newRow("narrow more") << player << narrow << "bottomActions" << "playerMoreButton" << "playerMenu";
        QTest::newRow("narrow quality") << player << narrow << "quickRow" << "qualityPill" << "qualitySheet";
        QTest::newRow("desktop quality") << player << wide << "desktopControlBar" << "qualityChip" << "qualitySheet";
        QTest::newRow("desktop effects") << player << wide << "desktopControlBar" << "playerEffectsButton" << "audioEffectsSheet";
        QTest::newRow("desktop sleep") << player << wide << "desktopControlBar" << "sleepTimerButton" << "sleepTimerSheet";
        QTest::newRow("desktop more") << player << wide << "desktopControlBar" << "playerMoreButton" << "playerMenu";
        QTest::newRow("bar quality") << home << wide << "barOptions" << "qualityBadge" << "qualitySheet";
        QTest::newRow("bar effects") << home << wide << "barOptions" << "barEffects" << "audioEffectsSheet";
        QTest::newRow("bar sleep") << home << wide << "barOptions" << "sleepTimerButton" << "sleepTimerSheet";
    }
    void eachOptionOpensItsSheet()
    {
        QFETCH(QString, route);
        QFETCH(QSize, size);
        QFETCH(QString, place);
        QFETCH(QString, button);
        QFETCH(QString, sheet);
        serveTrack(*m_fixture, 1, 20);
        // For the /home rows the options belong to the player bar, which is looked for once the
        // track plays.
        CatalogWindow window(*m_fixture, route, size);
        playServed(*m_fixture, 1);
        QQuickItem* options = nullptr;
        QTRY_VERIFY(options = window.find(place));
        QQuickItem* target = nullptr;
        // Searched inside its place and not in the whole window, because a name such as
        // sleepTimerButton is used in several places and the wrong one could be clicked.
        QTRY_VERIFY(target = CatalogWindow::find(options, button));
        window.click(target);
        QTRY_VERIFY(openPopup(window, sheet));
    }

    void theEffectsButtonLightsWhileAnEffectIsOn_data()
    {
        QTest::addColumn<int>("crossfade");
        QTest::addColumn<bool>("equalizer");
        QTest::addColumn<bool>("lit");
        // One effect at a time, so each is shown to light the button by itself; the first row
        // shows that it is not lit without them.
        QTest::newRow("none") << 0 << false << false;
        QTest::newRow("a crossfade") << 4 << false << true;
        QTest::newRow("the equalizer") << 0 << true << true;
    }
    void theEffectsButtonLightsWhileAnEffectIsOn()
    {
        QFETCH(int, crossfade);
        QFETCH(bool, equalizer);
        QFETCH(bool, lit);
        const auto window = playing({480, 860});
        QQuickItem* actions = nullptr;
        QTRY_VERIFY(actions = window->find(QStringLiteral("bottomActions")));
        ProviderContainer& container = window->container();
        // Both settings are written in each row, also when off, so a row does not depend on what
        // was stored before it.
        await(container.read(crossfadeProvider.notifier())->store(crossfade));
        await(container.read(audioEffectsProvider.notifier())->storeEqualizerEnabled(equalizer));
        QQuickItem* effects = CatalogWindow::find(actions, QStringLiteral("playerEffectsButton"));
        // The button for more options serves as the measure of an unlit one, so no colour of the
        // theme is written into the test.
        const QColor muted = CatalogWindow::find(actions, QStringLiteral("playerMoreButton"))->property("color").value<QColor>();
        QTRY_COMPARE(effects->property("color").value<QColor>() != muted, lit);
    }

    void theDesktopLyricsColumnTellsAnEmptyLyricFromABlankOne_data()
    {
        QTest::addColumn<QString>("lyric");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("noLyricNote");
        // Empty means no lyric at all, and the column shows its own note. Blank means a lyric of
        // nothing but white space: it is not empty, so it goes on to the lyric view, which then
        // shows its own note. The two notes are never expected together.
        QTest::newRow("empty") << QString() << true << false;
        QTest::newRow("blank") << QStringLiteral("  \n ") << false << true;
        QTest::newRow("plain") << QStringLiteral("سطر اول\nسطر دوم") << false << false;
    }
    void theDesktopLyricsColumnTellsAnEmptyLyricFromABlankOne()
    {
        QFETCH(QString, lyric);
        QFETCH(bool, empty);
        QFETCH(bool, noLyricNote);
        const auto window = playing({1440, 900}, lyric);
        QQuickItem* column = nullptr;
        QTRY_VERIFY(column = window->find(QStringLiteral("desktopLyricsColumn")));
        // The items are looked up with the hidden ones included, because both outcomes are
        // compared through isVisible(); a search for visible items would return null in the other
        // rows.
        QQuickItem* emptyColumn = CatalogWindow::find(column, QStringLiteral("desktopLyricsEmpty"), false);
        // This is polled as the lyric comes with the track; the checks below read the state that
        // goes with it.
        QTRY_COMPARE(emptyColumn->isVisible(), empty);
        QVERIFY(emptyColumn->property("text").toString() == playerText(*window, "noLyricColumn"));
        // A blank lyric reaches the lyric view, which says it has no text; a plain one shows it.
        QCOMPARE(CatalogWindow::find(column, QStringLiteral("playerLyricView"), false)->isVisible(), !empty);
        QCOMPARE(CatalogWindow::find(column, QStringLiteral("playerLyricEmpty"), false)->isVisible(), noLyricNote);
        if (!empty && !noLyricNote)
            QCOMPARE(CatalogWindow::find(column, QStringLiteral("syncedLyricsPlainText"))->property("text").toString(), lyric);
    }

    void aFileOfThisComputerGetsTheEqualizerAlone()
    {
        serveTrack(*m_fixture, 1, 20);
        CatalogWindow window(*m_fixture, QStringLiteral("/player"), QSize(1440, 900));
        // A local file is played in place of the served track. It has no favourite or download
        // button in the quick row, while the equalizer stays. Waiting for the row first keeps the
        // two absences from passing too early.
        playLocalFile(*m_fixture);
        QQuickItem* row = nullptr;
        QTRY_VERIFY(row = window.find(QStringLiteral("desktopQuickRow")));
        QVERIFY(CatalogWindow::find(row, QStringLiteral("titleEqualizer")));
        QVERIFY(!CatalogWindow::find(row, QStringLiteral("desktopQuickFavorite")));
        QVERIFY(!CatalogWindow::find(row, QStringLiteral("desktopQuickDownload")));
    }

    void theEqualizerMovesOnlyWhilePlaying()
    {
        const auto window = playing({1440, 900});
        QQuickItem* bars = nullptr;
        QTRY_VERIFY(bars = window->find(QStringLiteral("titleEqualizer")));
        // The bars have to be seen moving before the pause; otherwise the check after it would
        // also pass for bars that never started.
        QTRY_VERIFY(bars->property("animating").toBool());
        m_fixture->handler->pause();
        QTRY_VERIFY(!bars->property("animating").toBool());
    }

    // At 1024 the control bar's items stay inside it, in lines each centred.
    void theControlBarKeepsItsItemsInCentredLines()
    {
        const auto window = playing({1024, 768});
        QQuickItem* flow = nullptr;
        QTRY_VERIFY(flow = window->find(QStringLiteral("desktopControlFlow")));
        window->settle();
        // Items of different heights share a line when their centres agree: one 20 high at y 10
        // and one 40 high at y 0 both give 20. Their y alone would split them into two lines.
        QMap<int, QPair<qreal, qreal>> lines; // by vertical centre: the leftmost and rightmost edges
        for (QQuickItem* item : flow->childItems()) {
            // Hidden items and those without a width take no room in a line and would distort its
            // edges.
            if (!item->isVisible() || item->width() == 0)
                continue;
            QVERIFY(item->x() >= 0);
            QVERIFY(item->x() + item->width() <= flow->width());
            const int line = qRound(item->y() + item->height() / 2);
            // A new line starts with the item's own edges. Left to the map's default of 0 and 0,
            // the leftmost edge would stay 0 and the line would look off centre.
            if (!lines.contains(line))
                lines.insert(line, {item->x(), item->x() + item->width()});
            lines[line] = {qMin(lines[line].first, item->x()), qMax(lines[line].second, item->x() + item->width())};
        }
        // Without this the loop below would pass on a flow that has no shown items.
        QVERIFY(!lines.isEmpty());
        // The room left of the first item has to equal the room right of the last, within one
        // pixel for rounding: in a flow 1000 wide, edges at 100 and 900 leave 100 on both sides.
        for (const auto& edges : lines)
            QVERIFY(qAbs(edges.first - (flow->width() - edges.second)) <= 1);
    }

    // The lines: items that do not fit go to a further line, each line centred, its items centred
    // vertically; left to right in the right-to-left interface.
    void centredLinesWrapWhereTheWidthEnds_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("itemWidths");
        QTest::addColumn<QList<int>>("itemHeights");
        QTest::addColumn<QList<int>>("xs");
        QTest::addColumn<QList<int>>("ys");
        QTest::addColumn<int>("height");
        // Items stand 16 apart: 80 + 16 + 80 is 176, which leaves (300 - 176) / 2 = 62 on the left
        // and puts the second at 62 + 96 = 158. The line is 40 high, so the item of 20 sits at y
        // 10.
        QTest::newRow("one line") << 300 << QList<int>{80, 80} << QList<int>{20, 40} << QList<int>{62, 158} << QList<int>{10, 0} << 40;
        // A third item would need 272 of the 200, so it starts a second line. Lines are 8 apart:
        // the second begins at 20 + 8 = 28 and the whole is 48 high.
        QTest::newRow("two lines") << 200 << QList<int>{80, 80, 80, 80} << QList<int>{20, 20, 20, 20}
                                   << QList<int>{12, 108, 12, 108} << QList<int>{0, 0, 28, 28} << 48;
        // The last line is centred by its own width, (200 - 40) / 2 = 80, and not aligned with the
        // line above. It begins below the tallest item of that line, at 30 + 8 = 38.
        QTest::newRow("a short last line") << 200 << QList<int>{80, 80, 40} << QList<int>{20, 30, 10}
                                           << QList<int>{12, 108, 80} << QList<int>{5, 0, 38} << 48;
        // An item that does not fit even alone still gets its line and juts out equally on both
        // sides, (100 - 140) / 2 = -20. The next item goes below it.
        QTest::newRow("an item wider than the line") << 100 << QList<int>{140, 20} << QList<int>{20, 20}
                                                     << QList<int>{-20, 40} << QList<int>{0, 28} << 48;
    }
    void centredLinesWrapWhereTheWidthEnds()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, itemWidths);
        QFETCH(QList<int>, itemHeights);
        QFETCH(QList<int>, xs);
        QFETCH(QList<int>, ys);
        QFETCH(int, height);
        CatalogWindow window(*m_fixture, QStringLiteral("/home"), QSize(480, 860));
        QByteArray items;
        for (qsizetype i = 0; i < itemWidths.size(); ++i)
            items += QStringLiteral("Rectangle { width: %1; height: %2 }\n").arg(itemWidths[i]).arg(itemHeights[i]).toUtf8();
        // The outer item turns on mirroring for what is inside it, as the right-to-left interface
        // does; the xs still rise from left to right. The alias makes the flow reachable from the
        // outer item, which is what overlay() returns.
        const auto flow = overlay(window, "Item { LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true\n"
                                          "property alias flow: flow\nCenteredFlow { id: flow; width: " + QByteArray::number(width)
                                              + "\n" + items + "} }");
        QVERIFY(flow);
        auto* lines = flow->property("flow").value<QQuickItem*>();
        // The height is polled first, as it comes out of the layout; once it is right, the items
        // have their places and can be read directly.
        QTRY_COMPARE(lines->implicitHeight(), double(height));
        const QList<QQuickItem*> children = lines->childItems();
        // The child items come in the order in which they were declared, so the index also picks
        // the expected x and y.
        for (qsizetype i = 0; i < children.size(); ++i) {
            QCOMPARE(children[i]->x(), double(xs[i]));
            QCOMPARE(children[i]->y(), double(ys[i]));
        }
    }
};

// The class with Q_OBJECT is declared in this .cpp and not in a header, so its moc file is
// included at the end, after the class it refers to.
LIRAFON_TEST_MAIN(TestPlayerScreen)
#include "tst_player_screen.moc"
