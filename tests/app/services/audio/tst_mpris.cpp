// The desktop's media session, on a private session bus: a client on a connection of its own,
// calling asynchronously as a desktop does, moves the handler, and the status, the metadata (the
// cover's address and the album included) and the signals follow it, each metadata announced
// describing one track. The player names its desktop file and can be raised. A second copy takes
// an instance name; no bus, no media session.
#include "await.h"
#include "handler_fixture.h"

#include "services/audio/init_audio_handler.h"
#include "services/audio/mpris/mpris_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>

using namespace lirafon;
using namespace lirafon::test;
using std::chrono::milliseconds;
using std::chrono::seconds;

// What the client hears from the player.
class BusListener : public QObject {
    Q_OBJECT

public:
    // One map per signal, in the order of arrival. init() empties the list before each test, so a
    // test searches what it has caused itself.
    QList<QVariantMap> changes;
    QList<qlonglong> seeks;

public slots:
    // Both interfaces of the player live on one object path, so the change signals of the root
    // interface can arrive here too; the check keeps them out of the list. The parameter types
    // have to match the signal's signature, because the connection below is made by a SLOT string.
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        if (interface == QLatin1String(mpris::kPlayerInterface))
            changes.append(changed);
    }
    void seeked(qlonglong position) { seeks.append(position); }
};

// One private bus and one client connection last for the whole class, while init() gives each test
// a fresh handler state, the same two tracks and a newly offered media session. The tests then act
// as the client and compare what the bus says with the handler itself, which runs in this same
// process and thread.
class TestMpris : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    // Held by pointer because QDBusConnection has no default constructor, and so that
    // cleanupTestCase() can let go of it before the named connection is closed.
    std::unique_ptr<QDBusConnection> m_client;
    BusListener m_listener;
    QString m_cover;

    OrvelAudioHandler& handler() { return *m_fixture->handler; }

    // A call of the client, waited for without blocking the handler's thread.
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments = {})
    {
        // The call is addressed to the plain service name, so it reaches the player only while
        // that name is registered, not a copy running under an instance name.
        QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(mpris::kServiceName),
                                                              QString::fromLatin1(mpris::kObjectPath), interface, method);
        message.setArguments(arguments);
        QDBusPendingCall pending = m_client->asyncCall(message);
        // The wait runs the event loop, which the player in this thread needs in order to answer;
        // a blocking call would stop the very thread it waits for. After ten seconds an empty
        // message is returned, whose type is not ReplyMessage and which has no arguments.
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 10000))
            return {};
        return pending.reply();
    }
    QDBusMessage player(const QString& method, const QVariantList& arguments = {})
    {
        return call(QString::fromLatin1(mpris::kPlayerInterface), method, arguments);
    }
    QVariant property(const QString& name)
    {
        // Get wraps its answer in a D-Bus variant, which is unwrapped here. With an error or no
        // reply the result is an invalid QVariant, so toString() gives an empty text and toBool()
        // gives false, and the caller's comparison fails instead of crashing.
        const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QString::fromLatin1(mpris::kPlayerInterface), name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    // The nested map arrives still marshalled inside the variant, so it takes qdbus_cast rather
    // than a plain conversion to become a map.
    QVariantMap metadata() { return qdbus_cast<QVariantMap>(property(QStringLiteral("Metadata"))); }
    // The player reads its position back from libmpv, which counts what the gapless audio output
    // still holds as not yet played.
    static bool near(qlonglong microseconds, qlonglong expected) { return std::abs(microseconds - expected) <= 500'000; }
    // The handler counts in milliseconds and the bus in microseconds, so both sides are brought to
    // microseconds first. For seconds(40) everything from 39'500'000 to 40'500'000 passes.
    bool at(seconds expected) { return near(std::chrono::microseconds(handler().currentPosition()).count(), std::chrono::microseconds(expected).count()); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>(true);
        // A short generated sound serves as both the track and its picture in the device test:
        // only the address of the picture is compared there, never its content.
        m_cover = m_fixture->localFile(QStringLiteral("cover.wav"), sine(0.1, 100, 0.1, {8000, 1}));
        // A named connection apart from the default session one, so that calls and signals really
        // travel over the bus.
        m_client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client")));
        QVERIFY2(m_client->isConnected(), "this test runs on a private session bus");
        // The empty service name accepts the signal from whichever program sends it on this path,
        // so the subscription can be made here, before a player has been offered.
        m_client->connect(QString(), QString::fromLatin1(mpris::kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
                          QStringLiteral("PropertiesChanged"), &m_listener,
                          SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        m_client->connect(QString(), QString::fromLatin1(mpris::kObjectPath), QString::fromLatin1(mpris::kPlayerInterface),
                          QStringLiteral("Seeked"), &m_listener, SLOT(seeked(qlonglong)));
    }

    void init()
    {
        m_fixture->reset();
        const QString stream = m_fixture->stream(QStringLiteral("long.wav"), sine(200, 220, 0.3, {8000, 1}));
        // Both tracks share one stream of 200 seconds, long enough that no track ends by itself
        // while a test is moving about in it.
        m_fixture->serveTracks({serviceTrack(1, 0, QStringLiteral("یک"), {{"low", stream}}, 200),
                                serviceTrack(2, 0, QStringLiteral("دو"), {{"low", stream}}, 200)});
        QVERIFY(MprisService::offer(handler()));
        // Emptied only after offer(), so that signals already heard from the set-up do not count
        // for the test.
        m_listener.changes.clear();
        m_listener.seeks.clear();
    }

    void cleanupTestCase()
    {
        // The player goes while the client is still connected. The client's own handle must be
        // dropped before disconnectFromBus(), since Qt keeps a connection open as long as a
        // QDBusConnection refers to it.
        m_fixture.reset();
        m_client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }

    void aClientMovesTheHandler()
    {
        // Only the kind of the answer is checked: an unknown or failing method would come back as
        // an error message.
        QCOMPARE(call(QString::fromLatin1(mpris::kRootInterface), QStringLiteral("Raise")).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
        QVERIFY(await(handler().playTrack(1, 0, {lightTrack(1, 0), lightTrack(2, 0)})));
        QCOMPARE(property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));

        player(QStringLiteral("Pause"));
        QVERIFY(!handler().playbackState().value().playing);
        // The signal travels separately from the reply to Pause, so it is waited for rather than
        // expected at once.
        QTRY_VERIFY(std::any_of(m_listener.changes.cbegin(), m_listener.changes.cend(), [](const QVariantMap& changed) {
            return changed.value(QStringLiteral("PlaybackStatus")) == QStringLiteral("Paused");
        }));
        player(QStringLiteral("PlayPause"));
        QVERIFY(handler().playbackState().value().playing);
        // Stop ends the playing but keeps the queue: both entries are still there, and the Play
        // that follows goes on from them.
        player(QStringLiteral("Stop"));
        QVERIFY(!handler().playbackState().value().playing);
        QCOMPARE(handler().playQueue().size(), 2);
        player(QStringLiteral("Play"));
        QVERIFY(handler().playbackState().value().playing);

        // SetPosition has to carry the id of the track it is meant for, so the current one is read
        // from the metadata first.
        const QDBusObjectPath track = qvariant_cast<QDBusObjectPath>(metadata().value(QStringLiteral("mpris:trackid")));
        // Paused, the position stands still between the moves, which lets the checks below compare
        // it with fixed numbers.
        player(QStringLiteral("Pause"));
        const QDBusMessage moved = player(QStringLiteral("SetPosition"), {QVariant::fromValue(track), qlonglong(40'000'000)});
        QVERIFY2(moved.type() == QDBusMessage::ReplyMessage, qPrintable(moved.errorMessage() + track.path()));
        // The reply comes before the player has moved: wait for the move.
        QTRY_VERIFY2(at(seconds(40)), qPrintable(QString::number(handler().currentPosition().count())));
        // Seek is relative where SetPosition is absolute: 40 seconds plus 5'000'000 microseconds
        // gives 45 seconds.
        player(QStringLiteral("Seek"), {qlonglong(5'000'000)});
        QTRY_VERIFY2(at(seconds(45)), qPrintable(QString::number(handler().currentPosition().count())));
        QTRY_COMPARE(m_listener.seeks.size(), 2);
        QVERIFY(near(m_listener.seeks[0], 40'000'000) && near(m_listener.seeks[1], 45'000'000));
        QVERIFY(near(property(QStringLiteral("Position")).toLongLong(), 45'000'000));
        // Another track's id, or a position past the end, is not followed.
        player(QStringLiteral("SetPosition"), {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/lirafon/track/t00"))), qlonglong(1)});
        // The track lasts 200 seconds, so 201'000'000 microseconds lies one second past its end,
        // although the id is the right one.
        player(QStringLiteral("SetPosition"), {QVariant::fromValue(track), qlonglong(201'000'000)});
        QVERIFY2(at(seconds(45)), qPrintable(QString::number(handler().currentPosition().count())));

        player(QStringLiteral("Next"));
        QTRY_COMPARE(handler().mediaItem().value()->id, QStringLiteral("2:0"));
        QTRY_COMPARE(metadata().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("دو"));
        player(QStringLiteral("Previous"));
        QTRY_COMPARE(handler().mediaItem().value()->id, QStringLiteral("1:0"));
    }

    void thePlayerNamesItsDesktopFileAndCanBeRaised()
    {
        // property() asks the player interface only; the names below belong to the root interface
        // and need a Get of their own.
        const auto root = [this](const QString& name) {
            const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                            {QString::fromLatin1(mpris::kRootInterface), name});
            return reply.arguments().value(0).value<QDBusVariant>().variant();
        };
        QCOMPARE(root(QStringLiteral("DesktopEntry")).toString(), QStringLiteral("lirafon"));
        QCOMPARE(root(QStringLiteral("CanRaise")).toBool(), true);
        QCOMPARE(root(QStringLiteral("Identity")).toString(), QStringLiteral("لیرا فون"));
    }

    void eachMetadataDescribesOneTrack()
    {
        // The two tracks differ in length, 120 and 200 seconds, so a title announced with the
        // other track's length would be noticed.
        const QString shorter = m_fixture->stream(QStringLiteral("shorter.wav"), sine(120, 440, 0.3, {8000, 1}));
        const QString longer = m_fixture->stream(QStringLiteral("long.wav"), sine(200, 220, 0.3, {8000, 1}));
        m_fixture->serveTracks({serviceTrack(1, 0, QStringLiteral("یک"), {{"low", longer}}, 200),
                                serviceTrack(2, 0, QStringLiteral("دو"), {{"low", shorter}}, 120)});
        QVERIFY(await(handler().playTrack(1, 0, {lightTrack(1, 0), lightTrack(2, 0)})));
        player(QStringLiteral("Next"));
        QTRY_COMPARE(metadata().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("دو"));
        player(QStringLiteral("Previous"));
        QTRY_COMPARE(metadata().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("یک"));
        QTRY_COMPARE(metadata().value(QStringLiteral("mpris:length")).toLongLong(), 200'000'000);

        const QHash<QString, qlonglong> lengths{{QStringLiteral("یک"), 200'000'000}, {QStringLiteral("دو"), 120'000'000}};
        int announced = 0;
        for (const QVariantMap& changed : std::as_const(m_listener.changes)) {
            // A change of the playback status alone carries no metadata and says nothing about a
            // track.
            if (!changed.contains(QStringLiteral("Metadata")))
                continue;
            const auto shown = qdbus_cast<QVariantMap>(changed.value(QStringLiteral("Metadata")));
            const QString title = shown.value(QStringLiteral("xesam:title")).toString();
            ++announced;
            // The title is checked first because lengths.value() gives 0 for an unknown one, and
            // an announcement without title and length would then match.
            QVERIFY2(lengths.contains(title), qPrintable(title));
            QCOMPARE(shown.value(QStringLiteral("mpris:length")).toLongLong(), lengths.value(title));
            // The album is the post's title, which the service gives as the track's here.
            QCOMPARE(shown.value(QStringLiteral("xesam:album")).toString(), title);
        }
        // One announcement each for the first track, the second and the first again; without this
        // count the loop could pass having compared nothing.
        QVERIFY(announced >= 3);
        await(handler().pause());
    }

    void theMetadataFollowsTheCurrentTrack()
    {
        QVERIFY(await(handler().playTrack(1, 0)));
        QVariantMap shown = metadata();
        QCOMPARE(shown.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("یک"));
        QCOMPARE(shown.value(QStringLiteral("xesam:artist")).toStringList(), QStringList{QStringLiteral("خواننده 1")});
        QCOMPARE(shown.value(QStringLiteral("mpris:length")).toLongLong(), 200'000'000);
        QCOMPARE(shown.value(QStringLiteral("mpris:artUrl")).toString(), m_fixture->service->siteUrl() + QStringLiteral("/media/covers/1.jpg"));
        // Only the beginning of the path is fixed; the rest is left to the service.
        QVERIFY(qvariant_cast<QDBusObjectPath>(shown.value(QStringLiteral("mpris:trackid"))).path().startsWith(QStringLiteral("/org/lirafon/track/")));
        QTRY_VERIFY(std::any_of(m_listener.changes.cbegin(), m_listener.changes.cend(), [](const QVariantMap& changed) {
            return changed.contains(QStringLiteral("Metadata"));
        }));
        QCOMPARE(property(QStringLiteral("CanSeek")).toBool(), true);
        QCOMPARE(property(QStringLiteral("CanGoNext")).toBool(), true);

        // A picture among the client's files is shown by its file: address; one elsewhere is not.
        QVERIFY(await(handler().playDeviceTracks({QueueEntry::fromDevice(QStringLiteral("فایل"), {}, m_cover, m_cover)}, 0)));
        QCOMPARE(metadata().value(QStringLiteral("mpris:artUrl")).toString(), QUrl::fromLocalFile(m_cover).toString());
        // The picture now lies outside the client's folders while the track itself does not. The
        // key must be missing altogether, not present with an empty address.
        QVERIFY(await(handler().playDeviceTracks({QueueEntry::fromDevice(QStringLiteral("فایل"), {}, QStringLiteral("/etc/hostname"), m_cover)}, 0)));
        QVERIFY(!metadata().contains(QStringLiteral("mpris:artUrl")));
    }

    void aSecondCopyTakesAnInstanceName()
    {
        // Another program holds the name.
        m_fixture->handler.reset();
        // Possible only because the handler, and with it the name, was let go just before.
        QVERIFY(m_client->registerService(QString::fromLatin1(mpris::kServiceName)));
        const auto second = m_fixture->make();
        MprisService* offered = MprisService::offer(*second);
        QVERIFY(offered);
        // The process id keeps the names of several copies apart: process 4321 would be
        // "org.mpris.MediaPlayer2.lirafon.instance4321".
        QCOMPARE(offered->serviceName(),
                 QStringLiteral("org.mpris.MediaPlayer2.lirafon.instance%1").arg(QCoreApplication::applicationPid()));
        // Given back for the tests that follow: startUpOffersTheHandler() asks whether the name is
        // registered, and would be satisfied by the client's own hold on it.
        m_client->unregisterService(QString::fromLatin1(mpris::kServiceName));
    }

    void noBusNoMediaSession()
    {
        const QDBusConnection nowhere =
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/lirafon-bus"), QStringLiteral("nowhere"));
        // The connection object exists but is not connected, and offer() answers that with null.
        QVERIFY(!MprisService::offer(handler(), nowhere));
        QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
    }

    void startUpOffersTheHandler()
    {
        // init() has already offered this handler. It has to go first, so that the name found
        // below can only come from initAudioHandler().
        m_fixture->handler.reset();
        const auto started = await(initAudioHandler(std::make_shared<PlayerRepository>(m_fixture->client()),
                                                    [](qint64, qint64) -> QCoro::Task<std::optional<OfflineTrack>> { co_return std::nullopt; }));
        // The bus itself answers this question, not the player, so the blocking call is no
        // obstacle to this thread.
        QVERIFY(m_client->interface()->isServiceRegistered(QString::fromLatin1(mpris::kServiceName)));
    }
};

LIRAFON_TEST_MAIN(TestMpris)
#include "tst_mpris.moc"
