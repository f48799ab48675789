// The pages' buttons in a real window over the fake service: the follow button and the favourite
// hearts flip on a click and keep the service's answer, a heart's count stays as given, every
// size and text as designed, the wide play pill taking what its row gives and the plain one only
// its content.
#include "../../data/repositories/request_log.h"
#include "../qml_window.h"
#include "client_harness.h"
#include "test_environment.h"

#include "providers/library_providers.h"
#include "widgets/library/library_texts.h"

#include <QFontInfo>

using namespace lirafon;
using namespace lirafon::test;

// Shows ButtonsGallery.qml in a real window, clicks its buttons by object name and compares what
// they draw with what the service received. One service process serves the whole class and is
// reset before each test. The tests call open() themselves, because the window's width is part of
// what some of them check; it starts the client's services, saves a session and then builds the
// window on top of them. A click is judged on both sides, by the text on the item and by the
// request in the service's record.
class TestLibraryButtons : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;

    QmlWindow& window() { return *m_window; }
    QQuickItem* find(const QString& name) { return window().find(name); }
    // The search stays within one button because the inner names repeat: "follow" and "following"
    // both hold a followButtonLabel, and a search of the whole window could return the other
    // one's.
    static QQuickItem* inside(QQuickItem* item, const char* name) { return QmlWindow::find(item, QString::fromLatin1(name)); }
    // The heart is a text item whose text is the icon's name: "favorite" is the filled heart,
    // "favorite_border" the outlined one.
    static QString heartOf(QQuickItem* button) { return inside(button, "favoriteButtonHeart")->property("text").toString(); }

    void open(int width = 800)
    {
        m_services = startClientServices();
        // The session is stored before the window exists, so that whatever the page reads first
        // already finds a signed-in user.
        saveOpenedSession(*m_service, *m_services->tokens);
        m_window = std::make_unique<QmlWindow>(m_services->overrides());
        QFile file(QFINDTESTDATA("ButtonsGallery.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(window().show(file.readAll(), QSize(width, 600)));
        window().settle();
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init() { resetService(*m_service); }
    void cleanup()
    {
        // The window goes first because it was built with overrides taken from the services.
        m_window.reset();
        m_services.reset();
    }

    void theFollowButtonFlipsOnAClickAndKeepsTheAnswer()
    {
        open();
        QQuickItem* follow = find(QStringLiteral("follow"));
        QQuickItem* label = inside(follow, "followButtonLabel");
        QCOMPARE(label->property("text").toString(), QString::fromUtf8(library_texts::kFollow));
        QCOMPARE(inside(find(QStringLiteral("following")), "followButtonLabel")->property("text").toString(),
                 QString::fromUtf8(library_texts::kFollowing));
        window().click(follow);
        // No wait is needed here: the tap and the service's answer both lead to the same text,
        // whichever of them is seen first.
        QCOMPARE(label->property("text").toString(), QString::fromUtf8(library_texts::kFollowing));
        QTRY_COMPARE(countRequests(*m_service, QStringLiteral("POST"), QStringLiteral("/follows/artists")), 1);
        // Each recorded POST is checked, not just the first, so a request sent for another artist
        // would fail here too. Requests of other methods are passed over.
        for (const SeenRequest& request : seenRequests(*m_service)) {
            if (request.method == u"POST")
                QCOMPARE(request.body, (QJsonObject{{"term_id", 104}}));
        }
        // Asks for the list again on each try, so this shows that the service stored the follow
        // and not merely that the label changed.
        QTRY_COMPARE(await(LibraryActions::library(window().container())->followedArtists()).size(), 1);
        QCOMPARE(label->property("text").toString(), QString::fromUtf8(library_texts::kFollowing));
    }

    void theHeartsFlipOnAClickAndTheCountStays()
    {
        open();
        QQuickItem* album = find(QStringLiteral("albumHeart"));
        QQuickItem* track = find(QStringLiteral("trackHeart"));
        // The two hearts start from opposite states, the album filled and the track outlined, so
        // one run covers both starting points.
        QCOMPARE(heartOf(album), QStringLiteral("favorite"));
        QCOMPARE(heartOf(track), QStringLiteral("favorite_border"));
        // The flip before the answer is the toggles' own test: here the answer may come first.
        window().click(album);
        window().click(track);
        QCOMPARE(inside(album, "favoriteButtonCount")->property("text").toString(), QStringLiteral("1234"));
        QTRY_COMPARE(countRequests(*m_service, QStringLiteral("POST"), QStringLiteral("/favorites/posts")), 1);
        QTRY_COMPARE(countRequests(*m_service, QStringLiteral("POST"), QStringLiteral("/favorites/tracks")), 1);
        // The album was not a favourite on the service: its toggle made it one, and the heart shows
        // the service's answer.
        QTRY_COMPARE(heartOf(album), QStringLiteral("favorite"));
        QCOMPARE(heartOf(track), QStringLiteral("favorite"));
        QCOMPARE(inside(album, "favoriteButtonCount")->property("text").toString(), QStringLiteral("1234"));
    }

    void everySizeAndTextAsDesigned()
    {
        open();
        QQuickItem* follow = find(QStringLiteral("follow"));
        QVERIFY(follow->height() >= 44);
        const QFont followFont = inside(follow, "followButtonLabel")->property("font").value<QFont>();
        QCOMPARE(followFont.pixelSize(), 15);
        QCOMPARE(followFont.weight(), QFont::Bold);
        QQuickItem* track = find(QStringLiteral("trackHeart"));
        QCOMPARE(inside(track, "favoriteButtonHeart")->width(), 22.0);
        // A heart that is given no count has no count item at all, rather than an empty one that
        // would still take room.
        QVERIFY(!inside(track, "favoriteButtonCount"));
        const QFont count = inside(find(QStringLiteral("albumHeart")), "favoriteButtonCount")->property("font").value<QFont>();
        // QFontInfo tells the family really used for drawing, while QFont would repeat the family
        // asked for even if that font were not loaded.
        QCOMPARE(QFontInfo(count).family(), QStringLiteral("Poppins"));

        QQuickItem* play = find(QStringLiteral("play"));
        QCOMPARE(play->height(), 46.0);
        QQuickItem* playLabel = inside(play, "cvPlayButtonLabel");
        QCOMPARE(playLabel->property("text").toString(), QStringLiteral("پخش"));
        QCOMPARE(playLabel->property("font").value<QFont>().pixelSize(), 15);
        // Content plus 30 on each side: the icon, the gap and the label.
        QCOMPARE(play->width(), 18 + 8 + playLabel->width() + 60);
        QQuickItem* download = find(QStringLiteral("download"));
        QCOMPARE(download->height(), 46.0);
        QQuickItem* downloadLabel = inside(download, "cvOutlineButtonLabel");
        QCOMPARE(downloadLabel->property("font").value<QFont>().pixelSize(), 14);
        // The same sum as for the play pill with its own numbers: icon 17, gap 7 and 20 on each
        // side. A label 50 wide gives 17 + 7 + 50 + 40 = 114.
        QCOMPARE(download->width(), 17 + 7 + downloadLabel->width() + 40);
    }

    void theWidePlayPillTakesWhatItsRowGives_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("wide") << 1440;
    }
    void theWidePlayPillTakesWhatItsRowGives()
    {
        QFETCH(int, width);
        open(width);
        QQuickItem* wide = find(QStringLiteral("widePlay"));
        QQuickItem* follow = find(QStringLiteral("follow"));
        // The follow button keeps its own width and the wide pill takes the rest. At 480 the two
        // and the gap of 12 fill 448, at 1440 they fill 1408.
        QCOMPARE(wide->width() + 12 + follow->width(), width - 32.0);
        // The same bound holds at both widths, which shows that the plain pill does not grow with
        // the window.
        QVERIFY(find(QStringLiteral("play"))->width() < 200);
    }

    void aPlayPillTellsItsClick()
    {
        open();
        // The signal is named as a string because the item is known here as a QQuickItem, a class
        // without a clicked signal to point at.
        QSignalSpy clicked(find(QStringLiteral("play")), SIGNAL(clicked()));
        window().click(QStringLiteral("play"));
        QCOMPARE(clicked.size(), 1);
    }
};

LIRAFON_TEST_MAIN(TestLibraryButtons)
#include "tst_library_buttons.moc"
