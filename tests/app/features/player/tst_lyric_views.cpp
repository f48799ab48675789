// The lyric views over the real handler on libmpv (no sound device) playing generated audio of the
// fake service, with the clock the test moves: the side panel's lyric at 1440 and the sheet at
// 480 following the position at 40 % of the free height, far seeks, the pause after a hand scroll,
// taps that seek, a new track starting at its top; sync off, plain and empty lyrics; a sheet of
// another track; an open sheet whose track ends; and the lyrics-first opener.
#include "../catalog_window.h"
#include "await.h"

#include "core/config/user_preferences.h"
#include "providers/side_panel.h"
#include "player_state/player_providers.h"
#include "core/utils/uncaught_errors.h"

#include <QClipboard>
#include <QQmlContext>
#include <QWheelEvent>

using namespace lirafon;
using namespace lirafon::test;
using std::chrono::milliseconds;

namespace {

// 200 lines 0.6 s apart from 0.6 s, the last at 2:00.
QString longLyric()
{
    QString lrc = QStringLiteral("[ar:آزمون]\n[offset:+500]\n");
    for (int i = 0; i < 200; ++i) {
        const int ms = (i + 1) * 600;
        lrc += QStringLiteral("[%1:%2.%3]خط %4\n")
                   .arg(ms / 60000, 2, 10, QChar(u'0'))
                   .arg(ms / 1000 % 60, 2, 10, QChar(u'0'))
                   .arg(ms % 1000 / 10, 2, 10, QChar(u'0'))
                   .arg(i);
    }
    return lrc;
}

const QString kSecondLyric = QStringLiteral("[00:00.50]آغاز دوم\n[00:01.00]\n[00:01.50]پایان دوم");
const QString kPlainLyric = QStringLiteral("سطر یک\nسطر دو");

milliseconds lineTime(int index) { return milliseconds((index + 1) * 600); }
// Inside a line: a paused stream settles up to a fifth of a second before where it was sent.
milliseconds midLine(int index) { return lineTime(index) + milliseconds(300); }

constexpr char kOpeners[] = R"(
import QtQuick
import Lirafon.Widgets
import Lirafon.Player
QtObject {
    function showLyric(context, lyric, title, follow) { PlayerSheets.showLyricSheet(context, lyric, title, follow) }
    function autoOpen(parent) { return autoOpener.createObject(parent, { title: "دویست خط" }) }
    function text(name) { return PlayerTexts[name] }
    property Component autoOpener: Component { LyricsAutoOpen {} }
}
)";

QCoro::Task<> playFrom(std::shared_ptr<OrvelAudioHandler> handler, QList<TrackLight> tracks, int at)
{
    co_await handler->playQueue(std::move(tracks), at);
}

} // namespace

class TestLyricViews : public QObject {
    Q_OBJECT

private:
    HandlerFixture m_fixture;
    std::unique_ptr<CatalogWindow> m_window;
    std::unique_ptr<QObject> m_openers;
    QString m_long;
    QString m_short;

    CatalogWindow& window() { return *m_window; }
    OrvelAudioHandler& handler() { return *m_fixture.handler; }

    void open(int width, bool lyricsFirst = false)
    {
        m_window = std::make_unique<CatalogWindow>(m_fixture, QStringLiteral("/home"), QSize(width, 900));
        if (lyricsFirst)
            await(window().container().read(lyricsFirstProvider.notifier())->store(true));
        m_openers = window().window->create(kOpeners);
        QVERIFY(m_openers);
    }

    // Plays the queue of the long track and the short one from `at`, paused at its start.
    void play(int at = 0)
    {
        detach(playFrom(m_fixture.handler, {lightTrack(201, 0, QStringLiteral("دویست خط")), lightTrack(202, 0, QStringLiteral("دوم")),
                                            lightTrack(203, 0, QStringLiteral("ساده")), lightTrack(204, 0, QStringLiteral("بی‌متن"))},
                        at));
        QTRY_VERIFY(handler().playbackState().value().playing);
        await(handler().pause());
    }

    void seek(milliseconds to)
    {
        await(handler().seek(to));
        QTRY_VERIFY(std::chrono::abs(handler().player().position() - to) < milliseconds(200));
    }

    void showSheet(const QString& lyric, bool follow)
    {
        QVERIFY(QMetaObject::invokeMethod(m_openers.get(), "showLyric", Q_ARG(QVariant, QVariant::fromValue<QObject*>(window().window->root())),
                                          Q_ARG(QVariant, lyric), Q_ARG(QVariant, QStringLiteral("عنوان")), Q_ARG(QVariant, follow)));
        QTRY_VERIFY(shown(QStringLiteral("lyricSheetTitle")));
    }

    // Opens the side panel on its lyric and waits until it stands still, so that clicks land where
    // its items are.
    void openPanel()
    {
        window().container().read(sidePanelProvider.notifier())->open();
        QQuickItem* panel = nullptr;
        QTRY_VERIFY((panel = shown(QStringLiteral("desktopSidePanel"))));
        QTRY_COMPARE(panel->width(), 360.0);
    }

    // The lyric view of the panel (1440) or of a sheet opened for the playing track (480).
    QQuickItem* lyricView(int width)
    {
        if (width >= 1024) {
            openPanel();
            QQuickItem* view = nullptr;
            [&] { QTRY_VERIFY((view = shown(QStringLiteral("playerLyricLines")))); }();
            return view;
        }
        showSheet(longLyric(), true);
        return shown(QStringLiteral("lyricSheetLyrics"));
    }

    static QQuickItem* list(QQuickItem* view) { return CatalogWindow::find(view, QStringLiteral("syncedLyricsList")); }

    static QQuickItem* row(QQuickItem* view, int index)
    {
        QQuickItem* lines = list(view);
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(lines, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        return item;
    }

    // Where row `index` stands in the list, as a share of the height the row leaves free; -1 when
    // it is not built.
    static double standing(QQuickItem* view, int index)
    {
        QQuickItem* lines = list(view);
        QQuickItem* item = row(view, index);
        if (!item)
            return -1;
        const double top = item->y() - lines->property("contentY").toDouble();
        return top / (lines->height() - item->height());
    }

    // Follows when the row stands at 40 % (within a pixel's share), or at the list's end stop.
    static bool followed(QQuickItem* view, int index)
    {
        QQuickItem* lines = list(view);
        QQuickItem* item = row(view, index);
        if (!item || view->property("currentIndex").toInt() != index)
            return false;
        const double free = lines->height() - item->height();
        return std::abs(standing(view, index) - 0.4) * free < 1.0 && !motion(view)->property("running").toBool();
    }

    // The list shows its first line with the room above it.
    static double top(QQuickItem* view)
    {
        QQuickItem* lines = list(view);
        return lines->property("originY").toDouble() - lines->property("topMargin").toDouble();
    }

    static QObject* motion(QQuickItem* view) { return list(view)->findChild<QObject*>(QStringLiteral("syncedLyricsFollowMotion")); }

    void wheel(QQuickItem* view, int steps)
    {
        QQuickItem* lines = list(view);
        const QPointF at = lines->mapToScene(QPointF(lines->width() / 2, lines->height() / 2));
        for (int i = 0; i < steps; ++i) {
            QWheelEvent event(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(&window().window->view(), &event);
        }
    }

    // The text is taller than the window: its first line is the one in sight.
    void rightClickTop(QQuickItem* text)
    {
        window().settle();
        const QPoint at = text->mapToScene(QPointF(text->width() / 2, 12)).toPoint();
        QTest::mouseClick(&window().window->view(), Qt::RightButton, Qt::NoModifier, at);
    }

    QString playerText(const char* name)
    {
        QVariant text;
        QMetaObject::invokeMethod(m_openers.get(), "text", Q_RETURN_ARG(QVariant, text), Q_ARG(QVariant, QString::fromLatin1(name)));
        return text.toString();
    }

    // Shown items of that name, the window's overlay included.
    QQuickItem* shown(const QString& name) { return CatalogWindow::find(window().window->view().contentItem(), name); }
    int countShown(const QString& name) { return countShown(window().window->view().contentItem(), name); }
    static int countShown(QQuickItem* item, const QString& name)
    {
        if (!item || !item->isVisible())
            return 0;
        int count = item->objectName() == name;
        for (QQuickItem* child : item->childItems())
            count += countShown(child, name);
        return count;
    }

    QObject* autoOpen()
    {
        QVariant made;
        if (!QMetaObject::invokeMethod(m_openers.get(), "autoOpen", Q_RETURN_ARG(QVariant, made),
                                       Q_ARG(QVariant, QVariant::fromValue<QObject*>(window().window->root()))))
            return nullptr;
        return made.value<QObject*>();
    }

private slots:
    void initTestCase()
    {
        m_long = m_fixture.stream(QStringLiteral("long.wav"), sine(125, 330, 0.2, {8000, 1}));
        m_short = m_fixture.stream(QStringLiteral("short.wav"), sine(4, 440, 0.2, {8000, 1}));
    }

    void init()
    {
        m_fixture.reset();
        m_fixture.serveTracks({serviceTrack(201, 0, QStringLiteral("دویست خط"), QJsonObject{{"low", m_long}}, 125, longLyric()),
                               serviceTrack(202, 0, QStringLiteral("دوم"), QJsonObject{{"low", m_short}}, 4, kSecondLyric),
                               serviceTrack(203, 0, QStringLiteral("ساده"), QJsonObject{{"low", m_short}}, 4, kPlainLyric),
                               serviceTrack(204, 0, QStringLiteral("بی‌متن"), QJsonObject{{"low", m_short}}, 4, QStringLiteral("  \n"))});
    }

    void cleanup()
    {
        m_openers.reset();
        m_window.reset();
    }

    void followsSeeksPausesAndTaps_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("side panel at 1440") << 1440;
        QTest::newRow("sheet at 480") << 480;
    }

    void followsSeeksPausesAndTaps()
    {
        QFETCH(int, width);
        open(width);
        play();
        QQuickItem* view = lyricView(width);
        QVERIFY(view);
        QVERIFY(list(view));
        QCOMPARE(view->property("lrc").toString(), longLyric());

        // Before the first stamp nothing is current and the list stays at its top.
        QCOMPARE(view->property("currentIndex").toInt(), -1);
        QCOMPARE(list(view)->property("contentY").toDouble(), top(view));

        // Line 1 would stand above 40 %: the list stays at its top.
        seek(midLine(1));
        QTRY_COMPARE(view->property("currentIndex").toInt(), 1);
        QTRY_VERIFY(row(view, 1) && row(view, 1)->property("active").toBool());
        window().settle();
        QCOMPARE(list(view)->property("contentY").toDouble(), top(view));
        seek(midLine(2));
        QTRY_COMPARE(view->property("currentIndex").toInt(), 2);
        QTRY_VERIFY(row(view, 2)->property("active").toBool());
        QVERIFY(!row(view, 1)->property("active").toBool());

        // A row far down is not built; the list jumps by the estimate, then aligns it.
        QVERIFY(!row(view, 180));
        seek(midLine(180));
        QTRY_VERIFY(followed(view, 180));

        // A hand scroll holds the list for 3 s on the clock, whatever the position does.
        wheel(view, 3);
        window().settle();
        QTRY_VERIFY(!list(view)->property("moving").toBool());
        const double held = list(view)->property("contentY").toDouble();
        seek(midLine(150));
        QTRY_COMPARE(view->property("currentIndex").toInt(), 150);
        window().settle();
        QCOMPARE(list(view)->property("contentY").toDouble(), held);
        m_fixture.clock->advance(milliseconds(2900));
        seek(midLine(151));
        QTRY_COMPARE(view->property("currentIndex").toInt(), 151);
        window().settle();
        QCOMPARE(list(view)->property("contentY").toDouble(), held);
        m_fixture.clock->advance(milliseconds(100));
        seek(midLine(152));
        QTRY_VERIFY(followed(view, 152));

        // A tap seeks to its line at once and resumes following, also during a hand scroll's pause.
        wheel(view, 1);
        window().settle();
        QQuickItem* tapped = row(view, 155);
        QVERIFY(tapped);
        window().click(CatalogWindow::find(tapped, QStringLiteral("lyricRowText")));
        QTRY_VERIFY(std::chrono::abs(handler().player().position() - lineTime(155)) < milliseconds(300));
        // The paused stream may settle just before the line's stamp, on the line above it.
        QTRY_VERIFY(followed(view, view->property("currentIndex").toInt()));
        QVERIFY(std::abs(view->property("currentIndex").toInt() - 155) <= 1);

        // The next track starts at its top.
        if (width >= 1024) {
            await(handler().skipToNext());
            QTRY_COMPARE(view->property("lrc").toString(), kSecondLyric);
            QTRY_COMPARE(list(view)->property("contentY").toDouble(), top(view));
            QVERIFY(view->property("currentIndex").toInt() <= 0);
        }
    }

    void syncOffPlainAndEmpty()
    {
        open(1440);
        play();
        openPanel();
        QTRY_VERIFY(shown(QStringLiteral("playerLyricSync")));
        QQuickItem* lines = shown(QStringLiteral("syncedLyricsList"));
        QVERIFY(lines);

        // Sync off shows the same lyric as plain text, and on again the list.
        window().click(QStringLiteral("playerLyricSync"));
        QTRY_VERIFY(!lines->isVisible());
        QQuickItem* plain = nullptr;
        QTRY_VERIFY((plain = shown(QStringLiteral("syncedLyricsPlainText"))));
        QVERIFY(plain->property("text").toString().startsWith(QStringLiteral("خط 0\nخط 1\n")));
        QVERIFY(plain->property("selectByMouse").toBool());

        // Its right-click menu selects the whole text and copies the selection.
        QGuiApplication::clipboard()->clear();
        rightClickTop(plain);
        QTRY_VERIFY(shown(QStringLiteral("syncedLyricsSelectAll")));
        QVERIFY(!shown(QStringLiteral("syncedLyricsCopy"))->isEnabled());
        window().click(shown(QStringLiteral("syncedLyricsSelectAll")));
        QTRY_COMPARE(plain->property("selectedText").toString(), plain->property("text").toString());
        QTRY_VERIFY(!shown(QStringLiteral("syncedLyricsSelectAll")));
        rightClickTop(plain);
        QTRY_VERIFY(shown(QStringLiteral("syncedLyricsCopy")) && shown(QStringLiteral("syncedLyricsCopy"))->isEnabled());
        window().click(shown(QStringLiteral("syncedLyricsCopy")));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), plain->property("text").toString());
        window().click(QStringLiteral("playerLyricSync"));
        QTRY_VERIFY(lines->isVisible());

        // A plain lyric: no switch, the text.
        await(handler().skipToQueueItem(2));
        QTRY_COMPARE(shown(QStringLiteral("syncedLyricsPlainText")) ? shown(QStringLiteral("syncedLyricsPlainText"))->property("text").toString() : QString(),
                     kPlainLyric);
        QVERIFY(!shown(QStringLiteral("playerLyricSync")));
        QVERIFY(!shown(QStringLiteral("syncedLyricsList")));

        // A blank lyric: the note and nothing else.
        await(handler().skipToQueueItem(3));
        QTRY_VERIFY(shown(QStringLiteral("playerLyricEmpty")));
        QVERIFY(!shown(QStringLiteral("playerLyricLines")));
        QCOMPARE(shown(QStringLiteral("playerLyricEmpty"))->property("text").toString(), playerText("noLyric"));
    }

    void anotherTracksSheetIsInert()
    {
        open(480);
        play();
        seek(midLine(5));
        const milliseconds before = handler().player().position();
        showSheet(kSecondLyric, false);
        QQuickItem* sheetView = shown(QStringLiteral("lyricSheetLyrics"));
        QVERIFY(sheetView);
        QVERIFY(!shown(QStringLiteral("lyricSheetSync")));
        QVERIFY(!CatalogWindow::find(sheetView, QStringLiteral("syncedLyricsList")));
        QQuickItem* plain = CatalogWindow::find(sheetView, QStringLiteral("syncedLyricsPlainText"));
        QVERIFY(plain);
        QCOMPARE(plain->property("text").toString(), QStringLiteral("آغاز دوم\n\nپایان دوم"));
        window().click(plain);
        window().settle();
        QVERIFY(std::chrono::abs(handler().player().position() - before) < milliseconds(200));
    }

    void anOpenSheetTurnsPlainWhenTheTrackChanges()
    {
        open(480);
        play();
        showSheet(longLyric(), true);
        QVERIFY(shown(QStringLiteral("lyricSheetSync")));
        QVERIFY(shown(QStringLiteral("syncedLyricsList")));

        await(handler().skipToNext());
        QTRY_VERIFY(!shown(QStringLiteral("lyricSheetSync")));
        QVERIFY(!shown(QStringLiteral("syncedLyricsList")));
        QQuickItem* plain = shown(QStringLiteral("syncedLyricsPlainText"));
        QVERIFY(plain);
        QVERIFY(plain->property("text").toString().startsWith(QStringLiteral("خط 0")));
    }

    void lyricsFirstOpensTheSheetOncePerOpening()
    {
        open(480);
        play();
        QTRY_COMPARE(handler().lyricStream().value(), longLyric());
        std::unique_ptr<QObject> opener(autoOpen());
        QVERIFY(opener);
        window().settle();
        QCOMPARE(countShown(QStringLiteral("lyricSheetTitle")), 0);

        // The preference turned on opens the sheet with the playing lyric, once.
        await(window().container().read(lyricsFirstProvider.notifier())->store(true));
        QTRY_COMPARE(countShown(QStringLiteral("lyricSheetTitle")), 1);
        QCOMPARE(shown(QStringLiteral("lyricSheetTitle"))->property("text").toString(), QStringLiteral("دویست خط"));
        QVERIFY(shown(QStringLiteral("syncedLyricsList")));
        window().window->key(Qt::Key_Escape);
        QTRY_COMPARE(countShown(QStringLiteral("lyricSheetTitle")), 0);

        // Another lyric while the player stays open does not reopen it.
        await(handler().skipToNext());
        QTRY_COMPARE(handler().lyricStream().value(), kSecondLyric);
        window().settle();
        window().settle();
        QCOMPARE(countShown(QStringLiteral("lyricSheetTitle")), 0);

        // The next opening of the player opens it again.
        opener.reset(autoOpen());
        QTRY_COMPARE(countShown(QStringLiteral("lyricSheetTitle")), 1);
    }
};

LIRAFON_TEST_MAIN(TestLyricViews)
#include "tst_lyric_views.moc"
