// What drawing the full player costs while it plays: the client's root view on /player at 1440 x
// 900, and at 480 x 900 with the lyric sheet open, playing a two-minute track whose lyric has 200
// lines 0.6 s apart through the real audio handler (libmpv without a sound device), against a bare
// page where one text moves. The two take turns in one run, so that a busy machine slows them
// alike; offscreen, software renderer. A frame's time runs from the window's update request to
// its swapped frame (polish, sync, render, flush); the gap between frames shows stalls outside
// drawing. Goal: the player's p99 frame time at most 16 ms. Last, at 1440 x 900, the next track
// brings a lyric of 100,000 timed lines to the desktop lyric column: goal, no frame and no gap
// between frames over 50 ms from the change of track until a second after the first swapped frame
// that shows the lyric's lines (which must come within 30 s, or the run fails).
#include "../smoke.h"
#include "../../tests/app/features/catalog_window.h"
#include "core/utils/lrc/lrc_lyrics.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace lirafon;

namespace {

const int kTurns = lirafon::bench::turns(5);
const int kTurnMs = lirafon::bench::turns(2000, 400); // five turns of two seconds: ten seconds of each page
// The long lyric is measured until a second after it is shown, and fails the run if it is not
// shown by then.
constexpr int kAfterShownMs = 1000;
constexpr int kLongestArrivalMs = 30000;

constexpr qint64 kPostId = 9001;
constexpr qint64 kTrackIndex = 1;
constexpr qint64 kLongLyricTrackIndex = 2;
constexpr int kLongLyricLines = 100'000;

constexpr char kBareQml[] = R"(
import QtQuick
Rectangle {
    color: "#101014"
    Text {
        id: moving
        y: parent.height / 2
        text: "Lira Fon"
        color: "white"
        NumberAnimation on x { from: 0; to: 400; duration: 2000; loops: Animation.Infinite }
    }
}
)";

// `count` lines, one every 0.6 s.
QString steadyLyric(int count = 200)
{
    QStringList lines;
    for (int line = 0; line < count; ++line) {
        const qint64 ms = line * 600LL;
        lines.append(QStringLiteral("[%1:%2.%3]سطر شماره‌ی %4 از متن آهنگ")
                         .arg(ms / 60000, 2, 10, QChar(u'0'))
                         .arg(ms / 1000 % 60, 2, 10, QChar(u'0'))
                         .arg(ms % 1000 / 10, 2, 10, QChar(u'0'))
                         .arg(line + 1));
    }
    return lines.join(u'\n');
}

// Frame times and gaps of one window while it is measured.
class FrameMeter : public QObject {
public:
    explicit FrameMeter(QQuickWindow& window) : m_window(window)
    {
        m_window.installEventFilter(this);
        // The scene is read while the frame is synchronised, so the swap that follows shows it.
        connect(&m_window, &QQuickWindow::beforeSynchronizing, this, [this] {
            m_shownInFrame = m_measuring && m_shown && shownAt < 0 && m_shown();
        }, Qt::DirectConnection);
        connect(&m_window, &QQuickWindow::frameSwapped, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (!m_measuring)
                return;
            if (m_shownInFrame && shownAt < 0)
                shownAt = double(now - m_startedAt) / 1e6;
            if (m_requestedAt >= 0)
                frames.push_back(double(now - m_requestedAt) / 1e6);
            if (m_lastSwap >= 0)
                gaps.push_back(double(now - m_lastSwap) / 1e6);
            m_requestedAt = -1;
            m_lastSwap = now;
        });
        m_clock.start();
    }

    // `change` runs once the measure has started.
    void measure(int ms, const std::function<void()>& change = {})
    {
        start();
        if (change)
            change();
        QTest::qWait(ms);
        m_measuring = false;
    }

    // Measures from `change` until `afterMs` after the first swapped frame drawn while `shown`
    // held, or for `longestMs` when none comes; `shownAt` tells when it came.
    void measureUntilShown(const std::function<void()>& change, const std::function<bool()>& shown, int afterMs, int longestMs)
    {
        m_shown = shown;
        start();
        change();
        if (QTest::qWaitFor([this] { return shownAt >= 0; }, longestMs))
            QTest::qWait(afterMs);
        m_measuring = false;
        m_shown = nullptr;
    }

    std::vector<double> frames;
    std::vector<double> gaps;
    // Milliseconds from the start of the measure to the first frame that showed what was watched
    // for; -1 before.
    double shownAt = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_measuring && event->type() == QEvent::UpdateRequest && m_requestedAt < 0)
            m_requestedAt = m_clock.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    void start()
    {
        m_measuring = true;
        m_requestedAt = -1;
        m_lastSwap = -1;
        shownAt = -1;
        m_startedAt = m_clock.nsecsElapsed();
        m_window.update();
    }

    QQuickWindow& m_window;
    QElapsedTimer m_clock;
    bool m_measuring = false;
    qint64 m_requestedAt = -1;
    qint64 m_lastSwap = -1;
    qint64 m_startedAt = 0;
    std::function<bool()> m_shown;
    bool m_shownInFrame = false;
};

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

// The two pages in turns: the player's window, then the bare one, each alone on the screen.
void compare(const char* name, QQuickView& player, QQuickView& bare)
{
    FrameMeter playerMeter(player);
    FrameMeter bareMeter(bare);
    for (int turn = 0; turn < kTurns; ++turn) {
        bare.hide();
        player.show();
        playerMeter.measure(kTurnMs);
        player.hide();
        bare.show();
        bareMeter.measure(kTurnMs);
    }
    player.show();
    const double playerMedian = quantile(playerMeter.frames, 0.5);
    const double playerP99 = quantile(playerMeter.frames, 0.99);
    const double bareMedian = quantile(bareMeter.frames, 0.5);
    const double bareP99 = quantile(bareMeter.frames, 0.99);
    std::printf("%s: %zu frames; frame time median %.2f ms, p99 %.2f ms (goal: p99 at most 16 ms)\n", name,
                playerMeter.frames.size(), playerMedian, playerP99);
    std::printf("  bare page: %zu frames; frame time median %.2f ms, p99 %.2f ms\n", bareMeter.frames.size(), bareMedian,
                bareP99);
    std::printf("  ratio: median %.1fx, p99 %.1fx\n", playerMedian / bareMedian, playerP99 / bareP99);
    std::printf("  gap between frames p99: %.2f ms, bare page %.2f ms\n", quantile(playerMeter.gaps, 0.99),
                quantile(bareMeter.gaps, 0.99));
}

// The longest frame and the longest gap between frames while `change` lands on the window, until a
// while after a frame shows what `shown` looks for; false when none shows it in time.
bool worstUntilShown(const char* name, QQuickView& view, const std::function<void()>& change, const std::function<bool()>& shown)
{
    FrameMeter meter(view);
    meter.measureUntilShown(change, shown, kAfterShownMs, kLongestArrivalMs);
    if (meter.shownAt < 0) {
        std::fprintf(stderr, "%s: not shown in any frame within %d s\n", name, kLongestArrivalMs / 1000);
        return false;
    }
    std::printf("%s: shown in a frame %.0f ms after the change; %zu frames until %d ms after it; longest frame %.2f ms, "
                "longest gap between frames %.2f ms (goal: none over 50 ms)\n",
                name, meter.shownAt, meter.frames.size(), kAfterShownMs, quantile(meter.frames, 1.0), quantile(meter.gaps, 1.0));
    return true;
}

// A list of the long lyric's lines on the window (as many as a lyric view reads of it), with rows
// laid out in a part of it a person sees.
bool longLyricShown(QQuickView& view)
{
    static constexpr qsizetype kLinesRead = std::min<qsizetype>(kLongLyricLines, LrcLyrics::kMaxLines);
    const QQuickItem* list = test::CatalogWindow::find(view.contentItem(), QStringLiteral("syncedLyricsList"));
    if (!list || list->property("count").toInt() != kLinesRead || list->width() <= 0 || list->height() <= 0)
        return false;
    const QRectF onWindow = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const auto* rows = list->property("contentItem").value<QQuickItem*>();
    return onWindow.intersects(QRectF(QPointF(0, 0), view.size())) && rows && !rows->childItems().isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    test::isolateEnvironment();
    QGuiApplication application(argc, argv);

    try {
        test::HandlerFixture fixture;
        fixture.reset();
        const QString stream = fixture.stream(QStringLiteral("steady.wav"), test::sine(120, 330, 0.2));
        fixture.serveTracks({test::serviceTrack(kPostId, kTrackIndex, QStringLiteral("سطرها"), {{"128", stream}}, 120, steadyLyric()),
                             test::serviceTrack(kPostId, kLongLyricTrackIndex, QStringLiteral("صد هزار سطر"), {{"128", stream}}, 120,
                                                steadyLyric(kLongLyricLines))});
        test::CatalogWindow window(fixture, QStringLiteral("/player"), QSize(1440, 900));
        fixture.handler->playTrack(kPostId, kTrackIndex);
        if (!QTest::qWaitFor([&] { return fixture.handler->playbackState().value().playing && window.find(QStringLiteral("desktopPlayer")); },
                             30000)) {
            std::fprintf(stderr, "the track does not play on the desktop player\n");
            return 1;
        }

        QQuickView bare;
        bare.setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlComponent component(bare.engine());
        component.setData(kBareQml, QUrl(QStringLiteral("qrc:/bench/Bare.qml")));
        auto* root = qobject_cast<QQuickItem*>(component.create());
        if (!root) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        bare.setContent(QUrl(), &component, root);
        bare.resize(1440, 900);

        compare("player at 1440 x 900", window.window->view(), bare);
        bare.hide();
        if (!worstUntilShown("player at 1440 x 900 taking a lyric of 100,000 lines", window.window->view(),
                             [&] { fixture.handler->playTrack(kPostId, kLongLyricTrackIndex); },
                             [&] { return longLyricShown(window.window->view()); }))
            return 1;

        window.resize(480, 900);
        bare.resize(480, 900);
        QQuickItem* lyrics = nullptr;
        if (!QTest::qWaitFor([&] { return (lyrics = window.find(QStringLiteral("playerLyricsButton"))) != nullptr; }, 10000)) {
            std::fprintf(stderr, "the narrow player has no lyrics button\n");
            return 1;
        }
        QMetaObject::invokeMethod(lyrics, "tapped");
        const auto sheetOpen = [&] {
            const QList<QObject*> objects = window.window->view().contentItem()->findChildren<QObject*>(QStringLiteral("lyricSheet"));
            return std::any_of(objects.begin(), objects.end(), [](QObject* sheet) { return sheet->property("opened").toBool(); });
        };
        if (!QTest::qWaitFor(sheetOpen, 10000)) {
            std::fprintf(stderr, "the lyric sheet does not open\n");
            return 1;
        }
        compare("player at 480 x 900 with the lyric sheet", window.window->view(), bare);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
