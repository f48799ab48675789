// What reading a large home reply costs: its JSON parsed, its envelope opened, its sections read
// strictly into HomeSection records and each section's items into the records of its kind, against
// QJsonDocument::fromJson of the same bytes alone, side by side: every iteration does one of each,
// in turns, so that a busy machine slows them alike. The reply is the demo service's home (signed
// in, every kind of section) repeated to about 1 MB. Goal: the client's reading at most 2 times the
// bare parse ("ratio").
#include "api_session.h"
#include "../run_benchmarks.h"
#include "fake_service_process.h"
#include "section_views.h"

#include "core/network/api_response.h"
#include "core/utils/json_reader.h"
#include "data/models/home_section.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace lirafon;

constexpr qsizetype kReplyBytes = 1024 * 1024;

QByteArray homeReply;

// The demo home as a signed-in user receives it, its sections repeated until the reply holds
// about a megabyte.
QByteArray largeHomeReply(test::FakeServiceProcess& service)
{
    const test::SessionTokens session = test::openSession(service);
    QNetworkRequest request(QUrl(service.apiUrl() + QStringLiteral("/app/home?platform=desktop")));
    request.setRawHeader("Authorization", "Bearer " + session.access.toUtf8());
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    QJsonObject data = envelope.value(QStringLiteral("data")).toObject();
    const QJsonArray demo = data.value(QStringLiteral("sections")).toArray();
    QJsonArray sections;
    QByteArray bytes;
    while (bytes.size() < kReplyBytes) {
        for (const QJsonValue& section : demo)
            sections.append(section);
        data.insert(QStringLiteral("sections"), sections);
        envelope.insert(QStringLiteral("data"), data);
        bytes = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    }
    return bytes;
}

qsizetype readHome(const QByteArray& bytes)
{
    const ApiResponse reply = ApiResponse::from(ApiResponse::decode(bytes));
    const QList<HomeSection> sections = JsonReader(reply.asMap()).records<HomeSection>("sections");
    qsizetype records = 0;
    for (const HomeSection& section : sections)
        test::visitTypedItems(section, [&records](const auto& items) { records += items.size(); });
    return records;
}

void homeReading(benchmark::State& state)
{
    std::array<qint64, 2> elapsedNs{}; // bare parse, client reading
    int first = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (first + turn) % 2;
            timer.start();
            if (which == 0)
                benchmark::DoNotOptimize(QJsonDocument::fromJson(homeReply));
            else
                benchmark::DoNotOptimize(readHome(homeReply));
            elapsedNs[which] += timer.nsecsElapsed();
        }
        first = (first + 1) % 2;
    }
    const double iterations = double(state.iterations());
    state.counters["reply_kb"] = double(homeReply.size()) / 1024.0;
    state.counters["parse_ms"] = elapsedNs[0] / iterations / 1e6;
    state.counters["read_ms"] = elapsedNs[1] / iterations / 1e6;
    state.counters["ratio"] = double(elapsedNs[1]) / double(elapsedNs[0]);
}

} // namespace

BENCHMARK(homeReading)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        const std::unique_ptr<test::FakeServiceProcess> service = test::startServiceForClients();
        homeReply = largeHomeReply(*service);
    }
    return lirafon::bench::runBenchmarks();
}
