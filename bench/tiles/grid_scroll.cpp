// Scrolls a grid of 10,000 post cards over the paged grids' list model, and a bare grid of
// 10,000 plain rectangles in the same cells, each showing its card's cover (64 cover files) as a
// plain picture, 40 px a frame for 600 frames in a 1280 x 800 offscreen window under the software
// renderer, and prints the median and 99th percentile of the time between frames of each and
// their ratio. The two runs take turns, so that a busy machine weighs on both alike. Frames follow
// each other at once: the time between them is the work of a frame, not a wait for the screen.
// Then the same pinned to two cores. Goal: tiles p99 at most 16 ms, and at most 1.5 times bare.
#include "../frame_scroll.h"
#include "../page_view.h"
#include "../smoke.h"
#include "../two_cores.h"
#include "bootstrap.h"
#include "core/state/record_list_model.h"
#include "core/state/state.h"
#include "core/theme/fonts.h"
#include "data/models/post_card.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace lirafon;

namespace {

constexpr int kCards = 10000;
const int kFrames = lirafon::bench::turns(600, 30);
constexpr int kWarmUpFrames = 20;
constexpr double kStep = 40;
const int kTurns = lirafon::bench::turns(3);
constexpr int kCovers = 64;

constexpr char kTilesQml[] = R"(
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
Rectangle {
    required property var posts
    color: CvThemeContext.palette.background
    CvGridView {
        objectName: "grid"
        anchors.fill: parent
        model: parent.posts
        targetWidth: 190
        aspect: 0.72
        cellHeightFor: (w) => CvCardSize.postCellHeight(w)
        delegate: PostCardTile {
            required property var record
            card: record
            width: GridView.view.cells.cellWidth
            height: GridView.view.cells.cellHeight
        }
    }
}
)";

constexpr char kBareQml[] = R"(
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
Rectangle {
    required property var posts
    color: CvThemeContext.palette.background
    GridView {
        id: grid
        objectName: "grid"
        readonly property var cells: CvGrid.cells(count, width, 190, 0, 0.72, (w) => CvCardSize.postCellHeight(w))
        anchors.fill: parent
        model: parent.posts
        leftMargin: 16
        rightMargin: 3.5
        cellWidth: cells.cellWidth + 12
        cellHeight: cells.cellHeight + 16
        delegate: Rectangle {
            required property var record
            width: grid.cells.cellWidth
            height: grid.cells.cellHeight
            color: CvThemeContext.palette.surface
            Image {
                width: parent.width
                height: parent.width
                source: "file://" + parent.record.cover
                sourceSize: Qt.size(width, width)
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
            }
        }
    }
}
)";

QList<PostCard> cards(const QString& folder)
{
    QList<PostCard> list;
    list.reserve(kCards);
    for (int i = 0; i < kCards; ++i) {
        PostCard card;
        card.postId = i + 1;
        card.title = i % 3 ? QStringLiteral("آلبومی با عنوانی بلند که روی دو خط می‌شکند") : QStringLiteral("تک‌آهنگ");
        card.subtitle = QStringLiteral("خواننده %1").arg(i);
        card.cover = QStringLiteral("%1/cover-%2.png").arg(folder).arg(i % kCovers);
        card.trackCount = i % 4 == 0 ? 12 : 1;
        list.append(card);
    }
    return list;
}

// The times between frames while the grid scrolls, in milliseconds.
std::vector<double> scroll(QQmlEngine& engine, const char* qml, QAbstractItemModel* posts)
{
    const std::unique_ptr<QQuickView> shown = bench::pageView(engine, qml, {{"posts", QVariant::fromValue(posts)}});
    if (!shown)
        return {};
    QQuickView& view = *shown;
    auto* grid = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("grid"));

    view.show();
    return bench::scrollFrames(view, *grid, kWarmUpFrames, kFrames, kStep);
}

} // namespace

int main(int argc, char** argv)
{
    bench::useSoftwareFrames();
    QGuiApplication application(argc, argv);
    loadBundledFonts(QStringLiteral(LIRAFON_ASSETS_DIR));

    QTemporaryDir folder;
    bench::writeCovers(folder.path(), kCovers);
    RecordListModel<PostCard> posts;
    posts.resetRecords(cards(folder.path()));

    ProviderContainer container;
    QQmlEngine engine;
    prepareQmlEngine(engine);
    attachContainer(engine, container);

    std::vector<double> tiles;
    std::vector<double> bare;
    for (int turn = 0; turn < kTurns; ++turn) {
        const std::vector<double> tileTimes = scroll(engine, kTilesQml, &posts);
        const std::vector<double> bareTimes = scroll(engine, kBareQml, &posts);
        if (tileTimes.empty() || bareTimes.empty())
            return 1;
        tiles.insert(tiles.end(), tileTimes.begin(), tileTimes.end());
        bare.insert(bare.end(), bareTimes.begin(), bareTimes.end());
    }

    const double tileMedian = bench::percentile(tiles, 0.5);
    const double tileP99 = bench::percentile(tiles, 0.99);
    const double bareMedian = bench::percentile(bare, 0.5);
    const double bareP99 = bench::percentile(bare, 0.99);
    std::printf("frames per grid: %zu (%d turns of %d, 40 px each)\n", tiles.size(), kTurns, kFrames);
    std::printf("post card tiles: median %.2f ms, p99 %.2f ms\n", tileMedian, tileP99);
    std::printf("bare rectangles: median %.2f ms, p99 %.2f ms\n", bareMedian, bareP99);
    std::printf("ratio: median %.2fx, p99 %.2fx (goal: tiles p99 <= 16 ms and <= 1.5x bare)\n", tileMedian / bareMedian,
                tileP99 / bareP99);
    return bench::againOnTwoCores();
}
