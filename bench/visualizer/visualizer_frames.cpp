// What the visualizer costs a frame: each style of the gallery page alone and the gallery of all
// five, each against a bare page of one animated Rectangle, 600 frames each in turns, in a
// 1280 x 800 window. Run it under xvfb-run so that the shader styles draw. A frame's time is from
// beforeSynchronizing to frameSwapped (the canvas styles paint while the scene is synchronised),
// not the interval between frames, which on Xvfb has no vsync to pace it; the per-frame step of
// the signal and scene is timed apart on a view of its own and added. Goal: 60 frames a second,
// p99 at most 16 ms per style. A run takes about four minutes; each page's line is printed as soon
// as it is measured; pages named as arguments (auroraGlow … orb3d, gallery) are measured alone.
#include "../page_view.h"
#include "../percentile.h"
#include "../smoke.h"
#include "bootstrap.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "core/theme/fonts.h"
#include "visualizer/visualizer_view.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace lirafon;

namespace {

const int kFrames = lirafon::bench::turns(600, 30);
const int kTurns = lirafon::bench::turns(2);
// A page that stops drawing ends its turn after this long rather than holding the run.
constexpr int kTurnLimitMs = 60000;

constexpr char kBareQml[] = R"(
import QtQuick
Rectangle {
    color: "#101014"
    Rectangle {
        width: 200; height: 200; color: "#ff2d87"
        NumberAnimation on x { from: 0; to: 1000; duration: 2000; loops: Animation.Infinite }
    }
}
)";

QByteArray demoPage(const QString& styleName)
{
    const QByteArray properties = styleName.isNull() ? QByteArray() : "styleName: \"" + styleName.toUtf8() + "\"";
    return "import QtQuick\nimport Lirafon.Visualizer\nVizDemoScreen { " + properties + " }\n";
}

// The render times of `frames` frames of the page, in milliseconds.
std::vector<double> renderTimes(QQmlEngine& engine, const QByteArray& qml)
{
    const std::unique_ptr<QQuickView> shown = bench::pageView(engine, qml);
    if (!shown)
        return {};
    QQuickView& view = *shown;

    QMutex lock;
    std::vector<double> times;
    QElapsedTimer clock;
    // The scene graph may render on its own thread: these run there.
    const QMetaObject::Connection started =
        QObject::connect(&view, &QQuickWindow::beforeSynchronizing, &view, [&] { clock.start(); }, Qt::DirectConnection);
    QEventLoop loop;
    const QMetaObject::Connection swapped = QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&] {
            QMutexLocker locked(&lock);
            if (clock.isValid())
                times.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (int(times.size()) >= kFrames + 30)
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    QTimer::singleShot(kTurnLimitMs, &loop, &QEventLoop::quit);
    view.show();
    loop.exec();
    QObject::disconnect(started);
    QObject::disconnect(swapped);
    QMutexLocker locked(&lock);
    if (int(times.size()) < kFrames + 30) {
        std::fprintf(stderr, "the page drew %zu frames in %d s\n", times.size(), kTurnLimitMs / 1000);
        return {};
    }
    // The first frames load the page and its shaders.
    return {times.begin() + 30, times.end()};
}

// Milliseconds of one frame step of the signal and the scene of `style`.
double stepTime(int style)
{
    VisualizerView view;
    view.setSize(QSizeF(1280, 800));
    view.setCoverRect(QRectF(540, 300, 200, 200));
    view.setPlaying(true);
    view.setStyle(style);
    QElapsedTimer clock;
    clock.start();
    for (int frame = 0; frame < kFrames; ++frame)
        view.onTick(frame * 16);
    return double(clock.nsecsElapsed()) / 1e6 / kFrames;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    // Under xvfb-run the output is a pipe: without this, nothing shows until the end.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    loadBundledFonts(QStringLiteral(LIRAFON_ASSETS_DIR));
    // The page's back button asks the router whether it can go back; no redirect is needed here.
    ProviderContainer container({routerProvider.overrideWith([](RefHandle) { return std::make_shared<Router>(Router::Redirect()); })});
    QQmlEngine engine;
    prepareQmlEngine(engine);
    attachContainer(engine, container);

    struct Page {
        const char* name;
        QString styleName;
        int style;
    };
    const std::vector<Page> pages{
        {"auroraGlow", QStringLiteral("auroraGlow"), 1}, {"particles", QStringLiteral("particles"), 2},
        {"ring3d", QStringLiteral("ring3d"), 3},         {"tunnel3d", QStringLiteral("tunnel3d"), 4},
        {"orb3d", QStringLiteral("orb3d"), 5},           {"gallery", QString(), -1},
    };
    // Pages named on the command line are measured alone, in the table's order.
    const QStringList only = application.arguments().mid(1);
    std::printf("%-10s %22s %22s %10s\n", "page", "median / p99 (ms)", "bare median / p99", "step (ms)");
    for (const Page& page : pages) {
        if (!only.isEmpty() && !only.contains(QLatin1String(page.name)))
            continue;
        std::vector<double> shown;
        std::vector<double> bare;
        for (int turn = 0; turn < kTurns; ++turn) {
            const std::vector<double> pageTimes = renderTimes(engine, demoPage(page.styleName));
            const std::vector<double> bareTimes = renderTimes(engine, kBareQml);
            if (pageTimes.empty() || bareTimes.empty())
                return 1;
            shown.insert(shown.end(), pageTimes.begin(), pageTimes.end());
            bare.insert(bare.end(), bareTimes.begin(), bareTimes.end());
        }
        double step = 0;
        if (page.style > 0) {
            step = stepTime(page.style);
        } else {
            for (int style = 1; style <= 5; ++style)
                step += stepTime(style);
        }
        for (double& time : shown)
            time += step;
        std::printf("%-10s %10.2f / %-9.2f %10.2f / %-9.2f %10.3f\n", page.name, bench::percentile(shown, 0.5),
                    bench::percentile(shown, 0.99), bench::percentile(bare, 0.5), bench::percentile(bare, 0.99), step);
    }
    return 0;
}
