// The player's quality, sleep-timer and effects sheets, their small openers and the player menu,
// in a real window over the fake service and the real handler on libmpv (no sound device): the
// quality sheet's notice, rows and selection with the badge, chip and pill labels as a table; a
// quality choice that is stored and reloads the track where it was; the sleep timer's choices as
// the sheet, the header and the button show them; the effects sheet without and with a platform
// equalizer; the menu's rows for local, single and album tracks and the album's link. Each sheet is
// drawn at three widths for a person to look at.
#include "../qml_window.h"
#include "../../services/audio/handler_fixture.h"
#include "await.h"
#include "picture.h"
#include "test_equalizer.h"

#include "core/config/user_preferences.h"
#include "player_state/playback_preferences.h"
#include "player_state/player_providers.h"

#include <algorithm>

using namespace lirafon;
using namespace lirafon::test;
using std::chrono::milliseconds;

namespace {

// The badge, chip and quick row are all bound to one track property, which follows
// nowPlayingProvider, so they change together when the handler's track changes. An absent value
// becomes null, which the C++ side tests with isNull(). openMenu takes its track as an argument,
// so a menu can be opened without playing anything.
constexpr char kWindowQml[] = R"(
import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets
Rectangle {
    id: root
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    color: CvThemeContext.palette.background

    readonly property Holder playing: Holder { provider: "nowPlayingProvider" }
    readonly property SleepTimerState sleep: SleepTimerState {}
    readonly property var track: playing.value ? playing.value : null

    Column {
        anchors.top: parent.top
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        QualityBadge { track: root.track }
        QualityChip { track: root.track }
        QuickRow { track: root.track }
        SleepTimerButton { active: root.sleep.active; iconSize: 22 }
    }

    function playerText(name) { return PlayerTexts[name] }
    function openQualitySheet() { PlayerSheets.showQualitySheet(root, root.track) }
    function openEffects() { PlayerSheets.showAudioEffectsSheet(root) }
    function openMenu(track) { PlayerSheets.showPlayerMenu(root, track) }
}
)";

QString keyOf(const char* name)
{
    return QString::fromLatin1(name);
}

// Appends the matches in tree order, parents before children, and keeps what the list already
// holds. A hidden item cuts off its whole subtree, so rows of a closed or collapsed part are not
// reported.
void findAll(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem* child : item->childItems())
        findAll(child, name, found);
}

} // namespace

class TestPlayerSheets : public QObject {
    Q_OBJECT

private:
    // The fixture and its handler live through all tests; the services and the window belong to a
    // single test. What one test sets on the handler has to be undone by the fixture's reset() or
    // by the next open().
    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;
    QString m_stream;

    QmlWindow& window() { return *m_window; }
    OrvelAudioHandler& handler() { return *m_fixture->handler; }
    // Valid from open() until cleanup(), since the store belongs to the services of the running
    // test.
    PreferenceStore& preferences() { return *m_services->preferences; }
    QQuickItem* findShown(const QString& name) { return QmlWindow::find(window().view().contentItem(), name); }
    QString shownText(const QString& name)
    {
        QQuickItem* item = findShown(name);
        return item ? item->property("text").toString() : QString();
    }
    // Reads a text by its property name in PlayerTexts through the QML root, so the tests compare
    // with the string the sheets use. A name that does not exist there gives "".
    QString text(const char* name)
    {
        QVariant value;
        QMetaObject::invokeMethod(window().root(), "playerText", Q_RETURN_ARG(QVariant, value),
                                  Q_ARG(QVariant, QString::fromLatin1(name)));
        return value.toString();
    }
    // For root functions without arguments. It fails the test when QML has no function of that
    // name.
    void call(const char* function) { QVERIFY(QMetaObject::invokeMethod(window().root(), function)); }

    // The shown items of that name inside the item, top to bottom.
    QList<QQuickItem*> shownInOrder(QQuickItem* inside, const QString& name)
    {
        QList<QQuickItem*> found;
        findAll(inside, name, found);
        // Compares heights in the scene, because the items may sit in different parents and their
        // own y values would not be comparable.
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return found;
    }

    // The stored quality, handed to the handler as start-up hands it, then the window.
    void open(int width = 800, const QString& preferred = {}, std::shared_ptr<PlatformEqualizer> equalizer = {})
    {
        // Order matters from here on: the handler and its equalizer are set, the quality is stored
        // and applied, and then the window is built, so the QML finds a finished state at its
        // first binding.
        m_services = startClientServices();
        m_services->audioHandler = m_fixture->handler;
        // Assigned in each test, also when it is null: the handler is shared, and an equalizer
        // left from an earlier test would make the effects sheet show its bands.
        handler().platformEqualizer = std::move(equalizer);
        // With no preferred quality the key stays absent, which is how the automatic choice is
        // stored.
        if (!preferred.isEmpty())
            preferences().setString(keyOf(preference_keys::kPlaybackQuality), preferred);
        await(handler().setQuality(qualityFromKey(preferred)));
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(routerWithoutRedirect());
        // The same clock drives the handler's timer and the container, so advancing it in a test
        // moves the countdown on the screen.
        overrides.push_back(clockProvider.overrideWithValue(std::shared_ptr<Clock>(m_fixture->clock)));
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        // The router gets its page before the window is shown. The album test later reads the
        // location from this same router.
        window().container().read(routerProvider)->go(QStringLiteral("/home"));
        QVERIFY(window().show(kWindowQml, QSize(width, 900)));
    }

    // Plays a served track offering those keys, then pauses it.
    void playTrack(const QStringList& keys, qint64 postId = 7)
    {
        // Each offered quality points to the same tone: the keys decide which rows and labels
        // appear, and the sound makes no difference. Needs open() first, as the last step reads
        // the window's root.
        QJsonObject playback;
        for (const QString& key : keys)
            playback.insert(key, m_stream);
        QJsonObject track = serviceTrack(postId, 0, QStringLiteral("آهنگ آزمایشی"), playback, 20);
        // Album flag and singer are set so that the menu opened for the playing track has all its
        // rows to draw.
        track.insert("is_album", true);
        track.insert("artists", QJsonArray{QJsonObject{{"id", 3}, {"name", QStringLiteral("خواننده")}}});
        m_fixture->serveTracks({track});
        QVERIFY(await(handler().playTrack(postId, 0)));
        // Paused so that the position stands still and later comparisons do not depend on how fast
        // the test runs.
        await(handler().pause());
        // The handler has the track before QML does. Without this wait a test could open a sheet
        // while root.track is still null.
        QTRY_COMPARE(window().root()->property("track").isNull(), false);
    }

    // A sheet is a popup of the window's overlay, found by its name; its content is searched as an item.
    QObject* shownSheet(const QString& name)
    {
        // A popup is a QObject but not a visual item, so the search goes through the object tree
        // and not through childItems(). The class check passes over other objects of that name,
        // and the visibility check passes over sheets that have been closed but still exist.
        for (QObject* object : window().view().contentItem()->findChildren<QObject*>(name)) {
            if (object->inherits("QQuickPopup") && object->property("visible").toBool())
                return object;
        }
        return nullptr;
    }
    // Waits for the sheet to appear, lets it come to rest so that clicks land on rows that no
    // longer move, then looks it up again in case it closed meanwhile. Returns null in either
    // failure, so callers check the result before searching inside it.
    QQuickItem* openedSheet(const QString& name)
    {
        if (!QTest::qWaitFor([&] { return shownSheet(name) != nullptr; }))
            return nullptr;
        // The sheet has risen.
        QTest::qWait(300);
        QObject* sheet = shownSheet(name);
        return sheet ? sheet->property("contentItem").value<QQuickItem*>() : nullptr;
    }

    QStringList optionTitles(QQuickItem* sheet)
    {
        QStringList titles;
        for (QQuickItem* option : shownInOrder(sheet, QStringLiteral("qualityOption")))
            titles.append(option->property("title").toString());
        return titles;
    }

    // Returns "" when no row is selected, which the quality table expects where the preferred
    // quality has no row of its own. Should several be selected, the topmost is returned.
    QString selectedOption(QQuickItem* sheet, const QString& name, const char* labelProperty)
    {
        for (QQuickItem* option : shownInOrder(sheet, name)) {
            if (option->property("selected").toBool())
                return option->property(labelProperty).toString();
        }
        return {};
    }

    // Matches the whole label. The property name is a parameter because quality rows carry a
    // "title" and sleep timer rows a "label".
    QQuickItem* option(QQuickItem* sheet, const QString& name, const char* labelProperty, const QString& label)
    {
        for (QQuickItem* item : shownInOrder(sheet, name)) {
            if (item->property(labelProperty).toString() == label)
                return item;
        }
        return nullptr;
    }

    // Drags the slider's handle to the value.
    void drag(QQuickItem* slider, double value)
    {
        QVERIFY(slider);
        // The layout has to be finished before the handle's place and the paddings are read, or
        // the drag would start beside the handle.
        window().settle();
        const double from = slider->property("from").toDouble();
        const double to = slider->property("to").toDouble();
        const bool vertical = slider->property("orientation").toInt() == Qt::Vertical;
        QQuickItem* handle = qvariant_cast<QQuickItem*>(slider->property("handle"));
        QVERIFY(handle);
        // The drag starts at the middle of the handle, in scene coordinates, since that is what
        // the mouse events for the window use.
        const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        const double left = slider->property("leftPadding").toDouble();
        const double top = slider->property("topPadding").toDouble();
        const double width = slider->property("availableWidth").toDouble();
        const double height = slider->property("availableHeight").toDouble();
        // The value as a share of the slider's range: on a slider from 0 to 10, the value 7 gives
        // 0.7.
        double position = (value - from) / (to - from);
        QPointF target;
        if (vertical) {
            // A vertical slider has its largest value at the top while y grows downwards, so the
            // share is turned round: 0.7 lies at 0.3 of the height from the top.
            target = QPointF(left + width / 2, top + (1 - position) * height);
        } else {
            // The window is laid out from right to left, where a mirrored slider has its smallest
            // value at the right. 0.7 then lies at 0.3 of the width from the left.
            if (slider->property("mirrored").toBool())
                position = 1 - position;
            target = QPointF(left + position * width, top + height / 2);
        }
        const QPoint end = slider->mapToScene(target).toPoint();
        QTest::mousePress(&window().view(), Qt::LeftButton, Qt::NoModifier, start);
        // The way is covered in eight moves, as a single jump might not be taken for a drag.
        // Multiplying before dividing makes step 8 end exactly on the target; on a way of 80
        // pixels, step 4 stands at 40.
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&window().view(), start + (end - start) * step / 8);
        QTest::mouseRelease(&window().view(), Qt::LeftButton, Qt::NoModifier, end);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        m_stream = m_fixture->stream(QStringLiteral("tone.wav"), sine(20, 440, 0.3, {8000, 1}));
    }

    // No tracks are served here; a test that needs one calls playTrack(), which serves it.
    void init() { m_fixture->reset(); }

    void cleanup()
    {
        // The window is destroyed before the services, because its sheets and bindings still read
        // from them.
        m_window.reset();
        m_services.reset();
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void theQualitySheetAndLabelsFollowThePreferredAndPlayingQualities_data()
    {
        // The input is the stored key and the keys the track offers; the other columns are what
        // must be seen. The rows show the pairing of key and label: "low" is MP3 128, "middle" is
        // MP3 320 and "max" is FLAC 24.
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("pill");
        const QString automatic = QStringLiteral("خودکار");
        // "standard" gets neither a row nor a label, so the sheet holds the automatic row alone
        // and the badge, chip and pill fall back to the automatic text.
        QTest::newRow("automatic, no known quality playing")
            << QString() << QStringList{"standard"} << QString() << QStringList{automatic} << automatic << automatic
            << QStringLiteral("AUTO") << automatic;
        // The automatic row stays selected although the labels name MP3 320: the selection follows
        // the preference, the labels follow what plays.
        QTest::newRow("automatic while MP3 320 plays")
            << QString() << QStringList{"low", "middle"} << QString() << QStringList{automatic, "MP3 128", "MP3 320"}
            << automatic << QStringLiteral("320") << QStringLiteral("320") << QStringLiteral("MP3 320");
        // The keys are offered with "max" first, but the rows run from the lowest quality to the
        // highest.
        QTest::newRow("a preferred quality the track has")
            << QStringLiteral("low") << QStringList{"max", "low", "middle"} << QString()
            << QStringList{automatic, "MP3 128", "MP3 320", "FLAC 24"} << QStringLiteral("MP3 128") << QStringLiteral("128")
            << QStringLiteral("128") << QStringLiteral("MP3 128");
        // No row is selected, since the preferred FLAC 24 is not listed. The labels show the 320
        // that plays in its place, and the notice names both.
        QTest::newRow("a preferred quality the track lacks, another playing")
            << QStringLiteral("max") << QStringList{"low", "middle"}
            << QStringLiteral("FLAC 24 برای این آهنگ موجود نیست — با MP3 320 پخش می‌شود.")
            << QStringList{automatic, "MP3 128", "MP3 320"} << QString() << QStringLiteral("320") << QStringLiteral("320")
            << QStringLiteral("MP3 320");
        // With no known quality playing, the labels have nothing better to show than the preferred
        // 24, and the notice leaves out its second half.
        QTest::newRow("a preferred quality the track lacks, none known playing")
            << QStringLiteral("max") << QStringList{"standard"} << QStringLiteral("FLAC 24 برای این آهنگ موجود نیست.")
            << QStringList{automatic} << QString() << QStringLiteral("24") << QStringLiteral("24") << QStringLiteral("FLAC 24");
    }
    void theQualitySheetAndLabelsFollowThePreferredAndPlayingQualities()
    {
        QFETCH(QString, preferred);
        QFETCH(QStringList, offered);
        QFETCH(QString, notice);
        QFETCH(QStringList, rows);
        QFETCH(QString, selected);
        QFETCH(QString, badge);
        QFETCH(QString, chip);
        QFETCH(QString, pill);
        open(800, preferred);
        playTrack(offered);

        // Waits for the badge; the chip and the pill depend on the same state and are compared
        // straight after it.
        QTRY_COMPARE(shownText(QStringLiteral("qualityBadgeLabel")), badge);
        QCOMPARE(shownText(QStringLiteral("qualityChipLabel")), chip);
        QCOMPARE(shownText(QStringLiteral("qualityPillLabel")), pill);

        window().click(QStringLiteral("qualityBadge"));
        QQuickItem* sheet = openedSheet(QStringLiteral("qualitySheet"));
        QVERIFY(sheet);
        QCOMPARE(shownText(QStringLiteral("qualitySheetTitle")), text("quality"));
        // In the rows without a notice this passes both for an empty text and for an item that is
        // not shown.
        QCOMPARE(shownText(QStringLiteral("qualityNoticeText")), notice);
        QCOMPARE(optionTitles(sheet), rows);
        QCOMPARE(selectedOption(sheet, QStringLiteral("qualityOption"), "title"), selected);
        // Every title stands at its row's start beside the mark, "MP3 128" as "خودکار".
        for (QQuickItem* option : shownInOrder(sheet, QStringLiteral("qualityOption")))
            QCOMPARE(QmlWindow::find(option, QStringLiteral("qualityOptionTitle"))->property("effectiveHorizontalAlignment").toInt(),
                     int(Qt::AlignRight));
    }

    void aQualityChoiceIsStoredAndReloadsTheTrackWhereItWas()
    {
        open();
        playTrack({"low", "high"});
        // The automatic choice takes "high" of the two keys offered, so picking MP3 128 below is a
        // real change that forces a reload.
        QCOMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::high));
        // The place to be kept. The track is paused, so the position does not run on from 5000 ms
        // by itself.
        await(handler().seek(milliseconds(5000)));

        window().click(QStringLiteral("qualityChip"));
        QQuickItem* sheet = openedSheet(QStringLiteral("qualitySheet"));
        QVERIFY(sheet);
        window().click(option(sheet, QStringLiteral("qualityOption"), "title", QStringLiteral("MP3 128")));
        QTRY_VERIFY(!shownSheet(QStringLiteral("qualitySheet")));
        // What is stored is the key "low", not the label MP3 128 that was clicked.
        QCOMPARE(preferences().getString(keyOf(preference_keys::kPlaybackQuality)), std::optional(QStringLiteral("low")));
        QTRY_COMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::low));
        // Allows 500 ms below the 5000 that was sought, for a reload need not land exactly there.
        // A track restarted from its beginning would stay far below 4500 and fail.
        QTRY_VERIFY2(handler().currentPosition() >= milliseconds(4500), qPrintable(QString::number(handler().currentPosition().count())));
        QTRY_COMPARE(shownText(QStringLiteral("qualityChipLabel")), QStringLiteral("128"));

        // Automatic choice takes the key away again.
        window().click(QStringLiteral("qualityPill"));
        sheet = openedSheet(QStringLiteral("qualitySheet"));
        QVERIFY(sheet);
        // Opened from the pill this time, the sheet shows the choice that was made through the
        // chip.
        QCOMPARE(selectedOption(sheet, QStringLiteral("qualityOption"), "title"), QStringLiteral("MP3 128"));
        window().click(option(sheet, QStringLiteral("qualityOption"), "title", QStringLiteral("خودکار")));
        QTRY_VERIFY(!preferences().containsKey(keyOf(preference_keys::kPlaybackQuality)));
        // With the preference gone the handler goes back to "high", so removing the key has to
        // reach the handler and not just the store.
        QTRY_COMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::high));
    }

    void theSleepTimerSheetStartsShowsAndCancelsTheTimer()
    {
        open();
        playTrack({"low"});
        // The button shows either the icon or the countdown, so each check of one comes with a
        // check that the other is missing.
        QVERIFY(findShown(QStringLiteral("sleepTimerButtonIcon")));
        QVERIFY(!findShown(QStringLiteral("sleepTimerButtonCountdown")));

        window().click(QStringLiteral("sleepTimerButton"));
        QQuickItem* sheet = openedSheet(QStringLiteral("sleepTimerSheet"));
        QVERIFY(sheet);
        QCOMPARE(shownText(QStringLiteral("sleepSheetTitle")), text("sleepTimer"));
        QCOMPARE(shownText(QStringLiteral("sleepCaption")), QStringLiteral("متوقف کردن پخش پس از :"));
        QStringList labels;
        for (QQuickItem* row : shownInOrder(sheet, QStringLiteral("sleepOption")))
            labels.append(row->property("label").toString());
        QCOMPARE(labels, (QStringList{"غیر فعال کردن", "5 دقیقه", "10 دقیقه", "15 دقیقه", "30 دقیقه", "45 دقیقه",
                                      "60 دقیقه", "پایان همین ترک"}));
        // Without a timer the row that turns it off counts as the selected one.
        QCOMPARE(selectedOption(sheet, QStringLiteral("sleepOption"), "label"), QStringLiteral("غیر فعال کردن"));
        QVERIFY(!findShown(QStringLiteral("sleepCountdownLabel")));

        window().click(option(sheet, QStringLiteral("sleepOption"), "label", QStringLiteral("30 دقیقه")));
        QTRY_VERIFY(!shownSheet(QStringLiteral("sleepTimerSheet")));
        // The total is what was chosen and stays at 30 minutes; the countdown on the button is
        // computed from the clock.
        QCOMPARE(handler().sleepTimerStream().value().total, std::optional<milliseconds>(std::chrono::minutes(30)));
        QTRY_COMPARE(shownText(QStringLiteral("sleepTimerButtonCountdown")), QStringLiteral("30:00"));
        // 30 minutes are 1800 s; less 75 s leaves 1725 s, which reads 28:45.
        m_fixture->clock->advance(std::chrono::seconds(75));
        QTRY_COMPARE(shownText(QStringLiteral("sleepTimerButtonCountdown")), QStringLiteral("28:45"));

        window().click(QStringLiteral("sleepTimerButton"));
        sheet = openedSheet(QStringLiteral("sleepTimerSheet"));
        QVERIFY(sheet);
        // The 30 minute row is still selected with 28:45 left, because the selection goes by the
        // total and not by the time remaining.
        QCOMPARE(selectedOption(sheet, QStringLiteral("sleepOption"), "label"), QStringLiteral("30 دقیقه"));
        QQuickItem* header = findShown(QStringLiteral("sleepSheetHeader"));
        // Looked up inside the header, so that a label of the same name elsewhere in the window
        // cannot satisfy the check.
        QCOMPARE(QmlWindow::find(header, QStringLiteral("sleepCountdownLabel"))->property("text").toString(),
                 QStringLiteral("28:45"));

        window().click(option(sheet, QStringLiteral("sleepOption"), "label", QStringLiteral("پایان همین ترک")));
        QTRY_VERIFY(!shownSheet(QStringLiteral("sleepTimerSheet")));
        // Choosing the track's end while the 30 minutes are running replaces them; the countdown
        // gives way to a fixed text, as there is no time to count.
        QVERIFY(handler().sleepTimerStream().value().atTrackEnd);
        QTRY_COMPARE(shownText(QStringLiteral("sleepTimerButtonCountdown")), QStringLiteral("تا پایان ترک"));
        window().click(QStringLiteral("sleepTimerButton"));
        sheet = openedSheet(QStringLiteral("sleepTimerSheet"));
        QVERIFY(sheet);
        header = findShown(QStringLiteral("sleepSheetHeader"));
        QCOMPARE(QmlWindow::find(header, QStringLiteral("sleepCountdownLabel"))->property("text").toString(),
                 text("untilTrackEnd"));
        QCOMPARE(selectedOption(sheet, QStringLiteral("sleepOption"), "label"), QStringLiteral("پایان همین ترک"));

        window().click(option(sheet, QStringLiteral("sleepOption"), "label", QStringLiteral("غیر فعال کردن")));
        QTRY_VERIFY(!shownSheet(QStringLiteral("sleepTimerSheet")));
        // Turning the timer off must end the track-end mode as well, and the button goes back to
        // its icon.
        QVERIFY(!handler().sleepTimerStream().value().active());
        QTRY_VERIFY(findShown(QStringLiteral("sleepTimerButtonIcon")));
        QVERIFY(!findShown(QStringLiteral("sleepTimerButtonCountdown")));

        // The close button leaves the timer as it was.
        window().click(QStringLiteral("sleepTimerButton"));
        QVERIFY(openedSheet(QStringLiteral("sleepTimerSheet")));
        window().click(findShown(QStringLiteral("sleepSheetClose")));
        QTRY_VERIFY(!shownSheet(QStringLiteral("sleepTimerSheet")));
        QVERIFY(!handler().sleepTimerStream().value().active());
    }

    void withoutPlatformEffectsTheEffectsSheetHoldsTheCrossfadeAlone()
    {
        open();
        call("openEffects");
        QQuickItem* sheet = openedSheet(QStringLiteral("audioEffectsSheet"));
        QVERIFY(sheet);
        QCOMPARE(shownText(QStringLiteral("audioEffectsTitle")), QStringLiteral("صدا و افکت"));
        QCOMPARE(shownText(QStringLiteral("crossfadeHeading")), QStringLiteral("محو تدریجی بین آهنگ‌ها"));
        QCOMPARE(shownText(QStringLiteral("crossfadeValue")), QStringLiteral("خاموش"));
        // Without an equalizer on the handler the whole platform part is absent, not shown in a
        // disabled state.
        QVERIFY(!findShown(QStringLiteral("platformEffects")));
        QVERIFY(!findShown(QStringLiteral("equalizerSwitch")));
        QVERIFY(!findShown(QStringLiteral("bassSlider")));

        drag(findShown(QStringLiteral("crossfadeSlider")), 7);
        // The change has to arrive in three places: the handler that applies it, the provider that
        // the sheet reads and the store that keeps it for the next start.
        QTRY_COMPARE(handler().crossfadeSeconds(), 7);
        QCOMPARE(window().container().read(crossfadeProvider), 7);
        QCOMPARE(preferences().getInt(keyOf(preference_keys::kCrossfadeSeconds)), std::optional<qint64>(7));
        QCOMPARE(shownText(QStringLiteral("crossfadeValue")), QStringLiteral("7 ثانیه"));
        // The sheet stays open after a change.
        QVERIFY(shownSheet(QStringLiteral("audioEffectsSheet")));
    }

    void withAPlatformEqualizerTheEffectsSheetShowsItsBands()
    {
        auto equalizer = std::make_shared<TestEqualizer>();
        // The equalizer is handed over before the window exists, so the sheet finds it when it is
        // built.
        open(800, {}, equalizer);
        call("openEffects");
        QQuickItem* sheet = openedSheet(QStringLiteral("audioEffectsSheet"));
        QVERIFY(sheet);
        QVERIFY(findShown(QStringLiteral("equalizerSwitch")));
        // While the switch is off the bands are not shown, though the bass slider already is.
        QVERIFY(!findShown(QStringLiteral("equalizerBands")));
        QCOMPARE(shownText(QStringLiteral("bassValue")), QStringLiteral("خاموش"));

        window().click(findShown(QStringLiteral("equalizerSwitch")));
        QTRY_VERIFY(equalizer->enabled);
        QCOMPARE(preferences().getBool(keyOf(preference_keys::kEqualizerEnabled)), std::optional(true));
        QTRY_VERIFY(findShown(QStringLiteral("equalizerBandRow")));
        // The band row has just appeared; its sliders need a finished layout before their places
        // are compared or dragged.
        window().settle();
        QStringList frequencies;
        const QList<QQuickItem*> bands = shownInOrder(sheet, QStringLiteral("bandSlider"));
        for (QQuickItem* band : bands)
            frequencies.append(QmlWindow::find(band, QStringLiteral("bandSliderFrequency"))->property("text").toString());
        // The labels are shortened from 1000 Hz on: 910 is written out, 4k and 14k are not.
        QCOMPARE(frequencies, (QStringList{"60", "230", "910", "4k", "14k"}));
        // Frequencies rise from left to right.
        QVERIFY(bands.first()->mapToScene(QPointF()).x() < bands.last()->mapToScene(QPointF()).x());

        drag(QmlWindow::find(bands.last(), QStringLiteral("bandSliderTrack")), 9);
        // One drag may report several values on its way, so just the last call is judged.
        QTRY_VERIFY(!equalizer->bandCalls.isEmpty());
        // Each call is a pair of band number and gain. Numbers start at 0, so the last of the five
        // bands is 4.
        QCOMPARE(equalizer->bandCalls.last().first, 4);
        // Whole pixels cannot hit 9 exactly, so a distance of less than 1.5 is accepted.
        QVERIFY2(qAbs(equalizer->bandCalls.last().second - 9) < 1.5, qPrintable(QString::number(equalizer->bandCalls.last().second)));

        drag(findShown(QStringLiteral("bassSlider")), 6);
        QTRY_COMPARE(handler().bassGain(), 6.0);
        QCOMPARE(preferences().getDouble(keyOf(preference_keys::kBassGain)), std::optional(6.0));
        QCOMPARE(shownText(QStringLiteral("bassValue")), QStringLiteral("+6 دسیبل"));
    }

    void anEqualizerWithoutParametersSaysSo()
    {
        auto equalizer = std::make_shared<TestEqualizer>();
        // Makes the equalizer fail when it is asked for its parameters, as on a device that has
        // the effect but no usable bands.
        equalizer->failsParameters = true;
        equalizer->enabled = true;
        open(800, {}, equalizer);
        // Switched on through the notifier before the sheet opens. The bands are wanted only in
        // that state, so the failure would not come up with the switch off.
        await(window().container().read(audioEffectsProvider.notifier())->storeEqualizerEnabled(true));
        call("openEffects");
        QVERIFY(openedSheet(QStringLiteral("audioEffectsSheet")));
        QTRY_COMPARE(shownText(QStringLiteral("noEqualizer")), QStringLiteral("این دستگاه اکولایزر ندارد."));
        QVERIFY(!findShown(QStringLiteral("equalizerBandRow")));
    }

    void thePlayerMenuOffersWhatTheTrackHas_data()
    {
        QTest::addColumn<qint64>("postId");
        QTest::addColumn<bool>("isAlbum");
        QTest::addColumn<bool>("withArtists");
        QTest::addColumn<QStringList>("rows");
        // The rows are compared by their entry names, in the order in which they stand in the
        // menu.
        QTest::newRow("an album track with singers") << qint64(42) << true << true
                                                     << QStringList{"addToPlaylist", "share", "singers", "album"};
        QTest::newRow("a single") << qint64(42) << false << true << QStringList{"addToPlaylist", "share", "singers"};
        QTest::newRow("no singers") << qint64(42) << true << false << QStringList{"addToPlaylist", "share", "album"};
        // Post id 0 marks a local file. Album flag and singers are set here on purpose: the id
        // alone must empty the menu.
        QTest::newRow("a file of this computer") << qint64(0) << true << true << QStringList{};
    }
    void thePlayerMenuOffersWhatTheTrackHas()
    {
        QFETCH(qint64, postId);
        QFETCH(bool, isAlbum);
        QFETCH(bool, withArtists);
        QFETCH(QStringList, rows);
        open();
        // Built from JSON and passed straight to the menu, so nothing has to be served or played.
        QJsonObject json{{"post_id", postId}, {"track_index", 1}, {"title", QStringLiteral("آهنگ")}, {"is_album", isAlbum}};
        if (withArtists)
            json.insert("artists", QJsonArray{QJsonObject{{"id", 3}, {"name", QStringLiteral("خواننده")}}});
        QVERIFY(QMetaObject::invokeMethod(window().root(), "openMenu", Q_ARG(QVariant, QVariant::fromValue(Track::fromJson(json)))));
        QQuickItem* menu = openedSheet(QStringLiteral("playerMenu"));
        QVERIFY(menu);
        QStringList shown;
        for (QQuickItem* row : shownInOrder(menu, QStringLiteral("trackMenuRow")))
            shown.append(row->property("entry").toString());
        QCOMPARE(shown, rows);
        // These four texts are the same in each row of the table, whichever entries the menu
        // shows.
        const QStringList labels{text("addToPlaylist"), text("share"), text("goToSingers"), text("goToAlbum")};
        QCOMPARE(labels, (QStringList{"افزودن به پلی‌لیست", "اشتراک‌گذاری", "رفتن به خوانندگان", "رفتن به آلبوم"}));
    }

    void theAlbumRowClosesTheMenuAndOpensThePost()
    {
        open();
        // The link is made from post_id, so 42 must appear in /post/42; the track index has no
        // part in it.
        const QJsonObject json{{"post_id", 42}, {"track_index", 1}, {"title", QStringLiteral("آهنگ")}, {"is_album", true}};
        QVERIFY(QMetaObject::invokeMethod(window().root(), "openMenu", Q_ARG(QVariant, QVariant::fromValue(Track::fromJson(json)))));
        QQuickItem* menu = openedSheet(QStringLiteral("playerMenu"));
        QVERIFY(menu);
        QQuickItem* album = nullptr;
        for (QQuickItem* row : shownInOrder(menu, QStringLiteral("trackMenuRow"))) {
            if (row->property("entry").toString() == QLatin1String("album"))
                album = row;
        }
        window().click(album);
        // The router is read from the container because this class keeps no pointer to it.
        QTRY_COMPARE(window().container().read(routerProvider)->location(), QStringLiteral("/post/42"));
        QTRY_VERIFY(!shownSheet(QStringLiteral("playerMenu")));
    }

    void drawsTheSheets_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("medium") << 800;
        QTest::newRow("wide") << 1440;
    }
    void drawsTheSheets()
    {
        QFETCH(int, width);
        auto equalizer = std::make_shared<TestEqualizer>();
        // "max" is preferred while the track offers just "low" and "middle", so the picture of the
        // quality sheet includes its notice.
        open(width, QStringLiteral("max"), equalizer);
        playTrack({"low", "middle"}, 42);
        // A running timer and a switched-on equalizer give the next two pictures a countdown and a
        // full set of bands.
        handler().setSleepTimer(std::chrono::minutes(30));
        await(window().container().read(audioEffectsProvider.notifier())->storeEqualizerEnabled(true));
        // Opens a sheet, takes its picture and closes it. An opener that begins with '#' names an
        // item to click, and the '#' is cut off; another is the name of a root function. A check
        // that fails in here returns from the lambda, not from the test.
        const auto draw = [&](const char* opener, const QString& sheetName, const QString& file) {
            if (opener[0] == '#')
                window().click(QString::fromLatin1(opener + 1));
            else
                call(opener);
            QQuickItem* sheet = openedSheet(sheetName);
            QVERIFY(sheet);
            const QImage picture = window().view().grabWindow();
            QVERIFY2(distinctColours(picture) > 20, qPrintable(sheetName + QStringLiteral(" is not drawn")));
            QVERIFY(picture.save(QStringLiteral("%1/%2_%3.png").arg(QCoreApplication::applicationDirPath(), file).arg(width)));
            // Closed through the popup's own method and waited for, so that the next picture does
            // not show two sheets at once.
            QVERIFY(QMetaObject::invokeMethod(shownSheet(sheetName), "close"));
            QTRY_VERIFY(!shownSheet(sheetName));
        };
        draw("openQualitySheet", QStringLiteral("qualitySheet"), QStringLiteral("quality_sheet"));
        draw("#sleepTimerButton", QStringLiteral("sleepTimerSheet"), QStringLiteral("sleep_sheet"));
        draw("openEffects", QStringLiteral("audioEffectsSheet"), QStringLiteral("effects_sheet"));
        // The menu is opened outside the lambda because its function needs an argument: the track
        // that plays, from post 42, which therefore has its full set of rows. It may stay open, as
        // cleanup() destroys the window.
        QVERIFY(QMetaObject::invokeMethod(window().root(), "openMenu", Q_ARG(QVariant, window().root()->property("track"))));
        QQuickItem* menu = openedSheet(QStringLiteral("playerMenu"));
        QVERIFY(menu);
        QVERIFY(window().view().grabWindow().save(QStringLiteral("%1/player_menu_%2.png").arg(QCoreApplication::applicationDirPath()).arg(width)));
    }
};

LIRAFON_TEST_MAIN(TestPlayerSheets)
#include "tst_player_sheets.moc"
