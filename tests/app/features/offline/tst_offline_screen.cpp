// The device-music screens in the client's root view, signed in, over a real download database and
// music files made for the test: the empty index, its first scan with the banner and its stop, the
// four tabs and the search, video rows, the two "Music" folders and a group's page, playing a
// group and shuffling nothing, the choice of layout at 1023 and 1024 wide, the desktop pane's
// selection under a search, and the music-folders sheet with the folder picker.
#include "../account_window.h"
#include "../../services/device_music/tagged_audio.h"
#include "client_harness.h"

#include "core/utils/uncaught_errors.h"

#include "features/offline/device_track_actions.h"
#include "features/offline/offline_group_state.h"
#include "features/offline/offline_screen_state.h"
#include "services/device_music/device_music_holders.h"
#include "services/device_music/tree_watcher.h"
#include "widgets/player/play_actions.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QDir>
#include <QFile>
#include <QQmlProperty>
#include <QTemporaryDir>
#include <QUrl>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

using namespace lirafon;
using namespace lirafon::test;

// Every value an item's property takes, as text; `onChange` runs after each.
class PropertyLog : public QObject {
    Q_OBJECT

public:
    // Connects the property's notify signal by name, so one class can follow a property of any QML
    // item. Only changes are logged, not the value at the time of construction.
    PropertyLog(QQuickItem* item, const char* property) : m_item(item), m_property(property)
    {
        // The null test comes first, so a missing item never reaches QQmlProperty. Throwing
        // matters because a log that follows nothing stays empty, and a check that some value
        // never appeared would then pass for the wrong reason.
        if (!item || !QQmlProperty(item, QString::fromLatin1(property)).connectNotifySignal(this, SLOT(record())))
            throw std::runtime_error(std::string("no such property to follow: ") + property);
    }
    QStringList values;
    // Called after the value is appended, so a callback finds it already in `values`. Callbacks
    // capture locals by reference and must not outlive them.
    std::function<void()> onChange;

public slots:
    void record()
    {
        values.append(m_item->property(m_property).toString());
        if (onChange)
            onChange();
    }

private:
    QPointer<QQuickItem> m_item;
    // Only the pointer is kept, so the name must live as long as the log; the callers pass string
    // literals.
    const char* m_property;
};

namespace {

// Rewrites title, artist and album in place. The UTF8 type is given explicitly because TagLib
// otherwise reads a std::string as Latin-1, which would garble the Persian titles.
void retag(const QString& path, const QString& title, const QString& artist, const QString& album)
{
    TagLib::FileRef file(QFile::encodeName(path).constData());
    file.tag()->setTitle(TagLib::String(title.toStdString(), TagLib::String::UTF8));
    file.tag()->setArtist(TagLib::String(artist.toStdString(), TagLib::String::UTF8));
    file.tag()->setAlbum(TagLib::String(album.toStdString(), TagLib::String::UTF8));
    // A failed save stops the run here instead of showing up later as a wrong title or a group
    // with the wrong count.
    if (!file.save())
        throw std::runtime_error("TagLib could not retag " + path.toStdString());
}

} // namespace

// The music and the service are made once and shared by all cases, while each case that needs a
// window opens its own. The helpers that reach the database, the scanner or the screen go through
// m_window, so open() has to run before them.
class OfflineScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;
    QTemporaryDir m_music;
    QString m_picked;

    // Thirty files: ten by Sami in D/A/Music (with a cover), ten in E/B/Music with no album, ten
    // loose ones by Sara.
    void makeMusic()
    {
        // The cover and the two source files lie beside library/, not in it, so a scan of
        // library() finds thirty files and not thirty-two.
        const QString cover = m_music.filePath(QStringLiteral("cover.jpg"));
        writeCoverPicture(cover, QStringLiteral("red"));
        const QString pictured = m_music.filePath(QStringLiteral("pictured.mp3"));
        const QString bare = m_music.filePath(QStringLiteral("bare.mp3"));
        // Only these two audio files are written from scratch; the thirty in the library are
        // copies that get their own tags afterwards.
        writeTaggedAudio(pictured, {QStringLiteral("x"), {}, {}, {}}, cover);
        writeTaggedAudio(bare, {QStringLiteral("x"), {}, {}, {}});
        const auto copies = [&](const QString& from, const QString& folder, const QString& title, const QString& artist,
                                const QString& album) {
            QDir().mkpath(m_music.filePath(folder));
            for (int n = 1; n <= 10; ++n) {
                // The number is padded to two digits, so n = 1 gives "library/D/A/Music/Rain
                // 01.mp3" and 10 sorts after 09 as text. The queue check in the group case relies
                // on that order.
                const QString path = m_music.filePath(QStringLiteral("%1/%2 %3.mp3").arg(folder, title).arg(n, 2, 10, QLatin1Char('0')));
                QFile::copy(from, path);
                retag(path, QStringLiteral("%1 %2").arg(title).arg(n, 2, 10, QLatin1Char('0')), artist, album);
            }
        };
        copies(pictured, QStringLiteral("library/D/A/Music"), QStringLiteral("Rain"), QStringLiteral("Sami"), QStringLiteral("Rain"));
        // The trailing space in the artist is deliberate: the artists page has to count these ten
        // with the ten by "Sami". The empty album puts them in the group for unknown albums.
        copies(bare, QStringLiteral("library/E/B/Music"), QStringLiteral("باران"), QStringLiteral("Sami "), QString());
        copies(bare, QStringLiteral("library/loose"), QStringLiteral("Loose"), QStringLiteral("Sara"), QStringLiteral("Loose"));
    }
    QString library() const { return m_music.filePath(QStringLiteral("library")); }

    // The window is already up while the old rows are being removed, so callers wait for the empty
    // state or the screen before they check anything.
    AccountWindow& open(int width, const QString& route = QStringLiteral("/offline"))
    {
        m_window = std::make_unique<AccountWindow>(*m_service, route, QSize(width, 860));
        // The database outlives a window: each case starts with an empty index.
        QStringList paths;
        for (const DeviceTrackRow& row : await(db().allDeviceTracks()))
            paths.append(row.path);
        await(db().removeDeviceTracks(paths));
        return *m_window;
    }
    DownloadDb& db() { return *m_window->services->downloadDb; }
    std::shared_ptr<DeviceScanner> scanner() { return m_window->container().read(deviceScannerProvider); }
    // Null until the screen is in the window, which is why a case that uses it early waits for it
    // first.
    OfflineScreenState* screenState()
    {
        QQuickItem* screen = m_window->find(QStringLiteral("offlineScreen"));
        return screen ? screen->property("screenState").value<OfflineScreenState*>() : nullptr;
    }
    // The library scanned, through the scanner the screen uses.
    void scanLibrary()
    {
        // The folder has to be known before the scan starts. The scan's end is awaited first, then
        // the screen's own count is polled, since the rows may reach the screen a little later.
        // Thirty is three folders of ten.
        await(scanner()->addFolder(library()));
        await(scanner()->scan(), 60000);
        QTRY_COMPARE(screenState()->rowCount(), 30);
    }
    // Sorted by height in the scene, so the texts can be compared from top to bottom whatever
    // order findAll gives. The sort is stable: items at the same height keep findAll's order.
    QStringList texts(const QString& name)
    {
        QList<QQuickItem*> items = m_window->findAll(name);
        std::ranges::stable_sort(items, {}, [](const QQuickItem* item) { return item->mapToScene({0, 0}).y(); });
        QStringList found;
        for (const QQuickItem* item : items)
            found.append(item->property("text").toString());
        return found;
    }
    // An absent item gives an empty string, not a failure, so QTRY_COMPARE can poll this before
    // the empty state has appeared.
    QString emptyStateTitle(const QString& name)
    {
        QQuickItem* state = m_window->find(name);
        return state ? state->property("title").toString() : QString();
    }
    QQuickItem* withText(const QString& name, const QString& text)
    {
        for (QQuickItem* item : m_window->findAll(name)) {
            if (item->property("text").toString() == text)
                return item;
        }
        return nullptr;
    }
    // 0 is folders, 1 songs, 2 artists and 3 albums.
    void openTab(int index) { m_window->click(QStringLiteral("offlineTab%1").arg(index)); }

private slots:
    void initTestCase()
    {
        makeMusic();
        m_service = startServiceForClients();
        auto chooser = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kFileSelector));
        // The lambda reads m_picked when the picker is opened, so a case can cancel once and then
        // pick a folder without a new handler. An invalid QVariant is the cancelled answer.
        chooser->on(QStringLiteral("getDirectoryPath"), [this](const QVariant&) -> QVariant {
            return m_picked.isEmpty() ? QVariant() : QVariant(m_picked);
        });
        Channels::instance().setHandler(QString::fromLatin1(plugins::kFileSelector), chooser);
    }
    void cleanupTestCase() { m_service.reset(); }
    // Qt Test runs this before every case and again before every data row, so rows do not see each
    // other's changes on the service.
    void init() { resetService(*m_service); }
    void cleanup()
    {
        // Qt Test calls cleanup() after a failed case too, so neither a window nor a picked folder
        // is carried into the next one.
        m_window.reset();
        m_picked.clear();
    }

    void theSubtitleJoinsWhatApplies_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QString>("subtitle");
        // A zero duration is left out together with the dot, so nothing is left hanging beside an
        // empty artist.
        QTest::newRow("nothing") << "" << qint64(0) << true << "";
        QTest::newRow("artist only") << "Sami" << qint64(0) << true << "Sami";
        QTest::newRow("duration only") << "" << qint64(65000) << true << "1:05";
        // 185400 ms is 185 whole seconds, 3 minutes and 5 seconds; the remaining 400 ms do not
        // show.
        QTest::newRow("both") << "سارا" << qint64(185400) << true << "سارا · 3:05";
        // Turning `latin` off changes the digits only: the artist stays as tagged, and 65 seconds
        // is still one minute and five.
        QTest::newRow("Persian digits") << "Sami" << qint64(65000) << false << "Sami · ۱:۰۵";
    }
    void theSubtitleJoinsWhatApplies()
    {
        QFETCH(QString, artist);
        QFETCH(qint64, durationMs);
        QFETCH(bool, latin);
        QFETCH(QString, subtitle);
        DeviceTrackRow row;
        row.artist = artist;
        row.durationMs = durationMs;
        QCOMPARE(device_track_tile::subtitle(row, latin), subtitle);
    }

    // The rows are taken all or none. The route's extra value is an untyped QVariant, so anything
    // but a list made up wholly of DeviceTrackRow values has to come out as an empty page.
    void aGroupPageShowsOnlyAListOfDeviceRows_data()
    {
        DeviceTrackRow first;
        first.path = QStringLiteral("/m/a.mp3");
        DeviceTrackRow second;
        second.path = QStringLiteral("/m/b.mp3");
        QTest::addColumn<QVariant>("tracks");
        QTest::addColumn<int>("count");
        QTest::newRow("device rows") << QVariant(QVariantList{QVariant::fromValue(first), QVariant::fromValue(second)}) << 2;
        QTest::newRow("none given") << QVariant() << 0;
        QTest::newRow("texts") << QVariant(QVariantList{QStringLiteral("/m/a.mp3")}) << 0;
        // One foreign element empties the whole result: the count is 0, not 1 for the row that
        // would fit.
        QTest::newRow("a row among others") << QVariant(QVariantList{QVariant::fromValue(first), 7}) << 0;
        QTest::newRow("one row, not a list") << QVariant::fromValue(first) << 0;
    }
    void aGroupPageShowsOnlyAListOfDeviceRows()
    {
        QFETCH(QVariant, tracks);
        QFETCH(int, count);
        QCOMPARE(OfflineGroupState::rowsIn(tracks).size(), count);
    }

    // A Latin title stands where a Persian one does, at the page's start on the right.
    void aTypedGroupAddressShowsNoRows_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("Latin") << QStringLiteral("John Doe");
        QTest::newRow("Persian") << QStringLiteral("موسیقی");
    }
    void aTypedGroupAddressShowsNoRows()
    {
        QFETCH(QString, title);
        // Percent-encoding leaves only ASCII, so fromLatin1 loses nothing even for the Persian
        // title, and "John Doe" travels as "John%20Doe". The address carries a title but no rows,
        // hence no tiles and no shuffle button below.
        AccountWindow& window = open(480, QStringLiteral("/offline/group?title=") + QString::fromLatin1(QUrl::toPercentEncoding(title)));
        QTRY_VERIFY(window.find(QStringLiteral("offlineGroupScreen")));
        QCOMPARE(window.text(QStringLiteral("pageTitle")), title);
        // The effective alignment is the one after mirroring, so it tells the side where the text
        // is really drawn; horizontalAlignment alone would not.
        QCOMPARE(window.find(QStringLiteral("pageTitle"))->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        QVERIFY(!window.find(QStringLiteral("deviceTrackTile")));
        QVERIFY(!window.find(QStringLiteral("offlineGroupShuffle")));
    }

    void theFirstScanShowsItsProgressThenTheTabs()
    {
        AccountWindow& window = open(480);
        QTRY_VERIFY(window.find(QStringLiteral("offlineEmptyState")));
        QCOMPARE(emptyStateTitle(QStringLiteral("offlineEmptyState")), QStringLiteral("فایلی پیدا نشد"));
        QVERIFY(!window.find(QStringLiteral("offlineTabs")));
        QVERIFY(!window.find(QStringLiteral("offlineShuffle")));
        QVERIFY(!window.find(QStringLiteral("offlineScanBanner")));
        await(scanner()->addFolder(library()));

        // What the banner says while it is shown, and the empty state's titles meanwhile.
        QQuickItem* bannerText = window.find(QStringLiteral("offlineScanText"), false);
        // The logs are attached before the scan is started, or its first values would be missed.
        // The banner is hidden at this point, so it and its parts are looked up with `false` to
        // find them all the same.
        PropertyLog text(bannerText, "text");
        PropertyLog shown(window.find(QStringLiteral("offlineScanBanner"), false), "visible");
        PropertyLog emptyTitles(window.find(QStringLiteral("offlineEmptyState")), "title");
        QStringList bannerShown;
        // Run by both the text's and the banner's changes, because either may come first: the text
        // can change while the banner is hidden, and the banner can appear with its text already
        // set. Duplicates do no harm, as only contains() is asked.
        const auto noteShown = [&] {
            if (window.find(QStringLiteral("offlineScanBanner")))
                bannerShown.append(bannerText->property("text").toString());
        };
        text.onChange = noteShown;
        shown.onChange = noteShown;
        // The bar's fill starts at the bar's start and covers the fraction done, whatever the
        // searching sweep did before.
        QQuickItem* fill = window.find(QStringLiteral("offlineScanBarFill"), false);
        PropertyLog fillWidths(fill, "width");
        // Faults are collected and checked after the scan, since a QVERIFY inside the callback
        // would return only from the callback.
        QStringList misdrawn;
        int fillsChecked = 0;
        fillWidths.onChange = [&] {
            const int done = screenState()->done();
            const int total = screenState()->total();
            // A total of 0 is the searching phase, where there is no fraction to compare and the
            // division below would have no meaning.
            if (!fill->isVisible() || total == 0)
                return;
            ++fillsChecked;
            // The width is a double and comes first, so nothing is cut to whole numbers on the
            // way: 20 of 30 on a bar 300 wide expects 200, give or take half a pixel.
            const double expected = fill->parentItem()->width() * done / total;
            if (fill->x() != 0 || std::abs(fill->width() - expected) > 0.5)
                misdrawn.append(QStringLiteral("%1/%2 at x %3 width %4").arg(done).arg(total).arg(fill->x()).arg(fill->width()));
        };
        // The scan is started as a user would start it, by the empty state's own button, and not
        // through the scanner.
        window.click(AccountWindow::find(window.find(QStringLiteral("offlineEmptyState")), QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY_WITH_TIMEOUT(window.find(QStringLiteral("offlineTabs")), 30000);
        // The real scan has to be over before made-up values are sent, or the two would mix in the
        // banner.
        QTRY_VERIFY(!window.find(QStringLiteral("offlineScanBanner")));
        // The screen shows a scan's counts a few times a second, so a short scan may pass too fast
        // for any: the scanner's own values show what the banner makes of one.
        emit scanner()->progress({true, 30, 20});
        QTRY_VERIFY(window.find(QStringLiteral("offlineScanBanner")));
        // A default value means that no scan is running, so the banner goes away again.
        emit scanner()->progress({});
        QTRY_VERIFY(!window.find(QStringLiteral("offlineScanBanner")));

        QVERIFY2(bannerShown.contains(QStringLiteral("پردازش 20 از 30")), qPrintable(bannerShown.join(u'|')));
        // Without this an empty `misdrawn` would also pass when the fill was never compared at
        // all.
        QVERIFY(fillsChecked > 0);
        QVERIFY2(misdrawn.isEmpty(), qPrintable(misdrawn.join(u'|')));
        QVERIFY(bannerShown.contains(QStringLiteral("در حال جستجوی فایل‌ها…")));
        // The index is still empty during a first scan, so the empty state stays on screen and
        // changes its title meanwhile.
        QVERIFY(emptyTitles.values.contains(QStringLiteral("در حال اسکن دستگاه…")));
        QCOMPARE(window.find(QStringLiteral("offlineScanStop"), false)->property("text").toString(), QStringLiteral("توقف"));
        QCOMPARE(texts(QStringLiteral("offlineTabLabel")), (QStringList{"پوشه‌ها", "آهنگ‌ها", "هنرمندان", "آلبوم‌ها"}));
        QVERIFY(window.find(QStringLiteral("offlineShuffle")));

        // The folders page: by full path, titled by the last segment; the artists page trims.
        QTRY_COMPARE(texts(QStringLiteral("offlineGroupTitle")), (QStringList{"Music", "Music", "loose"}));
        QCOMPARE(texts(QStringLiteral("offlineGroupCount")), (QStringList{"10 فایل", "10 فایل", "10 فایل"}));
        openTab(2);
        // "Sami" and "Sami " fall together, which makes two artists of twenty and ten files out of
        // the three folders.
        QTRY_COMPARE(texts(QStringLiteral("offlineGroupTitle")), (QStringList{"Sami", "Sara"}));
        QCOMPARE(texts(QStringLiteral("offlineGroupCount")), (QStringList{"20 فایل", "10 فایل"}));
        openTab(3);
        QTRY_COMPARE(texts(QStringLiteral("offlineGroupTitle")), (QStringList{"Loose", "Rain", "نامشخص"}));
    }

    void stoppingTheScanKeepsWhatWasTakenUp()
    {
        AccountWindow& window = open(480);
        QTRY_VERIFY(window.find(QStringLiteral("offlineEmptyState")));
        await(scanner()->addFolder(library()));
        PropertyLog banner(window.find(QStringLiteral("offlineScanText"), false), "text");
        // The banner shows from a scan's first value, its counts only a few times a second: the
        // stop is pressed when the scanner has taken up ten files, shown or not.
        bool stopped = false;
        // The lambda runs inside the scanner's emit, so the stop is pressed at exactly ten files,
        // before the scanner goes on to the next ones.
        const QMetaObject::Connection stopping = connect(scanner().get(), &DeviceScanner::progress, this, [&](const ScanProgress& value) {
            // std::exchange lets the click through once, even if the value 10 is reported again.
            if (value.done == 10 && !std::exchange(stopped, true))
                window.click(QStringLiteral("offlineScanStop"));
        });
        window.click(AccountWindow::find(window.find(QStringLiteral("offlineEmptyState")), QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY_WITH_TIMEOUT(stopped, 30000);
        QTRY_VERIFY(!screenState()->scanning());
        // The lambda holds `stopped` by reference and the scanner lives on until cleanup(), so the
        // connection has to end inside this function.
        disconnect(stopping);
        QVERIFY(!window.find(QStringLiteral("offlineScanBanner")));
        QVERIFY(!banner.values.contains(QStringLiteral("پردازش 20 از 30")));
        // The ten files taken up before the stop are kept, both on the screen and in the database.
        QTRY_COMPARE(screenState()->rowCount(), 10);
        QCOMPARE(await(db().allDeviceTracks()).size(), 10);
    }

    // A burst of progress reaches the screen as its first value and, an interval later, its last;
    // a scan's start and end show at once.
    void progressIsShownAtAPace()
    {
        open(480);
        QTRY_VERIFY(screenState());
        OfflineScreenState* state = screenState();
        emit scanner()->progress({true, 0, 0});
        // Checked at once, without polling: a scan's start must not wait for the interval.
        QVERIFY(state->scanning());
        QList<std::pair<int, int>> shown;
        // Connected after the start, so that change is not counted among the ones the burst
        // causes.
        const QMetaObject::Connection following =
            connect(state, &OfflineScreenState::progressChanged, this, [&] { shown.append({state->done(), state->total()}); });
        // Thirty values are sent without returning to the event loop, so no timer can fire in
        // between. Passing each one on would give thirty changes; two at most are allowed.
        for (int done = 10; done <= 300; done += 10)
            emit scanner()->progress({true, 300, done});
        QTRY_COMPARE(state->done(), 300);
        QVERIFY2(shown.size() <= 2, qPrintable(QString::number(shown.size())));
        QCOMPARE(shown.constLast(), std::make_pair(300, 300));
        // The end of the scan sets the counts back to zero; while still connected, that change
        // would be appended to `shown` too.
        disconnect(following);
        emit scanner()->progress({});
        QVERIFY(!state->scanning());
        QCOMPARE(state->done(), 0);
    }

    void aSearchMatchingNothingKeepsTheTabsUntilClosed()
    {
        AccountWindow& window = open(480);
        scanLibrary();
        openTab(1);
        QTRY_COMPARE(texts(QStringLiteral("deviceTrackTitle")).size() > 0, true);
        window.click(QStringLiteral("offlineSearchToggle"));
        QTRY_VERIFY(window.find(QStringLiteral("offlineSearchField")));
        window.window->type(QStringLiteral("RAIN 0"));
        // The search ignores case and matches inside the title: "RAIN 0" fits Rain 01 to Rain 09
        // but not Rain 10, so nine are left.
        QTRY_COMPARE(screenState()->visibleCount(), 9);
        // Typed after what is already in the field, which makes the query "RAIN 0zz".
        window.window->type(QStringLiteral("zz"));
        QTRY_COMPARE(screenState()->visibleCount(), 0);
        QTRY_COMPARE(emptyStateTitle(QStringLiteral("offlineSongsEmpty")), QStringLiteral("آهنگی روی دستگاه پیدا نشد."));
        QVERIFY(window.find(QStringLiteral("offlineTabs")));
        QVERIFY(!window.find(QStringLiteral("offlineShuffle")));
        // The songs tab was checked just above; these are the three grouped ones, which share
        // another empty text.
        for (int tab : {0, 2, 3}) {
            openTab(tab);
            QTRY_COMPARE(emptyStateTitle(QStringLiteral("offlineGroupsEmpty")), QStringLiteral("موردی نیست"));
        }

        window.click(QStringLiteral("offlineSearchToggle"));
        QTRY_VERIFY(!window.find(QStringLiteral("offlineSearchField")));
        QTRY_COMPARE(screenState()->visibleCount(), 30);
        // Closing the field has to clear the search itself as well, or the lists would stay
        // filtered with no field to show why.
        QCOMPARE(window.container().read(deviceSearchProvider), QString());
        QVERIFY(window.find(QStringLiteral("offlineShuffle")));
    }

    void videoRowsAreHiddenButCounted()
    {
        AccountWindow& window = open(480);
        QTRY_VERIFY(window.find(QStringLiteral("offlineEmptyState")));
        // The row is written straight into the database, so no file is needed at its path. The
        // tabs follow from rowCount(), which counts it, while the song list and the shuffle button
        // follow from the visible rows, which leave it out.
        DeviceTracksCompanion video;
        video.path = QStringLiteral("/films/clip.mp4");
        video.title = QStringLiteral("Clip");
        video.folder = QStringLiteral("/films");
        video.isVideo = true;
        await(db().upsertDeviceTracks({video}));
        QTRY_VERIFY(window.find(QStringLiteral("offlineTabs")));
        QCOMPARE(screenState()->rowCount(), 1);
        QCOMPARE(screenState()->visibleCount(), 0);
        QVERIFY(!window.find(QStringLiteral("offlineShuffle")));
        openTab(1);
        QTRY_COMPARE(emptyStateTitle(QStringLiteral("offlineSongsEmpty")), QStringLiteral("آهنگی روی دستگاه پیدا نشد."));
        // It counts for the desktop layout too.
        window.resize(1280);
        QTRY_VERIFY(window.find(QStringLiteral("desktopOffline")));
    }

    void theLayoutFollowsTheWidthAndTheIndex_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<bool>("desktop");
        // The four rows pair both sides of the width limit with and without files: the desktop
        // layout needs 1024 or more and at least one indexed row.
        QTest::newRow("1023, rows") << 1023 << true << false;
        QTest::newRow("1024, rows") << 1024 << true << true;
        QTest::newRow("1024, no rows") << 1024 << false << false;
        QTest::newRow("1023, no rows") << 1023 << false << false;
    }
    void theLayoutFollowsTheWidthAndTheIndex()
    {
        QFETCH(int, width);
        QFETCH(bool, withRows);
        QFETCH(bool, desktop);
        AccountWindow& window = open(width);
        QTRY_VERIFY(window.find(QStringLiteral("offlineScreen")));
        if (withRows)
            scanLibrary();
        QTRY_COMPARE(window.find(QStringLiteral("desktopOffline")) != nullptr, desktop);
        QCOMPARE(window.find(QStringLiteral("offlineEmptyState")) != nullptr, !withRows);
    }

    void aGroupOpensItsOwnFilesAndPlaysThem()
    {
        AccountWindow& window = open(480);
        scanLibrary();
        QTRY_COMPARE(texts(QStringLiteral("offlineGroupTitle")), (QStringList{"Music", "Music", "loose"}));
        // The second "Music" is E/B/Music, after D/A/Music by path.
        window.click(window.findAll(QStringLiteral("offlineGroupRow")).at(1));
        QTRY_VERIFY(window.find(QStringLiteral("offlineGroupScreen")));
        QTRY_COMPARE(window.text(QStringLiteral("pageTitle")), QStringLiteral("Music"));
        QTRY_COMPARE(texts(QStringLiteral("deviceTrackTitle")).size() > 0, true);
        // Both groups are titled "Music", so only the files inside tell them apart. A Rain title
        // here would mean that groups are opened by title and not by path.
        for (const QString& title : texts(QStringLiteral("deviceTrackTitle")))
            QVERIFY2(title.startsWith(u"باران"), qPrintable(title));
        // The tag reads "Sami " with a space, so the subtitle shows the trimmed artist.
        QCOMPARE(texts(QStringLiteral("deviceTrackSubtitle")).first(), QStringLiteral("Sami · 0:01"));
        QVERIFY(window.find(QStringLiteral("offlineGroupShuffle")));
        window.router()->pop();
        QTRY_VERIFY(!window.find(QStringLiteral("offlineGroupScreen")));

        // The first "Music" has covers: played from its third row, only that entry carries one.
        window.click(window.findAll(QStringLiteral("offlineGroupRow")).at(0));
        QTRY_VERIFY(window.find(QStringLiteral("offlineGroupScreen")));
        // Three tiles must exist before at(2) is taken, as an index beyond the list would end the
        // run.
        QTRY_VERIFY(window.findAll(QStringLiteral("deviceTrackTile")).size() >= 3);
        QTRY_VERIFY(window.find(QStringLiteral("deviceArtworkPicture")));
        window.click(window.findAll(QStringLiteral("deviceTrackTile")).at(2));
        QTRY_VERIFY(PlayActions::playerOpen(window.container()));
        const auto queue = [&] { return window.services->audioHandler->playQueue(); };
        QTRY_COMPARE_WITH_TIMEOUT(queue().entries().size(), 10, 15000);
        QCOMPARE(queue().index(), 2);
        // The whole group is queued in order, not just the part from the pressed row on: entry n
        // is file n + 1, and the index 2 marks Rain 03 as the start.
        for (int n = 0; n < 10; ++n) {
            const QueueEntry& entry = queue().entries().at(n);
            QCOMPARE(entry.localPath.value_or(QString()),
                     library() + QStringLiteral("/D/A/Music/Rain %1.mp3").arg(n + 1, 2, 10, QLatin1Char('0')));
            QCOMPARE(entry.title, QStringLiteral("Rain %1").arg(n + 1, 2, 10, QLatin1Char('0')));
            QCOMPARE(entry.postId, qint64(0));
            if (n == 2)
                QVERIFY(QFile::exists(entry.cover));
            else
                QCOMPARE(entry.cover, QString());
        }
    }

    void playClampsItsIndexAndShufflingNothingDoesNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("start");
        // With three rows the valid indexes are 0 to 2, so 40 becomes 2 and -3 becomes 0.
        QTest::newRow("beyond the end") << 40 << 2;
        QTest::newRow("negative") << -3 << 0;
        QTest::newRow("inside") << 1 << 1;
    }
    void playClampsItsIndexAndShufflingNothingDoesNothing()
    {
        QFETCH(int, index);
        QFETCH(int, start);
        AccountWindow& window = open(480);
        scanLibrary();
        QList<DeviceTrackRow> rows = window.container().read(filteredDeviceTracksProvider).mid(0, 3);
        // Done before anything is played, so a closed player and an empty queue show that the call
        // itself had no effect.
        await(device_track_tile::shuffleAll(&window.container(), {}));
        QVERIFY(!PlayActions::playerOpen(window.container()));
        QVERIFY(window.services->audioHandler->playQueue().entries().isEmpty());

        await(device_track_tile::play(&window.container(), rows, index), 15000);
        QCOMPARE(window.services->audioHandler->playQueue().entries().size(), 3);
        QCOMPARE(window.services->audioHandler->playQueue().index(), start);
        QCOMPARE(window.services->audioHandler->playQueue().entries().at(start).localPath, std::optional(rows.at(start).path));
    }

    // With a single row a shuffle has only one possible order, so the queue's first entry can be
    // compared outright.
    void aShuffleOfOneRowPlaysIt()
    {
        AccountWindow& window = open(480);
        scanLibrary();
        const DeviceTrackRow row = window.container().read(filteredDeviceTracksProvider).first();
        await(device_track_tile::shuffleAll(&window.container(), {row}), 15000);
        QVERIFY(PlayActions::playerOpen(window.container()));
        QCOMPARE(window.services->audioHandler->playQueue().entries().size(), 1);
        QCOMPARE(window.services->audioHandler->playQueue().entries().first().localPath, std::optional(row.path));
    }

    void theDesktopSelectionIsLostUnderASearchAndComesBack()
    {
        AccountWindow& window = open(1280);
        scanLibrary();
        QTRY_VERIFY(window.find(QStringLiteral("desktopOffline")));
        QTRY_COMPARE(texts(QStringLiteral("cvFolderTileName")), (QStringList{"همهٔ آهنگ‌ها", "Music", "Music", "loose"}));
        QCOMPARE(texts(QStringLiteral("cvFolderTileCount")), (QStringList{"30 فایل", "10 فایل", "10 فایل", "10 فایل"}));
        // The "all songs" tile has its own name and is not in this list, so loose is at 2 here
        // although its title stands at 3 above. The pointer is used only until the search changes
        // the list; later the tile is looked up again.
        QQuickItem* loose = window.findAll(QStringLiteral("offlinePaneFolder")).at(2);
        window.click(loose);
        QTRY_VERIFY(loose->property("selected").toBool());
        QTRY_COMPARE(texts(QStringLiteral("deviceTrackTitle")).first(), QStringLiteral("Loose 01"));

        // A search with nothing in that folder: all songs selected, only matching folders listed.
        window.click(QStringLiteral("offlineSearchToggle"));
        QTRY_VERIFY(window.find(QStringLiteral("offlineSearchField")));
        window.window->type(QStringLiteral("rain"));
        // Only the ten Rain files match, and they lie in one folder, so one "Music" goes and the
        // counts follow the search.
        QTRY_COMPARE(texts(QStringLiteral("cvFolderTileName")), (QStringList{"همهٔ آهنگ‌ها", "Music"}));
        QCOMPARE(texts(QStringLiteral("cvFolderTileCount")), (QStringList{"10 فایل", "10 فایل"}));
        QVERIFY(window.find(QStringLiteral("offlinePaneAll"))->property("selected").toBool());
        QTRY_COMPARE(texts(QStringLiteral("deviceTrackTitle")).first(), QStringLiteral("Rain 01"));

        // Nothing at all: the layout stays with its empty views.
        window.window->type(QStringLiteral("zz"));
        QTRY_COMPARE(texts(QStringLiteral("cvFolderTileCount")), QStringList{"0 فایل"});
        QTRY_COMPARE(emptyStateTitle(QStringLiteral("offlineSongsEmpty")), QStringLiteral("آهنگی در این پوشه نیست."));

        // Closing the search brings the folder back, selected.
        window.click(QStringLiteral("offlineSearchToggle"));
        QTRY_COMPARE(texts(QStringLiteral("cvFolderTileName")), (QStringList{"همهٔ آهنگ‌ها", "Music", "Music", "loose"}));
        // The choice of folder was kept while the search hid it, so it returns without another
        // click.
        QTRY_VERIFY(window.findAll(QStringLiteral("offlinePaneFolder")).at(2)->property("selected").toBool());
        QTRY_COMPARE(texts(QStringLiteral("deviceTrackTitle")).first(), QStringLiteral("Loose 01"));

        // The artists view under a search that matches nothing.
        window.click(QStringLiteral("offlineViewChip1"));
        // Sara alone shows that the artists are taken from the selected folder; from the whole
        // index Sami would be listed too.
        QTRY_COMPARE(texts(QStringLiteral("offlineGroupTitle")), QStringList{"Sara"});
        window.click(QStringLiteral("offlineSearchToggle"));
        QTRY_VERIFY(window.find(QStringLiteral("offlineSearchField")));
        window.window->type(QStringLiteral("zz"));
        QTRY_COMPARE(emptyStateTitle(QStringLiteral("offlineGroupsEmpty")), QStringLiteral("موردی نیست"));
        window.click(QStringLiteral("offlineSearchToggle"));

        // The artists of the selected folder only, and a group opens with those rows.
        QTRY_COMPARE(texts(QStringLiteral("offlineGroupTitle")), QStringList{"Sara"});
        window.click(QStringLiteral("offlineGroupRow"));
        QTRY_VERIFY(window.find(QStringLiteral("offlineGroupScreen")));
        QTRY_COMPARE(window.findAll(QStringLiteral("deviceTrackTile")).size() > 0, true);
        for (const QString& title : texts(QStringLiteral("deviceTrackTitle")))
            QVERIFY2(title.startsWith(u"Loose"), qPrintable(title));
    }

    // More folders than the watcher may watch: the page says so, until the watcher follows all
    // of its folders again.
    void thePageSaysWhenNotEveryFolderIsWatched()
    {
        AccountWindow& window = open(480);
        QTRY_VERIFY(window.find(QStringLiteral("offlineEmptyState")));
        QVERIFY(!window.find(QStringLiteral("offlineWatchNote")));
        QTemporaryDir many;
        // The loop includes kMaxWatches, so the lowest folders alone are one more than the limit.
        // They are spread a hundred to a parent: n = 250 makes "2/50".
        for (int n = 0; n <= TreeWatcher::kMaxWatches; ++n)
            QVERIFY(QDir(many.path()).mkpath(QStringLiteral("%1/%2").arg(n / 100).arg(n % 100)));
        await(scanner()->addFolder(many.path()));
        // Watching is started again after each change of folders, and the note is checked only
        // once that is done.
        await(scanner()->startWatching(), 60000);
        QTRY_VERIFY(window.find(QStringLiteral("offlineWatchNote")));
        QCOMPARE(window.text(QStringLiteral("offlineWatchNoteText")),
                 QStringLiteral("همهٔ زیرپوشه‌ها زیر نظر نیستند؛ برای دیدن فایل‌های تازه «اسکن دوباره» را بزن."));
        await(scanner()->removeFolder(many.path()));
        await(scanner()->startWatching(), 60000);
        QTRY_VERIFY(!window.find(QStringLiteral("offlineWatchNote")));
    }

    void theFoldersSheetAddsAndRemovesFoldersAndRescans()
    {
        AccountWindow& window = open(480);
        QTRY_VERIFY(window.find(QStringLiteral("offlineEmptyState")));
        window.click(QStringLiteral("offlineFoldersButton"));
        QTRY_VERIFY(window.find(QStringLiteral("offlineFoldersHeading")));
        QVERIFY(window.find(QStringLiteral("offlineNoFolder")));

        // A cancelled picker: nothing stored, the sheet stays.
        window.click(QStringLiteral("offlineAddFolder"));
        // Nothing is expected to change, so there is no condition to poll for; a short fixed wait
        // gives a wrong reaction time to show.
        QTest::qWait(200);
        QVERIFY(window.find(QStringLiteral("offlineFoldersHeading")));
        QCOMPARE(scanner()->folders(), QStringList());

        // A picked folder is stored and closes the sheet; no scan starts.
        m_picked = library() + QStringLiteral("/loose/../D");
        window.click(QStringLiteral("offlineAddFolder"));
        QTRY_VERIFY(!window.find(QStringLiteral("offlineFoldersHeading")));
        QCOMPARE(scanner()->folders(), QStringList{library() + QStringLiteral("/D")});
        QVERIFY(!screenState()->scanning());
        QCOMPARE(screenState()->rowCount(), 0);

        window.click(QStringLiteral("offlineFoldersButton"));
        QTRY_COMPARE(texts(QStringLiteral("offlineFolderPath")), QStringList{library() + QStringLiteral("/D")});
        QVERIFY(!window.find(QStringLiteral("offlineNoFolder")));
        window.click(QStringLiteral("offlineFolderRemove"));
        QTRY_VERIFY(window.find(QStringLiteral("offlineNoFolder")));
        // Unlike adding, removing a folder leaves the sheet open.
        QVERIFY(window.find(QStringLiteral("offlineFoldersHeading")));
        QCOMPARE(scanner()->folders(), QStringList());

        // While a scan runs both rescans are off.
        await(scanner()->addFolder(library()));
        QList<bool> rescansOn;
        int scanningValues = 0;
        QObject::connect(scanner().get(), &DeviceScanner::progress, &window.container(), [&](const ScanProgress& progress) {
            if (!progress.scanning)
                return;
            ++scanningValues;
            // The rows are read while a value is being sent, the one time when a scan is surely
            // running. A row that is not on screen is skipped, which is why the list is checked
            // for not being empty below.
            for (const char* name : {"offlineRescan", "offlineFullRescan"}) {
                if (QQuickItem* row = window.find(QString::fromLatin1(name)))
                    rescansOn.append(row->property("active").toBool());
            }
        });
        // Not awaited, so the checks can go on polling the screen while the scan is under way.
        detach(scanner()->scan());
        QTRY_COMPARE_WITH_TIMEOUT(screenState()->rowCount(), 30, 30000);
        QTRY_VERIFY(!screenState()->scanning());
        QVERIFY(!rescansOn.isEmpty());
        QVERIFY(!rescansOn.contains(true));
        QTRY_COMPARE(window.find(QStringLiteral("offlineRescan"))->property("active").toBool(), true);

        // A rescan closes the sheet, then scans.
        const int before = scanningValues;
        window.click(QStringLiteral("offlineRescan"));
        QTRY_VERIFY(!window.find(QStringLiteral("offlineFoldersHeading")));
        QTRY_VERIFY(scanningValues > before);
        QTRY_VERIFY(!screenState()->scanning());
    }
};

// Both Q_OBJECT classes are declared in a source file, not a header, so their moc code has to be
// included after them; without it their meta-objects would be missing at link time.
LIRAFON_TEST_MAIN(OfflineScreenTest)
#include "tst_offline_screen.moc"
