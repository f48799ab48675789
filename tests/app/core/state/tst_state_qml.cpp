// Holders seen from real QML through the Holder element: value, loading and error message, lists
// of records as models, refresh, key changes, controller operations, and the subscription ending
// with the item.
#include "gate.h"
#include "test_environment.h"

#include "qml_engine.h"
#include "core/state/state.h"
#include "core/utils/user_facing_error.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

using namespace lirafon;
using namespace lirafon::test;

namespace state_qml_test {

// A record as QML sees it.
struct Song {
    // The gadget macro and the MEMBER property let QML read title by name from a Song stored in a
    // QVariant; without them a delegate would get a value with no readable fields.
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)

public:
    QString title;
    bool operator==(const Song&) const = default;
};

// How a songs build ends: with a list, with a UserFacingError whose own text reaches the view, or
// with a plain runtime_error, for which the view must show the generic text.
enum class Outcome { songs, userFacingFailure, otherFailure };
// A build reads this after its gate opens, not when it starts, so a test may set it at any time
// before the openGate() call.
Outcome nextOutcome = Outcome::songs;
// Counts builds across all genres since init(). The number goes into the first title, so "pop 2"
// proves that the list came from a second build.
int songBuilds = 0;

// Each build stops at a gate of its own, which holds the loading state until the test calls
// openGate() with that build's number. The first build for "pop" then yields "pop 1" and "pop b".
// With autoDispose an entry goes once nothing listens to it, and the key change and destruction
// tests depend on that.
const auto songsProvider = FutureProvider<QList<Song>>::family<QString>(
                               [](RefHandle, QString genre) -> QCoro::Task<QList<Song>> {
                                   // Copied before the suspension: another build may raise
                                   // songBuilds while this one waits, and the title must carry
                                   // this build's own number.
                                   const int build = ++songBuilds;
                                   Gate* gate = nextGate();
                                   // Waits for the signal itself, so the build has to reach this
                                   // point before the test opens the gate.
                                   co_await qCoro(gate, &Gate::opened);
                                   if (nextOutcome == Outcome::userFacingFailure)
                                       throw UserFacingError(QStringLiteral("این فهرست پیدا نشد."));
                                   if (nextOutcome == Outcome::otherFailure)
                                       throw std::runtime_error("socket closed");
                                   co_return QList<Song>{{QStringLiteral("%1 %2").arg(genre).arg(build)},
                                                         {QStringLiteral("%1 b").arg(genre)}};
                               })
                               .autoDispose();

// Songs by a title: none for an empty title; and the one song of a title, none for an empty one.
const auto titledSongsProvider = Provider<QList<Song>>::family<QString>([](RefHandle, QString title) {
    // For an empty title this is an empty list, which still counts as a value, while
    // titledSongProvider gives nullopt for the same key, which does not.
    return title.isEmpty() ? QList<Song>() : QList<Song>{{title}};
});
const auto titledSongProvider = Provider<std::optional<Song>>::family<QString>([](RefHandle, QString title) {
    // The second arm names the optional type because nullopt and a bare Song have no common type
    // for the conditional.
    return title.isEmpty() ? std::nullopt : std::optional<Song>(Song{title});
});
// A title as text, as it is given.
const auto titleProvider = Provider<QString>::family<QString>([](RefHandle, QString title) { return title; });

// A controller whose operation QML calls and waits for.
class TallyController : public Notifier<int> {
    Q_OBJECT

public:
    int build(RefHandle) { return 0; }
    // QML cannot take a QCoro::Task directly; the QmlTask wrapper lets it attach a callback that
    // gets the new tally.
    Q_INVOKABLE QCoro::QmlTask add(int amount) { return addSoon(amount); }

private:
    QCoro::Task<int> addSoon(int amount)
    {
        // Held in the coroutine frame until the end, so that the controller outlives the wait even
        // if its last listener goes meanwhile.
        const auto self = keepAlive();
        // Taken before the wait, so that the check after it asks about the build in which this
        // call began.
        const auto build = ref();
        QTimer timer;
        // A zero interval fires on a later pass of the event loop, so the caller has its task in
        // hand before the state changes.
        timer.start(0);
        co_await timer;
        // The provider may have been disposed of during the wait, and then the state must not be
        // set.
        if (build->mounted())
            setState(state() + amount);
        co_return state();
    }
};

const NotifierProvider<TallyController> tallyProvider;

// Lets releases that were put off to the event loop happen before a test asks exists(). The second
// pass picks up work queued by the first.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace state_qml_test

using namespace state_qml_test;

// Every test gets a new container and a QML harness built over it, so what the views show and what
// m_container answers come from the same provider entries.
class TestStateQml : public QObject {
    Q_OBJECT

private:
    // Declared before the harness that is built over it, so that it is also destroyed after it.
    std::unique_ptr<ProviderContainer> m_container;
    std::unique_ptr<test::QmlHarness> m_qml;

    // The caller owns the item, and destroying it is what ends its subscription.
    std::unique_ptr<QObject> load(const QString& file) { return m_qml->createFile(QFINDTESTDATA(file)); }

    static QObject* holderOf(QObject* view) { return view->property("holder").value<QObject*>(); }

private slots:
    // Holder names its provider by a string such as "titledSongsProvider", so the registrations
    // have to be in place before any QML is created.
    void initTestCase()
    {
        LIRAFON_REGISTER_HOLDER(songsProvider);
        LIRAFON_REGISTER_HOLDER(tallyProvider);
        LIRAFON_REGISTER_HOLDER(titledSongsProvider);
        LIRAFON_REGISTER_HOLDER(titledSongProvider);
        LIRAFON_REGISTER_HOLDER(titleProvider);
    }

    void init()
    {
        // These globals outlast a test. The build and gate numbers in the assertions start at 1
        // because they are reset here.
        nextOutcome = Outcome::songs;
        songBuilds = 0;
        gates.clear();
        m_container = std::make_unique<ProviderContainer>();
        m_qml = std::make_unique<test::QmlHarness>(*m_container);
    }

    void cleanup()
    {
        // The QML goes before the container it reads from, and the gates are released last, when
        // no holder is left to show a late result.
        m_qml.reset();
        m_container.reset();
        releaseGates();
    }

    void showsLoadingThenTheValueOrTheErrorMessage_data()
    {
        // An empty title marks a row whose build fails, and the test then expects no value and no
        // rows.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("error");
        QTest::newRow("songs") << int(Outcome::songs) << "pop 1" << "";
        QTest::newRow("a failure with its own message")
            << int(Outcome::userFacingFailure) << "" << QStringLiteral("این فهرست پیدا نشد.");
        QTest::newRow("any other failure") << int(Outcome::otherFailure) << "" << QString::fromUtf8(kGenericFailureText);
    }

    void showsLoadingThenTheValueOrTheErrorMessage()
    {
        QFETCH(int, outcome);
        QFETCH(QString, title);
        QFETCH(QString, error);
        nextOutcome = Outcome(outcome);

        const auto view = load(QStringLiteral("SongsView.qml"));
        QVERIFY(view);
        QObject* holder = holderOf(view.get());
        QVERIFY(holder->property("loading").toBool());
        QVERIFY(holder->property("value").isNull());
        QVERIFY(!holder->property("hasValue").toBool());
        QCOMPARE(holder->property("error").toString(), QString());

        // The checks below follow without another wait, so the holder must already have taken the
        // result when openGate() returns.
        openGate(1);

        QVERIFY(!holder->property("loading").toBool());
        QCOMPARE(holder->property("hasValue").toBool(), !title.isEmpty());
        QCOMPARE(holder->property("error").toString(), error);
        QCOMPARE(view->property("firstTitle").toString(), title);
        QCOMPARE(view->property("rows").value<QObject*>()->property("count").toInt(), title.isEmpty() ? 0 : 2);
    }

    // hasValue answers without converting the value, and agrees with it: an empty list is a value,
    // an absent optional one is not.
    void hasValueAgreesWithTheValue_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hasValue");
        QTest::newRow("a list") << "titledSongsProvider" << "pop" << true;
        QTest::newRow("an empty list") << "titledSongsProvider" << "" << true;
        QTest::newRow("an optional record") << "titledSongProvider" << "pop" << true;
        QTest::newRow("an absent optional record") << "titledSongProvider" << "" << false;
    }

    void hasValueAgreesWithTheValue()
    {
        QFETCH(QString, provider);
        QFETCH(QString, title);
        QFETCH(bool, hasValue);
        // The provider and key are pasted into the QML source without escaping, so the data rows
        // must not contain quotes or backslashes.
        const auto holder = m_qml->create(
            QStringLiteral("import Lirafon.Core\nHolder { provider: \"%1\"; key: \"%2\" }").arg(provider, title).toUtf8());
        QVERIFY(holder);
        // Asked before the value is read, and after.
        QCOMPARE(holder->property("hasValue").toBool(), hasValue);
        const QVariant value = holder->property("value");
        // An invalid variant and a valid one that holds null both count as no value.
        QCOMPARE(value.isValid() && !value.isNull(), hasValue);
        QCOMPARE(holder->property("hasValue").toBool(), hasValue);
    }

    // text is the value when it is text, and "" for any other value and for none.
    void textIsTheValueOnlyWhenItIsText_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("a text") << "titleProvider" << "سرود باران" << "سرود باران";
        QTest::newRow("an empty text") << "titleProvider" << "" << "";
        QTest::newRow("a list") << "titledSongsProvider" << "pop" << "";
        QTest::newRow("a record") << "titledSongProvider" << "pop" << "";
        QTest::newRow("an absent optional record") << "titledSongProvider" << "" << "";
    }

    void textIsTheValueOnlyWhenItIsText()
    {
        QFETCH(QString, provider);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const auto holder = m_qml->create(
            QStringLiteral("import Lirafon.Core\nHolder { provider: \"%1\"; key: \"%2\" }").arg(provider, title).toUtf8());
        QVERIFY(holder);
        QCOMPARE(holder->property("text").toString(), text);
    }

    void refreshKeepsThePreviousValueUntilTheNewOneArrives()
    {
        const auto view = load(QStringLiteral("SongsView.qml"));
        QVERIFY(view);
        QObject* holder = holderOf(view.get());
        openGate(1);
        QCOMPARE(view->property("firstTitle").toString(), QStringLiteral("pop 1"));

        QVERIFY(QMetaObject::invokeMethod(holder, "refresh"));
        // Build 2 is waiting at its gate while the list of build 1 is still held, so loading and
        // hasValue are true together.
        QVERIFY(holder->property("loading").toBool());
        QVERIFY(holder->property("hasValue").toBool());
        QCOMPARE(view->property("firstTitle").toString(), QStringLiteral("pop 1"));

        openGate(2);
        QVERIFY(!holder->property("loading").toBool());
        QCOMPARE(view->property("firstTitle").toString(), QStringLiteral("pop 2"));
    }

    void followsAKeyChange()
    {
        const auto view = load(QStringLiteral("SongsView.qml"));
        QVERIFY(view);
        QObject* holder = holderOf(view.get());
        // The "pop" build is still waiting at gate 1 here, so the "jazz" build becomes number 2
        // and gate 2 is the one to open.
        holder->setProperty("key", QStringLiteral("jazz"));
        QCOMPARE(songBuilds, 2);
        openGate(2);
        QCOMPARE(view->property("firstTitle").toString(), QStringLiteral("jazz 2"));

        settle();
        // "pop" lost its one listener and goes although its build never finished; "jazz" stays
        // because the holder listens to it.
        QVERIFY(!m_container->exists(songsProvider(QStringLiteral("pop"))));
        QVERIFY(m_container->exists(songsProvider(QStringLiteral("jazz"))));
    }

    void destroyingTheItemReleasesTheHolder()
    {
        auto view = load(QStringLiteral("SongsView.qml"));
        QVERIFY(view);
        openGate(1);
        settle();
        // Checked after settling with the view alive, so that the entry's absence further down can
        // be put down to the view's destruction.
        QVERIFY(m_container->exists(songsProvider(QStringLiteral("pop"))));

        view.reset();
        settle();
        QVERIFY(!m_container->exists(songsProvider(QStringLiteral("pop"))));
    }

    void runsAControllerOperationFromQml()
    {
        const auto view = load(QStringLiteral("TallyView.qml"));
        QVERIFY(view);
        QCOMPARE(view->property("shown").toInt(), 0);

        QVERIFY(QMetaObject::invokeMethod(view.get(), "addFive"));

        // add() finishes after a timer, so the call above returns before the tally changes and the
        // result has to be polled.
        QTRY_COMPARE(view->property("total").toInt(), 5);
        QCOMPARE(view->property("shown").toInt(), 5);
        QCOMPARE(m_container->read(tallyProvider), 5);
    }
};

// The moc output is included after this because the Q_OBJECT and Q_GADGET types are declared in a
// source file, not a header.
LIRAFON_TEST_MAIN(TestStateQml)
#include "tst_state_qml.moc"
