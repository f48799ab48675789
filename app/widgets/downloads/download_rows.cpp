/*
 * Turns download rows into display text and passes the user's actions on them to the download
 * service. The free functions work only from their arguments, and the DownloadRows methods called
 * from QML build on them. An action looks up the container of its QML engine, reads the service
 * from it and detaches the coroutine it gets back, so QML never waits for the work to end. With no
 * container, these actions do nothing beyond a warning. Playing takes another path: the list's
 * finished rows become tracks and go to the player with a start index.
 */
#include "download_rows.h"

#include "download_row_texts.h"

#include "core/state/holder.h"
#include "core/state/record_list_model.h"
#include "core/state/root_providers.h"
#include "core/utils/uncaught_errors.h"
#include "services/download/download_service.h"
#include "widgets/player/play_actions.h"
#include "widgets/sheet_outcome.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QVariantMap>

#include <cmath>

namespace lirafon {

namespace row_texts = download_row_texts;

// Divides by 1024 until the value fits its unit: 1536 bytes become 1.5 and give "1.5 KB", while
// 15728640 become 15 and give "15 MB".
QString formatBytes(qint64 bytes)
{
    if (bytes < 1)
        return QStringLiteral("0 MB");
    static const char* const units[] = {"B", "KB", "MB", "GB"};
    double value = double(bytes);
    int unit = 0;
    // The bound on unit keeps the index inside the four names, so larger counts stay in GB: 5 *
    // 1024 GB reads "5120 GB".
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    const int decimals = value < 10 && unit > 0 ? 1 : 0;
    return QString::number(value, 'f', decimals) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

// Sets hasSource without looking at the row's status, so callers must pass finished downloads
// only, as finishedTracksFrom does.
TrackLight toTrack(const DownloadRow& row)
{
    TrackLight track;
    track.postId = row.postId;
    track.trackIndex = row.trackIndex;
    track.title = row.title;
    track.singer = row.singer;
    track.cover = row.cover;
    track.isAlbum = false;
    track.hasSource = true;
    return track;
}

QCoro::Task<> revealFile(QString path)
{
    const QString folder = QFileInfo(path).path();
    // Only the folder is tested, not the file, so a file deleted since then still opens the place
    // it was in.
    if (path.isEmpty() || !QFileInfo(folder).isDir())
        co_return;
    QVariantMap arguments;
    // The path is made absolute first because the launcher gets nothing but the URL, and a
    // relative one would not tell it where the folder is.
    arguments.insert(QStringLiteral("url"), QUrl::fromLocalFile(QDir(folder).absolutePath()).toString());
    // Made apart from the wait, as GCC 12 wants of by-value arguments.
    auto launching = Channels::invoke(QString::fromLatin1(plugins::kUrlLauncher), QStringLiteral("launchUrl"), arguments);
    try {
        // What the launcher answers changes nothing: a folder it cannot open shows nothing either.
        co_await std::move(launching);
    } catch (const std::exception&) {
    }
}

QString downloadTitle(const DownloadRow& row)
{
    return row.title.isEmpty() ? QString::fromUtf8(row_texts::kUntitledPrefix) + QString::number(row.postId) : row.title;
}

// Expects a fraction, with 1 for complete: 0.125 gives 12.5, which rounds to 13.
QString progressPercent(double progress)
{
    return QString::number(std::lround(progress * 100)) + QString::fromUtf8(row_texts::kPercent);
}

QString downloadSubtitle(const DownloadRow& row)
{
    switch (row.status) {
    case DownloadStatus::queued:
        // The service's note of why it waits, when there is one.
        return row.error.isEmpty() ? QString::fromUtf8(row_texts::kQueued) : row.error;
    case DownloadStatus::running:
        return progressPercent(row.progress);
    case DownloadStatus::paused:
        return QString::fromUtf8(row_texts::kPaused);
    case DownloadStatus::completed: {
        // Unknown parts are left out before joining, so no separator stands alone: no singer,
        // quality "low" and 5242880 bytes give "LOW · 5.0 MB".
        QStringList parts;
        if (!row.singer.isEmpty())
            parts.append(row.singer);
        if (!row.quality.isEmpty())
            parts.append(row.quality.toUpper());
        // Without this test an unknown size would read "0 MB".
        if (row.sizeBytes > 0)
            parts.append(formatBytes(row.sizeBytes));
        return parts.join(QString::fromUtf8(row_texts::kPartsSeparator));
    }
    case DownloadStatus::failed:
        return row.error.isEmpty() ? QString::fromUtf8(row_texts::kFailed) : row.error;
    }
    return {};
}

FinishedTracks finishedTracksFrom(const QList<DownloadRow>& list, const DownloadRow& row)
{
    FinishedTracks finished;
    for (const DownloadRow& listed : list) {
        if (listed.status != DownloadStatus::completed)
            continue;
        // Taken before the append, so the size is the index this track is about to get. With A
        // finished, B failed and C finished, asking for C gives the tracks A and C and start 1. If
        // several finished rows share the post id and index, the last one sets the start.
        if (listed.postId == row.postId && listed.trackIndex == row.trackIndex)
            finished.start = int(finished.tracks.size());
        finished.tracks.append(toTrack(listed));
    }
    return finished;
}

QString DownloadRows::statusIcon(const DownloadRow& row)
{
    switch (row.status) {
    case DownloadStatus::running:
        return QStringLiteral("pause");
    case DownloadStatus::paused:
        return QStringLiteral("play_arrow");
    case DownloadStatus::failed:
        return QStringLiteral("refresh");
    case DownloadStatus::queued:
    case DownloadStatus::completed:
        break;
    }
    return {};
}

// Covers the same statuses as statusIcon and statusAction; a status added to one needs adding to
// the others, or the button's icon, tooltip and effect disagree.
QString DownloadRows::statusLabel(const DownloadRow& row)
{
    switch (row.status) {
    case DownloadStatus::running:
        return pauseLabel();
    case DownloadStatus::paused:
        return resumeLabel();
    case DownloadStatus::failed:
        return retryLabel();
    case DownloadStatus::queued:
    case DownloadStatus::completed:
        break;
    }
    return {};
}

// A queued or completed row falls through and nothing happens. For a failed row the row itself is
// not passed on, since the retry covers all failures.
void DownloadRows::statusAction(const DownloadRow& row)
{
    if (row.status == DownloadStatus::running)
        pause(row);
    else if (row.status == DownloadStatus::paused)
        resume(row);
    else if (row.status == DownloadStatus::failed)
        retryFailed();
}

QList<DownloadRow> DownloadRows::rowsOf(const QAbstractItemModel* list)
{
    // QML hands over only the base model type, so the cast finds out whether the records are
    // really download rows. A null list also fails the cast but returns empty without the warning.
    if (const auto* model = dynamic_cast<const RecordListModel<DownloadRow>*>(list))
        return model->records();
    if (list)
        qWarning("DownloadRows: a list of downloads is not a list model of DownloadRow records");
    return {};
}

void DownloadRows::play(QAbstractItemModel* list, const DownloadRow& row)
{
    ProviderContainer* holders = container();
    // A row that is not completed would be missing from the finished tracks, and start would stay
    // 0, playing the list's first track instead of the one asked for.
    if (!holders || row.status != DownloadStatus::completed)
        return;
    FinishedTracks finished = finishedTracksFrom(rowsOf(list), row);
    detach(PlayActions::playAll(*holders, std::move(finished.tracks), finished.start));
}

// The null test covers an engine without a container, for this and the other service calls below.
// Detaching lets the method return while the service still works.
void DownloadRows::pause(const DownloadRow& row)
{
    if (const auto downloads = service())
        detach(downloads->pause(row));
}

void DownloadRows::resume(const DownloadRow& row)
{
    if (const auto downloads = service())
        detach(downloads->resume(row));
}

void DownloadRows::retryFailed()
{
    if (const auto downloads = service())
        detach(downloads->retryFailed());
}

void DownloadRows::cancel(const DownloadRow& row)
{
    if (const auto downloads = service())
        detach(downloads->cancel(row));
}

void DownloadRows::remove(const DownloadRow& row)
{
    if (const auto downloads = service())
        detach(downloads->remove(row));
}

void DownloadRows::removeThen(const DownloadRow& row, const QJSValue& done)
{
    if (const auto downloads = service())
        detach(removeAndCall(downloads, row, done));
}

// A static coroutine with by-value parameters: they live in its frame, so the service, the row and
// the callback outlast the QML call that started it.
QCoro::Task<> DownloadRows::removeAndCall(std::shared_ptr<DownloadService> downloads, DownloadRow row, QJSValue done)
{
    auto removing = downloads->remove(std::move(row));
    co_await std::move(removing);
    // Reached only when the removal did not throw. Anything that is not a function, such as
    // undefined, is passed over.
    if (done.isCallable())
        done.call();
}

void DownloadRows::revealFile(const QString& path)
{
    // The namespace is needed: the bare name would find this method instead of the free function.
    detach(lirafon::revealFile(path));
}

// The menu gets its own copy of the row, as it was when the sheet opened; later progress does not
// reach that copy.
void DownloadRows::showMenu(QQuickItem* opener, const DownloadRow& row)
{
    openSheet(opener, QStringLiteral("downloads/DownloadRowMenu.qml"),
              {{QStringLiteral("opener"), QVariant::fromValue(opener)}, {QStringLiteral("row"), QVariant::fromValue(row)}},
              nullptr);
}

ProviderContainer* DownloadRows::container() const
{
    ProviderContainer* found = attachedContainer(qmlEngine(this));
    if (!found)
        qWarning("DownloadRows: no ProviderContainer is attached to this QML engine");
    return found;
}

// Returns null when there is no container, so callers must test the result before use.
std::shared_ptr<DownloadService> DownloadRows::service() const
{
    ProviderContainer* holders = container();
    return holders ? holders->read(downloadServiceProvider) : nullptr;
}

// The label constants hold Persian text in UTF-8 bytes, so each is decoded as UTF-8; a Latin-1
// conversion would garble it.
QString DownloadRows::pauseLabel() { return QString::fromUtf8(row_texts::kPause); }
QString DownloadRows::resumeLabel() { return QString::fromUtf8(row_texts::kResume); }
QString DownloadRows::retryLabel() { return QString::fromUtf8(row_texts::kRetry); }
QString DownloadRows::deleteLabel() { return QString::fromUtf8(row_texts::kDelete); }
QString DownloadRows::moreLabel() { return QString::fromUtf8(row_texts::kMore); }
QString DownloadRows::moveToFolderLabel() { return QString::fromUtf8(row_texts::kMoveToFolder); }
QString DownloadRows::revealFileLabel() { return QString::fromUtf8(row_texts::kRevealFile); }
QString DownloadRows::removeDownloadLabel() { return QString::fromUtf8(row_texts::kRemoveDownload); }

} // namespace lirafon
