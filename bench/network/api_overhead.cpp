// What a request costs through ApiClient (session check, headers, time-outs, envelope reading)
// against a bare QNetworkAccessManager GET of the same route on the local fake service, side by
// side: every iteration sends one of each kind, in rotating order, so that a busy machine slows
// them alike. Each request runs alone over a kept-alive connection and is waited for in a nested
// event loop. Both sides read the JSON they asked for: the bare request parses its reply with
// QJsonDocument, as any reader of a JSON reply must. Goal: the client at most 1.2 times the bare
// request ("ratio"; "ratio_alike" compares with a bare request that carries the client's headers).
#include "api_session.h"
#include "../run_benchmarks.h"
#include "fake_service_process.h"

#include "core/network/api_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace lirafon;

const QString kPing = QStringLiteral("/bench/ping");
const QString kConfig = QStringLiteral("/app/config");

test::FakeServiceProcess* service = nullptr;
std::shared_ptr<TokenStorage> signedIn;

// The service logs every request; a fresh log keeps the later runs from paying for the earlier ones.
void resetService()
{
    service->reset();
    service->control(QStringLiteral("fail"), {{QStringLiteral("path"), kPing},
                                              {QStringLiteral("status"), 200},
                                              {QStringLiteral("body"), QStringLiteral(R"({"ok":true,"data":{"pong":true}})")}});
}

// Not inlined, so that a profile (callgrind) gives each kind of request its own inclusive cost.
[[gnu::noinline]] bool bareRequest(QNetworkAccessManager& network, const QNetworkRequest& request)
{
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    benchmark::DoNotOptimize(document);
    reply->deleteLater();
    return reply->error() == QNetworkReply::NoError && document.isObject();
}

QCoro::Task<> finish(QCoro::Task<ApiResponse> call, QEventLoop* loop, bool* ok, bool* done)
{
    *ok = (co_await std::move(call)).ok;
    *done = true;
    loop->quit();
}

[[gnu::noinline]] bool clientRequest(ApiClient& client, const QString& path)
{
    QEventLoop loop;
    bool ok = false;
    bool done = false;
    finish(client.get(path), &loop, &ok, &done);
    if (!done)
        loop.exec();
    return ok;
}

void sideBySide(benchmark::State& state, const QString& path)
{
    resetService();
    QNetworkAccessManager network;
    const QNetworkRequest bare(QUrl(service->apiUrl() + path));
    // The same request as the client sends it, headers and all: the difference to the client is
    // then only the client's own work.
    QNetworkRequest alike = bare;
    alike.setRawHeader("Accept", "application/json");
    alike.setRawHeader("Authorization", "Bearer " + signedIn->accessToken().toUtf8());
    alike.setRawHeader("X-CV-Platform", "windows");
    const auto client = ApiClient::create(signedIn);

    std::array<qint64, 3> elapsedNs{}; // bare, alike, client
    int first = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        for (int turn = 0; turn < 3; ++turn) {
            const int which = (first + turn) % 3;
            timer.start();
            const bool ok = which == 2 ? clientRequest(*client, path) : bareRequest(network, which == 0 ? bare : alike);
            elapsedNs[which] += timer.nsecsElapsed();
            if (!ok)
                state.SkipWithError("a request failed");
        }
        first = (first + 1) % 3;
    }
    const double iterations = double(state.iterations());
    state.counters["bare_us"] = elapsedNs[0] / iterations / 1000.0;
    state.counters["alike_us"] = elapsedNs[1] / iterations / 1000.0;
    state.counters["client_us"] = elapsedNs[2] / iterations / 1000.0;
    state.counters["ratio"] = double(elapsedNs[2]) / double(elapsedNs[0]);
    state.counters["ratio_alike"] = double(elapsedNs[2]) / double(elapsedNs[1]);
}

void smallReply(benchmark::State& state) { sideBySide(state, kPing); }
void configuration(benchmark::State& state) { sideBySide(state, kConfig); }

} // namespace

BENCHMARK(smallReply)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(configuration)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::unique_ptr<test::FakeServiceProcess> fake = test::startServiceForClients();
    service = fake.get();
    // A signed-in user with a fresh token: every request carries it and checks its expiry.
    signedIn = test::freshTokenStorage();
    const test::SessionTokens session = test::openSession(*fake);
    test::await(signedIn->saveTokens(session.access, session.refresh));

    const int status = lirafon::bench::runBenchmarks();
    signedIn.reset();
    return status;
}
