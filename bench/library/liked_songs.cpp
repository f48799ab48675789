// The liked-songs page over 5,000 liked tracks, signed in on the local fake service, which
// generates them: from the page's holder's first read of the list to the first frame that shows its
// rows, against a bare page: a plain ListView of text-and-picture rows fed from the same reply
// (QNetworkAccessManager, QJsonDocument, a list model that reads a row's fields as it shows). Each turn of the page starts on holders of its own, the
// way a listener first opens the page (the session, the configuration and the repository already
// there, the list never read); the bare page starts its request as it is made. The two take turns,
// so that a busy machine slows both alike; offscreen, software renderer, 1280 x 800, medians of 15
// after a first turn of each that loads their types. A turn ends once its rows' pictures have
// arrived, so that the next starts on an idle service. Goal: the page at most 1.5 times the bare
// page. Under ctest (LIRAFON_BENCH_SMOKE) it runs one turn of each over 300 tracks. Every wait is
// bounded.
#include "../frame_scroll.h"
#include "../page_view.h"
#include "../percentile.h"
#include "../smoke.h"
#include "api_session.h"
#include "fake_service_process.h"

#include "app_services.h"
#include "bootstrap.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "core/theme/fonts.h"
#include "providers/app_config_providers.h"
#include "providers/auth_controller.h"
#include "providers/library_providers.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QAbstractListModel>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace lirafon;

namespace {

const int kTracks = bench::turns(5000, 300);
const int kTurns = bench::turns(15);
constexpr QSize kWindow(1280, 800);
// A turn whose rows have not been drawn by then fails the run instead of hanging it.
constexpr int kLongestTurnMs = 30000;

// The page a hub row opens, titled as the hub names it.
constexpr char kPageQml[] = R"(
import QtQuick
import Lirafon.Library
LibrarySectionScreen {
    key: "tracks"
    title: screenState.sectionCount > 0 ? screenState.section("tracks").title : ""
}
)";

// TrackRow's height and cover, a picture and two texts a row.
constexpr char kBareQml[] = R"(
import QtQuick
Rectangle {
    property var rows: null
    color: "#101014"
    ListView {
        objectName: "list"
        anchors.fill: parent
        model: parent.rows
        delegate: Item {
            required property string title
            required property string singer
            required property string cover
            width: ListView.view.width
            height: 68
            Image {
                x: 16; y: 12; width: 44; height: 44
                source: cover
                asynchronous: true
                sourceSize: Qt.size(44, 44)
            }
            Text { x: 72; y: 14; text: title; color: "white" }
            Text { x: 72; y: 36; text: singer; color: "#a0a0a8" }
        }
    }
}
)";

// The bare page's rows: the reply's items as they were parsed, each field read when a row shows.
class JsonRows : public QAbstractListModel {
public:
    explicit JsonRows(QJsonArray items, QObject* parent)
        : QAbstractListModel(parent)
        , m_items(std::move(items))
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QByteArray name = kRoles.value(role);
        return name.isEmpty() ? QVariant() : m_items.at(index.row()).toObject().value(QLatin1String(name)).toVariant();
    }
    QHash<int, QByteArray> roleNames() const override { return kRoles; }

private:
    inline static const QHash<int, QByteArray> kRoles{
        {Qt::UserRole, "title"}, {Qt::UserRole + 1, "singer"}, {Qt::UserRole + 2, "cover"}};
    QJsonArray m_items;
};

bool anyPictureLoading(const QQuickItem* item)
{
    // Image's status and the client's pictures' alike: 2 is Loading.
    static constexpr int kLoading = 2;
    if (item->metaObject()->indexOfProperty("status") >= 0 && item->property("status").toInt() == kLoading)
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), anyPictureLoading);
}

// Whether every picture the turn's view asked for arrived in time. The fake service makes pictures
// one at a time on its only thread: one asked for by this turn and made during the next would hold
// back that turn's list.
bool untilPicturesArrive(const QQuickView& view)
{
    QElapsedTimer waited;
    waited.start();
    while (anyPictureLoading(view.contentItem())) {
        if (waited.elapsed() > kLongestTurnMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Deletes what the last turn left for later, so the next turn starts from a quiet event loop.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// Shows the view and waits for the first frame drawn while `hasRows` held; the milliseconds on
// `clock` then, or -1 when none came in time.
double untilFrameWithRows(QQuickView& view, const QElapsedTimer& clock, const std::function<bool()>& hasRows)
{
    bool rowsInFrame = false;
    double at = -1;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&view, &QQuickWindow::beforeSynchronizing, &loop, [&] { rowsInFrame = hasRows(); }, Qt::DirectConnection);
    QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
        if (rowsInFrame && at < 0) {
            at = double(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    }, Qt::DirectConnection);
    guard.start(kLongestTurnMs);
    view.show();
    if (at < 0)
        loop.exec();
    return at;
}

bool listHasRows(const QQuickItem* list)
{
    return list && list->isVisible() && list->property("count").toInt() > 0;
}

// Holders of their own for one turn of the page: signed in, the configuration and the library's
// repository read, the liked tracks not yet.
struct Holders {
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription configuration;
};

Holders freshHolders(const AppServices& services)
{
    Holders holders{std::make_unique<ProviderContainer>(services.overrides()), {}};
    test::await(holders.container->read(authProvider.notifier())->restoreSession());
    holders.configuration = holders.container->observe(appConfigProvider, [] {});
    QElapsedTimer waited;
    waited.start();
    while (!holders.container->read(appConfigProvider).hasValue() && waited.elapsed() < kLongestTurnMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    holders.container->read(libraryRepositoryProvider);
    return holders;
}

double pageTurn(QQmlEngine& engine, ProviderContainer& container)
{
    attachContainer(engine, container);
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QQuickView> view = bench::pageView(engine, kPageQml, {}, kWindow);
    if (!view)
        return -1;
    QObject* root = view->rootObject();
    const double elapsed = untilFrameWithRows(*view, clock, [root] {
        const auto* tracks = root->findChild<QQuickItem*>(QStringLiteral("favTracksList"));
        return tracks && tracks->isVisible() && listHasRows(tracks->property("list").value<QQuickItem*>());
    });
    const bool arrived = untilPicturesArrive(*view);
    settle();
    return arrived ? elapsed : -1;
}

double bareTurn(QQmlEngine& engine, QNetworkAccessManager& network, const QNetworkRequest& request)
{
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply = network.get(request);
    const std::unique_ptr<QQuickView> view = bench::pageView(engine, kBareQml, {}, kWindow);
    if (!view)
        return -1;
    QObject* root = view->rootObject();
    QObject::connect(reply, &QNetworkReply::finished, root, [reply, root] {
        const QJsonArray items = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toObject().value(QStringLiteral("items")).toArray();
        root->setProperty("rows", QVariant::fromValue<QObject*>(new JsonRows(items, root)));
    });
    const auto* list = root->findChild<QQuickItem*>(QStringLiteral("list"));
    const double elapsed = untilFrameWithRows(*view, clock, [list] { return listHasRows(list); });
    const bool arrived = untilPicturesArrive(*view);
    reply->deleteLater();
    settle();
    return arrived ? elapsed : -1;
}

} // namespace

int main(int argc, char** argv)
{
    bench::useSoftwareFrames();
    QGuiApplication application(argc, argv);
    loadBundledFonts(QStringLiteral(LIRAFON_ASSETS_DIR));

    const std::unique_ptr<test::FakeServiceProcess> service = test::startServiceForClients();
    service->control(QStringLiteral("favorite-tracks"), {{QStringLiteral("count"), kTracks}});
    QTemporaryDir folder;
    const AppServices services = test::await(startServices(
        std::make_shared<PreferenceStore>(folder.filePath(QStringLiteral("preferences.json"))),
        std::make_shared<SecureStore>(SecureStore::serviceNameFor(folder.path()))));
    const test::SessionTokens session = test::openSession(*service);
    test::await(services.tokens->saveTokens(session.access, session.refresh));

    // Every turn's holders live until the engine has gone: what the engine made with them may
    // still point there.
    std::vector<Holders> used;
    QQmlEngine engine;
    prepareQmlEngine(engine);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(service->apiUrl() + QStringLiteral("/favorites/tracks")));
    request.setRawHeader("Authorization", "Bearer " + session.access.toUtf8());

    std::vector<double> page;
    std::vector<double> bare;
    for (int turn = 0; turn <= kTurns; ++turn) {
        used.push_back(freshHolders(services));
        ProviderContainer& container = *used.back().container;
        double pageTime = 0;
        double bareTime = 0;
        if (turn % 2 == 0) {
            pageTime = pageTurn(engine, container);
            bareTime = bareTurn(engine, network, request);
        } else {
            bareTime = bareTurn(engine, network, request);
            pageTime = pageTurn(engine, container);
        }
        if (pageTime < 0 || bareTime < 0) {
            std::fprintf(stderr, "turn %d: no frame with rows, or not all its pictures, within %d s\n", turn,
                         kLongestTurnMs / 1000);
            return 1;
        }
        const auto shown = container.read(favoriteTracksProvider);
        if (!shown.hasValue() || shown.value().size() != kTracks) {
            std::fprintf(stderr, "the page's holder did not read the %d tracks\n", kTracks);
            return 1;
        }
        // The first turn of each loads its types and warms its caches: not counted.
        if (turn == 0)
            continue;
        page.push_back(pageTime);
        bare.push_back(bareTime);
    }
    const double pageMedian = bench::percentile(page, 0.5);
    const double bareMedian = bench::percentile(bare, 0.5);
    std::printf("liked songs, %d tracks, 1280 x 800, %d turns each\n", kTracks, kTurns);
    std::printf("  page: median %.2f ms to the first frame with rows (fastest %.2f, slowest %.2f)\n", pageMedian,
                bench::percentile(page, 0), bench::percentile(page, 1));
    std::printf("  bare: median %.2f ms (fastest %.2f, slowest %.2f)\n", bareMedian, bench::percentile(bare, 0),
                bench::percentile(bare, 1));
    std::printf("  ratio: %.2fx (goal: at most 1.5x)\n", pageMedian / bareMedian);
    return 0;
}
