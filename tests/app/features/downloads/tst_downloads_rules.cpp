// The downloads screens' rules apart from their views: the search over the finished downloads,
// the manager's overall progress, and what the clean-up tells once it has ended.
#include "features/downloads/download_manager_state.h"
#include "features/downloads/download_sheets.h"
#include "features/downloads/downloads_screen_state.h"

#include "test_environment.h"

#include <QtTest>

using namespace lirafon;

namespace {

// Fills just the fields these tests vary. The search cases leave size and progress at 0, since
// they compare titles alone.
DownloadRow row(const QString& title, const QString& singer, qint64 size = 0, double progress = 0)
{
    DownloadRow made;
    made.title = title;
    made.singer = singer;
    made.sizeBytes = size;
    made.progress = progress;
    return made;
}

} // namespace

// Qt Test calls each private slot once per row of the slot that shares its name plus "_data", so
// the two names must change together.
class DownloadsRulesTest : public QObject {
    Q_OBJECT

private slots:
    void theSearchMatchesTitleOrSinger_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("blank: all") << "" << QStringList{"Abc Song", "باران", "Other"};
        QTest::newRow("spaces only: all") << "   " << QStringList{"Abc Song", "باران", "Other"};
        QTest::newRow("trimmed, any case") << "  aBC " << QStringList{"Abc Song"};
        // "Other" doesn't contain the query; its singer "Kian Band" does once case is ignored.
        QTest::newRow("by the singer alone") << "BAND" << QStringList{"Other"};
        QTest::newRow("Persian") << "بار" << QStringList{"باران"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void theSearchMatchesTitleOrSinger()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        const QList<DownloadRow> rows{row("Abc Song", "Sara"), row("باران", "کیان"), row("Other", "Kian Band")};
        QStringList titles;
        // The titles are gathered in the order the filter returns them, so a changed order fails
        // the comparison as much as a wrong row.
        for (const DownloadRow& kept : DownloadsScreenState::filter(rows, query))
            titles.append(kept.title);
        QCOMPARE(titles, shown);
    }

    void theOverallProgressCountsRowsOfKnownSize_data()
    {
        QTest::addColumn<QList<DownloadRow>>("rows");
        QTest::addColumn<bool>("known");
        QTest::addColumn<double>("progress");
        // Compared only when `known` is true; the 0.0 in the other rows is a filler.
        QTest::newRow("none") << QList<DownloadRow>{} << false << 0.0;
        // Sizes of 0 and -1 both count as unknown, so progress of 0.5 and 0.2 still gives no
        // overall value.
        QTest::newRow("sizes unknown") << QList<DownloadRow>{row("a", "", 0, 0.5), row("b", "", -1, 0.2)} << false << 0.0;
        // Weighted by size: (300 × 0.5 + 100 × 1.0) / 400 = 0.625, where a plain mean of the two
        // rows would give 0.75.
        QTest::newRow("bytes over bytes") << QList<DownloadRow>{row("a", "", 300, 0.5), row("b", "", 100, 1.0)} << true << 0.625;
        // The row of size 0 adds to neither sum, so its 0.9 is ignored: 250 / 1000 = 0.25.
        QTest::newRow("an unknown size left out")
            << QList<DownloadRow>{row("a", "", 1000, 0.25), row("b", "", 0, 0.9)} << true << 0.25;
    }
    void theOverallProgressCountsRowsOfKnownSize()
    {
        QFETCH(QList<DownloadRow>, rows);
        QFETCH(bool, known);
        QFETCH(double, progress);
        const std::optional<double> overall = DownloadManagerState::overallProgress(rows);
        // QCOMPARE returns from the slot on a mismatch, so the dereference below is reached only
        // when there is a value.
        QCOMPARE(overall.has_value(), known);
        if (known)
            QCOMPARE(*overall, progress);
    }

    void theCleanUpSaysDoneOnlyWhenTheListWasRead_data()
    {
        QTest::addColumn<bool>("fetched");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message");
        QTest::newRow("read") << true << "" << "پاک‌سازی انجام شد.";
        // The refusal's own text is expected back unchanged.
        QTest::newRow("refused") << false << "نشست شما منقضی شده است." << "نشست شما منقضی شده است.";
        // With neither a list nor a refusal text, the general failure message is expected.
        QTest::newRow("out of reach") << false << "" << "مشکلی پیش آمد. دوباره تلاش کنید.";
    }
    void theCleanUpSaysDoneOnlyWhenTheListWasRead()
    {
        QFETCH(bool, fetched);
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        QCOMPARE(DownloadSheets::cleanUpMessage(RevalidateResult{fetched, refusal}), message);
    }
};

// The class has Q_OBJECT in a .cpp, so the .moc include must follow it, or its meta-object code
// would be missing at link time.
LIRAFON_TEST_MAIN(DownloadsRulesTest)
#include "tst_downloads_rules.moc"
