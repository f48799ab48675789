// Which stream of a track plays: the user's quality, the network's default, the ladder, and the
// map's first address as the last resort; and the quality keys.
#include "test_environment.h"

#include "services/audio/source_choice.h"

#include <QtTest>

using namespace lirafon;

namespace {

using Q = PlaybackQuality;
using Playback = QMap<QString, QString>;

const Playback lowAndHigh{{QStringLiteral("low"), QStringLiteral("u-low")}, {QStringLiteral("high"), QStringLiteral("u-high")}};
const Playback allFour{{QStringLiteral("low"), QStringLiteral("u-low")},
                       {QStringLiteral("middle"), QStringLiteral("u-middle")},
                       {QStringLiteral("high"), QStringLiteral("u-high")},
                       {QStringLiteral("max"), QStringLiteral("u-max")}};

// The settings of a row, named as they read.
struct Settings {
    QualitySettings made;
    Settings& prefer(Q quality) { made.preferred = quality; return *this; }
    Settings& mobileChoice(Q quality) { made.cellular = quality; return *this; }
    Settings& wifiDefault(Q quality) { made.wifiDefault = quality; return *this; }
    Settings& mobileDefault(Q quality) { made.cellularDefault = quality; return *this; }
    Settings& onMobileData() { made.onCellular = true; return *this; }
    operator QualitySettings() const { return made; }
};

} // namespace

Q_DECLARE_METATYPE(Playback)
Q_DECLARE_METATYPE(QualitySettings)
Q_DECLARE_METATYPE(std::optional<PlaybackQuality>)

class TestSourceChoice : public QObject {
    Q_OBJECT

private slots:
    void choosesTheStream_data()
    {
        QTest::addColumn<Playback>("playback");
        QTest::addColumn<QualitySettings>("settings");
        QTest::addColumn<std::optional<PlaybackQuality>>("quality");
        QTest::addColumn<QString>("url");

        QTest::newRow("automatic, Wi-Fi: the best") << lowAndHigh << QualitySettings(Settings()) << std::optional(Q::high) << QStringLiteral("u-high");
        QTest::newRow("automatic, mobile data: the cheapest")
            << lowAndHigh << QualitySettings(Settings().onMobileData()) << std::optional(Q::low) << QStringLiteral("u-low");
        QTest::newRow("preferred quality") << allFour << QualitySettings(Settings().prefer(Q::middle)) << std::optional(Q::middle)
                                           << QStringLiteral("u-middle");
        QTest::newRow("preferred max missing: the Wi-Fi default")
            << Playback{{"max", ""}, {"low", "u-low"}, {"middle", "u-middle"}}
            << QualitySettings(Settings().prefer(Q::max).wifiDefault(Q::middle)) << std::optional(Q::middle) << QStringLiteral("u-middle");
        QTest::newRow("preferred max missing, no default: the ladder")
            << Playback{{"max", ""}, {"low", "u-low"}, {"middle", "u-middle"}} << QualitySettings(Settings().prefer(Q::max))
            << std::optional(Q::middle) << QStringLiteral("u-middle");
        QTest::newRow("mobile data, no cellular choice: the preferred one")
            << allFour << QualitySettings(Settings().prefer(Q::middle).onMobileData()) << std::optional(Q::middle) << QStringLiteral("u-middle");
        QTest::newRow("mobile data: the cellular choice")
            << allFour << QualitySettings(Settings().prefer(Q::max).mobileChoice(Q::low).onMobileData()) << std::optional(Q::low)
            << QStringLiteral("u-low");
        QTest::newRow("Wi-Fi ignores the cellular choice")
            << allFour << QualitySettings(Settings().mobileChoice(Q::low)) << std::optional(Q::max) << QStringLiteral("u-max");
        QTest::newRow("mobile data default")
            << allFour << QualitySettings(Settings().wifiDefault(Q::max).mobileDefault(Q::middle).onMobileData())
            << std::optional(Q::middle) << QStringLiteral("u-middle");
        QTest::newRow("a key of no quality") << Playback{{"hifi", "u-hifi"}} << QualitySettings(Settings()) << std::optional<Q>()
                                             << QStringLiteral("u-hifi");
        QTest::newRow("nothing usable: the first address, empty") << Playback{{"high", ""}, {"low", ""}} << QualitySettings(Settings())
                                                                  << std::optional(Q::high) << QString();
        QTest::newRow("no streams") << Playback{} << QualitySettings(Settings().prefer(Q::low)) << std::optional<Q>() << QString();
    }

    void choosesTheStream()
    {
        QFETCH(Playback, playback);
        QFETCH(QualitySettings, settings);
        QFETCH(std::optional<PlaybackQuality>, quality);
        QFETCH(QString, url);
        const SourceChoice choice = resolveSource(playback, settings);
        QCOMPARE(choice.quality, quality);
        QCOMPARE(choice.url, url);
    }

    void aSignedAddressIsLoggedWithoutItsSecrets()
    {
        QCOMPARE(addressForLog(QStringLiteral("https://cdn.example/a/b.mp3?token=s3cret&expires=9#t=3")),
                 QStringLiteral("https://cdn.example/a/b.mp3"));
        QCOMPARE(addressForLog(QStringLiteral("https://user:pass@cdn.example/b.mp3")), QStringLiteral("https://cdn.example/b.mp3"));
    }

    void qualityKeys()
    {
        for (const PlaybackQuality quality : kPlaybackQualities)
            QCOMPARE(qualityFromKey(qualityKey(quality)), std::optional(quality));
        QCOMPARE(qualityKey(Q::middle), QStringLiteral("middle"));
        QCOMPARE(qualityLabel(Q::max), QStringLiteral("FLAC 24"));
        QCOMPARE(qualityFromKey(QStringLiteral("High")), std::optional<Q>());
        QCOMPARE(qualityFromKey(QString()), std::optional<Q>());
    }
};

LIRAFON_TEST_MAIN(TestSourceChoice)
#include "tst_source_choice.moc"
