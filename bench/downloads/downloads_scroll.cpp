// Scrolls the downloads screen over a real download database of 5,000 finished downloads (covers
// generated on disk), signed in on the local fake service, and a bare ListView of the same rows
// (a rounded square showing the row's cover and two texts each), 40 px a frame for 600 frames in an
// offscreen window under the software renderer: one column at 800 wide and the two panes at 1280.
// Prints the median and 99th percentile of the time between frames of each and their ratio. The
// screen and the bare list take turns, so that a busy machine weighs on both alike. Frames follow
// each other at once: the time between them is the work of a frame. Then the same pinned to two
// cores. Goals: p99 at most 16 ms, and at most 1.5 times the bare list's.
#include "../frame_scroll.h"
#include "../page_view.h"
#include "../smoke.h"
#include "../two_cores.h"
#include "api_session.h"
#include "fake_service_process.h"

#include "app_services.h"
#include "bootstrap.h"
#include "core/state/record_list_model.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "core/theme/fonts.h"
#include "providers/auth_controller.h"

#include <QElapsedTimer>
#include <QEventLoop>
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

const int kRows = lirafon::bench::turns(5000, 300);
const int kFrames = lirafon::bench::turns(600, 30);
constexpr int kWarmUpFrames = 20;
constexpr double kStep = 40;
const int kTurns = lirafon::bench::turns(3);
constexpr int kCovers = 64;
constexpr qint64 kPostBase = 800000;

constexpr char kScreenQml[] = R"(
import QtQuick
import Lirafon.Downloads
DownloadsScreen {}
)";

void fill(DownloadDb& db, const QString& covers)
{
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-30);
    for (int i = 0; i < kRows; ++i) {
        DownloadsCompanion row;
        row.postId = kPostBase + i;
        row.trackIndex = 0;
        row.title = i % 3 ? QStringLiteral("ترکی با عنوانی بلند شمارهٔ %1").arg(i) : QStringLiteral("Track %1").arg(i);
        row.singer = QStringLiteral("خواننده %1").arg(i % 97);
        row.cover = QStringLiteral("%1/cover-%2.png").arg(covers).arg(i % kCovers);
        row.quality = QStringLiteral("high");
        row.filePath = QStringLiteral("%1/track-%2.mp3").arg(covers).arg(i);
        row.sizeBytes = 4 * 1024 * 1024 + i;
        row.progress = 1.0;
        row.status = DownloadStatus::completed;
        row.addedAt = start.addSecs(i);
        row.completedAt.emplace(start.addSecs(i));
        test::await(db.upsert(row));
    }
}

// The times between frames while the named list scrolls, in milliseconds.
std::vector<double> scroll(QQmlEngine& engine, const QByteArray& qml, const char* listName, QSize size,
                           const QVariantMap& properties = {})
{
    return lirafon::bench::scrollPageList(engine, qml, listName, kRows, size, properties, kWarmUpFrames, kFrames, kStep);
}

} // namespace

int main(int argc, char** argv)
{
    bench::useSoftwareFrames();
    QGuiApplication application(argc, argv);
    loadBundledFonts(QStringLiteral(LIRAFON_ASSETS_DIR));

    const std::unique_ptr<test::FakeServiceProcess> service = test::startServiceForClients();
    QTemporaryDir folder;
    bench::writeCovers(folder.path(), kCovers);
    const AppServices services = test::await(startServices(
        std::make_shared<PreferenceStore>(folder.filePath(QStringLiteral("preferences.json"))),
        std::make_shared<SecureStore>(SecureStore::serviceNameFor(folder.path()))));
    test::saveOpenedSession(*service, *services.tokens);
    fill(*services.downloadDb, folder.path());

    ProviderContainer container(services.overrides());
    test::await(container.read(authProvider.notifier())->restoreSession());
    QQmlEngine engine;
    prepareQmlEngine(engine);
    attachContainer(engine, container);

    RecordListModel<DownloadRow> rows;
    rows.resetRecords(test::await(services.downloadDb->byStatus(DownloadStatus::completed)));
    const QVariantMap bareRows{{QStringLiteral("rows"), QVariant::fromValue(static_cast<QAbstractItemModel*>(&rows))}};

    struct Layout {
        const char* name;
        QSize size;
        const char* list;
    };
    for (const Layout& layout : {Layout{"one column, 800 wide", {800, 800}, "downloadsList"},
                                 Layout{"two panes, 1280 wide", {1280, 800}, "desktopDownloadsList"}}) {
        std::vector<double> screen;
        std::vector<double> bare;
        for (int turn = 0; turn < kTurns; ++turn) {
            const std::vector<double> screenTimes = scroll(engine, kScreenQml, layout.list, layout.size);
            const std::vector<double> bareTimes = scroll(engine, lirafon::bench::bareRowListQml(68, 48, "singer", "cover"), "list", layout.size, bareRows);
            if (screenTimes.empty() || bareTimes.empty())
                return 1;
            screen.insert(screen.end(), screenTimes.begin(), screenTimes.end());
            bare.insert(bare.end(), bareTimes.begin(), bareTimes.end());
        }
        std::printf("%s: %zu frames per list (%d turns of %d, 40 px each)\n", layout.name, screen.size(), kTurns, kFrames);
        std::printf("  downloads screen: median %.2f ms, p99 %.2f ms\n", bench::percentile(screen, 0.5), bench::percentile(screen, 0.99));
        std::printf("  bare list view:  median %.2f ms, p99 %.2f ms\n", bench::percentile(bare, 0.5), bench::percentile(bare, 0.99));
        std::printf("  ratio: median %.2fx, p99 %.2fx\n", bench::percentile(screen, 0.5) / bench::percentile(bare, 0.5),
                    bench::percentile(screen, 0.99) / bench::percentile(bare, 0.99));
    }
    std::printf("goals: p99 <= 16 ms, and <= 1.5x bare\n");
    return lirafon::bench::againOnTwoCores();
}
