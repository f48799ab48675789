// The display formatters: digits, dates, compact counts, durations and byte sizes, each with Latin
// and Persian digits.
#include "test_environment.h"

#include "core/utils/formatters.h"

#include <QTimeZone>

using namespace lirafon;
using namespace std::chrono_literals;

// Qt Test runs a slot named `x_data` before the slot `x`, then calls `x` once for each row the
// table holds. QFETCH finds a column by the name of its variable, so the names and types in a test
// have to match its addColumn calls. In the tables with a `latin` column, true leaves the digits
// as they are and false turns them Persian, after the rest of the text has been settled.
class FormattersTest : public QObject {
    Q_OBJECT

private slots:
    void digits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QString>("expected");
        QTest::newRow("persian") << "Track 12" << false << QStringLiteral("Track ۱۲");
        QTest::newRow("all ten") << "0123456789" << false << QStringLiteral("۰۱۲۳۴۵۶۷۸۹");
        // Latin digits mean "leave the text alone": a text that came with Persian digits keeps
        // them, and nothing is turned back to ASCII.
        QTest::newRow("latin keeps persian") << QStringLiteral("۱۲ 12") << true << QStringLiteral("۱۲ 12");
        // Only the ASCII 4 changes here; a digit that is already Persian goes through untouched,
        // so converting a text twice does no harm.
        QTest::newRow("persian keeps persian") << QStringLiteral("۳ و 4") << false << QStringLiteral("۳ و ۴");
        QTest::newRow("no digits") << QStringLiteral("آهنگ") << false << QStringLiteral("آهنگ");
    }
    void digits()
    {
        QFETCH(QString, text);
        QFETCH(bool, latin);
        QFETCH(QString, expected);
        QCOMPARE(cvDigits(text, latin), expected);
    }

    void latinDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("ASCII") << "0123456789" << "0123456789";
        QTest::newRow("Persian") << QStringLiteral("۰۱۲۳۴۵۶۷۸۹") << "0123456789";
        QTest::newRow("Arabic-Indic") << QStringLiteral("٠١٢٣٤٥٦٧٨٩") << "0123456789";
        // One digit string can mix the scripts: a Persian zero, an ASCII 9, an Arabic-Indic one
        // and an ASCII 2 give "0912".
        QTest::newRow("the three mixed") << QStringLiteral("۰9١2") << "0912";
        // The plus sign, the brackets, the hyphen, the spaces and the letter keep their places;
        // only digits are replaced, one for one.
        QTest::newRow("among other characters") << QStringLiteral("+۹۸ (۹۱۲) ٤٥-6x") << "+98 (912) 45-6x";
        // The Arabic decimal separator is no digit and stays, so the result is not yet a number
        // that a plain ASCII parser would read.
        QTest::newRow("Persian letters and separators stay") << QStringLiteral("کد ۱٫۵") << QStringLiteral("کد 1٫5");
        QTest::newRow("empty") << "" << "";
    }
    void latinDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        // The qualifier is needed because the slot of the same name hides the function inside this
        // class.
        QCOMPARE(lirafon::latinDigits(typed), sent);
        // What the client shows in Persian digits comes back as it was.
        QCOMPARE(lirafon::latinDigits(cvDigits(sent, false)), sent);
    }

    void date_data()
    {
        const QString jalali = QStringLiteral("۱۴۰۲/۱۰/۱۵");
        // Noon UTC falls on the same local day in every time zone but the farthest ones; the
        // expected text is computed for the test machine's zone anyway.
        const QDateTime noon(QDate(2024, 1, 5), QTime(12, 0), QTimeZone::utc());
        const QDate localDay = noon.toLocalTime().date();
        // Each arg() call fills the lowest marker left, so the order year, month, day matters.
        // Month and day are padded to two places: 5 January 2024 gives "2024/01/05".
        const QString gregorian = QStringLiteral("%1/%2/%3")
                                      .arg(localDay.year())
                                      .arg(localDay.month(), 2, 10, QLatin1Char('0'))
                                      .arg(localDay.day(), 2, 10, QLatin1Char('0'));

        QTest::addColumn<QString>("jalali");
        QTest::addColumn<QString>("iso");
        QTest::addColumn<bool>("gregorian");
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QString>("expected");
        // With `gregorian` false the Jalali text is the one shown and the ISO time has no part in
        // the result.
        QTest::newRow("jalali as sent") << jalali << "2024-01-05T12:00:00Z" << false << true << jalali;
        // The digits are converted for a Jalali date too: it arrives as 1402/10/15 in Latin digits
        // and leaves in Persian ones.
        QTest::newRow("jalali, latin digits of a latin text")
            << QStringLiteral("1402/10/15") << "2024-01-05T12:00:00Z" << false << false << QStringLiteral("۱۴۰۲/۱۰/۱۵");
        QTest::newRow("gregorian") << jalali << "2024-01-05T12:00:00Z" << true << true << gregorian;
        QTest::newRow("gregorian, persian digits")
            << jalali << "2024-01-05T12:00:00Z" << true << false << cvDigits(gregorian, false);
        // 15:30 at +03:30 is the same instant as 12:00 UTC, so the expected local day is the one
        // computed above. Reading the time without its offset could give another day in some
        // zones.
        QTest::newRow("gregorian with an offset") << jalali << "2024-01-05T15:30:00+03:30" << true << true << gregorian;
        // A time without a zone counts as local already, so its day is written out here and holds
        // on a machine in any zone.
        QTest::newRow("gregorian, local time without zone")
            << jalali << "2023-03-09T08:07:00" << true << true << QStringLiteral("2023/03/09");
        QTest::newRow("gregorian, space before the time")
            << jalali << "2023-03-09 08:07:00" << true << true << QStringLiteral("2023/03/09");
        QTest::newRow("gregorian, date alone") << jalali << "2023-03-09" << true << true << QStringLiteral("2023/03/09");
        QTest::newRow("gregorian, fraction of a second")
            << jalali << "2023-03-09T08:07:00.250" << true << true << QStringLiteral("2023/03/09");
        // Without an ISO time there is no Gregorian date to show, so the Jalali text stands in,
        // its digits still following `latin`.
        QTest::newRow("gregorian, empty iso") << QStringLiteral("1402/10/15") << "" << true << false
                                              << QStringLiteral("۱۴۰۲/۱۰/۱۵");
        QTest::newRow("gregorian, unreadable iso") << jalali << "yesterday" << true << true << jalali;
    }
    void date()
    {
        QFETCH(QString, jalali);
        QFETCH(QString, iso);
        QFETCH(bool, gregorian);
        QFETCH(bool, latin);
        QFETCH(QString, expected);
        QCOMPARE(cvFormatDate(jalali, iso, gregorian, latin), expected);
    }

    void compact_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << qint64(0) << true << "0";
        QTest::newRow("999") << qint64(999) << true << "999";
        QTest::newRow("1000") << qint64(1000) << true << "1K";
        QTest::newRow("1500") << qint64(1500) << true << "1.5K";
        QTest::newRow("12345") << qint64(12345) << true << "12.3K";
        // The unit is chosen from the count before rounding: 999999 is below a million, so it is
        // divided by 1000, and 999.999 rounds to 1000.0, shown as "1000K" and not "1M".
        QTest::newRow("999999") << qint64(999999) << true << "1000K";
        QTest::newRow("1000000") << qint64(1000000) << true << "1M";
        // 1.25 lies exactly between two tenths and has to go up to 1.3; rounding halves to the
        // even digit would give 1.2.
        QTest::newRow("1250000") << qint64(1250000) << true << "1.3M";
        QTest::newRow("2500000000") << qint64(2500000000) << true << "2.5B";
        // Negative counts are written in full, whatever their size.
        QTest::newRow("negative") << qint64(-5000000) << true << "-5000000";
        QTest::newRow("persian") << qint64(12345) << false << QStringLiteral("۱۲.۳K");
    }
    void compact()
    {
        QFETCH(qint64, count);
        QFETCH(bool, latin);
        QFETCH(QString, expected);
        QCOMPARE(cvFormatCompact(count, latin), expected);
    }

    void duration_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("longText");
        QTest::newRow("zero") << qint64(0) << true << "0:00" << "00:00";
        QTest::newRow("5 s") << qint64(5'000) << true << "0:05" << "00:05";
        // Parts of a second are cut off, not rounded: 185999 ms counts as 185 s, which is 3 * 60 +
        // 5. Rounding would show 3:06.
        QTest::newRow("3 min 5 s") << qint64(185'999) << true << "3:05" << "03:05";
        QTest::newRow("5 min 7 s") << qint64(307'000) << true << "5:07" << "05:07";
        // The two forms part at one hour. The short one goes on counting minutes, while the long
        // one starts an hours field, which is not padded.
        QTest::newRow("one hour") << qint64(3'600'000) << true << "60:00" << "1:00:00";
        QTest::newRow("75 min") << qint64(4'500'000) << true << "75:00" << "1:15:00";
        // 3723 s is 62 * 60 + 3 for the short form and 3600 + 2 * 60 + 3 for the long one.
        QTest::newRow("1 h 2 min 3 s") << qint64(3'723'000) << true << "62:03" << "1:02:03";
        QTest::newRow("persian") << qint64(3'723'000) << false << QStringLiteral("۶۲:۰۳") << QStringLiteral("۱:۰۲:۰۳");
    }
    void duration()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(bool, latin);
        QFETCH(QString, shortText);
        QFETCH(QString, longText);
        QCOMPARE(cvFormatDuration(std::chrono::milliseconds(milliseconds), latin), shortText);
        QCOMPARE(cvFormatLongDuration(std::chrono::milliseconds(milliseconds), latin), longText);
    }

    void bytes_data()
    {
        // The units are taken from the header, so these rows test the number and its digits.
        // Whatever space stands between number and unit must be part of the constant.
        const QString mb = QString::fromUtf8(kMegabytesUnit);
        const QString gb = QString::fromUtf8(kGigabytesUnit);
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << true << "0" + mb;
        // 3 << 19 is 1572864 bytes, exactly 1.5 MiB. Megabytes are shown whole, and the half goes
        // up.
        QTest::newRow("1.5 MiB rounds up") << qint64(3 << 19) << true << "2" + mb;
        QTest::newRow("1.4 MiB rounds down") << qint64(1468006) << true << "1" + mb;
        // One byte short of 2^30 still counts in megabytes, and 1023.999 rounds to 1024. As with
        // the compact counts, the unit is settled before the rounding.
        QTest::newRow("just below a GiB") << (qint64(1) << 30) - 1 << true << "1024" + mb;
        // Gigabytes keep one decimal even when it is zero, unlike the compact counts, where 1000
        // becomes "1K".
        QTest::newRow("one GiB") << (qint64(1) << 30) << true << "1.0" + gb;
        // 5 << 29 is 2.5 * 2^30. The shift starts from a qint64 because the result does not fit a
        // 32-bit int.
        QTest::newRow("2.5 GiB") << (qint64(5) << 29) << true << "2.5" + gb;
        QTest::newRow("persian") << (qint64(5) << 29) << false << QStringLiteral("۲.۵") + gb;
    }
    void bytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, latin);
        QFETCH(QString, expected);
        QCOMPARE(cvFormatBytes(bytes, latin), expected);
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so the moc file is included after it, where the
// class is already complete.
LIRAFON_TEST_MAIN(FormattersTest)
#include "tst_formatters.moc"
