// The track a download task names in its metadata, read back whatever the stored text holds.
#include "test_environment.h"

#include "services/download/download_metadata.h"

using namespace lirafon;

using Track = std::optional<std::pair<qint64, qint64>>;

// Feeds trackOf() both the text that of() writes and text it would not write. An expected Track()
// is an empty optional: unusable metadata gives no track, not a track of zeros.
class TestDownloadMetadata : public QObject {
    Q_OBJECT

private slots:
    void tracksReadBack_data()
    {
        QTest::addColumn<QString>("metaData");
        QTest::addColumn<Track>("track");
        QTest::newRow("as written") << download_metadata::of(1001, 3) << Track({1001, 3});
        // Truncated towards zero, so -0.5 gives track 0 and not -1.
        QTest::newRow("fractions truncated") << R"({"post_id":12.9,"track_index":-0.5})" << Track({12, 0});
        QTest::newRow("smallest integer") << R"({"post_id":-9223372036854775808,"track_index":1})"
                                          << Track({std::numeric_limits<qint64>::min(), 1});
        QTest::newRow("huge track number") << R"({"post_id":1,"track_index":1e300})" << Track();
        QTest::newRow("huge negative post") << R"({"post_id":-1e300,"track_index":1})" << Track();
        // This is 2^63, one more than the largest qint64. That largest value itself rounds to 2^63
        // as a double, so a check of "not above the maximum" made in doubles would let it through.
        QTest::newRow("just past the range") << R"({"post_id":1,"track_index":9223372036854775808})" << Track();
        QTest::newRow("beyond a double") << R"({"post_id":1,"track_index":1e400})" << Track();
        // A number written as text is not converted.
        QTest::newRow("text") << R"({"post_id":"1","track_index":1})" << Track();
        QTest::newRow("missing") << R"({"post_id":1})" << Track();
        QTest::newRow("not json") << "post 1" << Track();
        QTest::newRow("empty") << "" << Track();
    }

    void tracksReadBack()
    {
        QFETCH(QString, metaData);
        QFETCH(Track, track);
        QCOMPARE(download_metadata::trackOf(metaData), track);
    }
};

LIRAFON_TEST_MAIN(TestDownloadMetadata)
#include "tst_download_metadata.moc"
