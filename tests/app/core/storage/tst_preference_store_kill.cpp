// Nothing the preference store acknowledged is lost or left half-written when the program is killed:
// a writer (preference_writer) changes preferences step after step and is killed with SIGKILL at
// random moments, fifteen times, and started again, then left to end. After every kill the file is
// whole JSON holding every step the writer saw come back, each step's key and history entry, and
// once the store has opened it the folder holds nothing but the file. The moments come from a
// seed, printed, which LIRAFON_KILL_SEED sets to run a case again.
#include "kill_moments.h"
#include "test_environment.h"

#include "core/storage/preference_store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace lirafon;

namespace {

constexpr int kKills = 15;
constexpr qint64 kLastStep = 400;

} // namespace

class TestPreferenceStoreKill : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    qint64 m_acknowledged = 0;

    QString file() const { return m_dir.filePath(QStringLiteral("prefs/preferences.json")); }

    void startWriter(QProcess& writer)
    {
        writer.setProgram(QStringLiteral(LIRAFON_PREFERENCE_WRITER));
        writer.setArguments({file(), QString::number(kLastStep)});
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start();
        QVERIFY(writer.waitForStarted());
    }

    void take(const QByteArray& line)
    {
        bool number = false;
        const qint64 step = line.trimmed().toLongLong(&number);
        if (number)
            m_acknowledged = std::max(m_acknowledged, step);
    }

    void checkFile(const QString& when)
    {
        QFile stored(file());
        QVERIFY2(stored.open(QIODevice::ReadOnly), qPrintable(when));
        QJsonParseError error;
        const QJsonObject values = QJsonDocument::fromJson(stored.readAll(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(when + QStringLiteral(": ") + error.errorString()));

        const qint64 step = values.value(QStringLiteral("cv_step")).toInteger();
        QVERIFY2(step >= m_acknowledged, qPrintable(QStringLiteral("%1: step %2 stored, %3 acknowledged").arg(when).arg(step).arg(m_acknowledged)));
        const QJsonArray history = values.value(QStringLiteral("cv_history")).toArray();
        QVERIFY2(history.size() >= step, qPrintable(when + QStringLiteral(": history shorter than the step")));
        for (qint64 i = 1; i <= step; ++i) {
            QCOMPARE(history.at(i - 1).toString(), QString::number(i));
            QCOMPARE(values.value(QStringLiteral("cv_key_%1").arg(i)).toString(), QString(int(i % 50) + 1, u'ش'));
        }
        // The store reads the same file whole, and a copy half written when the kill came goes.
        QCOMPARE(PreferenceStore(file()).getInt(QStringLiteral("cv_step")), std::optional(step));
        const QStringList entries = QDir(QFileInfo(file()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(entries == QStringList{QStringLiteral("preferences.json")},
                 qPrintable(when + QStringLiteral(": the folder holds ") + entries.join(u", ")));
    }

private slots:
    void killedAndStartedAgain()
    {
        QRandomGenerator moments = test::killMoments();

        for (int kill = 1; kill <= kKills && m_acknowledged < kLastStep; ++kill) {
            QProcess writer;
            startWriter(writer);
            QVERIFY(test::killAfterLines(writer, moments.bounded(1, 15), 2000, moments,
                                         [this](const QByteArray& line) { take(line); }));
            checkFile(QStringLiteral("after kill %1").arg(kill));
            if (QTest::currentTestFailed())
                return;
        }

        QProcess writer;
        startWriter(writer);
        QVERIFY(writer.waitForFinished(120000));
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer.exitCode(), 0);
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n'))
            take(line);
        QCOMPARE(m_acknowledged, kLastStep);
        checkFile(QStringLiteral("at the end"));
    }
};

LIRAFON_TEST_MAIN(TestPreferenceStoreKill)
#include "tst_preference_store_kill.moc"
