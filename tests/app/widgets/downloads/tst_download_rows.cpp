// The rows of the download lists and their options in a real window over the fake service, a real
// download database and the real download service: the byte sizes, titles and status lines; each
// status's buttons; a running row's bar that moves in place; a queued row's delete; the finished
// row's options with and without a file; the move sheet's marks and moves (to a folder, to none, to
// a folder made on the way, or not when the name is cancelled); the folder name dialog's answers;
// revealing a file's folder through the URL launcher.
#include "download_window_test.h"

#include "core/storage/download_db/download_companions.h"
#include "services/download/download_service.h"
#include "core/utils/uncaught_errors.h"
#include "widgets/downloads/download_folder_sheets.h"
#include "widgets/downloads/download_row_texts.h"
#include "widgets/downloads/download_rows.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Every download, newest first, as the download screens list them, in the right-to-left layout.
constexpr char kPage[] = R"(
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
Item {
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    property int taps: 0
    Rectangle {
        objectName: "opener"
        anchors.fill: parent
        color: CvThemeContext.palette.background
        HolderModel { id: rows; provider: "downloadsProvider" }
        ListView {
            objectName: "downloadList"
            anchors.fill: parent
            model: rows.model
            delegate: DownloadTrackTile {
                required property downloadRow record
                objectName: "tile" + record.postId
                width: ListView.view.width
                row: record
                list: rows.model
            }
        }
    }
}
)";

// Decodes the Persian literals as UTF-8. QStringLiteral serves the plain ASCII ones.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Builds a row in memory only, for the tests that call the text and list functions without a
// window or database. It leaves the title empty and fixes the post id at 812, which is where the
// fallback title "ترک 812" expected further down comes from.
DownloadRow rowOf(DownloadStatus status, const QString& singer = {}, const QString& quality = QStringLiteral("high"),
                  qint64 size = 0, double progress = 0, const QString& error = {})
{
    DownloadRow row;
    row.postId = 812;
    row.status = status;
    row.singer = singer;
    row.quality = quality;
    row.sizeBytes = size;
    row.progress = progress;
    row.error = error;
    return row;
}

} // namespace

// The tests share one fake service for the whole run, while the window is closed after each test.
// The private base supplies what is used here without being declared: window(), db(), open(),
// close(), find(), entry() and m_service. Tests with a window open the page first, write rows
// straight into the database, wait for the list to show them, and then click through the rows and
// sheets.
class TestDownloadRows : public QObject, private DownloadWindowTest {
    Q_OBJECT

private:
    std::shared_ptr<MethodChannel> m_launcher;
    QStringList m_launched;

    // Relies on the object name the delegate in kPage builds from the post id, so it needs the
    // page open. It gives null while the list has no such row, and the tests use that to wait for
    // a row to come or go.
    QQuickItem* tile(qint64 postId) { return find(QStringLiteral("tile%1").arg(postId)); }
    // An item named so inside a tile.
    QQuickItem* inTile(qint64 postId, const QString& name) { return QmlWindow::find(tile(postId), name); }
    // The labels of the shown entries of a sheet, in order.
    QStringList entries(const QString& sheetName)
    {
        QStringList labels;
        QQuickItem* sheet = find(sheetName);
        collectEntries(sheet, labels);
        return labels;
    }
    // Walks the item tree depth first in child order, so the labels come out in an order the tests
    // can compare with an exact list. A null sheet simply yields an empty list.
    static void collectEntries(QQuickItem* item, QStringList& labels)
    {
        // A hidden item ends the walk for its whole subtree, which keeps entries that are not
        // offered out of the result.
        if (!item || !item->isVisible())
            return;
        // An item with a non-empty "entry" property counts as one entry. The walk does not go
        // below it, so nothing nested inside can add a second label.
        if (!item->property("entry").toString().isEmpty()) {
            labels.append(item->property("label").toString());
            return;
        }
        for (QQuickItem* child : item->childItems())
            collectEntries(child, labels);
    }


    // Writes the record directly, without asking the download service to start anything, so a row
    // can be put in whichever status a test needs. The write is awaited, but the list on screen
    // follows later, which is why callers then poll for the tile.
    void add(qint64 postId, DownloadStatus status, const QString& filePath = {}, std::optional<qint64> folderId = {},
             double progress = 0)
    {
        DownloadsCompanion row;
        row.postId = postId;
        // The lookups in stored and exists, and the progress update in the running row's test, use
        // track index 0 as well. Changing it here alone would make them miss the row.
        row.trackIndex = 0;
        row.title = QStringLiteral("Song %1").arg(postId);
        row.singer = QStringLiteral("Band");
        row.status = status;
        row.filePath = filePath;
        row.folderId = folderId;
        row.progress = progress;
        // Only a finished row goes without a task id; a running post 2, for example, gets
        // "task-2".
        row.taskId = status == DownloadStatus::completed ? QString() : QStringLiteral("task-%1").arg(postId);
        if (status == DownloadStatus::completed)
            row.completedAt = QDateTime::currentDateTimeUtc();
        await(db().upsert(row));
    }
    // A missing record comes back as a default DownloadRow, so use exists when the question is
    // whether the record is there at all.
    DownloadRow stored(qint64 postId) { return await(db().find(postId, 0)).value_or(DownloadRow()); }
    bool exists(qint64 postId) { return await(db().find(postId, 0)).has_value(); }

    // Needs a finished row that is already on screen, since the other statuses have no "more"
    // button.
    void openMoveSheet(qint64 postId)
    {
        window().click(inTile(postId, QStringLiteral("downloadTileMore")));
        QTRY_VERIFY(entry(QStringLiteral("moveToFolder")));
        window().click(entry(QStringLiteral("moveToFolder")));
        QTRY_VERIFY(find(QStringLiteral("moveSheetBody")));
        // The options menu has to be gone as well as the move sheet present; otherwise a later
        // lookup or click could still meet the closing menu.
        QTRY_VERIFY(!find(QStringLiteral("downloadRowMenuEntries")));
        window().settle();
    }
    // The label of the entry the move sheet marks.
    QString markedTarget()
    {
        // With no marked entry the answer is an empty string, so callers can poll with
        // QTRY_COMPARE until the mark appears.
        QQuickItem* marked = find(QStringLiteral("moveTargetSelected"));
        return marked ? marked->property("label").toString() : QString();
    }
    void typeInNameDialog(const QString& name)
    {
        QTRY_VERIFY(find(QStringLiteral("folderNameFieldInput")));
        // Key events go to the item with active focus, so typing before the field has it would
        // lose the text.
        QTRY_VERIFY(find(QStringLiteral("folderNameFieldInput"))->hasActiveFocus());
        window().type(name);
    }

private slots:
    void initTestCase()
    {
        m_service = startServiceForClients();
        m_launcher = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kUrlLauncher));
        // Stands in for the platform's launcher: it records the requested URL, opens nothing and
        // reports success.
        m_launcher->on(QStringLiteral("launchUrl"), [this](const QVariant& arguments) -> QVariant {
            m_launched.append(arguments.toMap().value(QStringLiteral("url")).toString());
            return true;
        });
        Channels::instance().setHandler(QString::fromLatin1(plugins::kUrlLauncher), m_launcher);
    }
    void cleanupTestCase()
    {
        // The handler captures this test object, so it is taken out of the shared channel registry
        // before the object goes away.
        Channels::instance().setHandler(QString::fromLatin1(plugins::kUrlLauncher), nullptr);
        m_service.reset();
    }
    void init() { m_launched.clear(); }
    // QtTest runs init and cleanup around each data row too, so the name dialog cases each get a
    // window of their own.
    void cleanup() { close(); }

    void bytesAreWrittenInTheirLargestUnit_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << qint64(0) << "0 MB";
        // Zero and negative sizes share one text, "0 MB", rather than "0 B".
        QTest::newRow("negative") << qint64(-5) << "0 MB";
        QTest::newRow("one byte") << qint64(1) << "1 B";
        QTest::newRow("under a kilobyte") << qint64(1023) << "1023 B";
        QTest::newRow("a kilobyte") << qint64(1024) << "1.0 KB";
        // From kilobytes up, a value below ten keeps one decimal and a value of ten or more has
        // none: 1536 / 1024 gives "1.5 KB", while 10240 / 1024 gives "10 KB".
        QTest::newRow("ten kilobytes") << qint64(10240) << "10 KB";
        QTest::newRow("one and a half") << qint64(1536) << "1.5 KB";
        QTest::newRow("five megabytes") << qint64(5242880) << "5.0 MB";
        QTest::newRow("ten megabytes") << qint64(10485760) << "10 MB";
        QTest::newRow("gigabytes") << qint64(1610612736) << "1.5 GB";
        // Gigabytes are the last unit, so larger sizes just grow in number: 2^41 / 2^30 = 2048.
        QTest::newRow("beyond gigabytes") << (qint64(1) << 41) << "2048 GB";
    }
    void bytesAreWrittenInTheirLargestUnit()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, shown);
        QCOMPARE(formatBytes(bytes), shown);
    }

    void eachStatusHasItsLine_data()
    {
        QTest::addColumn<DownloadRow>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("queued") << rowOf(DownloadStatus::queued) << text("در صف");
        // A message on a queued row replaces the usual queued text instead of being added to it.
        QTest::newRow("queued, waiting for the connection")
            << rowOf(DownloadStatus::queued, {}, {}, 0, 0, text("در انتظار اتصال")) << text("در انتظار اتصال");
        QTest::newRow("running, rounded") << rowOf(DownloadStatus::running, {}, {}, 0, 0.456) << text("46٪");
        // 0.125 is exact in binary, so this is a true half: 12.5 must go up to 13, where rounding
        // to even would give 12.
        QTest::newRow("running, a half") << rowOf(DownloadStatus::running, {}, {}, 0, 0.125) << text("13٪");
        QTest::newRow("paused") << rowOf(DownloadStatus::paused) << text("متوقف شده");
        // The empty singer and the zero size are left out with their separators; the size does not
        // appear as "0 MB". The quality is written in capitals.
        QTest::newRow("finished, quality alone")
            << rowOf(DownloadStatus::completed, {}, QStringLiteral("high"), 0) << "HIGH";
        QTest::newRow("finished, all three")
            << rowOf(DownloadStatus::completed, text("سارا"), QStringLiteral("max"), 1536) << text("سارا · MAX · 1.5 KB");
        QTest::newRow("failed without a message") << rowOf(DownloadStatus::failed) << text("ناموفق");
        QTest::newRow("failed with one")
            << rowOf(DownloadStatus::failed, {}, {}, 0, 0, text("فضا کافی نیست")) << text("فضا کافی نیست");
    }
    void eachStatusHasItsLine()
    {
        QFETCH(DownloadRow, row);
        QFETCH(QString, line);
        QCOMPARE(DownloadRows::subtitle(row), line);
    }

    void anUntitledDownloadIsNamedByItsPost()
    {
        DownloadRow row = rowOf(DownloadStatus::completed);
        QCOMPARE(DownloadRows::title(row), text("ترک 812"));
        row.title = QStringLiteral("Rain");
        QCOMPARE(DownloadRows::title(row), QStringLiteral("Rain"));
    }

    void aTapPlaysTheFinishedRowsOfTheListFromTheTappedOne()
    {
        QList<DownloadRow> list;
        // Posts 2 and 5 are still running, so the finished ones are 1, 3, 4, 6 and 7. The row at
        // index 3 is post 4, which is third among those five, so the expected start is 2 and not
        // its place in the full list.
        for (qint64 post = 1; post <= 7; ++post) {
            DownloadRow row = rowOf(post == 2 || post == 5 ? DownloadStatus::running : DownloadStatus::completed);
            row.postId = post;
            list.append(row);
        }
        const FinishedTracks fromFourth = finishedTracksFrom(list, list.at(3));
        QCOMPARE(fromFourth.tracks.size(), 5);
        QCOMPARE(fromFourth.start, 2);
        QCOMPARE(fromFourth.tracks.at(2).postId, 4);
        // The track counts as having a source although rowOf sets no file path.
        QVERIFY(fromFourth.tracks.at(2).hasSource);
        // A row that is not in the list falls back to the first track instead of giving an invalid
        // index.
        DownloadRow elsewhere = rowOf(DownloadStatus::completed);
        elsewhere.postId = 99;
        QCOMPARE(finishedTracksFrom(list, elsewhere).start, 0);
    }

    void eachStatusShowsItsButtons()
    {
        open(kPage);
        add(1, DownloadStatus::queued);
        add(2, DownloadStatus::running, {}, {}, 0.3);
        add(3, DownloadStatus::paused);
        add(4, DownloadStatus::failed);
        add(5, DownloadStatus::completed);
        // Post 5 is written last, so once its tile is there the checks below read the other rows
        // without polling.
        QTRY_VERIFY(tile(5));
        const auto shown = [this](qint64 post, const char* name) { return inTile(post, QString::fromLatin1(name)) != nullptr; };
        const auto statusIcon = [this](qint64 post) {
            QQuickItem* button = inTile(post, QStringLiteral("downloadTileStatusButton"));
            // A missing button gives an empty icon name, so the comparison fails with a message
            // instead of dereferencing null.
            return button ? button->property("icon").toString() : QString();
        };
        QVERIFY(!shown(1, "downloadTileStatusButton"));
        QVERIFY(shown(1, "downloadTileDelete"));
        QCOMPARE(statusIcon(2), QStringLiteral("pause"));
        QVERIFY(shown(2, "downloadTileProgress"));
        QCOMPARE(statusIcon(3), QStringLiteral("play_arrow"));
        QCOMPARE(statusIcon(4), QStringLiteral("refresh"));
        QCOMPARE(inTile(4, QStringLiteral("downloadTileStatusButton"))->property("label").toString(), text("تلاش دوباره"));
        // The options button and the finished mark belong to completed rows alone, so the four
        // other statuses must show neither.
        for (qint64 post = 1; post <= 4; ++post) {
            QVERIFY(!shown(post, "downloadTileMore"));
            QVERIFY(!shown(post, "downloadTileDone"));
        }
        QVERIFY(shown(5, "downloadTileDone"));
        QVERIFY(shown(5, "downloadTileMore"));
        QVERIFY(!shown(5, "downloadTileDelete"));
        QVERIFY(!shown(5, "downloadTileStatusButton"));
    }

    void aRunningRowsBarMovesInPlace()
    {
        open(kPage);
        add(1, DownloadStatus::completed);
        add(2, DownloadStatus::running, {}, {}, 0.2);
        QTRY_VERIFY(inTile(2, QStringLiteral("downloadTileProgressFill")));
        // A QPointer turns null when its item is destroyed. If the list rebuilt the tile instead
        // of updating it, the comparisons below would fail, even if a new item landed at the old
        // address.
        QPointer<QQuickItem> running = tile(2);
        QPointer<QQuickItem> other = tile(1);
        QQuickItem* fill = inTile(2, QStringLiteral("downloadTileProgressFill"));
        const qreal before = fill->width();
        // The final check expects three times this width, and with a width of zero it would pass
        // for a bar that never moved.
        QVERIFY(before > 0);

        DownloadStatusUpdate update;
        // Only the progress is filled in. Going from 0.2 to 0.6 makes the bar three times as wide.
        update.progress = 0.6;
        await(db().updateStatus(2, 0, update));
        QTRY_COMPARE(inTile(2, QStringLiteral("downloadTileSubtitle"))->property("text").toString(), text("60٪"));
        QCOMPARE(tile(2), running.data());
        QCOMPARE(tile(1), other.data());
        // Polled because the width may reach its value after the text does; the tolerance of less
        // than one pixel absorbs rounding.
        QTRY_VERIFY(qAbs(fill->width() - before * 3) < 1);
    }

    void aQueuedRowsDeleteCancelsItAtOnce()
    {
        open(kPage);
        add(1, DownloadStatus::queued);
        QTRY_VERIFY(tile(1));
        // No dialog is answered after this click: the row has to leave both the list and the
        // database from the one tap.
        window().click(inTile(1, QStringLiteral("downloadTileDelete")));
        QTRY_VERIFY(!tile(1));
        QVERIFY(!exists(1));
    }

    void theOptionsOfferTheFileOnlyWhenThereIsOne()
    {
        open(kPage);
        QTemporaryDir folder;
        // Only the temporary folder exists; the song is never created. A recorded path is enough
        // for the options to offer the file's location.
        const QString file = folder.filePath(QStringLiteral("song.mp3"));
        add(1, DownloadStatus::completed, file);
        add(2, DownloadStatus::completed);
        QTRY_VERIFY(tile(2));

        window().click(inTile(2, QStringLiteral("downloadTileMore")));
        QTRY_VERIFY(find(QStringLiteral("downloadRowMenuEntries")));
        window().settle();
        QCOMPARE(entries(QStringLiteral("downloadRowMenuEntries")), (QStringList{text("انتقال به پوشه"), text("حذف از دانلودها")}));
        window().key(Qt::Key_Escape);
        // Wait for this menu to go before opening the next, or the following lookup could find the
        // old one and read the wrong row's entries.
        QTRY_VERIFY(!find(QStringLiteral("downloadRowMenuEntries")));

        window().click(inTile(1, QStringLiteral("downloadTileMore")));
        QTRY_VERIFY(find(QStringLiteral("downloadRowMenuEntries")));
        window().settle();
        QCOMPARE(entries(QStringLiteral("downloadRowMenuEntries")),
                 (QStringList{text("انتقال به پوشه"), text("باز کردن محل فایل"), text("حذف از دانلودها")}));
        window().click(entry(QStringLiteral("revealFile")));
        // The launcher receives the folder that holds the file, not the file's own path.
        QTRY_COMPARE(m_launched, QStringList{QUrl::fromLocalFile(folder.path()).toString()});
        QTRY_VERIFY(!find(QStringLiteral("downloadRowMenuEntries")));

        window().click(inTile(1, QStringLiteral("downloadTileMore")));
        QTRY_VERIFY(entry(QStringLiteral("removeDownload")));
        window().click(entry(QStringLiteral("removeDownload")));
        QTRY_VERIFY(!tile(1));
        QVERIFY(!exists(1));
    }

    void revealingAFolderThatIsGoneDoesNothing()
    {
        QTemporaryDir folder;
        // The "gone" subfolder is never made, so the path is well formed but its folder does not
        // exist. The empty path is tried after it.
        const QString file = folder.filePath(QStringLiteral("gone/song.mp3"));
        await(revealFile(file));
        await(revealFile(QString()));
        // Both calls have been awaited to their end, so an empty list can be checked at once
        // without polling.
        QVERIFY(m_launched.isEmpty());
    }

    void theMoveSheetMarksTheFolderAndMoves()
    {
        open(kPage);
        const qint64 mix = await(db().createFolder(QStringLiteral("Mix")));
        const qint64 road = await(db().createFolder(QStringLiteral("Road")));
        add(1, DownloadStatus::completed);
        add(2, DownloadStatus::completed, {}, road);
        QTRY_VERIFY(tile(2));

        openMoveSheet(1);
        // A download that is in no folder has the "no folder" entry marked, so the sheet still
        // shows where it stands.
        QTRY_COMPARE(markedTarget(), text("بدون پوشه"));
        // Leaves the sheet without choosing, and waits for it to go so that the next lookups see
        // only the second row's sheet.
        window().key(Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("moveSheetBody")));

        openMoveSheet(2);
        QTRY_COMPARE(markedTarget(), QStringLiteral("Road"));
        // Looks for the folder by its label, inside the sheet only. Requiring the "entry" property
        // skips inner items, such as a text, that might carry the same label without being the
        // entry.
        QQuickItem* target = QmlWindow::findWhere(find(QStringLiteral("moveSheetBody")), [](QQuickItem* item) {
            return item->property("label").toString() == QStringLiteral("Mix") && item->property("entry").isValid();
        });
        window().click(target);
        QTRY_VERIFY(!find(QStringLiteral("moveSheetBody")));
        // Checked without polling: the new folder must already be stored when the sheet has
        // closed.
        QCOMPARE(stored(2).folderId, std::optional<qint64>(mix));

        openMoveSheet(2);
        // Reopening shows that the mark follows the stored folder, now Mix instead of Road.
        QTRY_COMPARE(markedTarget(), QStringLiteral("Mix"));
        window().click(entry(QStringLiteral("noFolder")));
        QTRY_VERIFY(!find(QStringLiteral("moveSheetBody")));
        QVERIFY(!stored(2).folderId);
    }

    void aFolderMadeInTheMoveSheetTakesTheDownload()
    {
        open(kPage);
        add(1, DownloadStatus::completed);
        QTRY_VERIFY(tile(1));

        openMoveSheet(1);
        window().click(entry(QStringLiteral("createFolder")));
        QTRY_VERIFY(find(QStringLiteral("folderNameDialogBody")));
        // Cancelling the name closes only the dialog: the move sheet stays open for another
        // choice, and no folder is created.
        window().click(find(QStringLiteral("folderNameCancel")));
        QTRY_VERIFY(!find(QStringLiteral("folderNameDialogBody")));
        window().settle();
        QVERIFY(find(QStringLiteral("moveSheetBody")));
        QVERIFY(await(db().watchFolders()->first()).isEmpty());

        window().click(entry(QStringLiteral("createFolder")));
        // The outer spaces must be dropped and the inner one kept, giving "Night Drive".
        typeInNameDialog(QStringLiteral("  Night Drive "));
        window().click(find(QStringLiteral("folderNameSave")));
        // Saving the name also finishes the move. The sheet closes by itself, with no further tap
        // on the new folder.
        QTRY_VERIFY(!find(QStringLiteral("moveSheetBody")));
        const QList<DownloadFolderRow> folders = await(db().watchFolders()->first());
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders.first().name, QStringLiteral("Night Drive"));
        QCOMPARE(stored(1).folderId, std::optional<qint64>(folders.first().id));
    }

    void theNameDialogAnswersATrimmedNameOrNone_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("padded, saved") << QStringLiteral("  Mix  ") << true << QVariant(QStringLiteral("Mix"));
        // A false "saved" means the name is confirmed with the Enter key instead of the save
        // button; the answer must be trimmed just the same.
        QTest::newRow("padded, Enter") << QStringLiteral(" Mix") << false << QVariant(QStringLiteral("Mix"));
        // A name of spaces alone is empty after trimming and counts as no name, written here as an
        // invalid QVariant.
        QTest::newRow("blank") << QStringLiteral("   ") << true << QVariant();
    }
    void theNameDialogAnswersATrimmedNameOrNone()
    {
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        QFETCH(QVariant, answer);
        open(kPage);
        // The outer optional tells whether the dialog has answered yet, the inner one whether the
        // answer holds a name. With a single optional, a blank or cancelled name would look like a
        // dialog still waiting.
        std::optional<std::optional<QString>> named;
        // The coroutine takes its inputs as parameters, which are copied into its frame, instead
        // of capturing them. The result pointer refers to a local of the test, so the answer has
        // to arrive before the test returns.
        auto asked = [](QPointer<QQuickItem> opener, std::optional<std::optional<QString>>* into) -> QCoro::Task<> {
            *into = co_await nameDialog(opener, QStringLiteral("title"));
        };
        // Started without awaiting it, because the test itself must go on to type into the dialog
        // the coroutine is waiting for.
        detach(asked(window().find(QStringLiteral("opener")), &named));
        typeInNameDialog(typed);
        if (saved)
            window().click(find(QStringLiteral("folderNameSave")));
        else
            window().key(Qt::Key_Return);
        QTRY_VERIFY(named.has_value());
        // Turns an answer without a name into an invalid QVariant, so the blank case compares
        // equal to its expected value.
        QCOMPARE(named->has_value() ? QVariant(**named) : QVariant(), answer);
    }

    void theNameDialogStartsWithTheGivenNameAndCancelsToNone()
    {
        open(kPage);
        std::optional<std::optional<QString>> named;
        // The third argument is the name the field starts with, as when an existing folder is
        // renamed.
        auto asked = [](QPointer<QQuickItem> opener, std::optional<std::optional<QString>>* into) -> QCoro::Task<> {
            *into = co_await nameDialog(opener, QStringLiteral("title"), QStringLiteral("Old"));
        };
        detach(asked(window().find(QStringLiteral("opener")), &named));
        QTRY_VERIFY(find(QStringLiteral("folderNameFieldInput")));
        QCOMPARE(find(QStringLiteral("folderNameFieldInput"))->property("text").toString(), QStringLiteral("Old"));
        window().click(find(QStringLiteral("folderNameCancel")));
        QTRY_VERIFY(named.has_value());
        // Cancelling gives no name even though the field still holds "Old", so a caller can tell
        // it from saving the name unchanged.
        QVERIFY(!named->has_value());
    }
};

LIRAFON_TEST_MAIN(TestDownloadRows)
#include "tst_download_rows.moc"
