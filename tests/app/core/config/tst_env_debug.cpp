// The diagnostic lines follow the environment's debug flag, whether the flag comes from
// LIRAFON_DEBUG at start-up or from a test setting another environment.
#include "test_environment.h"

#include "core/config/env.h"
#include "core/utils/log.h"

#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

using namespace lirafon;

namespace {

// What debugLog writes to the standard error while `write` runs.
template<class Write>
QString printedBy(Write write)
{
    // The redirection works on the file descriptor, so it catches output however it reaches the
    // standard error.
    QTemporaryFile capture;
    if (!capture.open())
        qFatal("cannot open a file for the standard error");
    // Empties the buffer before the switch, so text printed earlier does not end up in the
    // capture. The second flush, before the descriptor is restored, gets the new output into the
    // file.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    write();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The duplicated descriptor shares its position with the file, which stands at the end after
    // writing.
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

} // namespace

// The environment is process-wide, so cleanup puts back the one found at construction and removes
// the variable after every row.
class EnvDebugTest : public QObject {
    Q_OBJECT

    Env m_before = Env::instance();

private slots:
    void cleanup()
    {
        qunsetenv("LIRAFON_DEBUG");
        Env::set(m_before);
    }

    void fromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("printed");
        QTest::newRow("on") << QByteArray("1") << true;
        QTest::newRow("off") << QByteArray("0") << false;
        QTest::newRow("anything else") << QByteArray("yes") << false;
        QTest::newRow("unset") << QByteArray() << false;
    }
    void fromTheEnvironment()
    {
        QFETCH(QByteArray, variable);
        QFETCH(bool, printed);
        // Starts from the opposite flag: for "on" debug is false beforehand, so only Env::init can
        // have produced the expected value.
        Env::set(Env{Flavor::prod, QString::fromLatin1(Env::kDefaultSiteUrl), !printed});
        // A null array stands for an absent variable, which qputenv could not express.
        if (variable.isNull())
            qunsetenv("LIRAFON_DEBUG");
        else
            qputenv("LIRAFON_DEBUG", variable);
        Env::init();
        QCOMPARE(Env::instance().debug, printed);
        const QString output = printedBy([] { debugLog("[probe] ", QStringLiteral("صدا")); });
        QCOMPARE(output, printed ? QStringLiteral("[probe] صدا\n") : QString());
    }

    void followsEverySetEnvironment()
    {
        Env::set(Env{Flavor::dev, QStringLiteral("http://127.0.0.1:9"), true});
        QCOMPARE(printedBy([] { debugLog("[api] ", QStringLiteral("on")); }), QStringLiteral("[api] on\n"));
        Env::set(Env{Flavor::dev, QStringLiteral("http://127.0.0.1:9"), false});
        QCOMPARE(printedBy([] { debugLog("[api] ", QStringLiteral("off")); }), QString());
    }
};

LIRAFON_TEST_MAIN(EnvDebugTest)
#include "tst_env_debug.moc"
