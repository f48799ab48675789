// The settings pages in the client's root view over the fake service: which groups and rows there
// are (by the downloads feature, the legal addresses and the platform), the group routes on narrow
// and desktop windows, clearing the search history, the rows' labels and their holders (text size,
// speed, crossfade, qualities, switches, visualizer, dates), what survives a restart, the
// downloads group (segments, folder, used space) and the about group (update check, version).
#include "settings_window.h"

#include "core/config/user_preferences.h"
#include "features/profile/settings_labels.h"
#include "core/theme/theme_mode.h"
#include "player_state/playback_preferences.h"
#include "player_state/playback_qualities.h"
#include "providers/catalog_providers.h"
#include "providers/theme_providers.h"
#include "services/download/download_holders.h"
#include "services/download/download_preferences.h"

#include <QDir>
#include <QTemporaryDir>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Listed in the order of the page, since shownInOrder() is compared with it as a sequence. Cases
// also pick groups by index, so a new group in the middle shifts those picks.
const QStringList kGroups{"settingsGroup_appearance", "settingsGroup_playback", "settingsGroup_downloads",
                          "settingsGroup_privacy",    "settingsGroup_account",  "settingsGroup_about"};
const QStringList kAboutRows{"faqTile", "updateCheckTile", "termsTile", "privacyTile", "versionTile"};
// Every playback row a case looks for, including ones this platform does not show. Rows missing
// from this list would go unnoticed by the comparison.
const QStringList kPlaybackRows{"qualityTile",  "cellularQualityTile", "speedTile",      "crossfadeTile", "resumePlaybackTile",
                                "duckTile",     "normalizeTile",       "lyricsFirstTile", "effectsTile",   "sleepTimerTile"};

} // namespace

// Cases set the fake service up first, then open a window on the route they need, act through the
// helpers below and wait for the row, the holder or the stored preference to follow. The service
// is shared by the whole run and reset around each data row, while windows never outlive their
// case.
class SettingsScreenTest : public QObject, private SettingsTestBase {
    Q_OBJECT

private:

    // The default size gives the narrow layout; the desktop one is asked for with a width of 1280.
    // Cases that start outside the settings cannot use this method, as it waits for the settings
    // screen.
    AccountWindow& open(const QString& location, QSize size = {480, 1100})
    {
        m_window = std::make_unique<AccountWindow>(*m_service, location, size);
        // The wait sits in a void lambda because the macro's bare return would not compile in a
        // method returning a reference.
        [&] { QTRY_VERIFY(m_window->find(QStringLiteral("settingsScreen"))); }();
        return *m_window;
    }
    // Slider rows share the object names of their parts, so the lookup starts at the named row and
    // not at the window.
    QString sliderLabel(const QString& name) { return m_window->text(QStringLiteral("sliderTileValue"), row(name)); }
    // The named row must contain a switch, as the result of the lookup is used without a check.
    bool switchOn(const QString& name) { return AccountWindow::find(row(name), QStringLiteral("prefSwitch"))->property("checked").toBool(); }
    // Presses the slider of the row at its left end.
    void pressLeftEnd(const QString& name)
    {
        QQuickItem* slider = AccountWindow::find(row(name), QStringLiteral("sliderTileSlider"));
        // The position is worked out from the slider's present geometry, so the layout must have
        // come to rest first, or the press lands beside it.
        m_window->settle();
        // One pixel inside the left padding and at half the height, so the press falls on the
        // start of the track and not on the padding. On a slider running left to right this gives
        // the smallest value, such as 0.5 for speed or 0.8 for text size.
        const QPoint point = slider->mapToScene(QPointF(slider->property("leftPadding").toReal() + 1, slider->height() / 2)).toPoint();
        QTest::mousePress(&m_window->window->view(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(&m_window->window->view(), Qt::LeftButton, {}, point, 20);
    }
    void chooseSegment(const QString& rowName, const QString& label)
    {
        QQuickItem* segment = segmentOf(row(rowName), label);
        // Leaves the helper before a missing segment is clicked, and names the label that was not
        // found.
        QVERIFY2(segment, qPrintable(label));
        m_window->click(segment);
    }
    void pickQuality(const QString& rowName, const QString& option)
    {
        m_window->click(row(rowName));
        QTRY_VERIFY(sheetOpen(*m_window, QStringLiteral("qualityPickerSheet")));
        // The options share one object name, so the title tells them apart. The search starts at
        // the view's content item and not at the row that opened the sheet.
        for (QQuickItem* choice : QmlWindow::findAll(m_window->window->view().contentItem(), QStringLiteral("qualityOption"))) {
            if (m_window->text(QStringLiteral("qualityOptionTitle"), choice) == option) {
                m_window->click(choice);
                // Gone, not only closing, so that nothing of it takes the next click.
                QTRY_VERIFY(m_window->window->view().contentItem()->findChildren<QObject*>(QStringLiteral("qualityPickerSheet")).isEmpty());
                // The loop has to end here: the other options in the list went away with the
                // sheet, and their pointers with them.
                return;
            }
        }
        // Reached only when no title matched. The sheet is then still open, and the caller
        // continues after this failure.
        QFAIL(qPrintable("no option " + option));
    }
    template<class Target>
    auto value(const Target& holder)
    {
        // Reads the holder's value at the moment of the call. Inside a QTRY macro the call is made
        // again on each attempt, which is how cases wait for a holder to change.
        return m_window->container().read(holder);
    }

private slots:
    void initTestCase() { startServiceAndChannels(); }
    void cleanupTestCase() { m_service.reset(); }
    void init() { resetService(*m_service); }
    void cleanup() { closeWindow(); }

    void groupsAndRowsFollowTheConfiguration_data()
    {
        QTest::addColumn<bool>("downloads");
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("privacy");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("about");
        const QString site = QStringLiteral("https://lirafon.ir/");
        QTest::newRow("everything") << true << site + "terms" << site + "privacy" << kGroups << kAboutRows;
        // Index 2 is the downloads group, left out here while the others keep their order. The
        // about rows do not depend on this feature.
        QTest::newRow("downloads off") << false << site + "terms" << site + "privacy"
                                       << QStringList{kGroups[0], kGroups[1], kGroups[3], kGroups[4], kGroups[5]} << kAboutRows;
        QTest::newRow("no terms") << true << "" << site + "privacy" << kGroups
                                  << QStringList{"faqTile", "updateCheckTile", "privacyTile", "versionTile"};
        QTest::newRow("neither address") << true << "" << "" << kGroups << QStringList{"faqTile", "updateCheckTile", "versionTile"};
    }
    void groupsAndRowsFollowTheConfiguration()
    {
        QFETCH(bool, downloads);
        QFETCH(QString, terms);
        QFETCH(QString, privacy);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, about);
        // The JSON objects are copies, so the features are changed on their own and put back under
        // their key, which keeps the other flags of the fixture. The legal addresses are replaced
        // as a whole. All of it must be served before the window opens and reads its
        // configuration.
        QJsonObject features = demoFixture(QStringLiteral("app_config")).value(QStringLiteral("features")).toObject();
        features.insert(QStringLiteral("downloads"), downloads);
        QJsonObject config = demoFixture(QStringLiteral("app_config"));
        config.insert(QStringLiteral("features"), features);
        config.insert(QStringLiteral("legal"), QJsonObject{{"terms", terms}, {"privacy", privacy}});
        serveFixture(*m_service, QStringLiteral("app_config"), config);

        AccountWindow& window = open(QStringLiteral("/settings"));
        QTRY_COMPARE(shownInOrder(window, kGroups), groups);
        // Moves the same window to another route; the open() of this class would build a new one.
        window.open(QStringLiteral("/settings/about"));
        QTRY_COMPARE(shownInOrder(window, kAboutRows), about);
        // The desktop pane lists the same groups.
        window.resize(1280, 900);
        // At a width of 1280 the page changes to the desktop layout, whose list uses other object
        // names than the narrow one.
        QTRY_VERIFY(window.find(QStringLiteral("desktopSettings")));
        QStringList categories;
        // Turns "settingsGroup_privacy" into "categoryTile_privacy". QString::replace() changes
        // the string in place, hence the copy of each const entry.
        for (const QString& group : groups)
            categories.append(QString(group).replace(QStringLiteral("settingsGroup_"), QStringLiteral("categoryTile_")));
        // The search runs over the tiles of every group and not just the expected ones, otherwise
        // a downloads tile shown by mistake would not be noticed.
        QStringList allCategories;
        for (const QString& group : kGroups)
            allCategories.append(QString(group).replace(QStringLiteral("settingsGroup_"), QStringLiteral("categoryTile_")));
        QTRY_COMPARE(shownInOrder(window, allCategories), categories);
        // The desktop list's rows beyond the window are still being made between frames.
        window.settle();
        window.settle();
    }

    void playbackRowsOnThisPlatform()
    {
        AccountWindow& window = open(QStringLiteral("/settings/playback"));
        // Of the candidate rows, normalizeTile and effectsTile are the ones that must be absent
        // here; the rest keep their order.
        QTRY_COMPARE(shownInOrder(window, kPlaybackRows),
                     (QStringList{"qualityTile", "cellularQualityTile", "speedTile", "crossfadeTile", "resumePlaybackTile",
                                  "duckTile", "lyricsFirstTile", "sleepTimerTile"}));
        QVERIFY(!window.find(QStringLiteral("storageLocationTile")));
    }

    // An unknown group is not an error: the narrow layout falls back to the list of groups, and
    // the desktop one, which always has a pane to fill, to the first group.
    void theGroupRouteChoosesWhatIsShown_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shown");
        QTest::newRow("narrow, a known group") << 480 << "/settings/privacy" << "حریم خصوصی";
        QTest::newRow("narrow, an unknown group: the list") << 480 << "/settings/nothing" << "تنظیمات";
        QTest::newRow("desktop, privacy selected") << 1280 << "/settings/privacy" << "حریم خصوصی";
        QTest::newRow("desktop, an unknown group: the first") << 1280 << "/settings/nothing" << "ظاهر و تم";
        QTest::newRow("desktop, no group: the first") << 1280 << "/settings" << "ظاهر و تم";
    }
    void theGroupRouteChoosesWhatIsShown()
    {
        QFETCH(int, width);
        QFETCH(QString, location);
        QFETCH(QString, shown);
        AccountWindow& window = open(location, {width, 900});
        // Widths below 1024 get the narrow layout. The rows use 480 and 1280, well to either side
        // of that limit.
        if (width < 1024) {
            QTRY_COMPARE(window.text(QStringLiteral("pageTitle")), shown);
            // The row of the about group stands only on the list page, so it must be there exactly
            // when the title is that of the list and be missing inside a group.
            QCOMPARE(bool(window.find(QStringLiteral("settingsGroup_about"))), shown == QStringLiteral("تنظیمات"));
            return;
        }
        QTRY_COMPARE(window.text(QStringLiteral("settingsGroupHeading")), shown);
        QList<QQuickItem*> selected;
        for (QQuickItem* tile : QmlWindow::findAll(window.find(QStringLiteral("settingsCategories")), QStringLiteral("categoryTileTitle"))) {
            // The selected property sits two levels above the title item, so a change to the
            // nesting of the tile has to be matched here.
            if (tile->parentItem()->parentItem()->property("selected").toBool())
                selected.append(tile);
        }
        // Exactly one tile may be selected, also when the route names no group or an unknown one.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->property("text").toString(), shown);
        // A tap selects another group and leaves the route alone.
        window.click(QStringLiteral("categoryTile_about"));
        QTRY_COMPARE(window.text(QStringLiteral("settingsGroupHeading")), QStringLiteral("دربارهٔ اپ"));
        // The location is still the one the window was opened with, even "/settings/nothing": the
        // fallback to the first group does not rewrite it either.
        QCOMPARE(window.router()->location(), location);
    }

    void clearingTheSearchHistory_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("cleared") << false;
        QTest::newRow("refused") << true;
    }
    void clearingTheSearchHistory()
    {
        QFETCH(bool, refused);
        // The message in this answer is what the snack bar must show later, so the two texts have
        // to stay equal.
        if (refused)
            failRoute(*m_service, QStringLiteral("/search/recent"), 503,
                      R"({"ok": false, "error": {"code": "busy", "message": "سرویس جستجو در دسترس نیست."}})");
        AccountWindow& window = open(QStringLiteral("/settings/privacy"));
        // Someone follows the recent searches, as the search page does.
        const ProviderSubscription following = window.container().listen(recentSearchesProvider, [](const auto&) {});
        // Waits for the first load to end, with a value or an error. Counting earlier could take
        // that load for the refresh expected after clearing.
        QTRY_VERIFY(!value(recentSearchesProvider).isLoading());
        const int reads = window.requests("GET", "/search/recent");
        window.click(row(QStringLiteral("clearSearchHistoryTile")));
        QTRY_COMPARE(window.requests("DELETE", "/search/recent"), 1);
        if (refused) {
            QTRY_COMPARE(snackBar(), QStringLiteral("سرویس جستجو در دسترس نیست."));
            // Gives an unwanted refresh time to be sent. After a refusal the history is unchanged,
            // so the list must not be read again.
            QTest::qWait(200);
            QCOMPARE(window.requests("GET", "/search/recent"), reads);
            return;
        }
        QTRY_COMPARE(snackBar(), QStringLiteral("تاریخچهٔ جستجو پاک شد."));
        // One more read and no further: clearing refreshes the list once for its follower.
        QTRY_COMPARE(window.requests("GET", "/search/recent"), reads + 1);
        // Looks through the recorded requests for the DELETE and checks that its query names no
        // term, since the row clears the history as a whole.
        for (const QJsonValue& request : m_service->requests()) {
            const QJsonObject object = request.toObject();
            if (object.value("method").toString() == "DELETE" && object.value("path").toString() == "/search/recent")
                QVERIFY2(!object.value("query").toString().contains("term"), qPrintable(object.value("query").toString()));
        }
    }

    // Text size 1.0 is shown as a word and other sizes as a percentage; 1.1 * 100 is not exactly
    // 110 in a double, yet the label must read 110. Whole speeds get one decimal and others two,
    // as in 2.0 and 1.50. A crossfade of 0 reads as off.
    void labelsOfTheSliderRows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("text size 1.0") << "scale" << 1.0 << "عادی";
        QTest::newRow("text size 1.1") << "scale" << 1.1 << "110٪";
        QTest::newRow("text size 0.8") << "scale" << 0.8 << "80٪";
        QTest::newRow("text size 1.4") << "scale" << 1.4 << "140٪";
        QTest::newRow("speed 1.0") << "speed" << 1.0 << "1.0×";
        QTest::newRow("speed 1.5") << "speed" << 1.5 << "1.50×";
        QTest::newRow("speed 0.75") << "speed" << 0.75 << "0.75×";
        QTest::newRow("speed 2.0") << "speed" << 2.0 << "2.0×";
        QTest::newRow("crossfade 0") << "crossfade" << 0.0 << "خاموش";
        QTest::newRow("crossfade 5") << "crossfade" << 5.0 << "5 ثانیه";
    }
    void labelsOfTheSliderRows()
    {
        QFETCH(QString, kind);
        // Hides the helper value() within this method, so the holders are reached through the
        // container below.
        QFETCH(double, value);
        QFETCH(QString, label);
        // The row only exists on its own page: text size under appearance, speed and crossfade
        // under playback.
        const bool appearance = kind == QStringLiteral("scale");
        AccountWindow& window = open(appearance ? QStringLiteral("/settings/appearance") : QStringLiteral("/settings/playback"));
        // The value goes into the holder and not through the slider, so the label is tested with
        // the exact number of the data row and no pixel position matters.
        if (kind == QStringLiteral("scale"))
            await(window.container().read(textScaleProvider.notifier())->store(value));
        else if (kind == QStringLiteral("speed"))
            await(window.container().read(speedProvider.notifier())->store(value));
        else
            await(window.container().read(crossfadeProvider.notifier())->store(int(value)));
        // For speed and crossfade the kind is also the start of the row's name, as in "speed" +
        // "Tile"; text size is the exception.
        const QString name = kind == QStringLiteral("scale") ? QStringLiteral("textScaleTile") : kind + QStringLiteral("Tile");
        QTRY_COMPARE(sliderLabel(name), label);
    }

    void theSpeedSliderRunsLeftToRight()
    {
        open(QStringLiteral("/settings/playback"));
        // Starting from 1.0 makes sure that the press below really changes something.
        QTRY_COMPARE(sliderLabel(QStringLiteral("speedTile")), QStringLiteral("1.0×"));
        pressLeftEnd(QStringLiteral("speedTile"));
        // A mirrored slider would give its largest value at the left end, so getting 0.5 there
        // shows the direction as well as the lower limit.
        QTRY_COMPARE(value(speedProvider), 0.5);
        QTRY_COMPARE(sliderLabel(QStringLiteral("speedTile")), QStringLiteral("0.50×"));
    }

    void theAutomaticQualityRemovesItsKey_data()
    {
        QTest::addColumn<QString>("rowName");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("automatic");
        QTest::newRow("playback") << "qualityTile" << preference_keys::kPlaybackQuality << "خودکار";
        // The automatic choice has another label here, because without its own key mobile data
        // takes the playback quality.
        QTest::newRow("mobile data") << "cellularQualityTile" << preference_keys::kPlaybackQualityCellular << "مثل کیفیت پخش";
    }
    void theAutomaticQualityRemovesItsKey()
    {
        QFETCH(QString, rowName);
        QFETCH(QString, key);
        QFETCH(QString, automatic);
        AccountWindow& window = open(QStringLiteral("/settings/playback"));
        const QString high = PlaybackQualities::label(QStringLiteral("high"));
        // An explicit quality is stored first, since otherwise the key would be missing at the end
        // even if the automatic choice removed nothing.
        pickQuality(rowName, high);
        QTRY_COMPARE(subtitle(rowName), high);
        QTRY_COMPARE(window.services->preferences->getString(key), std::optional<QString>(QStringLiteral("high")));
        pickQuality(rowName, automatic);
        QTRY_COMPARE(subtitle(rowName), automatic);
        // Automatic is kept as a missing key, not as a stored value, so code reading this
        // preference must treat its absence as that choice.
        QTRY_VERIFY(!window.services->preferences->containsKey(key));
    }

    // The expected states are the defaults themselves: changing one in the app means changing its
    // row here.
    void switchesShowTheirDefaults_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("rowName");
        QTest::addColumn<bool>("on");
        QTest::newRow("latin digits") << "/settings/appearance" << "latinDigitsTile" << true;
        QTest::newRow("gregorian dates") << "/settings/appearance" << "gregorianDatesTile" << false;
        QTest::newRow("reduce motion") << "/settings/appearance" << "reduceMotionTile" << false;
        QTest::newRow("resume") << "/settings/playback" << "resumePlaybackTile" << true;
        QTest::newRow("duck") << "/settings/playback" << "duckTile" << true;
        QTest::newRow("lyrics first") << "/settings/playback" << "lyricsFirstTile" << false;
        QTest::newRow("ask download quality") << "/settings/downloads" << "askDownloadQualityTile" << true;
        QTest::newRow("wifi only") << "/settings/downloads" << "wifiOnlyTile" << false;
        QTest::newRow("play history") << "/settings/privacy" << "playHistoryTile" << true;
        QTest::newRow("crash reports") << "/settings/privacy" << "crashReportsTile" << true;
    }
    void switchesShowTheirDefaults()
    {
        QFETCH(QString, location);
        QFETCH(QString, rowName);
        QFETCH(bool, on);
        AccountWindow& window = open(location);
        QTRY_COMPARE(switchOn(rowName), on);
        // A tap on the row turns it over, and the holder follows.
        window.click(AccountWindow::find(row(rowName), QStringLiteral("prefSwitch")));
        // Compared with the opposite of the default, so the rows starting on test switching off
        // and the others switching on.
        QTRY_COMPARE(switchOn(rowName), !on);
    }

    void theThemeRowSelectsTheDerivedTheme()
    {
        AccountWindow& window = open(QStringLiteral("/settings/appearance"));
        // Reads the mode in force instead of assuming one, so the case holds whichever theme the
        // app starts with. Any mode other than Dark is expected on the light segment.
        const QString derived = value(themeModeProvider) == ThemeModes::ThemeMode::Dark ? QStringLiteral("تیره") : QStringLiteral("روشن");
        QTRY_COMPARE(selectedSegment(row(QStringLiteral("themeTile"))), derived);
        chooseSegment(QStringLiteral("themeTile"), QStringLiteral("مطابق سیستم"));
        QTRY_COMPARE(selectedSegment(row(QStringLiteral("themeTile"))), QStringLiteral("مطابق سیستم"));
        // The choice to follow the system is stored as such, not as the light or dark theme it
        // currently leads to.
        QCOMPARE(window.services->preferences->getString(QStringLiteral("cv_theme_mode")), std::optional<QString>(QStringLiteral("system")));
    }

    void theVisualizerRowOpensThePicker()
    {
        AccountWindow& window = open(QStringLiteral("/settings/appearance"));
        window.click(row(QStringLiteral("vizTile")));
        QTRY_VERIFY(sheetOpen(window, QStringLiteral("vizPickerSheet")));
        window.window->key(Qt::Key_Escape);
        QTRY_VERIFY(!sheetOpen(window, QStringLiteral("vizPickerSheet")));
        // The picker was closed without a choice, so the style is set through its holder; the
        // row's subtitle has to follow that just the same.
        await(window.container().read(vizStyleProvider.notifier())->store(VizStyle::particles));
        QTRY_COMPARE(subtitle(QStringLiteral("vizTile")), vizStyleLabel(VizStyle::particles));
    }

    void gregorianDatesChangeAShownDateAtOnce()
    {
        // Built directly because open() waits for the settings screen, while this case starts on
        // the tickets page.
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/tickets"), QSize(1280, 900));
        AccountWindow& window = *m_window;
        QQuickItem* date = nullptr;
        // The macro evaluates its expression again on each attempt, so the assignment inside
        // leaves the pointer from the attempt that succeeded.
        QTRY_VERIFY((date = window.find(QStringLiteral("ticketRowDate"))) != nullptr);
        const QString jalali = date->property("text").toString();
        // Pushed on top of the tickets page, so that the pop below returns to it without a restart
        // or a new window.
        window.router()->push(QStringLiteral("/settings/appearance"));
        window.click(AccountWindow::find(row(QStringLiteral("gregorianDatesTile")), QStringLiteral("prefSwitch")));
        QTRY_VERIFY(value(gregorianDatesProvider));
        window.router()->pop();
        // Looked up again, because the row may have been made anew while the settings were open
        // and the old pointer would then dangle.
        QTRY_VERIFY((date = window.find(QStringLiteral("ticketRowDate"))) != nullptr);
        // A date such as 2024/03/05 fits. Without Unicode properties \d matches only the digits 0
        // to 9, so Persian digits would fail here. The shape alone does not tell the calendar,
        // hence the comparison with the earlier text below.
        QTRY_VERIFY(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")).match(date->property("text").toString()).hasMatch());
        QVERIFY(date->property("text").toString() != jalali);
    }

    void choicesSurviveARestart()
    {
        // The secure store of a test keeps no session over a restart: the new run is a guest's,
        // which reaches the settings past the redirect.
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/settings/appearance"), QSize(480, 1100), true,
                                                   std::vector<Override>{routerWithoutRedirect()});
        // The reference stays valid over the restart further down, since that acts on this same
        // AccountWindow.
        AccountWindow& window = *m_window;
        chooseSegment(QStringLiteral("themeTile"), QStringLiteral("تیره"));
        pressLeftEnd(QStringLiteral("textScaleTile"));
        window.click(AccountWindow::find(row(QStringLiteral("latinDigitsTile")), QStringLiteral("prefSwitch")));
        // The holders are waited for before the page is left, so that the changes have taken
        // effect and are not cut off by the move to the next one.
        QTRY_COMPARE(value(textScaleProvider), 0.8);
        QTRY_VERIFY(!value(latinDigitsProvider));
        window.open(QStringLiteral("/settings/playback"));
        pressLeftEnd(QStringLiteral("speedTile"));
        QTRY_COMPARE(value(speedProvider), 0.5);
        // Awaited so that the store has finished before the restart. The value 7 goes straight to
        // the holder, as the left end of the slider would not give it.
        await(window.container().read(crossfadeProvider.notifier())->store(7));

        window.restart(false);
        window.open(QStringLiteral("/settings/playback"));
        // The labels are expected in Latin digits although the latin digits switch was turned off
        // before the restart.
        QTRY_COMPARE(sliderLabel(QStringLiteral("speedTile")), QStringLiteral("0.50×"));
        QCOMPARE(sliderLabel(QStringLiteral("crossfadeTile")), QStringLiteral("7 ثانیه"));
        // The labels only show that the preferences were read. These two checks show that the new
        // run also hands the values to the audio handler, without anyone touching the rows.
        QCOMPARE(window.services->audioHandler->speed(), 0.5);
        QCOMPARE(window.services->audioHandler->crossfadeSeconds(), 7);
        window.open(QStringLiteral("/settings/appearance"));
        QTRY_COMPARE(sliderLabel(QStringLiteral("textScaleTile")), QStringLiteral("80٪"));
        QCOMPARE(selectedSegment(row(QStringLiteral("themeTile"))), QStringLiteral("تیره"));
        // On is this switch's default, so finding it off proves that the stored choice was read
        // back.
        QVERIFY(!switchOn(QStringLiteral("latinDigitsTile")));
    }
};

LIRAFON_TEST_MAIN(SettingsScreenTest)
#include "tst_settings_screen.moc"
