// The native plug-ins as the application reaches them: registered by the host's step in their
// fixed order, each serving its channel.
#include "await.h"
#include "test_environment.h"

#include "../../host/common/native_plugins.h"

#include <lirafon/channels.h>
#include <lirafon/engine.h>
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.hpp>

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QQuickView>
#include <QScreen>

#include <clocale>

using lirafon::ChannelError;
using lirafon::Channels;

namespace {

// Runs a nested event loop until the channel has answered, so each test reads as a plain sequence
// of calls. A ChannelError from the plug-in comes back out of await() as an exception, and so does
// a runtime_error when no answer comes within its default 30 seconds.
QVariant call(const char* channel, const char* method, const QVariant& arguments = {})
{
    return lirafon::test::await(Channels::invoke(QString::fromLatin1(channel), QString::fromLatin1(method), arguments));
}

// Only ChannelError is turned into a code; a timeout in await() still leaves as an exception and
// fails the test. A call that succeeds gives "no failure", which no row of the data table expects.
QString failureCode(const char* channel, const char* method)
{
    try {
        call(channel, method);
    } catch (const ChannelError& error) {
        return error.code();
    }
    return QStringLiteral("no failure");
}

} // namespace

// One engine and one view serve the whole run, so what a test changes in them stays for the tests
// after it. Qt Test calls initTestCase() first, then the test slots in their declared order, and
// cleanupTestCase() last.
class PluginsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void registersInTheFixedOrder();
    void failuresAreClear_data();
    void failuresAreClear();
    void answersPlatformQuestions();
    void sharesTextThroughTheClipboard();
    void initialisesTheNativeLibraries();
    void appliesWindowOptions();

private:
    LirafonViewControllerRef m_controller = nullptr;
    // Obtained from the controller and not deleted here; it must not be used once
    // cleanupTestCase() has destroyed the controller.
    QQuickView* m_view = nullptr;
};

void PluginsTest::initTestCase()
{
    LirafonEngineProject project{};
    project.app_library_path = TEST_ENTRY_LIBRARY;
    m_controller = LirafonViewControllerCreate(800, 600, LirafonEngineCreate(&project));
    // QVERIFY returns from the function on failure, so neither the view nor the registration is
    // attempted with a null controller.
    QVERIFY(m_controller);
    m_view = reinterpret_cast<QQuickView*>(LirafonViewControllerGetView(m_controller));
    RegisterNativePlugins(LirafonViewControllerGetEngine(m_controller));
}

void PluginsTest::cleanupTestCase()
{
    // The engine's end must also take the handlers away, which is why the registry is asked only
    // after the controller is destroyed.
    LirafonViewControllerDestroy(m_controller);
    QVERIFY(!Channels::instance().has(QString::fromLatin1(lirafon::plugins::kWindowManager)));
}

void PluginsTest::registersInTheFixedOrder()
{
    QStringList expected;
    // The length is passed along with the data, so the names need no terminating zero.
    for (const auto name : lirafon::plugins::kRegistrationOrder)
        expected.append(QString::fromLatin1(name.data(), qsizetype(name.size())));
    QCOMPARE(Channels::instance().registrationOrder(), expected);
    // The two ends are spelled out as literals, so an edit of the constant that moves them fails
    // here even when the registration follows it.
    QCOMPARE(expected.first(), QStringLiteral("deep_links"));
    QCOMPARE(expected.last(), QStringLiteral("window_manager"));
}

void PluginsTest::failuresAreClear_data()
{
    QTest::addColumn<QByteArray>("channel");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("code");
    // A bare literal streamed into a row is stored as a QString, which suits the code column;
    // channel and method need an explicit QByteArray because the stored type must match the
    // column's.
    QTest::newRow("unknown channel") << QByteArray("no_such_plugin") << QByteArray("anything") << "no_channel";
    QTest::newRow("unknown method") << QByteArray(lirafon::plugins::kScreenInfo) << QByteArray("brightness") << "unknown_method";
    // The code tells the two cases apart: "no_channel" would mean the name is not registered,
    // while "unknown_method" proves that a handler is there and turned the method down.
    QTest::newRow("registered only") << QByteArray(lirafon::plugins::kSecureStorage) << QByteArray("read") << "unknown_method";
    QTest::newRow("tag reader not built yet") << QByteArray(lirafon::plugins::kTagReader) << QByteArray("read") << "not_available";
    QTest::newRow("file selector without a session bus") << QByteArray(lirafon::plugins::kFileSelector) << QByteArray("getDirectoryPath") << "not_available";
    QTest::newRow("video output starts only") << QByteArray(lirafon::plugins::kVideoOutput) << QByteArray("create") << "unknown_method";
}

void PluginsTest::failuresAreClear()
{
    // QFETCH finds a column by the variable's name and checks its type, so these declarations must
    // stay in step with the addColumn() calls.
    QFETCH(QByteArray, channel);
    QFETCH(QByteArray, method);
    QFETCH(QString, code);
    QCOMPARE(failureCode(channel.constData(), method.constData()), code);
}

void PluginsTest::answersPlatformQuestions()
{
    const QVariantMap display = call(lirafon::plugins::kScreenInfo, "primaryDisplay").toMap();
    QCOMPARE(display.value("width").toInt(), QGuiApplication::primaryScreen()->geometry().width());
    QVERIFY(display.value("scaleFactor").toDouble() > 0);
    QCOMPARE(call(lirafon::plugins::kScreenInfo, "allDisplays").toList().size(), QGuiApplication::screens().size());

    // The view has drawn no frame, so the network backend is not loaded yet: the answer is the
    // assumption of a connected computer on an unknown, unmetered network.
    const QVariantMap network = call(lirafon::plugins::kConnectivity, "check").toMap();
    // The whole map is compared, so an additional key fails the test as surely as a wrong value.
    QCOMPARE(network, (QVariantMap{{"connected", true}, {"transport", "unknown"}, {"metered", false}}));

    QCOMPARE(call(lirafon::plugins::kPermissions, "status", QVariantMap{{"permission", "storage"}}).toString(),
             QStringLiteral("granted"));
    const QString state = call(lirafon::plugins::kBattery, "state").toString();
    // State and level depend on the machine that runs the test, so four states and any level from
    // -1 up are accepted; the message shows the state that was refused.
    QVERIFY2(QStringList({"charging", "discharging", "full", "unknown"}).contains(state), qPrintable(state));
    QVERIFY(call(lirafon::plugins::kBattery, "level").toInt() >= -1);

    // Folders open only when they exist; nothing is launched for a link without a scheme.
    QCOMPARE(call(lirafon::plugins::kUrlLauncher, "openFolder", QVariantMap{{"path", "/no/such/folder"}}).toBool(), false);
    QCOMPARE(call(lirafon::plugins::kUrlLauncher, "launchUrl", QVariantMap{{"url", "not a link"}}).toBool(), false);
}

void PluginsTest::sharesTextThroughTheClipboard()
{
    // Persian letters follow the link, so a conversion through Latin-1 on the way to the clipboard
    // would show up as a difference.
    const QString text = QStringLiteral("https://lirafon.ir/post/12 گوش کن");
    QCOMPARE(call(lirafon::plugins::kShare, "shareText", QVariantMap{{"text", text}}).toString(), QStringLiteral("copied"));
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void PluginsTest::initialisesTheNativeLibraries()
{
    // German number formatting writes 1.5 as 1,5, while libmpv requires the "C" numeric locale.
    // The test sets the wrong one first, so that the initialisation has to put it right.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const QVariantMap mpv = call(lirafon::plugins::kMediaLibs, "ensureInitialized").toMap();
    QVERIFY(mpv.value("clientApiVersion").toString().startsWith(QStringLiteral("2.")));
    // With a null locale setlocale() only reports the setting in force, which holds for the whole
    // process.
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));

    QVERIFY(call(lirafon::plugins::kVideoOutput, "ensureInitialized").isNull());

    const QVariantMap sqlite = call(lirafon::plugins::kSqlite, "ensureInitialized").toMap();
    QVERIFY(sqlite.value("version").toString().startsWith(QStringLiteral("3.")));
}

void PluginsTest::appliesWindowOptions()
{
    call(lirafon::plugins::kWindowManager, "ensureInitialized");
    // The wanted size lies above the minimum in both directions (1280 over 960, 800 over 640), so
    // the minimum does not alter it.
    call(lirafon::plugins::kWindowManager, "waitUntilReadyToShow",
         QVariantMap{{"width", 1280}, {"height", 800}, {"minimumWidth", 960}, {"minimumHeight", 640},
                     {"center", true}, {"title", "لیرا فون"}});
    call(lirafon::plugins::kWindowManager, "show");
    call(lirafon::plugins::kWindowManager, "focus");

    const QVariantMap state = call(lirafon::plugins::kWindowManager, "state").toMap();
    QCOMPARE(state.value("width").toInt(), 1280);
    QCOMPARE(state.value("height").toInt(), 800);
    QCOMPARE(state.value("minimumWidth").toInt(), 960);
    QCOMPARE(state.value("minimumHeight").toInt(), 640);
    QCOMPARE(state.value("title").toString(), QStringLiteral("لیرا فون"));
    QVERIFY(state.value("visible").toBool());
    const QRect area = m_view->screen()->availableGeometry();
    const QSize outer = m_view->frameGeometry().size();
    // Centring counts the window with its frame inside the area left free by panels. With an area
    // of 1920 by 1040 at (0, 40) and an outer size of 1300 by 840, x is 0 + 310 and y is 40 + 100.
    // A window larger than the area gives a negative half, which qMax turns into 0, so it starts
    // at the area's edge.
    QCOMPARE(state.value("x").toInt(), area.x() + qMax(0, (area.width() - outer.width()) / 2));
    QCOMPARE(state.value("y").toInt(), area.y() + qMax(0, (area.height() - outer.height()) / 2));
    QCOMPARE(m_view->size(), QSize(1280, 800));
}

// The Q_OBJECT class is declared in this source file, so moc's output has to be included after it.
LIRAFON_TEST_MAIN(PluginsTest)
#include "tst_plugins.moc"
