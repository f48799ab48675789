// The desktop player bar in the client's desktop frame at 1024 and 1440 wide, over the real audio
// handler: no bar without a track, the seek slider (seeking on a drag, holding still under a
// pressed thumb), the volume's mute and remembered level with the M key's mute, a new bar's level,
// a file of this computer, the side panel toggles, and messages above the player's controls in
// every frame.
#include "../../features/player/player_tracks.h"

#include "providers/side_panel.h"
#include "providers/library_providers.h"
#include "widgets/snack_bar.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Turns shares of an item's size into a scene point, the whole-pixel form the mouse calls take. On
// a slider 200 wide, a share of 0.3 is 60 from its left edge; the default 0.5 for the height hits
// its middle. The point holds for the layout at the moment of the call, so callers settle the
// window first.
QPoint sceneOf(QQuickItem* item, qreal xShare, qreal yShare = 0.5)
{
    return item->mapToScene(QPointF(item->width() * xShare, item->height() * yShare)).toPoint();
}

} // namespace

// One fixture serves the whole run and is reset before each test. Every window is a local of its
// test, so it is gone before the fixture it refers to is reset or destroyed.
class TestDesktopPlayerBar : public QObject {
    Q_OBJECT

    std::unique_ptr<HandlerFixture> m_fixture;

    // The desktop frame on the home page, playing track 1 of 20 s.
    std::unique_ptr<CatalogWindow> playing(int width, const QString& lyric = {})
    {
        // The track is served first, since playing asks the service for it, and the window stands
        // before playback begins, so its bar sees the track arrive.
        serveTrack(*m_fixture, 1, 20, lyric);
        auto window = std::make_unique<CatalogWindow>(*m_fixture, QStringLiteral("/home"), QSize(width, 860));
        playServed(*m_fixture, 1);
        return window;
    }

    // A double in milliseconds, the unit of the seek slider, so both can be held against the same
    // numbers.
    double handlerPositionMs() { return double(m_fixture->handler->player().position().count()); }

    // Shared rows for the tests that must hold at both widths; 1024 is the narrowest width that
    // still gets the desktop frame.
    static void widths()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1024") << 1024;
        QTest::newRow("1440") << 1440;
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    // Undoes what the last test left in the shared handler and service, such as its volume and its
    // track.
    void init() { m_fixture->reset(); }

    void takesNoHeightWithoutATrackAndRunsLeftToRight_data() { widths(); }
    void takesNoHeightWithoutATrackAndRunsLeftToRight()
    {
        QFETCH(int, width);
        // Does not go through playing(), because the bar has to be seen before any track plays.
        serveTrack(*m_fixture, 1, 20);
        CatalogWindow window(*m_fixture, QStringLiteral("/home"), QSize(width, 860));
        // The false lets the lookup return an item that is not visible, as this bar still is.
        QQuickItem* bar = window.find(QStringLiteral("desktopPlayerBar"), false);
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());
        QCOMPARE(bar->height(), 0.0);

        // The item found above is kept: the same bar has to grow from 0 to 88 when the track
        // arrives, not be replaced by another one.
        playServed(*m_fixture, 1);
        QTRY_VERIFY(bar->isVisible());
        QTRY_COMPARE(bar->height(), 88.0);
        QTRY_COMPARE(bar->width(), double(width));
        window.settle();
        // Track, transport and options from left to right in the right-to-left interface.
        const qreal track = window.find(QStringLiteral("barTrackInfo"))->mapToScene({0, 0}).x();
        // Left edges in scene coordinates, so items with different parents can be compared.
        const qreal controls = window.find(QStringLiteral("barControls"))->mapToScene({0, 0}).x();
        const qreal options = window.find(QStringLiteral("barOptions"))->mapToScene({0, 0}).x();
        // The bar keeps 22 free at both ends: at 1024 wide the track part starts at 22 and the
        // options end at 1002.
        QCOMPARE(track, 22.0);
        QVERIFY(track < controls);
        QVERIFY(controls < options);
        // Mapping the item's own width gives its right edge in the scene.
        QQuickItem* shownOptions = window.find(QStringLiteral("barOptions"));
        QCOMPARE(shownOptions->mapToScene({shownOptions->width(), 0}).x(), double(width - 22));
        QCOMPARE(window.find(QStringLiteral("barTitle"))->property("text").toString(), QStringLiteral("آهنگ 1"));
    }

    void aDragSeeksAtEveryMove_data() { widths(); }
    void aDragSeeksAtEveryMove()
    {
        QFETCH(int, width);
        const auto window = playing(width);
        QQuickItem* slider = nullptr;
        QTRY_VERIFY(slider = window->find(QStringLiteral("seekSlider")));
        // The range is in milliseconds, 20 s being 20000. It has to be known before the press,
        // since the shares below are turned into positions of this range.
        QTRY_COMPARE(slider->property("to").toDouble(), 20000.0);
        QVERIFY(slider->isEnabled());

        window->settle();
        // Over 20000 ms the press lands near 6000, the first move near 10000 and the second near
        // 12000. The 11000 waited for lies between the two moves.
        QTest::mousePress(&window->window->view(), Qt::LeftButton, Qt::NoModifier, sceneOf(slider, 0.3));
        QTest::mouseMove(&window->window->view(), sceneOf(slider, 0.5));
        QTest::mouseMove(&window->window->view(), sceneOf(slider, 0.6));
        // Every move seeks at once, before the thumb is let go.
        QTRY_VERIFY(handlerPositionMs() >= 11000);
        // Released at the point of the last move, so letting go brings no new position.
        QTest::mouseRelease(&window->window->view(), Qt::LeftButton, Qt::NoModifier, sceneOf(slider, 0.6));
    }

    void aPressedThumbStaysWhereItIsHeld()
    {
        const auto window = playing(1440);
        QQuickItem* slider = window->find(QStringLiteral("seekSlider"));
        QTRY_VERIFY(slider->isEnabled());
        window->settle();
        // A press at 0.8 of 20 s lies near 16000; checking for 15000 leaves room for the thumb's
        // own width.
        QTest::mousePress(&window->window->view(), Qt::LeftButton, Qt::NoModifier, sceneOf(slider, 0.8));
        QTRY_VERIFY(handlerPositionMs() >= 15000);
        // Read before the handler is sent elsewhere, as the value the thumb must keep.
        const double held = slider->property("value").toDouble();
        QVERIFY(held >= 15000);

        // The handler moves on elsewhere; the held thumb does not follow it.
        m_fixture->handler->seek(std::chrono::milliseconds(2000));
        // Two waits come before the thumb is compared: the handler has to have moved, and
        // positionMs shows that the new position has reached the slider. Without the second one,
        // the held value could match merely because no news had arrived yet.
        QTRY_VERIFY(handlerPositionMs() < 5000);
        QTRY_VERIFY(slider->property("positionMs").toDouble() < 5000);
        QCOMPARE(slider->property("value").toDouble(), held);

        // Let go without a move, it follows the position again and seeks nowhere.
        QTest::mouseRelease(&window->window->view(), Qt::LeftButton, Qt::NoModifier, sceneOf(slider, 0.8));
        // The value falls from about 16000 to the played position. Had the release sought, the
        // handler would be back near 16000 and the next line would fail.
        QTRY_VERIFY(slider->property("value").toDouble() < 5000);
        QVERIFY(handlerPositionMs() < 5000);
    }

    // Steps on the volume: "mute" presses the button, "zero" drags the slider to its left end, "M"
    // presses the key. The control shows the handler's level after each.
    void theVolumeRemembersTheLevelBeforeTheLastMute_data()
    {
        // steps and levels run in parallel: levels[i] is expected after steps[i], so both lists of
        // a row need the same length.
        QTest::addColumn<double>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<double>>("levels");
        QTest::newRow("mute at 0.7, unmute") << 0.7 << QStringList{"mute", "mute"} << QList<double>{0, 0.7};
        // Dragging to 0 is no mute and remembers nothing, so the button has no level to return to
        // and goes to full.
        QTest::newRow("dragged to 0 without a mute") << 0.4 << QStringList{"zero", "mute"} << QList<double>{0, 1.0};
        // The first mute remembers 0.6 and the drag to 0 does not overwrite it, so the last press
        // brings back 0.6, not 1.0.
        QTest::newRow("dragged to 0 after a mute") << 0.6 << QStringList{"mute", "mute", "zero", "mute"}
                                                   << QList<double>{0, 0.6, 0, 0.6};
        // A bar that starts at 0 has seen no earlier level, so the first press goes to full.
        QTest::newRow("starting muted") << 0.0 << QStringList{"mute"} << QList<double>{1.0};
        QTest::newRow("M mutes, the button unmutes in one press") << 0.7 << QStringList{"M", "mute"} << QList<double>{0, 0.7};
        QTest::newRow("M mutes and unmutes") << 0.5 << QStringList{"M", "M"} << QList<double>{0, 0.5};
        // The two mutes are not symmetrical. The button knows the level before a mute by M, as in
        // the 0.7 row above, but M does not know the level before a mute by the button: it finds 0
        // and goes to 1.0 instead of 0.3.
        QTest::newRow("the button mutes, M unmutes to full") << 0.3 << QStringList{"mute", "M"} << QList<double>{0, 1.0};
    }
    void theVolumeRemembersTheLevelBeforeTheLastMute()
    {
        QFETCH(double, start);
        QFETCH(QStringList, steps);
        QFETCH(QList<double>, levels);
        // Set before the window exists, so the bar has to take its first value from the handler
        // and not from a later change.
        m_fixture->handler->setVolume(start);
        const auto window = playing(1024);
        QQuickItem* slider = nullptr;
        QTRY_VERIFY(slider = window->find(QStringLiteral("volumeSlider")));
        // The bar starts at the handler's level.
        QCOMPARE(slider->property("value").toDouble(), start);
        for (qsizetype step = 0; step < steps.size(); ++step) {
            if (steps[step] == QLatin1String("mute")) {
                window->click(QStringLiteral("volumeMute"));
            } else if (steps[step] == QLatin1String("M")) {
                // The key goes to the window, not to a control, so it works as a shortcut of the
                // frame.
                window->window->key(Qt::Key_M);
            } else {
                // The slider's place has to be final before the click point is computed. The click
                // at 0.01 is just inside the left end and must still give exactly 0, as the
                // comparison of doubles allows no tolerance around zero.
                window->settle();
                QTest::mouseClick(&window->window->view(), Qt::LeftButton, Qt::NoModifier, sceneOf(slider, 0.01));
            }
            // The handler is awaited first, then the slider that follows it; the next step starts
            // once both agree.
            QTRY_COMPARE(m_fixture->handler->userVolume(), levels[step]);
            QTRY_COMPARE(slider->property("value").toDouble(), levels[step]);
            // The icon has three ranges: off at exactly 0, down below 0.5, up from 0.5 on. A level
            // of 0.3 shows volume_down, while the 0.5 of the row with two M presses already shows
            // volume_up.
            QCOMPARE(window->find(QStringLiteral("volumeMute"))->property("glyph").toString(),
                     levels[step] == 0 ? QStringLiteral("volume_off") : levels[step] < 0.5 ? QStringLiteral("volume_down")
                                                                                          : QStringLiteral("volume_up"));
        }
    }

    void aPushedPagesBarStartsAtTheHandlersLevel()
    {
        const auto window = playing(1440);
        // Changed after the first bar was built, so the pushed page's bar shows 0.3 only if it
        // reads the handler's present level when it is made.
        m_fixture->handler->setVolume(0.3);
        window->router()->push(QStringLiteral("/post/1029"));
        // The page's own content is awaited before its bar is looked up, so the home page is no
        // longer the only one built.
        QTRY_VERIFY(window->find(QStringLiteral("postBody")));
        QQuickItem* slider = nullptr;
        QTRY_VERIFY(slider = window->find(QStringLiteral("volumeSlider")));
        QCOMPARE(slider->property("value").toDouble(), 0.3);
        QCOMPARE(window->find(QStringLiteral("volumeMute"))->property("glyph").toString(), QStringLiteral("volume_down"));
    }

    // A message stands above the bars and the transport at the bottom of every frame.
    void aMessageStandsAboveThePlayerControls_data()
    {
        // controls names the item whose top edge the message must not pass.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("controls");
        QTest::newRow("desktop bar") << 1440 << "/home" << "desktopPlayerBar";
        QTest::newRow("mini player, 960") << 960 << "/home" << "miniPlayer";
        // The navigation lies under the mini player at this width, so a message above the mini
        // player is above both.
        QTest::newRow("mini player and navigation, 480") << 480 << "/home" << "miniPlayer";
        QTest::newRow("full player, 1440") << 1440 << "/player" << "desktopControlBar";
        QTest::newRow("full player, 480") << 480 << "/player" << "narrowControls";
    }

    void aMessageStandsAboveThePlayerControls()
    {
        QFETCH(int, width);
        QFETCH(QString, location);
        QFETCH(QString, controls);
        const auto window = playing(width);
        // playing() already opens the home page; the other locations are pushed over it.
        if (location != u"/home")
            window->router()->push(location);
        QQuickItem* covered = nullptr;
        QTRY_VERIFY(covered = window->find(controls));
        window->settle();
        CvSnackBar::instance().show(QStringLiteral("پیام"));
        QQuickItem* message = nullptr;
        QTRY_VERIFY(message = window->find(QStringLiteral("cvSnackBar")));
        // Settles again, so the message is measured where it comes to rest and not on its way in.
        window->settle();
        const QRectF shown = message->mapRectToScene(QRectF(0, 0, message->width(), message->height()));
        // Scene y grows downwards, so the message's bottom edge may touch the top of the controls
        // but not go below it.
        QVERIFY2(shown.bottom() <= covered->mapToScene(QPointF(0, 0)).y(),
                 qPrintable(QStringLiteral("the message ends at %1, the controls start at %2")
                                .arg(shown.bottom())
                                .arg(covered->mapToScene(QPointF(0, 0)).y())));
    }

    void aFileOfThisComputerHasNoCatalogButtons()
    {
        CatalogWindow window(*m_fixture, QStringLiteral("/home"), QSize(1440, 860));
        playLocalFile(*m_fixture);
        // The title is awaited first. Before the bar shows this file, missing buttons would prove
        // nothing.
        QTRY_COMPARE(window.find(QStringLiteral("barTitle"))->property("text").toString(), QStringLiteral("فایل من"));
        for (const char* name : {"barAddToPlaylist", "barDownload", "barFavorite"})
            QVERIFY2(!window.find(QString::fromLatin1(name)), name);
        // The queue toggle shows that the options are there and only the catalog buttons are left
        // out.
        QVERIFY(window.find(QStringLiteral("barQueueToggle")));
    }

    // The answers to both taps come after the second: the heart ends where the second tap put it,
    // and so does the service.
    void twoQuickHeartTapsEndOnTheSecond()
    {
        // A track of a post the service knows, which it can add to the favourites.
        const qint64 post = 1029;
        m_fixture->serveTracks({serviceTrack(post, 0, QStringLiteral("آهنگ"), {{"128", m_fixture->stream(QStringLiteral("heart.wav"), sine(20, 440, 0.2))}}, 20)});
        CatalogWindow window(*m_fixture, QStringLiteral("/home"), QSize(1440, 860));
        m_fixture->handler->playTrack(post, 0);
        const QString favorites = QStringLiteral("/favorites/tracks");
        QQuickItem* heart = nullptr;
        QTRY_VERIFY(heart = window.find(QStringLiteral("barFavorite")));
        QCOMPARE(heart->property("shown").toBool(), false);
        // Holds the next two answers for this path, one for each tap, so neither can come back
        // before both taps are made.
        m_fixture->service->control(QStringLiteral("hold"), {{QStringLiteral("path"), favorites}, {QStringLiteral("times"), 2}});
        window.click(heart);
        // Compared without waiting: the heart changes on the tap itself, while the answer is still
        // held.
        QCOMPARE(heart->property("shown").toBool(), true);
        window.click(heart);
        QCOMPARE(heart->property("shown").toBool(), false);
        // Both taps must have reached the service before the release; otherwise the first answer
        // could arrive ahead of the second request.
        QTRY_COMPARE(countRequests(*m_fixture->service, QStringLiteral("POST"), favorites), 2);
        m_fixture->service->control(QStringLiteral("release"), {{QStringLiteral("path"), favorites}});
        // Gives both answers time to arrive, so that an answer to the first tap which turned the
        // heart on again would be seen.
        window.settle();
        window.settle();
        QCOMPARE(heart->property("shown").toBool(), false);
        // Reads the favourites through the library, so it is the stored result that must be empty
        // and not just the icon.
        QTRY_VERIFY(await(LibraryActions::library(window.container())->favoriteTracks()).isEmpty());
        QCOMPARE(heart->property("shown").toBool(), false);
    }

    void theToggleOfTheShownPanelClosesItTheOtherSwitches()
    {
        const auto window = playing(1440);
        // Reads the provider anew on each call, which lets the waiting checks see it change.
        const auto panel = [&] { return window->container().read(sidePanelProvider); };
        QQuickItem* queue = nullptr;
        QTRY_VERIFY(queue = window->find(QStringLiteral("barQueueToggle")));
        QQuickItem* lyrics = window->find(QStringLiteral("barLyricsToggle"));
        QCOMPARE(panel(), SidePanel::none);
        // The colour of a toggle whose panel is closed, taken while none is open; both toggles are
        // measured against it.
        const QColor muted = queue->property("color").value<QColor>();

        window->click(queue);
        QTRY_COMPARE(panel(), SidePanel::queue);
        QTRY_VERIFY(queue->property("color").value<QColor>() != muted);
        QCOMPARE(lyrics->property("color").value<QColor>(), muted);

        // The provider holds a single value, so opening the lyrics closes the queue without a
        // press on its toggle.
        window->click(lyrics);
        QTRY_COMPARE(panel(), SidePanel::lyric);
        QTRY_COMPARE(queue->property("color").value<QColor>(), muted);
        QVERIFY(lyrics->property("color").value<QColor>() != muted);

        // A second press on the toggle of the open panel goes back to none, not to the queue shown
        // before.
        window->click(lyrics);
        QTRY_COMPARE(panel(), SidePanel::none);
        QTRY_COMPARE(lyrics->property("color").value<QColor>(), muted);
    }
};

LIRAFON_TEST_MAIN(TestDesktopPlayerBar)
#include "tst_desktop_player_bar.moc"
