// What drawing the home page costs: from the demo service's home reply (signed in, desktop, every
// kind of section) to the first frame of a 1440 x 900 window showing its sections, the reply read
// into its sections and each visible section into its records and views, against a bare ListView
// of as many rows of a picture and a text, from the same bytes read as plain JSON to its first
// frame. The two take turns, so that a busy machine slows them alike; offscreen, software
// renderer. Goal: the home page at most 2 times the bare list ("ratio").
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
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace lirafon;

namespace {

constexpr int kTurns = 15;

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

constexpr char kBareQml[] = R"(
import QtQuick
Rectangle {
    required property var sections
    color: "#101014"
    ListView {
        anchors.fill: parent
        model: parent.sections
        delegate: Row {
            required property string cover
            required property string title
            spacing: 12
            Image { width: 148; height: 148; source: cover; asynchronous: true }
            Text { text: title; color: "white" }
        }
    }
}
)";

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

// Milliseconds from the reply's bytes to the first frame of the view that `model` makes from them.
double firstFrame(QQmlEngine& engine, const char* qml, const std::function<QAbstractItemModel*(QObject*)>& model)
{
    QElapsedTimer clock;
    clock.start();
    QObject owner;
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench/Home.qml")));
    auto* root = qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{"sections", QVariant::fromValue(model(&owner))}}));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    QQuickView view(&engine, nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setContent(QUrl(), &component, root);
    view.resize(1440, 900);
    QEventLoop loop;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    view.show();
    loop.exec();
    return double(clock.nsecsElapsed()) / 1e6;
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

    const auto homeModel = [&reply](QObject* owner) -> QAbstractItemModel* {
        auto* model = new RecordListModel<HomeSection>(owner);
        const QJsonObject data = QJsonDocument::fromJson(reply).object().value(QStringLiteral("data")).toObject();
        model->resetRecords(JsonReader(data).records<HomeSection>("sections"));
        return model;
    };
    const auto bareModel = [&reply](QObject* owner) -> QAbstractItemModel* {
        auto* model = new QStandardItemModel(owner);
        model->setItemRoleNames({{Qt::UserRole, "cover"}, {Qt::UserRole + 1, "title"}});
        for (const QJsonValue& section : sectionsOf(reply)) {
            const QJsonObject first = section.toObject().value(QStringLiteral("items")).toArray().first().toObject();
            auto* row = new QStandardItem;
            row->setData(first.value(QStringLiteral("cover")).toString(), Qt::UserRole);
            row->setData(section.toObject().value(QStringLiteral("title")).toObject().value(QStringLiteral("fa")).toString(),
                         Qt::UserRole + 1);
            model->appendRow(row);
        }
        return model;
    };

    std::vector<double> home;
    std::vector<double> bare;
    // A first turn of each loads the types and warms the caches; it is not counted.
    for (int turn = 0; turn <= kTurns; ++turn) {
        const double homeTime = firstFrame(engine, kHomeQml, homeModel);
        const double bareTime = firstFrame(engine, kBareQml, bareModel);
        if (homeTime < 0 || bareTime < 0)
            return 1;
        if (turn == 0)
            continue;
        home.push_back(homeTime);
        bare.push_back(bareTime);
    }
    const double homeMedian = median(home);
    const double bareMedian = median(bare);
    std::printf("sections: %lld, turns: %d\n", static_cast<long long>(count), kTurns);
    std::printf("home page: median %.2f ms to the first frame\n", homeMedian);
    std::printf("bare list: median %.2f ms to the first frame\n", bareMedian);
    std::printf("ratio: %.2fx (goal: at most 2x)\n", homeMedian / bareMedian);
    return 0;
}
