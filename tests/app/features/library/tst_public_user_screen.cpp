// The public page of a user in the client's root view, signed in as the demo user over the fake
// service: the failures (a user the service does not show, another refusal, a reply it cannot
// read as a profile) with their retry, a route whose id is not a number, a profile with its lists, an empty
// one without a link to share, and the share itself.
#include "../catalog_window.h"
#include "api_session.h"
#include "client_harness.h"

#include "core/platform/cv_share.h"

#include <QClipboard>
#include <QJsonArray>

using namespace lirafon;
using namespace lirafon::test;

// Each case puts its faults on the fake service, opens /u/<id> in a new window, then looks items
// up by object name and compares their texts and the service's request counts. The order matters:
// opening the page sends the request, so a fault set later would miss the first reply. Replies
// come through the event loop, hence a QTRY wait for one telling item before the plain
// comparisons. The text helpers read m_window, so open() has to run first.
class PublicUserScreenTest : public QObject {
    Q_OBJECT

private:
    HandlerFixture m_fixture;
    // Declared after the fixture it is built over, so it is destroyed before it even when
    // cleanup() has not emptied it.
    std::unique_ptr<CatalogWindow> m_window;

    // Starts at /home and then routes to the page. The reference stays good until the next open()
    // or cleanup() replaces the window.
    CatalogWindow& open(const QString& location, int width = 480)
    {
        m_window = std::make_unique<CatalogWindow>(m_fixture, QStringLiteral("/home"), QSize(width, 860));
        m_window->open(location);
        return *m_window;
    }
    QString text(const QString& name, QQuickItem* inside = nullptr)
    {
        QQuickItem* item = inside ? CatalogWindow::find(inside, name) : m_window->find(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    QStringList texts(const QString& name)
    {
        QList<QQuickItem*> found = QmlWindow::findAll(m_window->window->root(), name);
        found.removeIf([](const QQuickItem* item) { return !item->isVisible(); });
        // Sorted by the left edge in the scene. Items with the same left edge keep the order in
        // which they were found, since the sort is stable.
        std::ranges::stable_sort(found, {}, [](const QQuickItem* item) { return item->mapToScene({0, 0}).x(); });
        QStringList shown;
        for (const QQuickItem* item : found)
            shown.append(item->property("text").toString());
        return shown;
    }

private slots:
    void init()
    {
        m_fixture.reset();
        // The clipboard outlives a window, so a link left by an earlier case could pass for the
        // one the share has to copy.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { m_window.reset(); }

    void aFailureTellsWhatWentWrong_data()
    {
        // An empty fault takes the service's own answer for that user; the other two replace the
        // reply for user 2, who otherwise has a profile.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("private user") << "" << 3 << "این پروفایل در دسترس نیست" << "شاید کاربر پروفایلش را عمومی نکرده باشد.";
        QTest::newRow("unknown user") << "" << 999 << "این پروفایل در دسترس نیست" << "شاید کاربر پروفایلش را عمومی نکرده باشد.";
        QTest::newRow("another refusal") << "refused" << 2 << "دسترسی ندارید." << "";
        QTest::newRow("reply without its user") << "no user" << 2 << "مشکلی پیش آمد. دوباره تلاش کنید." << "";
    }
    void aFailureTellsWhatWentWrong()
    {
        QFETCH(QString, fault);
        QFETCH(int, user);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        const QString path = QStringLiteral("/users/%1/public").arg(user);
        // The 403 carries its own message, which the page must show as the title; the 200 has data
        // but no user in it, so the page must fall back on the general message.
        if (fault == u"refused")
            failRoute(*m_fixture.service, path, 403, R"({"ok":false,"error":{"code":"forbidden","message":"دسترسی ندارید."}})");
        else if (fault == u"no user")
            failRoute(*m_fixture.service, path, 200, R"({"ok":true,"data":{"playlists":[]}})");
        CatalogWindow& window = open(QStringLiteral("/u/%1").arg(user));
        QQuickItem* failure = nullptr;
        QTRY_VERIFY((failure = window.find(QStringLiteral("publicUserFailure"))) != nullptr);
        QCOMPARE(text(QStringLiteral("cvEmptyStateTitle"), failure), title);
        const QString shownSubtitle = text(QStringLiteral("cvEmptyStateSubtitle"), failure);
        // No subtitle item and a subtitle with empty text both count as no subtitle.
        QCOMPARE(shownSubtitle == u"<none>" ? QString() : shownSubtitle, subtitle);
        QVERIFY(!window.find(QStringLiteral("publicUserBody")));
        // The retry fetches the profile again.
        m_fixture.service->control(QStringLiteral("clear"), {{QStringLiteral("path"), path}});
        window.click(CatalogWindow::find(failure, QStringLiteral("cvEmptyStateAction")));
        // One request from opening the page and one from the retry.
        QTRY_COMPARE(window.requestCount(QStringLiteral("GET"), path), 2);
        // Users 3 and 999 are refused again on the retry; only the rows with a fault lifted can
        // reach the profile.
        if (!fault.isEmpty())
            QTRY_VERIFY(window.find(QStringLiteral("publicUserBody")));
    }

    void anIdThatIsNoNumberAsksForUserZero()
    {
        CatalogWindow& window = open(QStringLiteral("/u/abc"));
        QTRY_VERIFY(window.find(QStringLiteral("publicUserFailure")));
        // The text "abc" ends up as id 0 in the request, and exactly one request is made: the
        // failure does not start another by itself.
        QCOMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/users/0/public")), 1);
        QCOMPARE(text(QStringLiteral("cvEmptyStateTitle"), window.find(QStringLiteral("publicUserFailure"))),
                 QStringLiteral("این پروفایل در دسترس نیست"));
    }

    void aProfileShowsItsListsAndOpensThem()
    {
        CatalogWindow& window = open(QStringLiteral("/u/2"));
        QTRY_VERIFY(window.find(QStringLiteral("publicUserBody")));
        QCOMPARE(text(QStringLiteral("publicUserName")), QStringLiteral("مریم کاظمی"));
        QCOMPARE(text(QStringLiteral("publicUserTitle")), QStringLiteral("مریم کاظمی"));
        QCOMPARE(text(QStringLiteral("publicUserInitial")), QStringLiteral("م"));
        QCOMPARE(text(QStringLiteral("publicUserHandle")), QStringLiteral("@2"));
        // The counts agree with what is checked below: two playlist titles and three artist tiles.
        QCOMPARE(text(QStringLiteral("publicUserCounts")), QStringLiteral("2 پلی‌لیست · 3 هنرمند دنبال‌شده"));
        QVERIFY(window.find(QStringLiteral("publicUserShare")));
        QVERIFY(!window.find(QStringLiteral("publicUserNothing")));
        QCOMPARE(texts(QStringLiteral("publicUserPlaylistTitle")), (QStringList{"شب‌های تهران", "باران"}));
        // The tiles get a wait of their own, as they may be made after the body is there.
        QTRY_COMPARE(texts(QStringLiteral("artistTileName")).size(), 3);
        window.click(QStringLiteral("publicUserPlaylist"));
        // The name clicked has no index in it, so the location is what tells which of the two
        // lists was opened.
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/my-playlist/pl_maryam_night"));
    }

    void anEmptyProfileHasNothingToShowOrShare()
    {
        const QJsonObject profile{{"user", QJsonObject{{"id", 42}, {"display_name", ""}}},
                                  {"playlists", QJsonArray{}}, {"followed_artists", QJsonArray{}}};
        // The helper takes any status, so with 200 it puts a handmade successful reply in place of
        // the service's own.
        failRoute(*m_fixture.service, QStringLiteral("/users/42/public"), 200,
                  QJsonDocument(QJsonObject{{"ok", true}, {"data", profile}}).toJson(QJsonDocument::Compact));
        CatalogWindow& window = open(QStringLiteral("/u/42"));
        QTRY_VERIFY(window.find(QStringLiteral("publicUserNothing")));
        // With an empty display name the page makes one from the id, "کاربر" and 42, and the
        // initial is then the first letter of that made name.
        QCOMPARE(text(QStringLiteral("publicUserName")), QStringLiteral("کاربر 42"));
        QCOMPARE(text(QStringLiteral("publicUserInitial")), QStringLiteral("ک"));
        // The counts are written out even at zero, while the two lists and the share button are
        // not there at all.
        QCOMPARE(text(QStringLiteral("publicUserCounts")), QStringLiteral("0 پلی‌لیست · 0 هنرمند دنبال‌شده"));
        QVERIFY(!window.find(QStringLiteral("publicUserShare")));
        QVERIFY(!window.find(QStringLiteral("publicUserPlaylists")));
        QVERIFY(!window.find(QStringLiteral("publicUserArtists")));
    }

    void theShareCopiesTheNameAndLink()
    {
        CatalogWindow& window = open(QStringLiteral("/u/2"));
        QTRY_VERIFY(window.find(QStringLiteral("publicUserShare")));
        window.click(QStringLiteral("publicUserShare"));
        // The name and the link stand on two lines. The link's start is asked of the fake service,
        // since it is not fixed in the test.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("مریم کاظمی\n") + m_fixture.service->siteUrl() + QStringLiteral("/u/2"));
        // Sought from the view's content item, because the snack bar lies over the page.
        QTRY_VERIFY(QmlWindow::find(window.window->view().contentItem(), QStringLiteral("cvSnackBar")));
        QCOMPARE(text(QStringLiteral("cvSnackBarText")), CvShare::linkCopiedText());
    }
};

// Q_OBJECT in a .cpp file needs the .moc named after that file, included below the class; renaming
// the file means renaming that include too.
LIRAFON_TEST_MAIN(PublicUserScreenTest)
#include "tst_public_user_screen.moc"
