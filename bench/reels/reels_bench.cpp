// Swiping through reels: the client's reels page at 1280 x 800 on a display (run it under
// xvfb-run), libmpv drawing through its render API, the demo's 9:16 clips (540 x 960 H.264) taken
// from the reel cache, which the pool's preloading fills ahead of the swipes.
//
// Swipe: from the pager's page change to the first frame the window swaps once the next reel's
// player plays. The next reel is one the pool has already opened and paused, so it is compared
// with a bare libmpv handle (a render context of its own) that has loaded the same cached file and
// drawn it paused, from its unpausing to its next drawn frame. Goal: at most 1.5x. A jump to a
// reel two on, which the pool has not opened, is compared with a bare handle made, loaded and
// played to its first drawn frame. The two take turns, medians compared.
//
// Memory: c is the mean growth of resident memory per bare handle (same file, same render path,
// paused on its first frame, after a warm-up handle). The page's growth over 40 swipes, on a
// second visit without bare handles in between, from the home page before the reels page opens
// (libmpv already loaded) to after the swipes, must stay within 3 x c x 1.3: the pool keeps three
// players, whatever the number of swipes. Resident sizes are read after malloc_trim.
#include "../smoke.h"
#include "../two_cores.h"
#include "../../tests/app/features/catalog_window.h"

#include "features/reels/reels_screen_state.h"
#include "services/mpv/mpv_client.h"
#include "services/mpv/mpv_node.h"
#include "services/video/mpv_video_player.h"
#include "services/video/reel_video_cache.h"

#include "generated_video.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QUrl>

#include <mpv/render.h>
#include <mpv/render_gl.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

using namespace lirafon;

namespace {

const int kSwipes = bench::turns(25, 2);
const int kColdSwipes = bench::turns(7, 1);
const int kMemorySwipes = bench::turns(40, 3);
const int kBareHandles = bench::turns(3, 1);
constexpr int kWaitMs = 20000;
constexpr qint64 kFirstReel = 1701;
constexpr qint64 kLastReel = 1745;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Resident memory in bytes, after the C allocator has handed back what it can.
double residentBytes()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() * 1024;
    }
    return 0;
}

// A libmpv handle with the video players' options and a render context of its own, drawing into a
// framebuffer of an offscreen OpenGL context on this thread.
class BareHandle {
public:
    BareHandle(QOpenGLContext& gl, QOffscreenSurface& surface) : m_gl(gl), m_surface(surface) {}
    ~BareHandle()
    {
        if (m_context) {
            m_gl.makeCurrent(&m_surface);
            mpv_render_context_free(m_context);
            m_gl.doneCurrent();
        }
    }

    // Loads the file, paused or playing, and waits for its first drawn frame; false when none came
    // in time.
    bool loadToFirstFrame(const QString& file, bool paused = true)
    {
        m_client = MpvClient::create({{"vo", "libmpv"}, {"keep-open", "yes"}, {"pause", paused ? "yes" : "no"}, {"idle", "yes"},
                                      {"hr-seek", "yes"}, {"ao", "null"}});
        m_gl.makeCurrent(&m_surface);
        m_target = std::make_unique<QOpenGLFramebufferObject>(540, 960);
        mpv_opengl_init_params init{[](void*, const char* name) -> void* {
                                        QOpenGLContext* current = QOpenGLContext::currentContext();
                                        return current ? reinterpret_cast<void*>(current->getProcAddress(name)) : nullptr;
                                    },
                                    nullptr};
        const char* apiType = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(apiType)},
                                     {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        const bool made = mpv_render_context_create(&m_context, m_client->handle(), params) >= 0;
        m_gl.doneCurrent();
        if (!made) {
            m_context = nullptr;
            return false;
        }
        mpv_render_context_set_update_callback(
            m_context, [](void* updates) { static_cast<std::atomic<int>*>(updates)->fetch_add(1); }, &m_updates);
        auto loading = MpvNodeMap::command("loadfile");
        loading->add("url", QFile::encodeName(file)).add("flags", QByteArrayLiteral("replace"));
        if (m_client->send(std::move(loading)) < 0)
            return false;
        return QTest::qWaitFor([this] { return drawIfDue(); }, kWaitMs);
    }

    // Unpauses the loaded file and waits for the next frame drawn; false when none came in time.
    bool playToNextFrame()
    {
        m_updates = 0;
        m_client->setFlag("pause", false);
        return QTest::qWaitFor([this] { return drawIfDue(); }, kWaitMs);
    }

private:
    bool drawIfDue()
    {
        if (m_updates.exchange(0) == 0)
            return false;
        m_gl.makeCurrent(&m_surface);
        bool drawn = false;
        if (mpv_render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME) {
            mpv_opengl_fbo fbo{int(m_target->handle()), m_target->width(), m_target->height(), 0};
            int flipY = 0;
            mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                         {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                         {MPV_RENDER_PARAM_INVALID, nullptr}};
            drawn = mpv_render_context_render(m_context, params) >= 0;
            m_gl.functions()->glFinish();
        }
        m_gl.doneCurrent();
        return drawn;
    }

    QOpenGLContext& m_gl;
    QOffscreenSurface& m_surface;
    std::unique_ptr<MpvClient> m_client;
    std::unique_ptr<QOpenGLFramebufferObject> m_target;
    mpv_render_context* m_context = nullptr;
    std::atomic<int> m_updates{0};
};

ReelsScreenState* pageState(test::CatalogWindow& window)
{
    QQuickItem* screen = window.find(QStringLiteral("reelsScreen"));
    return screen ? qobject_cast<ReelsScreenState*>(screen->property("page").value<QObject*>()) : nullptr;
}

// Moves the pager one page on and measures until the window swaps a frame after that page's
// player plays; a negative time when it did not in time.
double swipeTo(test::CatalogWindow& window, ReelsScreenState& state, int page)
{
    QQuickWindow& view = window.window->view();
    QElapsedTimer clock;
    // The window swaps its frames on its render thread.
    std::atomic<double> playingAt = -1;
    std::atomic<double> swappedAt = -1;
    const QMetaObject::Connection swaps = QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        if (playingAt >= 0 && swappedAt < 0)
            swappedAt = double(clock.nsecsElapsed()) / 1e6;
    }, Qt::DirectConnection);
    clock.start();
    window.find(QStringLiteral("reelsPager"))->setProperty("currentIndex", page);
    const bool done = QTest::qWaitFor([&] {
        VideoPlayer* player = state.playerAt(page);
        if (playingAt < 0 && player && player->playing()) {
            playingAt = double(clock.nsecsElapsed()) / 1e6;
            view.update();
        }
        return swappedAt >= 0;
    }, kWaitMs);
    QObject::disconnect(swaps);
    return done ? swappedAt.load() : -1.0;
}

// Whether the page's reel has a video the service serves: the demo feed holds a reel without one
// and one whose file is missing, which the page shows by their posters alone.
bool playable(ReelsScreenState& state, int page, const QDir& media)
{
    const QString url = state.reelAt(page).videoUrl;
    return !url.isEmpty() && media.exists(QStringLiteral("video/") + QUrl(url).fileName());
}

// The next page, once the feed holds it (the next feed page arrives on its own near the end).
bool nextPageArrives(ReelsScreenState& state, int page)
{
    return QTest::qWaitFor([&] { return state.count() > page; }, kWaitMs);
}

// Moves `step` reels on, to the next reel with a video (passing those without one unmeasured); the
// time of the move, or a negative one when the feed ended or the reel did not play in time. With
// a step of 1 the reel is one the pool has opened; with 2, one it has not.
double swipeOn(test::CatalogWindow& window, ReelsScreenState& state, const QDir& media, int& shown, int step = 1)
{
    for (;;) {
        if (!nextPageArrives(state, shown + step)) {
            std::fprintf(stderr, "the feed ends at %d reels\n", state.count());
            return -1;
        }
        if (playable(state, shown + step, media))
            break;
        window.find(QStringLiteral("reelsPager"))->setProperty("currentIndex", ++shown);
        QTest::qWait(500);
    }
    shown += step;
    const double took = swipeTo(window, state, shown);
    if (took < 0)
        std::fprintf(stderr, "reel %d does not play\n", shown);
    return took;
}

// Opens the reels page from the home page and waits for its first reel to play.
ReelsScreenState* openReels(test::CatalogWindow& window)
{
    window.open(QStringLiteral("/reels"));
    ReelsScreenState* state = nullptr;
    if (!QTest::qWaitFor([&] { return (state = pageState(window)) && state->playerAt(0) && state->playerAt(0)->playing(); }, kWaitMs)) {
        std::fprintf(stderr, "the first reel does not play\n");
        return nullptr;
    }
    return state;
}

// Back to the home page, every player gone.
bool leaveReels(test::CatalogWindow& window)
{
    window.router()->leave();
    if (QTest::qWaitFor([] { return MpvVideoPlayer::liveHandles() == 0; }, kWaitMs))
        return true;
    std::fprintf(stderr, "the reel players do not go\n");
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    test::isolateEnvironment();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);

    try {
        test::HandlerFixture fixture;
        fixture.reset();
        const QDir media(fixture.mediaFolder());
        const QString clip = media.filePath(QStringLiteral("video/clip.mp4"));
        if (!media.mkpath(QStringLiteral("video")) || !test::writeTestVideo(clip, {540, 960}, 8)) {
            std::fprintf(stderr, "the clip cannot be made\n");
            return 1;
        }
        for (qint64 id = kFirstReel; id <= kLastReel; ++id)
            QFile::link(clip, media.filePath(QStringLiteral("video/reel-%1.mp4").arg(id)));

        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext gl;
        if (!gl.create()) {
            std::fprintf(stderr, "no OpenGL context: run under xvfb-run\n");
            return 1;
        }

        // c: a warm-up handle first, so that libmpv and its decoders are loaded before the measure.
        std::vector<std::unique_ptr<BareHandle>> bare;
        bare.push_back(std::make_unique<BareHandle>(gl, surface));
        if (!bare.back()->loadToFirstFrame(clip)) {
            std::fprintf(stderr, "a bare handle draws no frame\n");
            return 1;
        }
        const double beforeBare = residentBytes();
        for (int handle = 0; handle < kBareHandles; ++handle) {
            bare.push_back(std::make_unique<BareHandle>(gl, surface));
            if (!bare.back()->loadToFirstFrame(clip)) {
                std::fprintf(stderr, "a bare handle draws no frame\n");
                return 1;
            }
        }
        const double perHandle = (residentBytes() - beforeBare) / kBareHandles;
        bare.clear();
        if (!QTest::qWaitFor([] { return MpvClient::liveHandles() == 0; }, kWaitMs)) {
            std::fprintf(stderr, "the bare handles do not go\n");
            return 1;
        }

        std::vector<Override> extra;
        extra.push_back(videoPlayerOptionsProvider.overrideWithValue(MpvOptions{{"ao", "null"}}));
        test::CatalogWindow window(fixture, QStringLiteral("/home"), QSize(1280, 800), std::move(extra));
        window.settle();
        ReelsScreenState* state = openReels(window);
        if (!state)
            return 1;
        int shown = 0;
        // Warm: the pool's opened neighbour against a bare handle loaded and paused beforehand.
        // Cold: a reel the pool has not opened against a bare handle made inside the clock.
        for (const bool warm : {true, false}) {
            std::vector<double> page;
            std::vector<double> bareFrame;
            const int swipes = warm ? kSwipes : kColdSwipes;
            for (int swipe = 0; swipe < swipes; ++swipe) {
                const double took = swipeOn(window, *state, media, shown, warm ? 1 : 2);
                if (took < 0)
                    return 1;
                page.push_back(took);
                const QString cached = ReelVideoCache::pathFor(state->reelAt(shown).videoUrl);
                const QString file = QFile::exists(cached) ? cached : clip;
                BareHandle handle(gl, surface);
                if (warm && !handle.loadToFirstFrame(file)) {
                    std::fprintf(stderr, "a bare handle draws no frame\n");
                    return 1;
                }
                QElapsedTimer clock;
                clock.start();
                if (!(warm ? handle.playToNextFrame() : handle.loadToFirstFrame(file, false))) {
                    std::fprintf(stderr, "a bare handle draws no frame\n");
                    return 1;
                }
                bareFrame.push_back(double(clock.nsecsElapsed()) / 1e6);
            }
            const double pageMedian = median(page);
            const double bareMedian = median(bareFrame);
            if (warm)
                std::printf("swipe to the next reel, opened by the pool: median %.1f ms over %d swipes; bare handle, loaded and "
                            "paused, unpaused to its next frame: median %.1f ms; ratio %.2fx (goal: at most 1.5x)\n",
                            pageMedian, swipes, bareMedian, pageMedian / bareMedian);
            else
                std::printf("jump to a reel the pool has not opened: median %.1f ms over %d jumps; bare handle made, loaded and "
                            "played to its first frame: median %.1f ms; ratio %.2fx\n",
                            pageMedian, swipes, bareMedian, pageMedian / bareMedian);
        }
        if (!leaveReels(window))
            return 1;

        // A second visit without bare handles in between, so that their own churn is not counted.
        const double beforePage = residentBytes();
        state = openReels(window);
        if (!state)
            return 1;
        shown = 0;
        for (int swipe = 0; swipe < kMemorySwipes; ++swipe) {
            if (swipeOn(window, *state, media, shown) < 0)
                return 1;
        }
        const double growth = residentBytes() - beforePage;
        const double bound = 3 * perHandle * 1.3;
        std::printf("memory: %.1f MB per bare handle (c); the reels page grew by %.1f MB over %d swipes "
                    "(goal: at most 3 x c x 1.3 = %.1f MB)\n",
                    perHandle / 1e6, growth / 1e6, kMemorySwipes, bound / 1e6);
        if (!leaveReels(window))
            return 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return bench::againOnTwoCores();
}
