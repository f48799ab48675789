// The file selector plug-in over its channel against a file chooser portal on the test's own
// session bus: chosen files and folders come back as local paths, everything else that ends a
// chooser as none, and a bus without a portal leaves the channel unavailable.
#include "await.h"
#include "fake_file_portal.h"
#include "test_environment.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>
#include <lirafon/plugin_registrar.h>
#include <lirafon/plugin_registrar.hpp>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>

#include <optional>

// The plug-in's entry point, with C linkage so that its name links unmangled. After initTestCase
// calls it, the channel has a handler.
extern "C" void FileSelectorPluginRegisterWithRegistrar(LirafonPluginRegistrarRef registrar);

using lirafon::ChannelError;
using lirafon::Channels;
using lirafon::test::FakeFilePortal;

namespace {

const QString kChannel = QString::fromLatin1(lirafon::plugins::kFileSelector);

// Waits for the channel's answer. A ChannelError passes through to the caller, which failureOf
// relies on.
QVariant invoke(const QString& method, const QVariant& arguments = {})
{
    return lirafon::test::await(Channels::invoke(kChannel, method, arguments), 10000);
}

QString failureOf(const QString& method)
{
    try {
        invoke(method);
    } catch (const ChannelError& error) {
        return error.code();
    }
    // A call that succeeds yields a text that matches no error code, so the comparison fails and
    // shows why.
    return QStringLiteral("no failure");
}

} // namespace

class FileSelectorTest : public QObject {
    Q_OBJECT

private:
    // Kept as a member so that the registrar whose ref the plug-in received lives through all the
    // cases.
    std::unique_ptr<lirafon::PluginRegistrar> m_registrar;

private Q_SLOTS:
    void initTestCase()
    {
        // Checked first, because without a session bus every later failure would look like a
        // missing portal. A failure in initTestCase keeps the other cases from running.
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        m_registrar = std::make_unique<lirafon::PluginRegistrar>(kChannel, nullptr);
        FileSelectorPluginRegisterWithRegistrar(m_registrar->ref());
        QVERIFY(Channels::instance().has(kChannel));
    }
    // Channels is a shared instance, so the handler is taken off while the registrar still exists.
    void cleanupTestCase() { Channels::instance().setHandler(kChannel, nullptr); }

    void answersAsTheChooserEnds_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<uint>("response");
        QTest::addColumn<QStringList>("uris");
        QTest::addColumn<bool>("ownPath");
        QTest::addColumn<bool>("beforeReply");
        // An empty QVariant is the answer for "nothing chosen"; it is a normal result and not a
        // channel failure.
        QTest::addColumn<QVariant>("expected");
        // Non-Latin letters and a space, which the fully encoded URI carries as percent escapes:
        // "me 1.png" below travels as "me%201.png". The plug-in has to decode them to return the
        // same path.
        const QString folder = QStringLiteral("/home/user/موسیقی من");
        const QString file = QStringLiteral("/home/user/Pictures/me 1.png");
        QTest::newRow("a folder chosen") << "getDirectoryPath" << 0u
                                         << QStringList{QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded)}
                                         << false << false << QVariant(folder);
        QTest::newRow("a file chosen") << "openFile" << 0u
                                       << QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)}
                                       << false << false << QVariant(file);
        QTest::newRow("only the first of several") << "openFile" << 0u
                                                   << QStringList{QStringLiteral("file:///a.png"), QStringLiteral("file:///b.png")}
                                                   << false << false << QVariant(QStringLiteral("/a.png"));
        QTest::newRow("cancelled") << "getDirectoryPath" << 1u << QStringList() << false << false << QVariant();
        QTest::newRow("ended another way") << "openFile" << 2u << QStringList() << false << false << QVariant();
        // Response 0 alone is not enough: without a usable URI the answer is still none.
        QTest::newRow("chosen without a uri") << "openFile" << 0u << QStringList() << false << false << QVariant();
        QTest::newRow("not a local file") << "openFile" << 0u << QStringList{QStringLiteral("sftp://host/me.png")}
                                          << false << false << QVariant();
        // "Music" has no scheme, so it does not name a local file and must not be returned as a
        // path.
        QTest::newRow("a relative uri") << "getDirectoryPath" << 0u << QStringList{QStringLiteral("Music")}
                                        << false << false << QVariant();
        // The answer comes on an object path that the portal picked, so listening only on a path
        // worked out beforehand would miss it.
        QTest::newRow("a request path of the portal's own") << "getDirectoryPath" << 0u
                                                            << QStringList{QStringLiteral("file:///srv/music")}
                                                            << true << false << QVariant(QStringLiteral("/srv/music"));
        // Here the answer overtakes the reply to the call, so a listener attached only after the
        // reply would wait for an answer that has already passed.
        QTest::newRow("answered before the reply") << "openFile" << 0u << QStringList{QStringLiteral("file:///tmp/a.jpg")}
                                                   << false << true << QVariant(QStringLiteral("/tmp/a.jpg"));
    }
    void answersAsTheChooserEnds()
    {
        QFETCH(QString, method);
        QFETCH(uint, response);
        QFETCH(QStringList, uris);
        QFETCH(bool, ownPath);
        QFETCH(bool, beforeReply);
        QFETCH(QVariant, expected);
        // Each row gets a new portal, so requests() holds just the call made below.
        FakeFilePortal portal;
        portal.setAnswer({response, uris, false, ownPath, beforeReply});
        const QVariant answer = invoke(method, QVariantMap{{QStringLiteral("extensions"), QStringList{"png"}}});
        QCOMPARE(answer, expected);
        QCOMPARE(portal.requests().size(), 1);
        // A missing option reads as an invalid QVariant and so as false, which lets a file request
        // leave "directory" out.
        QCOMPARE(portal.requests().first().options.value(QStringLiteral("directory")).toBool(),
                 method == QLatin1String("getDirectoryPath"));
        QCOMPARE(portal.requests().first().options.value(QStringLiteral("multiple")).toBool(), false);
    }

    void offersTheCallersExtensions_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QStringList>("patterns");
        // Each extension gives a lower-case and an upper-case pattern, in the caller's order, so
        // that both a.jpg and A.JPG are offered.
        QTest::newRow("pictures") << "openFile" << QVariant(QVariantMap{{"extensions", QStringList{"jpg", "png"}}})
                                  << QStringList{"*.jpg", "*.JPG", "*.png", "*.PNG"};
        QTest::newRow("no extensions, every file") << "openFile" << QVariant() << QStringList();
        QTest::newRow("folders have no filter") << "getDirectoryPath"
                                                << QVariant(QVariantMap{{"extensions", QStringList{"jpg"}}}) << QStringList();
    }
    void offersTheCallersExtensions()
    {
        QFETCH(QString, method);
        QFETCH(QVariant, arguments);
        QFETCH(QStringList, patterns);
        FakeFilePortal portal;
        // The chooser is cancelled at once, since only the request it received matters here.
        portal.setAnswer({1, {}, false, false, false});
        QCOMPARE(invoke(method, arguments), QVariant());
        QCOMPARE(portal.requests().size(), 1);
        QCOMPARE(portal.requests().first().patterns, patterns);
        // The preselected filter is sent only when there are patterns; otherwise the key is absent
        // rather than empty.
        QCOMPARE(portal.requests().first().options.contains(QStringLiteral("current_filter")), !patterns.isEmpty());
    }

    // The chooser may stay open as long as the user likes; meanwhile the program goes on.
    void waitsWithoutHoldingTheEventLoop()
    {
        FakeFilePortal portal;
        // With the third field true the chooser stays open, so the URI given here is not
        // delivered.
        portal.setAnswer({0, {QStringLiteral("file:///srv/late")}, true, false, false});
        // The optional tells "still waiting" from "answered with none", because an empty QVariant
        // is itself an answer. Ownership is shared because the coroutine may still write to it
        // after a failed check has left this function.
        auto answer = std::make_shared<std::optional<QVariant>>();
        // The pointer is passed as a parameter and not captured: the lambda object dies at the end
        // of this statement, while parameters are copied into the coroutine's frame and survive
        // its suspension.
        [](std::shared_ptr<std::optional<QVariant>> answer) -> QCoro::Task<> {
            auto choosing = Channels::invoke(kChannel, QStringLiteral("getDirectoryPath"));
            *answer = co_await choosing;
        }(answer);
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(10);
        // QTRY_VERIFY runs the event loop while it waits. Ten ticks of 10 ms show that timers
        // still fire with the chooser open; a plug-in that blocked would leave the count behind.
        QTRY_VERIFY(ticks >= 10);
        QVERIFY(!answer->has_value());
        // A portal that ends while its chooser is open has dismissed it.
        portal.leave();
        QTRY_VERIFY(answer->has_value());
        QCOMPARE(**answer, QVariant());
    }

    void withoutAPortalNothingOpens()
    {
        // Makes sure that neither an earlier case nor the bus itself provides a portal, or the
        // failures below would prove nothing.
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")));
        QCOMPARE(failureOf(QStringLiteral("getDirectoryPath")), QStringLiteral("not_available"));
        QCOMPARE(failureOf(QStringLiteral("openFile")), QStringLiteral("not_available"));
        // An unknown method is reported as such even without a portal, so callers can tell a wrong
        // name from a missing service.
        QCOMPARE(failureOf(QStringLiteral("pickFolder")), QStringLiteral("unknown_method"));
    }
};

LIRAFON_TEST_MAIN(FileSelectorTest)
#include "tst_file_selector.moc"
