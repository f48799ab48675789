// How long one change takes to reach what depends on it: through a chain of 100 holders, and to
// 1,000 followers (holders, listeners, QML Holder items with a binding each). A change should reach
// 1,000 followers well within one 16 ms frame.
#include "bootstrap.h"
#include "../run_benchmarks.h"
#include "core/state/state.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace lirafon;

// The 0 from `build` matters to the QML benchmark: it equals the default of an `int` property, so
// the first evaluation of `shown` is no change and `total` starts at 0.
class SourceController : public Notifier<int> {
public:
    int build(RefHandle) { return 0; }
    void set(int value) { setState(value); }
};

const NotifierProvider<SourceController> benchSourceProvider;

// Gives the source a new value in every iteration; returns how many changes were made.
int changeSource(benchmark::State& state, ProviderContainer& container)
{
    // Looked up once, outside the timed loop, so that the figures hold the change and its spread
    // but not the lookup.
    const auto source = container.read(benchSourceProvider.notifier());
    int changes = 0;
    // The values run 1, 2, 3 and so on, so each differs from the one before and the first differs
    // from the 0 of `build`.
    for (auto _ : state)
        source->set(++changes);
    return changes;
}

void chainOf100Holders(benchmark::State& state)
{
    constexpr int length = 100;
    std::vector<Provider<int>> chain;
    chain.reserve(length);
    chain.emplace_back([](RefHandle ref) { return ref->watch(benchSourceProvider) + 1; });
    // Each step captures its own copy of the holder before it, so no lambda refers into the
    // vector.
    for (int i = 1; i < length; ++i)
        chain.emplace_back([previous = chain.back()](RefHandle ref) { return ref->watch(previous) + 1; });

    // Made anew on each call, since the library may call a benchmark several times while it
    // settles the number of iterations.
    ProviderContainer container;
    int last = 0;
    auto end = container.listen(chain.back(), [&last](int value) { last = value; });
    const int changes = changeSource(state, container);
    // Every holder adds 1, so after 5 changes the end must show 5 + 100 = 105.
    if (last != changes + length)
        state.SkipWithError("the change did not reach the end of the chain");
}

void fanOutTo1000Holders(benchmark::State& state)
{
    constexpr int width = 1000;
    std::vector<Provider<int>> holders;
    holders.reserve(width);
    for (int i = 0; i < width; ++i)
        holders.emplace_back([i](RefHandle ref) { return ref->watch(benchSourceProvider) + i; });

    ProviderContainer container;
    int reached = 0;
    std::vector<ProviderSubscription> followers;
    for (const auto& holder : holders)
        followers.push_back(container.listen(holder, [&reached](int) { ++reached; }));
    const int changes = changeSource(state, container);
    // Each change must call each listener once: 3 changes make 3,000 calls. A call made on
    // subscribing would break this count.
    if (reached != changes * width)
        state.SkipWithError("the change did not reach every holder");
}

void fanOutTo1000Listeners(benchmark::State& state)
{
    constexpr int width = 1000;
    ProviderContainer container;
    int reached = 0;
    std::vector<ProviderSubscription> listeners;
    for (int i = 0; i < width; ++i)
        listeners.push_back(container.listen(benchSourceProvider, [&reached](int) { ++reached; }));
    const int changes = changeSource(state, container);
    if (reached != changes * width)
        state.SkipWithError("the change did not reach every listener");
}

void fanOutTo1000QmlHolders(benchmark::State& state)
{
    // Declared in this order so that the view goes first, then the component, the engine and last
    // the container they draw on.
    ProviderContainer container;
    QQmlEngine engine;
    prepareQmlEngine(engine);
    attachContainer(engine, container);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Lirafon.Core
        Item {
            property int total: 0
            Repeater {
                model: 1000
                delegate: Item {
                    property int shown: holder.value
                    onShownChanged: parent.total += 1
                    Holder { id: holder; provider: "benchSourceProvider" }
                }
            }
        }
    )", QUrl());
    std::unique_ptr<QObject> view(component.create());
    // A null view means that the QML did not load; leaving here keeps the loop and the `total`
    // check from running without followers.
    if (!view) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    const int changes = changeSource(state, container);
    // The Repeater puts its delegates under the root item, so `parent.total` in each of them is
    // this one sum.
    if (view->property("total").toInt() != changes * 1000)
        state.SkipWithError("the change did not reach every QML item");
}

} // namespace

BENCHMARK(chainOf100Holders)->Unit(benchmark::kMicrosecond);
BENCHMARK(fanOutTo1000Holders)->Unit(benchmark::kMicrosecond);
BENCHMARK(fanOutTo1000Listeners)->Unit(benchmark::kMicrosecond);
BENCHMARK(fanOutTo1000QmlHolders)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Must come before the application is built, which picks its platform then; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The QML finds the holder by this name as a string, so it is registered before any benchmark
    // loads its view.
    LIRAFON_REGISTER_HOLDER(benchSourceProvider);
    benchmark::Initialize(&argc, argv);
    return lirafon::bench::runBenchmarks();
}
