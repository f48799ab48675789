// The playback preference controllers over the real handler on libmpv (no sound device) and a
// preference file in a temporary folder: the speed, crossfade and stored bass gain as tables,
// the quality keys stored and removed, what each holder hands to the handler when first built, a
// quality choice that reloads the playing track at its position, and the sound effects with and
// without a platform equalizer.
#include "../services/audio/handler_fixture.h"
#include "await.h"
#include "test_equalizer.h"

#include "core/config/user_preferences.h"
#include "player_state/playback_preferences.h"
#include "player_state/playback_qualities.h"

using namespace lirafon;
using namespace lirafon::test;
using std::chrono::milliseconds;

namespace {

// The key constants are plain C strings while the store takes QString. Latin-1 decoding maps each
// byte to one character, so a key has to stay within that range to match what the app writes.
QString keyOf(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

// One handler and preference store serve the whole class, while each test gets its own
// ProviderContainer. Qt Test runs init() before each data row as well as each plain test, so a
// holder is first built inside the test that reads it, and a test can still write preferences
// before that first read.
class TestPlaybackPreferences : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    // Declared after m_fixture, so it is also destroyed before it. The container holds the
    // fixture's handler, store and clock through its overrides.
    std::unique_ptr<ProviderContainer> m_container;
    // Both streams are made once in initTestCase() and used after later fixture resets, so they
    // have to outlive m_fixture->reset().
    QString m_low;
    QString m_high;

    OrvelAudioHandler& handler() { return *m_fixture->handler; }
    PreferenceStore& preferences() { return *m_fixture->preferences; }
    ProviderContainer& container() { return *m_container; }

    // The returned pointer is a temporary in calls such as await(controller(p)->store(x)). It
    // lives to the end of the full expression, so the controller stays alive until the awaited
    // store has finished.
    template<class C>
    std::shared_ptr<C> controller(const NotifierProvider<C>& provider)
    {
        return container().read(provider.notifier());
    }

    // The platform equalizer's parameters once they have loaded.
    std::optional<EqualizerParameters> loadedParameters()
    {
        // The wait runs the event loop, which lets the asynchronous load finish. A load that fails
        // also ends the loading state. A timeout only warns, and the comparison in the calling
        // test then decides.
        if (!QTest::qWaitFor([this] { return !container().read(equalizerParametersProvider).isLoading(); }))
            qWarning("the equalizer parameters did not load");
        return container().read(equalizerParametersProvider).value();
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        // Twenty seconds of sound leave room for the seek to 5 seconds in the reload test.
        m_low = m_fixture->stream(QStringLiteral("low.wav"), sine(20, 300, 0.3, {8000, 1}));
        m_high = m_fixture->stream(QStringLiteral("high.wav"), sine(20, 600, 0.3, {8000, 1}));
    }

    void init()
    {
        // The old container goes first, so no holder of the previous test is still listening while
        // the handler and the preferences are reset. The new one is built last, over the clean
        // fixture.
        m_container.reset();
        m_fixture->reset();
        m_container = std::make_unique<ProviderContainer>(std::vector<Override>{
            audioHandlerProvider.overrideWithValue(m_fixture->handler),
            prefsProvider.overrideWithValue(m_fixture->preferences),
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(m_fixture->clock)),
        });
    }

    void cleanupTestCase()
    {
        m_container.reset();
        m_fixture.reset();
    }

    void speedIsClampedAndRoundedBeforeItIsAppliedAndStored_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("applied");
        // The rows fix the range at 0.5 to 2.0 and the precision at two decimals: 3.0 becomes 2.0,
        // 0.1 becomes 0.5, and 1.234 and 1.236 part at the second decimal into 1.23 and 1.24.
        QTest::newRow("above the fastest") << 3.0 << 2.0;
        QTest::newRow("below the slowest") << 0.1 << 0.5;
        QTest::newRow("three decimals") << 1.234 << 1.23;
        QTest::newRow("rounded up") << 1.236 << 1.24;
        QTest::newRow("within") << 0.75 << 0.75;
    }
    void speedIsClampedAndRoundedBeforeItIsAppliedAndStored()
    {
        QFETCH(double, asked);
        QFETCH(double, applied);
        await(controller(speedProvider)->store(asked));
        QCOMPARE(container().read(speedProvider), applied);
        QCOMPARE(handler().speed(), applied);
        // Inside std::optional the doubles are compared with ==, without the tolerance QCOMPARE
        // gives plain doubles. The stored number must therefore be exactly the rounded one, not
        // merely close to it.
        QCOMPARE(preferences().getDouble(keyOf(preference_keys::kPlaybackSpeed)), std::optional(applied));
    }

    void crossfadeIsClampedBeforeItIsAppliedAndStored_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("applied");
        // Whole seconds from 0 to 12 are kept. A value of 0 is a valid choice that means off, so
        // -1 ends there as well, and 20 ends at 12.
        QTest::newRow("negative") << -1 << 0;
        QTest::newRow("above the longest") << 20 << 12;
        QTest::newRow("within") << 7 << 7;
        QTest::newRow("off") << 0 << 0;
    }
    void crossfadeIsClampedBeforeItIsAppliedAndStored()
    {
        QFETCH(int, asked);
        QFETCH(int, applied);
        await(controller(crossfadeProvider)->store(asked));
        QCOMPARE(container().read(crossfadeProvider), applied);
        QCOMPARE(handler().crossfadeSeconds(), applied);
        // The expected value is spelled as a 64-bit optional because QCOMPARE needs both sides to
        // have the same type, and the column holds an int.
        QCOMPARE(preferences().getInt(keyOf(preference_keys::kCrossfadeSeconds)), std::optional<qint64>(applied));
    }

    void aStoredBassGainOfTheEarlierScaleIsReadOnTheNewOne_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("read");
        // A value above 10 counts as the earlier scale and is divided by 100, and only then
        // limited to 10: 600 gives 6, 1500 gives 15 and is cut to 10. Limiting first would turn
        // 600 into 10. The border itself belongs to the new scale, so 10 stays 10 while 10.5
        // becomes 0.105.
        QTest::newRow("600") << 600.0 << 6.0;
        QTest::newRow("1500, above the strongest") << 1500.0 << 10.0;
        QTest::newRow("7.5 stays") << 7.5 << 7.5;
        QTest::newRow("10 stays") << 10.0 << 10.0;
        QTest::newRow("just above 10") << 10.5 << 0.105;
    }
    void aStoredBassGainOfTheEarlierScaleIsReadOnTheNewOne()
    {
        QFETCH(double, stored);
        QFETCH(double, read);
        // The store is filled before the first read, because the holder takes the stored gain when
        // it is built.
        preferences().setDouble(keyOf(preference_keys::kBassGain), stored);
        QCOMPARE(container().read(audioEffectsProvider).bassGain, read);
        // It is not written back until the gain is set again.
        QCOMPARE(preferences().getDouble(keyOf(preference_keys::kBassGain)), std::optional(stored));
    }

    void qualityKeysAreStoredAndAutomaticRemovesTheKey()
    {
        // An empty optional is the automatic choice, and it is also what a missing key reads as.
        QCOMPARE(container().read(qualityProvider), std::nullopt);
        await(controller(qualityProvider)->store(PlaybackQuality::high));
        QCOMPARE(container().read(qualityProvider), std::optional(PlaybackQuality::high));
        QCOMPARE(preferences().getString(keyOf(preference_keys::kPlaybackQuality)), std::optional(QStringLiteral("high")));
        QCOMPARE(handler().qualitySettings().preferred, std::optional(PlaybackQuality::high));

        await(controller(qualityProvider)->store(std::nullopt));
        QCOMPARE(container().read(qualityProvider), std::nullopt);
        // Checking for the key itself tells a removed entry from one that is still there with a
        // text no quality matches, since both would read as automatic.
        QVERIFY(!preferences().containsKey(keyOf(preference_keys::kPlaybackQuality)));
        QCOMPARE(handler().qualitySettings().preferred, std::nullopt);

        // Mobile data has its own key and its own field in the handler's settings, so the two
        // choices are stored and removed separately.
        await(controller(cellularQualityProvider)->store(PlaybackQuality::low));
        QCOMPARE(preferences().getString(keyOf(preference_keys::kPlaybackQualityCellular)), std::optional(QStringLiteral("low")));
        QCOMPARE(handler().qualitySettings().cellular, std::optional(PlaybackQuality::low));
        await(controller(cellularQualityProvider)->store(std::nullopt));
        QVERIFY(!preferences().containsKey(keyOf(preference_keys::kPlaybackQualityCellular)));
    }

    void anUnknownStoredQualityReadsAsAutomatic()
    {
        preferences().setString(keyOf(preference_keys::kPlaybackQuality), QStringLiteral("ultra"));
        preferences().setString(keyOf(preference_keys::kPlaybackQualityCellular), QString());
        QCOMPARE(container().read(qualityProvider), std::nullopt);
        QCOMPARE(container().read(cellularQualityProvider), std::nullopt);
    }

    void firstBuildsHandTheStoredValuesOverExceptThePreferredQuality()
    {
        // All four values are written before any holder is read, since the first read builds the
        // holder and hands its value over.
        preferences().setString(keyOf(preference_keys::kPlaybackQuality), QStringLiteral("low"));
        preferences().setString(keyOf(preference_keys::kPlaybackQualityCellular), QStringLiteral("middle"));
        preferences().setDouble(keyOf(preference_keys::kPlaybackSpeed), 1.5);
        preferences().setInt(keyOf(preference_keys::kCrossfadeSeconds), 4);

        // Start-up hands the preferred quality over; the holder only reads it.
        QCOMPARE(container().read(qualityProvider), std::optional(PlaybackQuality::low));
        QCOMPARE(handler().qualitySettings().preferred, std::nullopt);
        QCOMPARE(container().read(cellularQualityProvider), std::optional(PlaybackQuality::middle));
        // The mobile data quality and the speed are waited for, as they may reach the handler only
        // once the event loop runs. The crossfade is expected there as soon as its read returns.
        QTRY_COMPARE(handler().qualitySettings().cellular, std::optional(PlaybackQuality::middle));
        QCOMPARE(container().read(speedProvider), 1.5);
        QTRY_COMPARE(handler().speed(), 1.5);
        QCOMPARE(container().read(crossfadeProvider), 4);
        QCOMPARE(handler().crossfadeSeconds(), 4);
    }

    void aQualityChoiceReloadsThePlayingTrackAtItsPosition()
    {
        // The track offers both qualities, and with no preference stored the handler picks high.
        // Storing low below therefore has to change the stream.
        m_fixture->serveTracks({serviceTrack(1, 0, QStringLiteral("یک"), {{"low", m_low}, {"high", m_high}}, 20)});
        QVERIFY(await(handler().playTrack(1, 0)));
        QCOMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::high));
        // Paused, the position does not grow by itself. If it did, a reload that began again at
        // zero could still play its way to 4.5 seconds within the default wait of 5 seconds.
        await(handler().pause());
        await(handler().seek(milliseconds(5000)));

        await(controller(qualityProvider)->store(PlaybackQuality::low));
        QCOMPARE(preferences().getString(keyOf(preference_keys::kPlaybackQuality)), std::optional(QStringLiteral("low")));
        QCOMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::low));
        QCOMPARE(handler().trackStream().value()->postId, 1);
        // Less what the audio output still holds of the old stream.
        QTRY_VERIFY2(handler().currentPosition() >= milliseconds(4500), qPrintable(QString::number(handler().currentPosition().count())));
    }

    void withoutPlatformEffectsTheEffectsAreOnlyKept()
    {
        QVERIFY(!container().read(platformEffectsProvider));
        await(controller(audioEffectsProvider)->storeEqualizerEnabled(true));
        // A gain of 12 is limited to 10 in the state and in the store, while the handler's own
        // gain stays 0 because there is no platform equalizer to take it.
        await(controller(audioEffectsProvider)->storeBassGain(12));
        QCOMPARE(container().read(audioEffectsProvider), (AudioEffectsState{true, 10.0}));
        QCOMPARE(preferences().getBool(keyOf(preference_keys::kEqualizerEnabled)), std::optional(true));
        QCOMPARE(preferences().getDouble(keyOf(preference_keys::kBassGain)), std::optional(10.0));
        QCOMPARE(handler().bassGain(), 0.0);
        // No equalizer, no parameters; a band gain goes nowhere.
        QCOMPARE(loadedParameters(), std::nullopt);
        controller(audioEffectsProvider)->setBandGain(0, 3);
    }

    void withAPlatformEqualizerTheEffectsReachIt()
    {
        auto equalizer = std::make_shared<TestEqualizer>();
        // The equalizer has to be in place before audioEffectsProvider is first read, because that
        // build is what applies the stored state to it.
        handler().platformEqualizer = equalizer;
        preferences().setBool(keyOf(preference_keys::kEqualizerEnabled), true);
        preferences().setDouble(keyOf(preference_keys::kBassGain), 400);

        // The first build applies the stored state, on the new scale.
        QCOMPARE(container().read(audioEffectsProvider), (AudioEffectsState{true, 4.0}));
        QTRY_VERIFY(equalizer->enabled);
        QTRY_COMPARE(handler().bassGain(), 4.0);

        // The lower end of the range: -3 is applied and stored as 0.
        await(controller(audioEffectsProvider)->storeBassGain(-3));
        QCOMPARE(handler().bassGain(), 0.0);
        QCOMPARE(preferences().getDouble(keyOf(preference_keys::kBassGain)), std::optional(0.0));
        await(controller(audioEffectsProvider)->storeEqualizerEnabled(false));
        QVERIFY(!equalizer->enabled);

        const std::optional<EqualizerParameters> parameters = loadedParameters();
        QVERIFY(parameters);
        QCOMPARE(parameters->bands.size(), 5);
        QCOMPARE(parameters->maxDecibels, 15.0);

        // A band's gain follows the equalizer; a refused one changes nothing and stores nothing.
        QCOMPARE(container().read(equalizerBandGainProvider(4)).value(), 0.0);
        controller(audioEffectsProvider)->setBandGain(4, 6);
        QTRY_COMPARE(container().read(equalizerBandGainProvider(4)).value(), 6.0);
        equalizer->refusesBands = true;
        controller(audioEffectsProvider)->setBandGain(4, -2);
        // The equalizer records refused calls too, so the accepted 6 and the refused -2 make two.
        // Waiting for the second call proves the refusal has happened before the gain is checked
        // to be still 6.
        QTRY_COMPARE(equalizer->bandCalls.size(), 2);
        QCOMPARE(container().read(equalizerBandGainProvider(4)).value(), 6.0);
        QCOMPARE(container().read(audioEffectsProvider), (AudioEffectsState{false, 0.0}));
        // The handler is shared by the tests that follow, so the equalizer is taken off it again.
        handler().platformEqualizer.reset();
    }

    void equalizerParametersThatFailReadAsNone()
    {
        auto equalizer = std::make_shared<TestEqualizer>();
        equalizer->failsParameters = true;
        handler().platformEqualizer = equalizer;
        // Platform effects are reported as present here, so the missing parameters come from the
        // failed load and not from a missing equalizer.
        QVERIFY(container().read(platformEffectsProvider));
        QCOMPARE(loadedParameters(), std::nullopt);
        handler().platformEqualizer.reset();
    }

    void qualityLabelsForTheViews_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shortLabel");
        // The short label is the number that ends the full one: middle gives "MP3 320" and "320".
        QTest::newRow("low") << "low" << "MP3 128" << "128";
        QTest::newRow("middle") << "middle" << "MP3 320" << "320";
        QTest::newRow("high") << "high" << "FLAC 16" << "16";
        QTest::newRow("max") << "max" << "FLAC 24" << "24";
        QTest::newRow("unknown") << "ultra" << "" << "";
    }
    void qualityLabelsForTheViews()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(QString, shortLabel);
        QCOMPARE(PlaybackQualities::label(key), label);
        QCOMPARE(PlaybackQualities::shortLabel(key), shortLabel);
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
LIRAFON_TEST_MAIN(TestPlaybackPreferences)
#include "tst_playback_preferences.moc"
