// The reel player pool over scripted players and the fake service's media: the window of players
// a focus leaves (the page, its neighbours, the file two pages ahead on disk), a far focus letting
// the old window go first, overlapping focuses of which only the newest plays, sound switched on
// reaching paused neighbours, taps before a player is ready, a disposal while a player opens, the
// silent second try of a reel that cannot start with sound, and addresses that are never opened.
#include "scripted_video_player.h"

#include "await.h"
#include "background_focus.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/utils/uncaught_errors.h"

#include "core/config/env.h"
#include "services/video/reel_video_cache.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

class TestReelPlayerPool : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServiceProcess> m_service;
    QString m_media;

    QStringList urls(int count, int first = 0) const
    {
        QStringList all;
        for (int i = first; i < first + count; ++i)
            all.append(m_service->siteUrl() + QStringLiteral("/media/video/reel-%1.mp4").arg(i));
        return all;
    }

    static QSet<int> pagesOf(const ReelPlayerPool& pool)
    {
        const QList<int> pages = pool.pages();
        return QSet<int>(pages.cbegin(), pages.cend());
    }

    static QSet<int> cachedOf(const QStringList& urls)
    {
        QSet<int> cached;
        for (int i = 0; i < urls.size(); ++i) {
            if (QFile::exists(ReelVideoCache::pathFor(urls.at(i))))
                cached.insert(i);
        }
        return cached;
    }

    // Only `page` plays, every player of the pool is initialised and every other one is paused.
    static bool onlyPlays(const ReelPlayerPool& pool, int page)
    {
        for (const int held : pool.pages()) {
            if (pool.controllerAt(held)->playing() != (held == page))
                return false;
        }
        return pool.controllerAt(page) && pool.controllerAt(page)->playing();
    }

private slots:
    void initTestCase()
    {
        m_media = isolatedRoot() + QStringLiteral("/pool-media");
        QVERIFY(QDir().mkpath(m_media + QStringLiteral("/video")));
        for (int i = 0; i < 12; ++i) {
            QFile clip(m_media + QStringLiteral("/video/reel-%1.mp4").arg(i));
            QVERIFY(clip.open(QIODevice::WriteOnly));
            clip.write(QByteArray(64 * 1024, char('a' + i)));
        }
        m_service = std::make_unique<FakeServiceProcess>(QStringLiteral(LIRAFON_DEMO_FIXTURES), m_media);
    }
    void init()
    {
        m_service->reset();
        const QDir cache(ReelVideoCache::folder());
        for (const QString& name : cache.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(cache.filePath(name));
    }

    void aFocusKeepsThePageItsNeighboursAndTheFileTwoAhead_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<QSet<int>>("players");
        QTest::addColumn<QSet<int>>("cached");
        // A page opened from the network is stored for the next visit; two ahead is fetched besides.
        QTest::newRow("the first page") << 5 << 0 << QSet<int>{0, 1} << QSet<int>{0, 1, 2};
        QTest::newRow("a middle page") << 5 << 2 << QSet<int>{1, 2, 3} << QSet<int>{1, 2, 3, 4};
        QTest::newRow("the last page") << 5 << 4 << QSet<int>{3, 4} << QSet<int>{3, 4};
        QTest::newRow("a single reel") << 1 << 0 << QSet<int>{0} << QSet<int>{0};
    }
    void aFocusKeepsThePageItsNeighboursAndTheFileTwoAhead()
    {
        QFETCH(int, count);
        QFETCH(int, page);
        QFETCH(QSet<int>, players);
        QFETCH(QSet<int>, cached);
        PlayerScript script;
        const auto pool = ReelPlayerPool::create(script.factory());
        const QStringList feed = urls(count);
        await(pool->focus(page, feed));
        QVERIFY(onlyPlays(*pool, page));
        QTRY_COMPARE(pagesOf(*pool), players);
        QTRY_COMPARE(cachedOf(feed), cached);
        for (const int held : players) {
            auto* player = static_cast<ScriptedVideoPlayer*>(pool->controllerAt(held));
            QVERIFY(player->looping);
            QCOMPARE(player->volume, held == page ? 1.0 : 0.0);
        }
        QCOMPARE(script.live, players.size());
        await(pool->dispose());
        QCOMPARE(script.live, 0);
    }

    void aSecondVisitPlaysFromTheCachedFile()
    {
        PlayerScript script;
        const auto pool = ReelPlayerPool::create(script.factory());
        const QStringList feed = urls(5);
        await(pool->focus(0, feed));
        QTRY_VERIFY(QFile::exists(ReelVideoCache::pathFor(feed.at(2))));
        await(pool->focus(2, feed));
        const auto* shown = static_cast<ScriptedVideoPlayer*>(pool->controllerAt(2));
        QCOMPARE(shown->source.kind, AudioSource::Kind::file);
        QCOMPARE(shown->source.location, ReelVideoCache::pathFor(feed.at(2)));
        await(pool->dispose());
    }

    void aFarFocusLetsTheOldWindowGoFirst()
    {
        PlayerScript script;
        const auto pool = ReelPlayerPool::create(script.factory());
        const QStringList feed = urls(10);
        await(pool->focus(2, feed));
        QTRY_COMPARE(pagesOf(*pool), (QSet<int>{1, 2, 3}));
        bool openedTooEarly = false;
        connect(pool.get(), &ReelPlayerPool::playersChanged, this, [&] {
            openedTooEarly = openedTooEarly || (pool->surfaceAt(7) && !pool->pages().isEmpty() && !pool->pages().contains(7));
        });
        await(pool->focus(7, feed));
        QVERIFY(!openedTooEarly);
        QTRY_COMPARE(pagesOf(*pool), (QSet<int>{6, 7, 8}));
        QVERIFY(onlyPlays(*pool, 7));
        QCOMPARE(script.live, 3);
        await(pool->dispose());
    }

    // Focuses started one after the other, each before the last has finished, while players take
    // their time to open (finished in the order given).
    void overlappingFocusesEndOnTheNewest_data()
    {
        QTest::addColumn<QList<int>>("focuses");
        QTest::addColumn<QList<int>>("openingOrder"); // indices into the players made; the rest after
        QTest::newRow("a swipe and back") << QList<int>{0, 1, 0} << QList<int>{};
        QTest::newRow("three swipes") << QList<int>{0, 1, 2, 3} << QList<int>{};
        QTest::newRow("a jump, the old page opening last") << QList<int>{0, 6} << QList<int>{1, 0};
        QTest::newRow("a jump away and back") << QList<int>{3, 9, 3} << QList<int>{2, 1, 0};
        QTest::newRow("newest first") << QList<int>{0, 1, 2} << QList<int>{2, 1, 0};
    }
    void overlappingFocusesEndOnTheNewest()
    {
        QFETCH(QList<int>, focuses);
        QFETCH(QList<int>, openingOrder);
        PlayerScript script;
        script.holdOpening = true;
        const auto pool = ReelPlayerPool::create(script.factory());
        const QStringList feed = urls(12);
        QList<std::shared_ptr<bool>> finished;
        for (const int page : focuses) {
            finished.append(focusInBackground(pool, page, feed));
            QTest::qWait(1);
        }
        // The first openings finish in the order asked, then every other one at once.
        QTRY_VERIFY(!script.made.isEmpty());
        const QList<ScriptedVideoPlayer*> first = script.made;
        for (const int index : openingOrder) {
            if (index < first.size() && script.made.contains(first.at(index)))
                first.at(index)->finishOpening();
            QCoreApplication::processEvents();
        }
        script.holdOpening = false;
        for (ScriptedVideoPlayer* player : QList(script.made)) {
            if (script.made.contains(player) && !player->initialised())
                player->finishOpening();
        }
        QTRY_VERIFY(std::all_of(finished.cbegin(), finished.cend(), [](const auto& done) { return *done; }));
        const int newest = focuses.last();
        QSet<int> window;
        for (int page = std::max(0, newest - 1); page <= std::min(int(feed.size()) - 1, newest + 1); ++page)
            window.insert(page);
        QTRY_COMPARE(pagesOf(*pool), window);
        QTRY_COMPARE(script.live, window.size());
        QVERIFY(onlyPlays(*pool, newest));
        await(pool->dispose());
        QCOMPARE(script.live, 0);
    }

    void soundOnReachesPausedNeighbours()
    {
        PlayerScript script;
        const auto pool = ReelPlayerPool::create(script.factory());
        const QStringList feed = urls(5);
        await(pool->focus(1, feed));
        QTRY_COMPARE(pagesOf(*pool), (QSet<int>{0, 1, 2}));
        QSignalSpy mutedChanged(pool.get(), &ReelPlayerPool::mutedChanged);
        await(pool->setMuted(true));
        QVERIFY(pool->muted());
        for (const int held : pool->pages())
            QCOMPARE(static_cast<ScriptedVideoPlayer*>(pool->controllerAt(held))->volume, 0.0);
        await(pool->setMuted(false));
        QCOMPARE(mutedChanged.count(), 2);
        for (const int held : pool->pages())
            QCOMPARE(static_cast<ScriptedVideoPlayer*>(pool->controllerAt(held))->volume, 1.0);
        QVERIFY(onlyPlays(*pool, 1));
        await(pool->dispose());
    }

    void aTapBeforeThePlayerIsReadyDoesNothing()
    {
        PlayerScript script;
        script.holdOpening = true;
        const auto pool = ReelPlayerPool::create(script.factory());
        const QStringList feed = urls(3);
        lirafon::detach(pool->focus(0, feed));
        QTRY_VERIFY(script.latestFor(QStringLiteral("reel-0.mp4")));
        ScriptedVideoPlayer* opening = script.latestFor(QStringLiteral("reel-0.mp4"));
        QCOMPARE(pool->surfaceAt(0), opening);
        QCOMPARE(pool->controllerAt(0), nullptr);
        await(pool->togglePlay(0));
        QCOMPARE(opening->plays, 0);
        opening->finishOpening();
        QTRY_VERIFY(opening->playing());
        await(pool->togglePlay(0));
        QVERIFY(!opening->playing());
        script.holdOpening = false;
        await(pool->dispose());
    }

    void aDisposalWhileAPlayerOpensLeavesNoPlayer()
    {
        PlayerScript script;
        script.holdOpening = true;
        const auto pool = ReelPlayerPool::create(script.factory());
        const std::shared_ptr<bool> focused = focusInBackground(pool, 0, urls(3));
        QTRY_COMPARE(script.live, 1);
        await(pool->dispose());
        QTRY_VERIFY(*focused);
        QCOMPARE(script.live, 0);
        QVERIFY(pool->pages().isEmpty());
        QCOMPARE(pool->surfaceAt(0), nullptr);
        // Nothing opens after the disposal.
        await(pool->focus(1, urls(3)));
        QCOMPARE(script.live, 0);
    }

    void aReelThatCannotStartWithSoundPlaysSilent_data()
    {
        QTest::addColumn<int>("refused");
        QTest::addColumn<bool>("plays");
        QTest::newRow("refused once") << 1 << true;
        QTest::newRow("refused twice") << 2 << false;
    }
    void aReelThatCannotStartWithSoundPlaysSilent()
    {
        QFETCH(int, refused);
        QFETCH(bool, plays);
        PlayerScript script;
        script.refusedPlays = refused;
        const auto pool = ReelPlayerPool::create(script.factory());
        const QStringList feed = urls(4);
        await(pool->focus(0, feed));
        QVERIFY(pool->muted());
        auto* first = static_cast<ScriptedVideoPlayer*>(pool->controllerAt(0));
        QVERIFY(first);
        QCOMPARE(first->plays, plays ? 1 : 0);
        QCOMPARE(first->playing(), plays);
        QCOMPARE(first->volume, 0.0);
        QVERIFY(first->errorDescription().isEmpty());
        // The pool stays silent for the next reel.
        await(pool->focus(1, feed));
        auto* next = static_cast<ScriptedVideoPlayer*>(pool->controllerAt(1));
        QVERIFY(next->playing());
        QCOMPARE(next->volume, 0.0);
        await(pool->dispose());
    }

    void addressesThatAreNotWebAddressesAreNeverOpened_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << "";
        QTest::newRow("a file URL") << "file:///etc/passwd";
        QTest::newRow("a generated source") << "lavfi://testsrc";
        QTest::newRow("an edit list") << "edl://%10%/etc/passwd";
        QTest::newRow("a relative path") << "video/reel-1.mp4";
        QTest::newRow("an absolute path") << "/etc/hostname";
        QTest::newRow("no host") << "http:///reel.mp4";
        QTest::newRow("a user name") << "http://user:secret@127.0.0.1:9/reel.mp4";
    }
    void addressesThatAreNotWebAddressesAreNeverOpened()
    {
        QFETCH(QString, url);
        PlayerScript script;
        const auto pool = ReelPlayerPool::create(script.factory());
        await(pool->focus(0, QStringList{url, url, url}));
        QCOMPARE(script.made.size(), 0);
        QCOMPARE(pool->surfaceAt(0), nullptr);
        QVERIFY(!await(ReelVideoCache::instance().cachedPath(url)));
        await(ReelVideoCache::instance().preload(url));
        QVERIFY(QDir(ReelVideoCache::folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        await(pool->dispose());
    }
};

LIRAFON_TEST_MAIN(TestReelPlayerPool)
#include "tst_reel_player_pool.moc"
