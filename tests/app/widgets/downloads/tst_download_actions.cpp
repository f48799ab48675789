// Starting downloads in a real window over the fake service, the real download service and its
// database: the quality sheet's links, order and first choice; the question turned off, with and
// without a saved quality; the sheet's failure note; "دیگر نپرس"; a list of seven tracks, two
// without a source, into an album folder; a view gone before the answer; the turned-on controls
// (the track menu's download and remove-from-device entries, a row's download action that turns
// to "دانلود شده", the player's download button); the offline home's finished downloads; the
// local picture of a file (missing, with "#" in its path, cropped to its middle).
#include "../../data/repositories/request_log.h"
#include "download_window_test.h"

#include "core/platform/client_files.h"
#include "core/utils/uncaught_errors.h"
#include "core/storage/download_db/download_companions.h"
#include "providers/app_config_providers.h"
#include "services/download/download_preferences.h"
#include "services/download/download_service.h"
#include "widgets/downloads/download_actions.h"
#include "widgets/downloads/download_quality_sheet.h"
#include "widgets/snack_bar.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The cases drive this page by setting root properties from C++. Its three Loaders stay empty
// until rowTrack or playing is set or offlineHome turns true, so a case that leaves them alone
// builds none of those controls. opener is the item handed to DownloadActions and to the track
// menu, and openMenu passes a callback that adds one to changes, which is how a case sees that the
// menu reported a change.
constexpr char kPage[] = R"(
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Player
Item {
    id: root
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    property int changes: 0
    property var rowTrack: null
    property var playing: null
    // Where the playing track is shown: "quick" (the full player's row), "bar" (the desktop
    // player bar) or "desktop" (the desktop player's row).
    property string playingIn: "quick"
    property bool offlineHome: false
    Rectangle {
        id: opener
        objectName: "opener"
        anchors.fill: parent
        color: CvThemeContext.palette.background
        Column {
            width: parent.width
            Loader {
                active: root.rowTrack !== null
                sourceComponent: DownloadAction { track: root.rowTrack }
            }
            Loader {
                active: root.playing !== null
                sourceComponent: root.playingIn === "bar" ? barInfo : root.playingIn === "desktop" ? desktopRow : quickRow
            }
        }
        Loader {
            anchors.fill: parent
            anchors.topMargin: 120
            active: root.offlineHome
            sourceComponent: CompletedDownloadsList {
                objectName: "finishedList"
                leading: SectionHeader { width: parent ? parent.width : 0; title: "title" }
            }
        }
    }
    Component { id: quickRow; QuickRow { track: root.playing } }
    Component { id: barInfo; BarTrackInfo { width: 400; track: root.playing } }
    Component { id: desktopRow; DesktopQuickRow { width: 400; track: root.playing } }
    function openMenu(track) {
        TrackMenuActions.showTrackMenu(opener, [], track, false, "", () => root.changes++, undefined)
    }
}
)";

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The quality is a plain ASCII key, while the label may hold Persian digits and so is read as
// UTF-8. An empty label stands for a link that came without one.
DownloadLink linkOf(const char* quality, const char* label = "")
{
    DownloadLink made;
    made.quality = QString::fromLatin1(quality);
    made.label = QString::fromUtf8(label);
    return made;
}

// The post has exactly one track, so index 0 is its only valid index; the cases use 1 and -1 as
// the out-of-range ones.
PostDetail postWith(const QList<DownloadLink>& links)
{
    PostDetail post;
    Track track;
    track.downloads = links;
    post.tracks = {track};
    return post;
}

QStringList qualitiesOf(const QList<DownloadLink>& links)
{
    QStringList qualities;
    for (const DownloadLink& one : links)
        qualities.append(one.quality);
    return qualities;
}

// With hasSource false the track is one that a list download leaves out. The title carries both
// numbers, so demoTrack(1001, 2) is "Song 1001-2".
TrackLight demoTrack(qint64 postId, qint64 trackIndex, bool hasSource = true)
{
    TrackLight track;
    track.postId = postId;
    track.trackIndex = trackIndex;
    track.title = QStringLiteral("Song %1-%2").arg(postId).arg(trackIndex);
    track.hasSource = hasSource;
    return track;
}

} // namespace

// One fake service serves all cases, while a case that needs a client calls open() for its own
// window and services. The settings, toast and database helpers work on that client, so most of
// them may be called only after open(). Downloads are started detached, and a case learns how they
// ended from the toasts, the service's request log and the database rows.
class TestDownloadActions : public QObject, private DownloadWindowTest {
    Q_OBJECT

private:
    // Holds the picture files of the last case; QTemporaryDir deletes the folder with the test
    // object.
    QTemporaryDir m_pictures;

    // Looked up on every call, because each open() builds a new window and an item kept from an
    // earlier one would dangle.
    QQuickItem* opener() { return window().find(QStringLiteral("opener")); }
    // The options share one object name, so the key tells them apart. The search starts at the
    // sheet's body, so the sheet has to be up before this is called.
    QQuickItem* qualityOption(const QString& key)
    {
        return QmlWindow::findWhere(find(QStringLiteral("downloadQualityBody")), [&](QQuickItem* item) {
            return item->objectName() == u"qualityOption" && item->property("key").toString() == key;
        });
    }

    // Waits until the choice is stored, so a download started on the next line already sees it.
    void setAsk(bool ask) { await(window().container().read(askDownloadQualityProvider.notifier())->store(ask)); }
    // An empty optional means that no quality is saved.
    void setSavedQuality(std::optional<PlaybackQuality> quality)
    {
        await(window().container().read(downloadQualityProvider.notifier())->store(quality));
    }

    // The qualities the client asked the service to authorise, in order ("" for none).
    QStringList authorised()
    {
        // The log grows until the service is reset in close(), so a second call within a case
        // returns the earlier qualities as well. A request without the field gives a null string,
        // which compares equal to "".
        QStringList qualities;
        for (const SeenRequest& request : seenRequests(*m_service)) {
            if (request.path == u"/downloads/authorize")
                qualities.append(request.body.contains(u"quality") ? request.body.value(u"quality").toString() : QString());
        }
        return qualities;
    }
    // The toasts shown while `act` runs, until `count` have come.
    QStringList toasts(const std::function<void()>& act, int count = 1)
    {
        // The spy has to exist before act runs, since a toast shown during the call itself would
        // otherwise be missed.
        QSignalSpy shown(&CvSnackBar::instance(), &CvSnackBar::shown);
        act();
        QStringList texts;
        // Each wait ends at the next toast or after 20 seconds. On a timeout the loop stops and
        // the shorter list is returned, so a missing toast fails in the caller's comparison
        // instead of hanging the run. Callers that ignore the result use this only to wait.
        while (shown.size() < count && shown.wait(20000)) {
        }
        for (const QList<QVariant>& arguments : shown)
            texts.append(arguments.first().toString());
        return texts;
    }
    // Writes a completed row straight into the database, with no request and no audio file, for
    // cases that only need a finished download to exist.
    void addFinished(qint64 postId, qint64 trackIndex)
    {
        DownloadsCompanion row;
        row.postId = postId;
        row.trackIndex = trackIndex;
        row.title = QStringLiteral("Song %1").arg(postId);
        row.status = DownloadStatus::completed;
        row.completedAt = QDateTime::currentDateTimeUtc();
        await(db().upsert(row));
    }
    // A failed QTRY_VERIFY returns from this helper only; the calling case goes on with its next
    // line.
    void waitForSheet()
    {
        QTRY_VERIFY(find(QStringLiteral("downloadQualityBody")));
        window().settle();
    }

private slots:
    // Runs once, before the first case. The service must be up by then, because open() signs in on
    // it and close() resets it.
    void initTestCase()
    {
        m_service = startServiceForClients();
        QVERIFY(m_pictures.isValid());
        ClientFiles::instance().allowFolder(m_pictures.path());
    }
    void cleanupTestCase() { m_service.reset(); }
    // Qt Test runs this after every case and every data row, also after a failure and after cases
    // that never called open(). Resetting the empty window and client pointers does nothing, so
    // calling close() twice is harmless while the service lives.
    void cleanup() { close(); }

    // An empty saved column stands for no saved quality, and an empty chosen column for nothing to
    // choose.
    void theLinksComeBestFirstWithTheSavedOneChosen_data()
    {
        QTest::addColumn<QList<DownloadLink>>("links");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("chosen");
        // The saved max is not among the links, so the choice falls to the best one offered, high.
        QTest::newRow("saved max, only low and high")
            << QList<DownloadLink>{linkOf("low"), linkOf("high")} << "max" << QStringList{"high", "low"} << "high";
        // "studio" is no known quality: it goes after low although it came with the others, and
        // the first choice is the top of the sorted list.
        QTest::newRow("off the ladder comes last")
            << QList<DownloadLink>{linkOf("low"), linkOf("max"), linkOf("studio")} << "" << QStringList{"max", "low", "studio"}
            << "max";
        QTest::newRow("the saved one when offered")
            << QList<DownloadLink>{linkOf("high"), linkOf("low")} << "low" << QStringList{"high", "low"} << "low";
        // x and y are both unknown and must stay in the order they came, x before y, so the sort
        // has to be stable; middle moves ahead of both.
        QTest::newRow("equal ranks keep their order")
            << QList<DownloadLink>{linkOf("x"), linkOf("middle"), linkOf("y")} << "" << QStringList{"middle", "x", "y"} << "middle";
        // Without links even a saved high gives an empty choice.
        QTest::newRow("none") << QList<DownloadLink>{} << "high" << QStringList{} << "";
    }
    void theLinksComeBestFirstWithTheSavedOneChosen()
    {
        QFETCH(QList<DownloadLink>, links);
        QFETCH(QString, saved);
        QFETCH(QStringList, order);
        QFETCH(QString, chosen);
        const QList<DownloadLink> sorted = downloadLinksOf(postWith(links), 0);
        QCOMPARE(qualitiesOf(sorted), order);
        // The empty column is turned into nullopt here, so that "none saved" is not passed on as a
        // quality named "".
        QCOMPARE(seededQuality(sorted, saved.isEmpty() ? std::nullopt : std::optional<QString>(saved)), chosen);
        // An index past the only track, or a negative one, must give an empty list instead of
        // reading outside the post's tracks.
        QVERIFY(downloadLinksOf(postWith(links), 1).isEmpty());
        QVERIFY(downloadLinksOf(postWith(links), -1).isEmpty());
    }

    // Three steps in order: a label wins over the quality, a known quality without a label gets
    // its usual name, and an unknown one is shown by its raw key.
    void aLinkIsNamedByItsLabelElseItsQuality()
    {
        QCOMPARE(downloadLinkLabel(linkOf("high", "۳۲۰ kbps")), text("۳۲۰ kbps"));
        QCOMPARE(downloadLinkLabel(linkOf("high")), qualityLabel(PlaybackQuality::high));
        QCOMPARE(downloadLinkLabel(linkOf("studio")), QStringLiteral("studio"));
    }

    void withoutTheQuestionTheSavedQualityIsAskedFor_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::newRow("none saved") << "";
        QTest::newRow("high saved") << "high";
    }
    // The saved column is both the setting and the expected request: "high" must be asked for as
    // high, and "" must match a request that names no quality.
    void withoutTheQuestionTheSavedQualityIsAskedFor()
    {
        QFETCH(QString, saved);
        open(kPage);
        setAsk(false);
        setSavedQuality(qualityFromKey(saved));
        // The action runs detached and nothing here awaits it; its toast is the sign that it has
        // finished, so the request log is read only after that.
        const QStringList told = toasts([&] { detach(DownloadActions::downloadTrack(QPointer<QQuickItem>(opener()), demoTrack(1001, 0))); });
        QCOMPARE(told, QStringList{text("به صف دانلود اضافه شد.")});
        QCOMPARE(authorised(), QStringList{saved});
        QVERIFY(!find(QStringLiteral("downloadQualityBody")));
    }

    void theSheetDownloadsTheChosenLinkAndCanStopAsking()
    {
        open(kPage);
        setSavedQuality(PlaybackQuality::max);
        detach(DownloadActions::downloadTrack(QPointer<QQuickItem>(opener()), demoTrack(1001, 1)));
        waitForSheet();
        // The sheet can open before the post's links have arrived, so the options need a wait of
        // their own after the body is there.
        QTRY_VERIFY(qualityOption(QStringLiteral("low")));
        QCOMPARE(qualityOption(QStringLiteral("high"))->property("title").toString(), text("۳۲۰ kbps"));
        // The saved quality is max, yet high is preselected: the saved one counts only when the
        // track offers it, and otherwise the best link is taken.
        QVERIFY(qualityOption(QStringLiteral("high"))->property("selected").toBool());
        // The better quality stands higher up in the sheet.
        QVERIFY(qualityOption(QStringLiteral("high"))->y() < qualityOption(QStringLiteral("low"))->y());
        window().click(qualityOption(QStringLiteral("low")));
        QTRY_VERIFY(qualityOption(QStringLiteral("low"))->property("selected").toBool());
        window().click(find(QStringLiteral("downloadQualityDontAsk")));
        // Confirming applies both the picked option and the "don't ask" mark, so the setting is
        // checked only after the toast.
        const QStringList told = toasts([&] { window().click(find(QStringLiteral("downloadQualityConfirm"))); });
        QCOMPARE(told, QStringList{text("به صف دانلود اضافه شد.")});
        QCOMPARE(authorised(), QStringList{QStringLiteral("low")});
        QVERIFY(!window().container().read(askDownloadQualityProvider));

        // Not asked again: the saved quality goes.
        toasts([&] { detach(DownloadActions::downloadTrack(QPointer<QQuickItem>(opener()), demoTrack(1001, 2))); });
        QVERIFY(!find(QStringLiteral("downloadQualityBody")));
        // The log still holds the first request. The second one is max and not low, which shows
        // that picking low in the sheet did not replace the saved quality.
        QCOMPARE(authorised(), (QStringList{QStringLiteral("low"), QStringLiteral("max")}));
    }

    void aSheetWithoutThePostDownloadsWithoutAQuality()
    {
        open(kPage);
        // The failure must be in place before the download starts, because the sheet asks for the
        // post as soon as it is wanted.
        m_service->control(QStringLiteral("fail"), {{"path", "/posts/1005"}, {"status", 500}});
        detach(DownloadActions::downloadTrack(QPointer<QQuickItem>(opener()), demoTrack(1005, 0)));
        waitForSheet();
        QTRY_COMPARE(find(QStringLiteral("downloadQualityNote"))->property("text").toString(),
                     text("فهرست کیفیت‌ها نیامد. دانلود با بهترین کیفیتِ موجود انجام می‌شود."));
        toasts([&] { window().click(find(QStringLiteral("downloadQualityConfirm"))); });
        // The sheet has no links to choose from, so confirming it sends a request without a
        // quality.
        QCOMPARE(authorised(), QStringList{QString()});
    }

    void aDismissedSheetOrAViewGoneDownloadsNothing()
    {
        open(kPage);
        detach(DownloadActions::downloadTrack(QPointer<QQuickItem>(opener()), demoTrack(1001, 0)));
        waitForSheet();
        window().key(Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("downloadQualityBody")));

        detach(DownloadActions::downloadAll(QPointer<QQuickItem>(opener()), {demoTrack(1001, 0), demoTrack(1001, 1)}));
        waitForSheet();
        // The spy starts before the view goes, so a toast from any later step would be recorded.
        QSignalSpy shown(&CvSnackBar::instance(), &CvSnackBar::shown);
        // Hiding the opener counts as its view being gone, although the item still exists. The
        // sheet can still be confirmed and closes, but the answer must start nothing.
        opener()->setVisible(false);
        window().click(find(QStringLiteral("downloadQualityConfirm")));
        QTRY_VERIFY(!find(QStringLiteral("downloadQualityBody")));
        // Long enough for a request to reach the service, had one been sent.
        QTest::qWait(300);
        // The log has not been reset since open(), so this covers the dismissed sheet as well as
        // the hidden view.
        QVERIFY(authorised().isEmpty());
        QVERIFY(shown.isEmpty());
    }

    void aListOfSevenWithTwoWithoutSourceGoesIntoItsAlbumFolder()
    {
        open(kPage);
        QList<TrackLight> tracks;
        for (int index = 0; index < 5; ++index)
            tracks.append(demoTrack(1001, index));
        // The tracks without a source are mixed in: the list becomes 1001-0, 1009-0, 1001-1,
        // 1001-2, 1009-1, 1001-3, 1001-4, so leaving them out has to work in the middle of the
        // list too.
        tracks.insert(1, demoTrack(1009, 0, false));
        tracks.insert(4, demoTrack(1009, 1, false));
        // The spaces around the name are deliberate: the folder must be stored as "Mix".
        detach(DownloadActions::downloadAll(QPointer<QQuickItem>(opener()), tracks, QStringLiteral(" Mix ")));
        waitForSheet();
        QCOMPARE(find(QStringLiteral("downloadQualitySubtitle"))->property("text").toString(),
                 text("برای هر 5 ترک همین کیفیت به کار می‌رود."));
        // A list shows two toasts, one when it starts and one with the number queued, so both are
        // waited for. Only the five tracks with a source count in either.
        const QStringList told = toasts([&] { window().click(find(QStringLiteral("downloadQualityConfirm"))); }, 2);
        QCOMPARE(told, (QStringList{text("دانلود 5 ترک شروع شد…"), text("5 ترک به صف دانلود اضافه شد.")}));
        QCOMPARE(authorised().size(), 5);
        const QList<DownloadFolderRow> folders = await(db().watchFolders()->first());
        // open() removed all folders, so the one found here was made by this download, and all
        // five rows must point at its id.
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders.first().name, QStringLiteral("Mix"));
        for (int index = 0; index < 5; ++index)
            QCOMPARE(await(db().find(1001, index))->folderId, std::optional<qint64>(folders.first().id));

        // Everything there already: the first track's own answer says why nothing was queued.
        setAsk(false);
        const QStringList again = toasts([&] { detach(DownloadActions::downloadAll(QPointer<QQuickItem>(opener()), tracks)); }, 2);
        QCOMPARE(again, (QStringList{text("دانلود 5 ترک شروع شد…"), text("این ترک از قبل دانلود شده یا در صف است.")}));
    }

    // While the downloads' own file cannot be read, neither a track nor a list starts: the toast
    // says why, the service is not asked and the file stays as it was.
    void anUnreadableDatabaseStartsNoDownload()
    {
        const QString path = *DownloadDb::defaultFilePath();
        // The -wal and -shm files are SQLite's write-ahead log and its shared index. Left over
        // from an earlier case, they would sit beside a main file they do not belong to. The
        // earlier client is already closed here, so nothing holds these files open.
        for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
            QFile::remove(file);
        const QByteArray garbage = "not a database at all, and not ours";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(garbage) == garbage.size());
        file.close();
        // False keeps open() from running its clearing queries on a file that is no database.
        open(kPage, false);
        const QStringList refusal{text("فایل دانلودها خوانا نیست؛ تا خوانا نشود، دانلود تازه‌ای شروع نمی‌شود.")};
        QCOMPARE(toasts([&] { detach(DownloadActions::downloadTrack(QPointer<QQuickItem>(opener()), demoTrack(1001, 0))); }), refusal);
        // A list is refused with the same text as a single track, in place of the usual "started"
        // toast.
        QCOMPARE(toasts([&] {
                     detach(DownloadActions::downloadAll(QPointer<QQuickItem>(opener()), {demoTrack(1001, 0), demoTrack(1001, 1)},
                                                         QStringLiteral("Album")));
                 }),
                 refusal);
        // This must come before close(), which resets the service and with it what the log could
        // show.
        QVERIFY(authorised().isEmpty());
        QVERIFY(!find(QStringLiteral("downloadQualityBody")));
        // The client goes first, so that the file is compared and removed after its database has
        // been let go. cleanup() will call close() again.
        close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), garbage);
        file.close();
        // The next case's open() clears the database and needs a readable one, so the garbage must
        // not stay behind.
        QVERIFY(file.remove());
    }

    // The only track has no source, so the toast comes straight away and no sheet has to be
    // confirmed.
    void aListWithNothingToDownloadSaysSo()
    {
        open(kPage);
        const QStringList told = toasts([&] { detach(DownloadActions::downloadAll(QPointer<QQuickItem>(opener()), {demoTrack(1009, 0, false)})); });
        QCOMPARE(told, QStringList{text("ترک قابل‌دانلودی در این لیست نیست.")});
    }

    void theTrackMenuDownloadsAndRemovesTheCopy()
    {
        open(kPage);
        const TrackLight track = demoTrack(1013, 0);
        // QML functions take their arguments as QVariant, so the track is wrapped before the call.
        QMetaObject::invokeMethod(window().root(), "openMenu", Q_ARG(QVariant, QVariant::fromValue(track)));
        QTRY_VERIFY(entry(QStringLiteral("download")));
        // This track has no finished copy yet, so there is nothing to remove.
        QVERIFY(!entry(QStringLiteral("removeFromDevice")));
        window().click(entry(QStringLiteral("download")));
        QTRY_VERIFY(!find(QStringLiteral("trackMenuEntries")));
        // The question comes after the menu has gone.
        waitForSheet();
        toasts([&] { window().click(find(QStringLiteral("downloadQualityConfirm"))); });
        // No option was clicked, so this is the one the sheet had preselected.
        QCOMPARE(authorised(), QStringList{QStringLiteral("high")});

        // A different track of the same post, finished without a download, so the menu has a copy
        // to offer for removal.
        addFinished(1013, 1);
        QMetaObject::invokeMethod(window().root(), "openMenu", Q_ARG(QVariant, QVariant::fromValue(demoTrack(1013, 1))));
        QTRY_VERIFY(entry(QStringLiteral("removeFromDevice")));
        QCOMPARE(entry(QStringLiteral("removeFromDevice"))->property("label").toString(), text("حذف از دستگاه"));
        window().click(entry(QStringLiteral("removeFromDevice")));
        // The removal runs on after the click; the menu's callback raising changes from 0 to 1
        // tells that it is done, and only then is the row looked up.
        QTRY_COMPARE(window().root()->property("changes").toInt(), 1);
        QTRY_VERIFY(!find(QStringLiteral("trackMenuEntries")));
        QVERIFY(!await(db().find(1013, 1)));
    }

    void theMenuOffersNoDownloadWhileTheFeatureIsOff()
    {
        open(kPage);
        window().container().read(appConfigProvider);
        QQuickItem* page = window().root();
        Q_UNUSED(page);
        // The demo configuration turns downloads off for this run.
        m_service->control(QStringLiteral("fixture"),
                           {{"name", "app_config"}, {"value", QJsonObject{{"features", QJsonObject{{"downloads", false}}}}}});
        // The configuration has already been read above, so it is dropped here to be fetched again
        // with the changed fixture.
        window().container().invalidate(appConfigProvider);
        QTRY_VERIFY(!window().container().read(appConfigProvider).isLoading());
        // With a finished copy in place, a missing remove entry can only come from the feature
        // being off.
        addFinished(1013, 1);
        QMetaObject::invokeMethod(window().root(), "openMenu", Q_ARG(QVariant, QVariant::fromValue(demoTrack(1013, 1))));
        // Waiting for an entry that does not depend on downloads proves that the menu is built;
        // otherwise the two absences below could pass merely because it had not appeared yet.
        QTRY_VERIFY(entry(QStringLiteral("share")));
        QVERIFY(!entry(QStringLiteral("download")));
        QVERIFY(!entry(QStringLiteral("removeFromDevice")));
    }

    void aRowsDownloadActionFollowsTheFinishedCopy()
    {
        open(kPage);
        window().root()->setProperty("rowTrack", QVariant::fromValue(demoTrack(1017, 2)));
        QTRY_VERIFY(find(QStringLiteral("trackRowDownload")));
        // The same item is kept through all the steps, so its label and state must follow the
        // database in place, both when the copy appears and when it goes.
        QQuickItem* action = find(QStringLiteral("trackRowDownload"));
        QCOMPARE(action->property("label").toString(), text("دانلود"));
        QVERIFY(action->property("enabledAction").toBool());
        addFinished(1017, 2);
        QTRY_COMPARE(action->property("label").toString(), text("دانلود شده"));
        QVERIFY(!action->property("enabledAction").toBool());
        await(db().remove(1017, 2));
        QTRY_COMPARE(action->property("label").toString(), text("دانلود"));
    }

    void thePlayersButtonsDownloadThePlayingTrack_data()
    {
        QTest::addColumn<QString>("shownIn");
        QTest::addColumn<QString>("button");
        QTest::newRow("the full player's row") << "quick" << "quickRowDownload";
        QTest::newRow("the desktop player bar") << "bar" << "barDownload";
        QTest::newRow("the desktop player's row") << "desktop" << "desktopQuickDownload";
    }
    void thePlayersButtonsDownloadThePlayingTrack()
    {
        QFETCH(QString, shownIn);
        QFETCH(QString, button);
        open(kPage);
        // With the question off, a click on the button queues the track directly and no sheet gets
        // in the way.
        setAsk(false);
        Track playing;
        playing.postId = 1021;
        playing.trackIndex = 3;
        playing.title = QStringLiteral("Now");
        // Set before playing: the Loader wakes when playing stops being null and then builds the
        // wanted control at once, instead of building the quick row first.
        window().root()->setProperty("playingIn", shownIn);
        window().root()->setProperty("playing", QVariant::fromValue(playing));
        QTRY_VERIFY(find(button));
        toasts([&] { window().click(find(button)); });
        // The row is polled until it exists, so the next line can read its title, which must come
        // from the playing track.
        QTRY_VERIFY(await(db().find(1021, 3)).has_value());
        QCOMPARE(await(db().find(1021, 3))->title, QStringLiteral("Now"));
    }

    void theFinishedListShowsEveryFinishedDownload()
    {
        open(kPage);
        window().root()->setProperty("offlineHome", true);
        // The empty state must be seen first, so that its disappearance below is a real change
        // caused by the two new rows.
        QTRY_VERIFY(find(QStringLiteral("completedDownloadsEmpty")));
        addFinished(1001, 0);
        addFinished(1005, 0);
        QTRY_VERIFY(!find(QStringLiteral("completedDownloadsEmpty")));
        // The header passed as leading is not counted: two finished downloads give 2.
        QTRY_COMPARE(find(QStringLiteral("finishedList"))->property("count").toInt(), 2);
    }

    void aLocalPictureShowsItsFileOrThePlaceholder()
    {
        open(kPage);
        // Red, green and blue thirds of a 400 x 200 picture, at a path with "#" in it.
        QImage picture(400, 200, QImage::Format_RGB32);
        // Columns 0 to 99 end up red, 100 to 299 green and 300 to 399 blue, so the middle 200 x
        // 200 square is entirely green.
        picture.fill(Qt::red);
        for (int y = 0; y < 200; ++y) {
            for (int x = 100; x < 300; ++x)
                picture.setPixelColor(x, y, x < 300 ? Qt::green : Qt::blue);
            for (int x = 300; x < 400; ++x)
                picture.setPixelColor(x, y, Qt::blue);
        }
        // In a URL "#" starts the fragment, so a path pasted into one unescaped would be cut off
        // after "cover ".
        const QString path = m_pictures.filePath(QStringLiteral("cover #1.png"));
        QVERIFY(picture.save(path));
        const QString gone = m_pictures.filePath(QStringLiteral("gone.png"));
        std::unique_ptr<QObject> made = window().create(R"(
import QtQuick
import Lirafon.Widgets
LocalImage { width: 48; height: 48 }
)");
        auto* image = qobject_cast<QQuickItem*>(made.get());
        QVERIFY(image);
        // This only places the picture in the window so that it is drawn. The unique_ptr still
        // owns it and destroys it at the end of the case, before cleanup() takes the window down.
        image->setParentItem(opener());
        image->setProperty("path", path);
        // 1 is Image.Ready in Qt Quick.
        QTRY_COMPARE(QmlWindow::find(image, QStringLiteral("localImagePicture"))->property("status").toInt(), 1);
        QVERIFY(!image->property("showsPlaceholder").toBool());
        window().settle();
        const QImage shown = window().view().grabWindow();
        const QPointF origin = image->mapToScene(QPointF(0, 0));
        // The grabbed image is in device pixels while item positions are logical: at a ratio of 2,
        // the point (24, 24) of an item at the origin is read at (48, 48).
        const qreal ratio = window().view().devicePixelRatio();
        // Two opposite corners and the middle must all be green. Were the picture squeezed into
        // the 48 x 48 item instead of cropped, red would fill x 0 to 12 and blue 36 to 48, so the
        // corner points would fail.
        for (const QPointF& at : {QPointF(2, 2), QPointF(24, 24), QPointF(45, 45)}) {
            const QColor seen = shown.pixelColor(((origin + at) * ratio).toPoint());
            QVERIFY2(seen.green() > 200 && seen.red() < 60 && seen.blue() < 60, qPrintable(seen.name()));
        }
        // The item already shows a good picture, so this also checks that a later missing file
        // brings the placeholder back.
        image->setProperty("path", gone);
        QTRY_VERIFY(image->property("showsPlaceholder").toBool());
    }
};

// The .moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
LIRAFON_TEST_MAIN(TestDownloadActions)
#include "tst_download_actions.moc"
