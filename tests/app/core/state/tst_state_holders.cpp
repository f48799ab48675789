// The life of state holders inside a container: lazy creation, caching, rebuilds on watched and
// selected changes, auto-disposal, late asynchronous results, overrides, root holders, families
// and cycles.
#include "gate.h"
#include "test_environment.h"

#include "core/state/root_providers.h"
#include "core/state/state.h"
#include "core/utils/user_facing_error.h"

#include <QCoro/QCoroSignal>

#include <memory>
#include <vector>

using namespace lirafon;
using namespace lirafon::test;

namespace state_holders_test {

// What the holders below did; reset before every test.
struct Counts {
    // The providers are globals shared by all containers, so their builders count here and not in
    // a container.
    int doubledBuilds = 0;
    int feedBuilds = 0;
    int sessionBuilds = 0;
    int sessionDisposals = 0;
    int slowBuilds = 0;
    int slowDisposals = 0;
    int greetingBuilds = 0;
    int streamBuilds = 0;
    // Read and cleared by the load that fails, so it affects one load.
    bool failNextSlowLoad = false;
};
Counts counts;

// Sends values to the stream holder.
class Ticker : public QObject {
    Q_OBJECT

signals:
    void ticked(int value);
};
// Outlives every container, so connections to it have to end with the build that made them.
Ticker ticker;
// A late producer that still holds the first build's handle.
StreamRefHandle<int> firstStreamBuild;

class CounterController : public Notifier<int> {
public:
    // The tests count on this start value: doubled is 0, the echo is "echo 0" and edgeA does not
    // yet watch edgeB.
    int build(RefHandle) { return 0; }
    void set(int value) { setState(value); }
};

struct Account {
    QString userId;
    QString name;
    bool operator==(const Account&) const = default;
};

class AccountController : public Notifier<Account> {
public:
    // The cases of the select test are described relative to this account, u1 named A.
    Account build(RefHandle) { return {QStringLiteral("u1"), QStringLiteral("A")}; }
    void set(Account account) { setState(std::move(account)); }
};

// A controller that watches the counter: build() runs again on the same object.
class EchoController : public Notifier<QString> {
public:
    // Defined further down, because it watches counterProvider, which is declared after this
    // class.
    QString build(RefHandle ref);
    void set(QString text) { setState(std::move(text)); }
};

const NotifierProvider<CounterController> counterProvider;
const NotifierProvider<AccountController> accountProvider;
const NotifierProvider<EchoController> echoProvider;

QString EchoController::build(RefHandle ref)
{
    return QStringLiteral("echo %1").arg(ref->watch(counterProvider));
}

// watch() both reads the counter and makes this holder depend on it; the count tells a cached read
// from a new build.
const auto doubledProvider = Provider<int>([](RefHandle ref) {
    ++counts.doubledBuilds;
    return ref->watch(counterProvider) * 2;
});

// Depends on the user id alone, so an account with another name but the same id does not cause a
// new build.
const auto feedProvider = Provider<QString>([](RefHandle ref) {
    ++counts.feedBuilds;
    return QStringLiteral("feed of ") + ref->watch(accountProvider.select(&Account::userId));
});

// Auto-disposed, with builds and disposals both counted, so a test can tell a holder that was kept
// from one that was dropped and made again.
const auto sessionProvider = Provider<int>([](RefHandle ref) {
                                 ++counts.sessionBuilds;
                                 ref->onDispose([] { ++counts.sessionDisposals; });
                                 return 1;
                             }).autoDispose();

// Watches the session, which gives a chain of two auto-disposed holders: the session has to stay
// while this view is followed.
const auto sessionViewProvider = Provider<int>([](RefHandle ref) {
                                     return ref->watch(sessionProvider) + 1;
                                 }).autoDispose();

// Has no autoDispose(), so it must outlast its listeners.
const auto keptProvider = Provider<int>([](RefHandle) { return 7; });

// Each build waits for its own gate, then gives ten times its build number.
const auto slowProvider = FutureProvider<int>([](RefHandle ref) -> QCoro::Task<int> {
                              // The number is kept in a local before the wait. By the time build 1
                              // resumes, build 2 may have raised the counter, and build 1 would
                              // then give 20 in place of 10 and could not be told apart.
                              const int build = ++counts.slowBuilds;
                              ref->onDispose([] { ++counts.slowDisposals; });
                              // The gate is taken before the first suspension, so gates are
                              // numbered in the order of the builds.
                              Gate* gate = nextGate();
                              co_await qCoro(gate, &Gate::opened);
                              // Looked at after the gate opens, so a test can set the flag while
                              // the load waits. The exchange clears it, and the next load
                              // succeeds.
                              if (std::exchange(counts.failNextSlowLoad, false))
                                  throw UserFacingError(QStringLiteral("بارگذاری نشد"));
                              co_return build * 10;
                          }).autoDispose();

// A separate holder for each name, with one counter for the builds of all names.
const auto greetingFamily = Provider<QString>::family<QString>([](RefHandle, QString name) {
    ++counts.greetingBuilds;
    return QStringLiteral("سلام ") + name;
});

const auto disposableGreetingFamily = Provider<QString>::family<QString>([](RefHandle, QString name) {
                                          return name;
                                      }).autoDispose();

const auto tickProvider = StreamProvider<int>([](StreamRefHandle<int> ref) {
    // Keeps the handle of the first build alone, so a test can send a value through it after a
    // second build has replaced it.
    if (++counts.streamBuilds == 1)
        firstStreamBuild = ref;
    // The context object bounds the connection: Qt drops it when the context is destroyed. The
    // lambda takes a bare pointer, so the connection does not hold on to the handle.
    QObject::connect(&ticker, &Ticker::ticked, ref->context(), [build = ref.get()](int value) { build->add(value); });
});

// cycleA's function names cycleB before it is defined. A const at namespace scope is local to its
// file by default, so `extern` is needed to declare it ahead. The functions run when a holder is
// read, by which time both exist.
extern const Provider<int> cycleB;
const Provider<int> cycleA([](RefHandle ref) { return ref->watch(cycleB) + 1; });
const Provider<int> cycleB([](RefHandle ref) { return ref->watch(cycleA) + 1; });

// edgeA watches edgeB only once the counter is set, closing a circle through existing holders.
extern const Provider<int> edgeB;
// With the counter at 0, edgeA is 1 and edgeB is 1 + 1 = 2. With the counter above 0, edgeA also
// watches edgeB, which already watches edgeA.
const Provider<int> edgeA([](RefHandle ref) { return ref->watch(counterProvider) > 0 ? ref->watch(edgeB) : 1; });
const Provider<int> edgeB([](RefHandle ref) { return ref->watch(edgeA) + 1; });

// Holders are disposed of in a later turn of the event loop, not at the moment a subscription
// closes. The second pass gives work that was queued during the first another turn to run.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace state_holders_test

using namespace state_holders_test;

class TestStateHolders : public QObject {
    Q_OBJECT

private slots:
    // Puts back the globals that the providers write to. Clearing the gates also restarts their
    // numbering at 1, and the reset lets go of a stream handle left by an earlier test.
    void init()
    {
        counts = Counts();
        gates.clear();
        firstStreamBuild.reset();
    }

    void createsLazilyAndCaches()
    {
        ProviderContainer container;
        // Asking whether a holder exists must not create it, as the build count after it shows.
        QVERIFY(!container.exists(doubledProvider));
        QCOMPARE(counts.doubledBuilds, 0);

        QCOMPARE(container.read(doubledProvider), 0);
        QCOMPARE(container.read(doubledProvider), 0);
        QCOMPARE(counts.doubledBuilds, 1);
        QVERIFY(container.exists(doubledProvider));
        // Building the doubled holder created the counter that it watches.
        QVERIFY(container.exists(counterProvider));

        // A second container shares nothing with the first, so the same provider is built once
        // more.
        ProviderContainer other;
        QCOMPARE(other.read(doubledProvider), 0);
        QCOMPARE(counts.doubledBuilds, 2);
    }

    void rebuildsWhenAWatchedHolderChanges()
    {
        ProviderContainer container;
        QList<int> seen;
        auto subscription = container.listen(doubledProvider, [&seen](int value) { seen.append(value); });
        const auto counter = container.read(counterProvider.notifier());

        // Build 1 came from listen(), build 2 from this change, and the listener hears 3 * 2 = 6.
        counter->set(3);
        QCOMPARE(container.read(doubledProvider), 6);
        QCOMPARE(seen, QList<int>{6});
        QCOMPARE(counts.doubledBuilds, 2);

        // Setting an equal value is not a change: nothing is rebuilt and nobody is told.
        counter->set(3);
        QCOMPARE(counts.doubledBuilds, 2);
        QCOMPARE(seen, QList<int>{6});
    }

    void rebuildsAnUnfollowedHolderWhenNextRead()
    {
        ProviderContainer container;
        QCOMPARE(container.read(doubledProvider), 0);
        container.read(counterProvider.notifier())->set(4);
        // With no listener the change leaves the holder out of date without building it. The read
        // that follows makes the second build and gives 4 * 2 = 8.
        QCOMPARE(counts.doubledBuilds, 1);
        QCOMPARE(container.read(doubledProvider), 8);
        QCOMPARE(counts.doubledBuilds, 2);
    }

    void selectRebuildsOnlyWhenTheSelectionChanges_data()
    {
        // The account starts as u1 named A. `rebuilds` counts the builds after the first.
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rebuilds");
        QTest::addColumn<QStringList>("selectionsHeard");
        QTest::newRow("another name, same user") << "u1" << "B" << 0 << QStringList();
        QTest::newRow("another user, same name") << "u2" << "A" << 1 << QStringList{"u2"};
        QTest::newRow("both change") << "u2" << "B" << 1 << QStringList{"u2"};
        QTest::newRow("nothing changes") << "u1" << "A" << 0 << QStringList();
    }

    void selectRebuildsOnlyWhenTheSelectionChanges()
    {
        QFETCH(QString, userId);
        QFETCH(QString, name);
        QFETCH(int, rebuilds);
        QFETCH(QStringList, selectionsHeard);

        ProviderContainer container;
        // The listener does nothing, but it keeps the feed followed, so a change rebuilds it
        // without waiting for a read.
        auto following = container.listen(feedProvider, [](const QString&) {});
        QStringList heard;
        auto listening = container.listen(accountProvider.select(&Account::userId),
                                          [&heard](const QString& id) { heard.append(id); });
        QCOMPARE(counts.feedBuilds, 1);

        container.read(accountProvider.notifier())->set({userId, name});

        // Compared before the read below, which could otherwise cause a build of its own and hide
        // a missing one.
        QCOMPARE(counts.feedBuilds, 1 + rebuilds);
        QCOMPARE(container.read(feedProvider), QStringLiteral("feed of ") + userId);
        QCOMPARE(heard, selectionsHeard);
    }

    void listenersHearLaterChangesOnlyUnlessAskedToFireAtOnce()
    {
        ProviderContainer container;
        container.read(counterProvider.notifier())->set(5);
        QList<int> later;
        QList<int> immediate;
        auto laterOnly = container.listen(counterProvider, [&later](int value) { later.append(value); });
        // The last argument asks for a call with the present value, so this listener gets 5 at
        // once while the other waits for the next change.
        auto atOnce = container.listen(counterProvider, [&immediate](int value) { immediate.append(value); }, true);
        QCOMPARE(later, QList<int>());
        QCOMPARE(immediate, QList<int>{5});

        container.read(counterProvider.notifier())->set(6);
        QCOMPARE(later, QList<int>{6});
        QCOMPARE(immediate, (QList<int>{5, 6}));

        // Closing one subscription ends that listener; 7 is not added to its list.
        laterOnly.close();
        container.read(counterProvider.notifier())->set(7);
        QCOMPARE(later, QList<int>{6});
    }

    void disposesWhenTheLastWatcherLeaves()
    {
        ProviderContainer container;
        auto first = container.listen(sessionViewProvider, [](int) {});
        auto second = container.listen(sessionViewProvider, [](int) {});
        QCOMPARE(container.read(sessionViewProvider), 2);

        // One listener is left, so neither the view nor the session under it may go.
        first.close();
        settle();
        QVERIFY(container.exists(sessionViewProvider));
        QVERIFY(container.exists(sessionProvider));
        QCOMPARE(counts.sessionDisposals, 0);

        // The view goes with its last listener, then the session it alone watched.
        second.close();
        settle();
        QVERIFY(!container.exists(sessionViewProvider));
        QVERIFY(!container.exists(sessionProvider));
        QCOMPARE(counts.sessionDisposals, 1);
    }

    void keepsAHolderReleasedAndFollowedAgainInOneTurn()
    {
        ProviderContainer container;
        auto first = container.listen(sessionProvider, [](int) {});
        // For a moment the holder has no listener. The second one arrives before the event loop
        // runs, so the holder is found in use again and is neither disposed of nor rebuilt.
        first.close();
        auto second = container.listen(sessionProvider, [](int) {});
        settle();
        QVERIFY(container.exists(sessionProvider));
        QCOMPARE(counts.sessionBuilds, 1);
        QCOMPARE(counts.sessionDisposals, 0);
    }

    void disposesAHolderThatIsOnlyReadButKeepsKeepAliveOnes()
    {
        ProviderContainer container;
        // A read does not keep an auto-disposed holder; it lasts until the events are processed.
        QCOMPARE(container.read(sessionProvider), 1);
        {
            // The subscription closes at the end of this block, which leaves the kept holder
            // without listeners as well.
            auto listening = container.listen(keptProvider, [](int) {});
        }
        settle();
        QVERIFY(!container.exists(sessionProvider));
        QCOMPARE(counts.sessionDisposals, 1);
        QVERIFY(container.exists(keptProvider));
    }

    void dropsALateAsynchronousResult_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("oldFinishesFirst");
        QTest::newRow("invalidated, old build finishes last") << "invalidate" << false;
        QTest::newRow("invalidated, old build finishes first") << "invalidate" << true;
        QTest::newRow("disposed") << "dispose" << true;
    }

    void dropsALateAsynchronousResult()
    {
        QFETCH(QString, ending);
        QFETCH(bool, oldFinishesFirst);

        ProviderContainer container;
        QList<AsyncValue<int>> heard;
        // Listening starts build 1, which now waits at gate 1.
        auto subscription = container.listen(slowProvider, [&heard](const AsyncValue<int>& value) { heard.append(value); });
        QVERIFY(container.read(slowProvider).isLoading());

        if (ending == QLatin1String("dispose")) {
            subscription.close();
            settle();
            QVERIFY(!container.exists(slowProvider));
            QCOMPARE(counts.slowDisposals, 1);
            // The load resumes after its holder is gone. Its result must not bring the holder
            // back, reach the listener or run the disposal a second time.
            openGate(1);
            settle();
            QVERIFY(!container.exists(slowProvider));
            QVERIFY(heard.isEmpty());
            QCOMPARE(counts.slowDisposals, 1);
            return;
        }

        // The holder is followed, so build 2 starts at once and waits at gate 2 while build 1 is
        // still waiting at gate 1.
        container.invalidate(slowProvider);
        QCOMPARE(counts.slowBuilds, 2);
        if (oldFinishesFirst) {
            // Build 1 finishes with 10, but it has been replaced: the holder keeps loading and has
            // no value.
            openGate(1);
            QVERIFY(container.read(slowProvider).isLoading());
            QVERIFY(!container.read(slowProvider).hasValue());
            openGate(2);
        } else {
            // The other order: build 2 has already given 20, and the late 10 must not overwrite
            // it.
            openGate(2);
            openGate(1);
        }
        const auto state = container.read(slowProvider);
        QVERIFY(!state.isLoading());
        QCOMPARE(state.value(), 20);
        // The listener hears the one result that counts, 20, and nothing of the dropped build.
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard.constLast().value(), 20);
    }

    void keepsThePreviousValueReadableWhileReloading()
    {
        ProviderContainer container;
        auto subscription = container.listen(slowProvider, [](const AsyncValue<int>&) {});
        openGate(1);
        QCOMPARE(container.read(slowProvider).value(), 10);

        // Now there is a value to keep, so the state is loading and still holds 10 from build 1.
        container.invalidate(slowProvider);
        auto reloading = container.read(slowProvider);
        QVERIFY(reloading.isLoading());
        QVERIFY(reloading.hasValue());
        QCOMPARE(reloading.value(), 10);

        // Build 2 is already waiting at its gate, and the flag is read when the gate opens.
        counts.failNextSlowLoad = true;
        openGate(2);
        const auto failed = container.read(slowProvider);
        QVERIFY(!failed.isLoading());
        QVERIFY(failed.hasError());
        // A failed reload sits beside the old value: the error can be shown while 10 stays
        // readable.
        QCOMPARE(failed.value(), 10);
        QCOMPARE(userMessageFor(failed.error()), QStringLiteral("بارگذاری نشد"));

        container.invalidate(slowProvider);
        // Build 3 gives 30 and clears the error of the failed load.
        openGate(3);
        const auto reloaded = container.read(slowProvider);
        QVERIFY(!reloaded.hasError());
        QCOMPARE(reloaded.value(), 30);
    }

    void appliesOverridesToItsOwnContainerOnly()
    {
        // Covers the kinds of override: a fixed value, a function for a whole family, a null value
        // and a factory for a controller.
        ProviderContainer overridden({
            keptProvider.overrideWithValue(70),
            greetingFamily.overrideWith([](RefHandle, QString name) { return QStringLiteral("hello ") + name; }),
            prefsProvider.overrideWithValue(nullptr),
            counterProvider.overrideWith([] {
                auto counter = std::make_shared<CounterController>();
                return counter;
            }),
        });
        QCOMPARE(overridden.read(keptProvider), 70);
        QCOMPARE(overridden.read(greetingFamily(QStringLiteral("Sara"))), QStringLiteral("hello Sara"));
        // Null given as an override is a value like any other. In the plain container below, the
        // same holder has no value and throws.
        QVERIFY(overridden.read(prefsProvider) == nullptr);
        // The doubled holder is not overridden itself, but it watches the counter, whose
        // controller comes from the override and starts at 0.
        QCOMPARE(overridden.read(doubledProvider), 0);

        ProviderContainer plain;
        QCOMPARE(plain.read(keptProvider), 7);
        QCOMPARE(plain.read(greetingFamily(QStringLiteral("Sara"))), QStringLiteral("سلام Sara"));
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, plain.read(prefsProvider));
    }

    void rootHoldersFailWithTheirText_data()
    {
        // An index into the array of reads in the test, so the rows here and the entries there
        // must keep the same order.
        QTest::addColumn<int>("holder");
        QTest::addColumn<QString>("message");
        const QString inMain = QString::fromUtf8(kSetInMainText);
        const QString inBootstrap = QString::fromUtf8(kSetInBootstrapText);
        QTest::newRow("tokenStorageProvider") << 0 << inMain;
        QTest::newRow("prefsProvider") << 1 << inMain;
        QTest::newRow("audioHandlerProvider") << 2 << inBootstrap;
        QTest::newRow("downloadDbProvider") << 3 << inBootstrap;
        QTest::newRow("downloadServiceProvider") << 4 << inBootstrap;
        QTest::newRow("analyticsProvider") << 5 << inBootstrap;
    }

    void rootHoldersFailWithTheirText()
    {
        QFETCH(int, holder);
        QFETCH(QString, message);
        ProviderContainer container;
        // The holders have values of different types, so each read is wrapped in a function that
        // drops its result.
        const std::function<void()> reads[] = {
            [&] { container.read(tokenStorageProvider); },    [&] { container.read(prefsProvider); },
            [&] { container.read(audioHandlerProvider); },    [&] { container.read(downloadDbProvider); },
            [&] { container.read(downloadServiceProvider); }, [&] { container.read(analyticsProvider); },
        };
        // Caught by hand because the text of the error is compared too, not just its type.
        try {
            reads[holder]();
            QFAIL("a root holder without its service gave a value");
        } catch (const UnimplementedError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    void keepsOneInstancePerKey()
    {
        ProviderContainer container;
        QCOMPARE(container.read(greetingFamily(QStringLiteral("Sara"))), QStringLiteral("سلام Sara"));
        // An equal key built anew finds the same holder, so there is still one build.
        QCOMPARE(container.read(greetingFamily(QStringLiteral("Sara"))), QStringLiteral("سلام Sara"));
        QCOMPARE(counts.greetingBuilds, 1);
        QCOMPARE(container.read(greetingFamily(QStringLiteral("Reza"))), QStringLiteral("سلام Reza"));
        QCOMPARE(counts.greetingBuilds, 2);
        QVERIFY(container.exists(greetingFamily(QStringLiteral("Reza"))));
        QVERIFY(!container.exists(greetingFamily(QStringLiteral("Nima"))));

        // The keys are disposed of one by one: the followed one stays, while the one that was
        // merely read goes.
        auto followed = container.listen(disposableGreetingFamily(QStringLiteral("kept")), [](const QString&) {});
        container.read(disposableGreetingFamily(QStringLiteral("dropped")));
        settle();
        QVERIFY(container.exists(disposableGreetingFamily(QStringLiteral("kept"))));
        QVERIFY(!container.exists(disposableGreetingFamily(QStringLiteral("dropped"))));
    }

    void raisesACycleError()
    {
        ProviderContainer container;
        // cycleA reads cycleB, which comes back to cycleA while that is still being built. The
        // circle has to end in an error and not in endless recursion.
        QVERIFY_THROWS_EXCEPTION(ProviderCycleError, container.read(cycleA));
    }

    void raisesACycleErrorForAnEdgeThatClosesACircle()
    {
        ProviderContainer container;
        // Both holders are built without a circle at first, since the counter is 0.
        auto subscription = container.listen(edgeB, [](int) {});
        QCOMPARE(container.read(edgeB), 2);

        // The rebuild that follows closes the circle. This call is not expected to throw; the
        // error has to come out at the reads of either holder.
        container.read(counterProvider.notifier())->set(1);

        QVERIFY_THROWS_EXCEPTION(ProviderCycleError, container.read(edgeA));
        QVERIFY_THROWS_EXCEPTION(ProviderCycleError, container.read(edgeB));
    }

    void keepsTheControllerAcrossRebuildsAndIgnoresItAfterDisposal()
    {
        // Held by pointer so that the test can destroy the container while it still has the
        // controller.
        auto container = std::make_unique<ProviderContainer>();
        const auto echo = container->read(echoProvider.notifier());
        QCOMPARE(echo->state(), QStringLiteral("echo 0"));
        echo->set(QStringLiteral("changed"));
        QCOMPARE(container->read(echoProvider), QStringLiteral("changed"));

        // The counter's change runs build() again on the same controller, so its result, "echo 2",
        // replaces the "changed" that was set by hand.
        container->read(counterProvider.notifier())->set(2);
        QVERIFY(container->read(echoProvider.notifier()) == echo);
        QCOMPARE(echo->state(), QStringLiteral("echo 2"));
        // Keeps the handle of the present build beyond the life of the container, to see what it
        // does afterwards.
        const RefHandle build = echo->ref();
        QVERIFY(build->mounted());

        container.reset();
        QVERIFY(!build->mounted());
        // Setting the state after disposal is ignored without an error and the last state stays
        // readable. Reading another holder through the old handle throws instead.
        echo->set(QStringLiteral("too late"));
        QCOMPARE(echo->state(), QStringLiteral("echo 2"));
        QVERIFY_THROWS_EXCEPTION(DisposedRefError, build->read(counterProvider));
    }

    void streamTakesValuesOfItsCurrentBuildOnly()
    {
        ProviderContainer container;
        QList<int> heard;
        auto subscription = container.listen(tickProvider, [&heard](const AsyncValue<int>& value) {
            heard.append(value.value());
        });
        QVERIFY(container.read(tickProvider).isLoading());
        // Values sent one after another are each heard, and the last one is the state.
        emit ticker.ticked(1);
        emit ticker.ticked(2);
        QCOMPARE(container.read(tickProvider).value(), 2);

        // The state is loading again but still carries 2, so the listener hears 2 a second time.
        container.invalidate(tickProvider);
        QCOMPARE(counts.streamBuilds, 2);
        QVERIFY(container.read(tickProvider).isLoading());
        // The first build's producer is late: its 99 must not reach the state or the listener.
        firstStreamBuild->add(99);
        emit ticker.ticked(3);
        // 1 and 2 came from the first build, the second 2 from the reload, and 3 from the second
        // build.
        QCOMPARE(heard, (QList<int>{1, 2, 2, 3}));
        QCOMPARE(container.read(tickProvider).value(), 3);
    }
};

LIRAFON_TEST_MAIN(TestStateHolders)
#include "tst_state_holders.moc"
