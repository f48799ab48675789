// What drawing the home page costs: from the demo service's home reply (signed in, desktop, every
// kind of section) to the first frame of a 1440 x 900 window showing its sections, the reply read
// into its sections and each visible section into its records and views, against a fair bare page:
// a plain Qt Quick page of as many pictures and texts as home's first screen shows, from the same
// bytes read as plain JSON to its first frame. Both pages are made at the window's size, and what a
// turn leaves behind (deleted items, pictures still arriving) settles outside the clock. The two
// take turns, so that a busy machine slows them alike; offscreen, software renderer. Goal: the home
// page at most 2 times the bare page ("ratio").
//
// On a busy machine the times say little: run it under `valgrind --tool=callgrind
// --instr-atstart=no --separate-threads=yes` to count the instructions instead. Only the clocked
// part of each turn is counted, and each turn is written to its own dump, named "home" or "bare";
// the main thread's dumps (ending in -01) hold what the clock measures.
#include "../smoke.h"
#include "api_session.h"
#include "fake_service_process.h"

#include "bootstrap.h"
#include "core/state/record_list_model.h"
#include "core/state/state.h"
#include "core/theme/fonts.h"
#include "core/utils/json_reader.h"
#include "data/models/home_section.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QStringList>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(label) static_cast<void>(label)
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace lirafon;

namespace {

const int kTurns = lirafon::bench::turns(15);
constexpr QSize kWindow(1440, 900);

constexpr char kHomeQml[] = R"(
import QtQuick
import Lirafon.Core
import Lirafon.Home
Rectangle {
    required property var sections
    color: CvThemeContext.palette.background
    ListView {
        anchors.fill: parent
        model: parent.sections
        delegate: SectionRenderer {
            required property var record
            width: ListView.view.width
            section: record
        }
    }
}
)";

// Home's first screen in plain Qt Quick: its pictures in rows of cards, each card with a text
// below, and the texts left over (titles, buttons) in a column beside them.
constexpr char kBareQml[] = R"(
import QtQuick
Rectangle {
    required property var covers
    required property var texts
    color: "#101014"
    Flow {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12
        Repeater {
            model: parent.parent.covers
            delegate: Column {
                required property string modelData
                required property int index
                Image { width: 148; height: 148; source: modelData; asynchronous: true; sourceSize: Qt.size(148, 148) }
                Text { text: parent.parent.parent.texts[index] ?? ""; color: "white"; width: 148; elide: Text.ElideRight }
            }
        }
        Repeater {
            model: Math.max(0, parent.parent.texts.length - parent.parent.covers.length)
            delegate: Text {
                required property int index
                text: parent.parent.texts[parent.parent.covers.length + index]
                color: "white"
            }
        }
    }
}
)";

// How many pictures and texts a page shows inside the window.
struct ScreenContent {
    int pictures = 0;
    int texts = 0;
};

void countShown(QQuickItem* item, const QRectF& window, ScreenContent& content)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    const QRectF box = item->mapRectToScene(item->boundingRect());
    if (!box.intersects(window) || box.isEmpty()) {
        // A clipped-out item may still hold children drawn elsewhere (a list's content item).
        for (QQuickItem* child : item->childItems())
            countShown(child, window, content);
        return;
    }
    if (item->inherits("lirafon::PictureItem") || item->inherits("QQuickImage"))
        ++content.pictures;
    else if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
        ++content.texts;
    for (QQuickItem* child : item->childItems())
        countShown(child, window, content);
}

QByteArray demoHomeReply(test::FakeServiceProcess& service)
{
    const test::SessionTokens session = test::openSession(service);
    QNetworkRequest request(QUrl(service.apiUrl() + QStringLiteral("/app/home?platform=desktop")));
    request.setRawHeader("Authorization", "Bearer " + session.access.toUtf8());
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return reply->readAll();
}

QJsonArray sectionsOf(const QByteArray& reply)
{
    return QJsonDocument::fromJson(reply).object().value(QStringLiteral("data")).toObject().value(QStringLiteral("sections")).toArray();
}

// Deletes what the last turn left for later and lets pictures still on their way arrive, so the
// next turn starts from a quiet event loop.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// Milliseconds from the reply's bytes to the first frame of the page made from `qml` with the
// properties `properties` reads from them; `shown`, when given, counts what that frame shows.
double firstFrame(QQmlEngine& engine, const char* label, const char* qml,
                  const std::function<QVariantMap(QObject*)>& properties, ScreenContent* shown = nullptr)
{
    QQuickView view(&engine, nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(kWindow);
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench/Home.qml")));
    QObject owner;
    QElapsedTimer clock;
    CALLGRIND_START_INSTRUMENTATION;
    clock.start();
    QVariantMap initial = properties(&owner);
    // Made at the window's size and inside it, as the client makes its pages: a page made at 0 x 0
    // would build and lay out its lists twice, and one made outside a window would build what
    // depends on the window's width once for no window first.
    initial.insert(QStringLiteral("width"), kWindow.width());
    initial.insert(QStringLiteral("height"), kWindow.height());
    auto* root = qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext()));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    component.setInitialProperties(root, initial);
    root->setParentItem(view.contentItem());
    component.completeCreate();
    view.setContent(QUrl(), &component, root);
    QEventLoop loop;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    view.show();
    loop.exec();
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(label);
    if (shown)
        countShown(root, QRectF(QPointF(0, 0), kWindow), *shown);
    settle();
    return elapsed;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    loadBundledFonts(QStringLiteral(LIRAFON_ASSETS_DIR));

    test::FakeServiceProcess service;
    const QByteArray reply = demoHomeReply(service);
    const qsizetype count = sectionsOf(reply).size();
    if (count == 0) {
        std::fprintf(stderr, "the demo home reply has no sections\n");
        return 1;
    }

    ProviderContainer container;
    QQmlEngine engine;
    prepareQmlEngine(engine);
    attachContainer(engine, container);

    const auto homeProperties = [&reply](QObject* owner) -> QVariantMap {
        auto* model = new RecordListModel<HomeSection>(owner);
        // As home's sections holder offers it: the record role alone.
        model->offerRecordRoleOnly();
        const QJsonObject data = QJsonDocument::fromJson(reply).object().value(QStringLiteral("data")).toObject();
        model->resetRecords(JsonReader(data).records<HomeSection>("sections"));
        return {{QStringLiteral("sections"), QVariant::fromValue(model)}};
    };
    // Home's first turn counts its first screen; the bare page then shows as much.
    ScreenContent shown;
    const double warmUp = firstFrame(engine, "home", kHomeQml, homeProperties, &shown);
    if (warmUp < 0 || shown.pictures == 0) {
        std::fprintf(stderr, "the home page showed no pictures\n");
        return 1;
    }
    const auto bareProperties = [&reply, &shown](QObject*) -> QVariantMap {
        QStringList covers;
        QStringList texts;
        for (const QJsonValue& section : sectionsOf(reply)) {
            texts.append(section.toObject().value(QStringLiteral("title")).toObject().value(QStringLiteral("fa")).toString());
            for (const QJsonValue& item : section.toObject().value(QStringLiteral("items")).toArray()) {
                const QJsonObject record = item.toObject();
                const QString cover = record.value(QStringLiteral("cover")).toString(record.value(QStringLiteral("image")).toString());
                if (!cover.isEmpty() && covers.size() < shown.pictures)
                    covers.append(cover);
                const QJsonValue title = record.value(QStringLiteral("title"));
                texts.append(title.isObject() ? title.toObject().value(QStringLiteral("fa")).toString() : title.toString());
            }
        }
        // Repeated if the reply holds fewer, so the page shows exactly as many.
        for (qsizetype i = 0; covers.size() < shown.pictures && i < covers.size(); ++i)
            covers.append(covers.at(i));
        for (qsizetype i = 0; texts.size() < shown.texts && i < texts.size(); ++i)
            texts.append(texts.at(i));
        texts.resize(shown.texts);
        return {{QStringLiteral("covers"), covers}, {QStringLiteral("texts"), texts}};
    };

    std::vector<double> home;
    std::vector<double> bare;
    // A first turn of the bare page loads its types and warms its caches, as home's did; not counted.
    for (int turn = 0; turn <= kTurns; ++turn) {
        const double bareTime = firstFrame(engine, "bare", kBareQml, bareProperties);
        const double homeTime = turn == 0 ? 0 : firstFrame(engine, "home", kHomeQml, homeProperties);
        if (homeTime < 0 || bareTime < 0)
            return 1;
        if (turn == 0)
            continue;
        home.push_back(homeTime);
        bare.push_back(bareTime);
    }
    const double homeMedian = median(home);
    const double bareMedian = median(bare);
    std::printf("sections: %lld, turns: %d; the first screen shows %d pictures and %d texts\n",
                static_cast<long long>(count), kTurns, shown.pictures, shown.texts);
    std::printf("home page: median %.2f ms to the first frame\n", homeMedian);
    std::printf("bare page: median %.2f ms to the first frame\n", bareMedian);
    std::printf("ratio: %.2fx (goal: at most 2x)\n", homeMedian / bareMedian);
    return 0;
}
