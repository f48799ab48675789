// The user preferences: each holder's default on a fresh installation, the stored value when
// there is one (and the default for a value of another type), set changing the state first and
// then storing, the error reports and the audio handler following their switches, and a privacy
// switch that takes effect even when the preference file cannot be written.
#include "api_session.h"
#include "await.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "qml_engine.h"
#include "bootstrap.h"
#include "core/config/env.h"
#include "core/config/user_preferences.h"
#include "core/state/holder.h"
#include "core/storage/preference_store.h"
#include "data/repositories/player_repository.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/crash_reports_provider.h"
#include "services/audio/orvel_audio_handler.h"
#include "services/audio/playback_switches.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace lirafon;
using lirafon::test::await;

namespace {

// The nine switches, by row, so that one table can test them all.
struct Switch {
    // Also serves as the name of the data row and as the message of a failed check.
    const char* key;
    bool defaultValue;
    // The holders may be of different types, so each operation is wrapped in a function with one
    // common signature.
    std::function<bool(ProviderContainer&)> read;
    std::function<QCoro::Task<>(ProviderContainer&, bool)> store;
    std::function<ProviderSubscription(ProviderContainer&, std::function<void()>)> listen;
};

// The functions keep a reference to the holder and not a copy, so it must outlive the returned
// Switch. The providers passed in below are named objects, not temporaries, and the table itself
// lives until the program ends.
template<class Holder>
Switch switchOf(const Holder& holder, const char* key, bool defaultValue)
{
    return {key, defaultValue, [&holder](ProviderContainer& container) { return container.read(holder); },
            [&holder](ProviderContainer& container, bool value) { return container.read(holder.notifier())->store(value); },
            [&holder](ProviderContainer& container, std::function<void()> changed) {
                // The new value is dropped, as the caller only needs to know the moment of the
                // change and reads the rest itself.
                return container.listen(holder, [changed](bool) { changed(); });
            }};
}

const std::vector<Switch>& switches()
{
    namespace keys = preference_keys;
    static const std::vector<Switch> all = {
        switchOf(latinDigitsProvider, keys::kLatinDigits, true),
        switchOf(reduceMotionProvider, keys::kReduceMotion, false),
        switchOf(gregorianDatesProvider, keys::kGregorianDates, false),
        switchOf(lyricsFirstProvider, keys::kLyricsFirst, false),
        switchOf(resumePlaybackProvider, keys::kResumePlayback, true),
        switchOf(duckOnInterruptionProvider, keys::kDuckOnInterruption, true),
        switchOf(normalizeVolumeProvider, keys::kNormalizeVolume, false),
        switchOf(trackHistoryEnabledProvider, keys::kPlayHistory, true),
        switchOf(crashReportsProvider, keys::kCrashReports, true),
    };
    return all;
}

// The lookup of downloaded tracks given to the audio handler. It never finds one, which is enough
// for tests that play nothing.
QCoro::Task<std::optional<OfflineTrack>> noCopy(qint64, qint64)
{
    co_return std::nullopt;
}

} // namespace

class TestUserPreferences : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run. Each test gets a subfolder of its own from m_runs, such as
    // run-1 and run-2, so no test sees stored values of another, and the folder that breakTheFile
    // destroys is not used again.
    QTemporaryDir m_dir;
    std::unique_ptr<test::FakeServiceProcess> m_service;
    std::shared_ptr<PreferenceStore> m_preferences;
    std::shared_ptr<AnalyticsService> m_analytics;
    std::shared_ptr<OrvelAudioHandler> m_handler;
    std::unique_ptr<ProviderContainer> m_container;
    int m_runs = 0;

    // A new process over the same preference file.
    void restart()
    {
        // A new store over the same path has to take its values from the file, not from what the
        // previous store held in memory. The handler and the analytics service are kept, so their
        // switches survive the restart as they were.
        m_preferences = std::make_shared<PreferenceStore>(m_preferences->filePath());
        m_container = std::make_unique<ProviderContainer>(std::vector<Override>{
            prefsProvider.overrideWithValue(m_preferences), audioHandlerProvider.overrideWithValue(m_handler),
            analyticsProvider.overrideWithValue(m_analytics)});
    }

    // Writes past the PreferenceStore, which lets a test store a value of the wrong type or
    // outside the range. The other keys in the file are kept, and the restart at the end is needed
    // for the new text to be read.
    void storeRaw(const QString& key, const QJsonValue& value)
    {
        QFile file(m_preferences->filePath());
        QJsonObject all;
        // On a fresh run there is no file yet. The object then stays empty, and the folder is
        // created before writing.
        if (file.open(QIODevice::ReadOnly))
            all = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        all.insert(key, value);
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(all).toJson());
        file.close();
        restart();
    }

    // The preference file moves away and a plain file takes the folder's place: writes fail.
    void breakTheFile()
    {
        // With a plain file where the folder was, no path below it can be created, whatever rights
        // the user running the tests has.
        const QString folder = QFileInfo(m_preferences->filePath()).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        m_service = test::startServiceForClients();
    }

    void init()
    {
        m_service->reset();
        // The client comes first because the analytics service and the player repository are built
        // on it. The store must exist before the handler's memory, and restart comes last, since
        // it takes the path from the store and hands the handler and the analytics service to the
        // container.
        const auto client = ApiClient::create(test::freshTokenStorage());
        m_analytics = AnalyticsService::create(client);
        m_preferences = std::make_shared<PreferenceStore>(m_dir.filePath(QStringLiteral("run-%1/preferences.json").arg(++m_runs)));
        m_handler = std::make_shared<OrvelAudioHandler>(noCopy, std::make_shared<PlayerRepository>(client));
        m_handler->memory = std::make_shared<PlaybackMemory>(m_preferences);
        restart();
    }

    // Drops the container and its holders before init replaces the services they work on.
    void cleanup() { m_container.reset(); }

    void freshInstallation()
    {
        for (const Switch& preference : switches())
            QVERIFY2(preference.read(*m_container) == preference.defaultValue, preference.key);
        QCOMPARE(m_container->read(textScaleProvider), 1.0);
        QCOMPARE(m_container->read(vizStyleProvider), VizStyle::none);
    }

    void switchesReadStoreAndKeep_data()
    {
        // The table is addressed by row number because a Switch holds functions and is awkward as
        // test data. The row is named after the preference key, so a failure tells which switch it
        // concerns.
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(switches().size()); ++row)
            QTest::newRow(switches()[row].key) << row;
    }

    void switchesReadStoreAndKeep()
    {
        QFETCH(int, row);
        const Switch& preference = switches()[row];
        const QString key = QString::fromLatin1(preference.key);
        // The opposite of the default, false for a switch that starts on. A value that was lost
        // and fell back to the default would therefore be noticed.
        const bool changed = !preference.defaultValue;

        // The state changes before anything is written, so watchers see it first.
        preference.read(*m_container);
        // Needed beside storedWhenNotified, which is empty at the start as well. Only the two
        // together show that the listener ran and found nothing stored at that moment.
        bool notified = false;
        std::optional<bool> storedWhenNotified;
        const ProviderSubscription subscription = preference.listen(*m_container, [&] {
            notified = true;
            storedWhenNotified = m_preferences->getBool(key);
        });
        await(preference.store(*m_container, changed));
        QCOMPARE(preference.read(*m_container), changed);
        QVERIFY(notified);
        QCOMPARE(storedWhenNotified, std::nullopt);

        // The same container would answer from memory; after the restart the value can only come
        // from the file.
        restart();
        QCOMPARE(preference.read(*m_container), changed);
        QCOMPARE(m_preferences->getBool(key), std::optional(changed));

        // A value of another type reads as absent.
        storeRaw(key, QStringLiteral("yes"));
        QCOMPARE(preference.read(*m_container), preference.defaultValue);
    }

    // The second store is called before the first is awaited. If the writes could overtake each
    // other, the file might end with true, which the read after the restart would reveal.
    void quickSetsApplyInCallOrder()
    {
        auto controller = m_container->read(lyricsFirstProvider.notifier());
        auto first = controller->store(true);
        auto second = controller->store(false);
        await(std::move(first));
        await(std::move(second));
        QCOMPARE(m_container->read(lyricsFirstProvider), false);
        restart();
        QCOMPARE(m_container->read(lyricsFirstProvider), false);
    }

    void crashReportsFollowTheSwitch()
    {
        // The slow answer keeps the first report on its way while the others are logged. That is
        // why three errors leave a queue of two.
        m_service->control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/analytics")}, {QStringLiteral("ms"), 300}});
        for (int i = 0; i < 3; ++i)
            m_analytics->logError(QStringLiteral("qml"), QStringLiteral("e%1").arg(i));
        QCOMPARE(m_analytics->queue().size(), 2);

        await(m_container->read(crashReportsProvider.notifier())->store(false));
        QVERIFY(!m_analytics->isEnabled());
        // Switching off also discards what was waiting, so reports collected earlier are not sent
        // after the user has declined.
        QVERIFY(m_analytics->queue().isEmpty());
        await(m_container->read(crashReportsProvider.notifier())->store(true));
        QVERIFY(m_analytics->isEnabled());
        // Lets the delayed request finish, so it does not run on into the next test.
        QTRY_VERIFY(!m_analytics->isFlushing());
    }

    void playbackSwitchesReachTheHandler()
    {
        await(m_container->read(trackHistoryEnabledProvider.notifier())->store(false));
        QVERIFY(!m_handler->trackHistory);
        await(m_container->read(duckOnInterruptionProvider.notifier())->store(false));
        QVERIFY(!m_handler->duckOnInterruption);
        await(m_container->read(normalizeVolumeProvider.notifier())->store(true));
        QVERIFY(m_handler->normalizeVolume());

        // Resuming turned off forgets the remembered position.
        m_handler->memory->save(QStringLiteral("1520:3"), 40'000);
        await(m_container->read(resumePlaybackProvider.notifier())->store(false));
        QVERIFY(!m_handler->resumePlayback);
        QCOMPARE(m_handler->memory->positionFor(QStringLiteral("1520:3")), 0);
        await(m_container->read(resumePlaybackProvider.notifier())->store(true));
        QVERIFY(m_handler->resumePlayback);
    }

    // Holders are built on first read. After the restart the handler still has normalization off,
    // although the file says on; reading the provider builds the holder, which passes the stored
    // value on.
    void aStoredNormalizationReachesTheHandlerWhenBuilt()
    {
        storeRaw(QString::fromLatin1(preference_keys::kNormalizeVolume), true);
        QVERIFY(!m_handler->normalizeVolume());
        QVERIFY(m_container->read(normalizeVolumeProvider));
        QVERIFY(m_handler->normalizeVolume());
    }

    void playHistoryOffTakesEffectEvenWhenTheWriteFails()
    {
        // Builds the holder while the file is still intact, so that the only thing that fails
        // afterwards is the write.
        m_container->read(trackHistoryEnabledProvider);
        breakTheFile();
        QVERIFY_THROWS_EXCEPTION(PreferenceWriteError, await(m_container->read(trackHistoryEnabledProvider.notifier())->store(false)));
        QVERIFY(!m_handler->trackHistory);
    }

    // The caller learns of the failure through the exception, but the state is not rolled back:
    // the choice holds for this run and is absent from the file.
    void failedWriteKeepsTheNewStateAndFails()
    {
        m_container->read(lyricsFirstProvider);
        breakTheFile();
        QVERIFY_THROWS_EXCEPTION(PreferenceWriteError, await(m_container->read(lyricsFirstProvider.notifier())->store(true)));
        QCOMPARE(m_container->read(lyricsFirstProvider), true);
    }

    // The two directions differ on purpose of privacy: turning reports off applies even if it
    // cannot be stored, while turning them on requires a successful write. After both attempts
    // fail, the service is therefore still disabled.
    void crashReportsOffTakesEffectEvenWhenTheWriteFails()
    {
        m_container->read(crashReportsProvider);
        breakTheFile();
        const auto controller = m_container->read(crashReportsProvider.notifier());
        QVERIFY_THROWS_EXCEPTION(PreferenceWriteError, await(controller->store(false)));
        QCOMPARE(m_container->read(crashReportsProvider), false);
        QVERIFY(!m_analytics->isEnabled());

        // Turning it on is not carried out when it could not be stored.
        QVERIFY_THROWS_EXCEPTION(PreferenceWriteError, await(controller->store(true)));
        QVERIFY(!m_analytics->isEnabled());
    }

    // Storing limits the scale to 0.8 to 1.4 and rounds it to two decimals: 1.234 becomes 1.23,
    // 1.236 becomes 1.24, and 2.0 becomes 1.4.
    void textScale_data()
    {
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("stored");
        QTest::newRow("above the range") << 2.0 << 1.4;
        QTest::newRow("below the range") << 0.5 << 0.8;
        QTest::newRow("three decimals") << 1.234 << 1.23;
        QTest::newRow("rounded up") << 1.236 << 1.24;
        QTest::newRow("whole") << 1.0 << 1.0;
    }

    void textScale()
    {
        QFETCH(double, given);
        QFETCH(double, stored);
        await(m_container->read(textScaleProvider.notifier())->store(given));
        QCOMPARE(m_container->read(textScaleProvider), stored);
        // Unlike the comparison of plain doubles above, the one between optionals is exact, so the
        // rounding must give the very same double as the literal.
        QCOMPARE(m_preferences->getDouble(QString::fromLatin1(preference_keys::kTextScale)), std::optional(stored));
    }

    // The limits and the rounding belong to storing, not to reading. A 2.0 already in the file is
    // used as 2.0, and only a value of another type falls back to 1.0.
    void storedTextScaleIsUsedUnclamped_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<double>("scale");
        QTest::newRow("outside the range") << QJsonValue(2.0) << 2.0;
        QTest::newRow("many decimals") << QJsonValue(1.2345) << 1.2345;
        QTest::newRow("wrong type") << QJsonValue(QStringLiteral("big")) << 1.0;
    }

    void storedTextScaleIsUsedUnclamped()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(double, scale);
        storeRaw(QString::fromLatin1(preference_keys::kTextScale), stored);
        QCOMPARE(m_container->read(textScaleProvider), scale);
    }

    // Two fallbacks are kept apart: no usable text, whether absent, empty or of another type,
    // means no visualization, while a name that matches no style gives auroraGlow. Names are
    // case-sensitive, so "Particles" counts as unknown.
    void vizStyle_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<VizStyle>("style");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << VizStyle::none;
        QTest::newRow("empty") << QJsonValue(QString()) << VizStyle::none;
        QTest::newRow("a style") << QJsonValue(QStringLiteral("ring3d")) << VizStyle::ring3d;
        QTest::newRow("none by name") << QJsonValue(QStringLiteral("none")) << VizStyle::none;
        QTest::newRow("a style that no longer exists") << QJsonValue(QStringLiteral("starfield")) << VizStyle::auroraGlow;
        QTest::newRow("other case") << QJsonValue(QStringLiteral("Particles")) << VizStyle::auroraGlow;
        QTest::newRow("wrong type") << QJsonValue(3) << VizStyle::none;
    }

    void vizStyle()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(VizStyle, style);
        // An undefined value marks the row in which the key must not be in the file at all.
        if (!stored.isUndefined())
            storeRaw(QString::fromLatin1(preference_keys::kVizStyle), stored);
        QCOMPARE(m_container->read(vizStyleProvider), style);
    }

    // The name is stored and not the number of the enumerator, so reordering the styles does not
    // change what a stored preference means.
    void vizStyleIsStoredByName()
    {
        await(m_container->read(vizStyleProvider.notifier())->store(VizStyle::tunnel3d));
        QCOMPARE(m_container->read(vizStyleProvider), VizStyle::tunnel3d);
        QCOMPARE(m_preferences->getString(QString::fromLatin1(preference_keys::kVizStyle)), std::optional(QStringLiteral("tunnel3d")));
        restart();
        QCOMPARE(m_container->read(vizStyleProvider), VizStyle::tunnel3d);
    }

    void setFromQml()
    {
        // Declared before the view, so the view is destroyed first, while the harness that created
        // it still exists.
        test::QmlHarness qml(*m_container);
        const std::unique_ptr<QObject> view = qml.createFile(QFINDTESTDATA("SwitchView.qml"));
        QVERIFY(view);
        QCOMPARE(view->property("shown").toDouble(), 1.0);

        QVERIFY(QMetaObject::invokeMethod(view.get(), "choose", Q_ARG(QVariant, 1.234)));
        // Storing is asynchronous, so the event loop has to run until the view reports the end.
        // Only then are the rounded 1.23 and the stored value checked.
        QTRY_VERIFY(view->property("done").toBool());
        QCOMPARE(view->property("shown").toDouble(), 1.23);
        QCOMPARE(m_preferences->getDouble(QString::fromLatin1(preference_keys::kTextScale)), std::optional(1.23));
    }
};

LIRAFON_TEST_MAIN(TestUserPreferences)
#include "tst_user_preferences.moc"
