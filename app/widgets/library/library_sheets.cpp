/*
 * Opens the playlist sheets and carries out their choices in detached coroutines. Writes to an
 * existing playlist are passed as functions to run, which calls them with the library, tells their
 * answer and refreshes. Creating and editing go through openForm instead, where a form state does
 * the work and the sheet's answer comes back through a SheetOutcome. Views are held weakly across
 * waits and checked again after them.
 */
#include "library_sheets.h"

#include "library_texts.h"
#include "playlist_form_state.h"
#include "widgets/confirm_dialog.h"
#include "widgets/sheet_outcome.h"

#include "core/network/api_exception.h"
#include "providers/library_providers.h"
#include "core/state/holder.h"
#include "core/utils/uncaught_errors.h"
#include "widgets/snack_bar.h"

namespace lirafon {

namespace {

// A null item gives a null container, on which run and openForm end without doing anything.
ProviderContainer* containerOf(const QQuickItem* item)
{
    return item ? attachedContainer(qmlEngine(item)) : nullptr;
}

void closeSheet(QObject* sheet)
{
    // Called by name through the meta-object, so no C++ type of the popup is needed; a sheet
    // already gone is passed over.
    if (sheet)
        QMetaObject::invokeMethod(sheet, "close");
}

// The parameters are taken by value so that the coroutine's own frame keeps them, and the library,
// alive while it is suspended.
QCoro::Task<QString> addTrack(std::shared_ptr<LibraryRepository> library, QString playlistId, qint64 postId, int trackIndex)
{
    const bool added = co_await library->addTrack(playlistId, postId, trackIndex);
    // False from the service is not an error: it is told as the track being in the playlist
    // already.
    co_return QString::fromUtf8(added ? library_texts::kTrackAdded : library_texts::kAlreadyInPlaylist);
}

QCoro::Task<QString> setPublic(std::shared_ptr<LibraryRepository> library, QString playlistId, bool isPublic)
{
    co_await library->update(playlistId, isPublic);
    // An empty text makes run show no message.
    co_return QString();
}

QCoro::Task<QString> deleteOne(std::shared_ptr<LibraryRepository> library, QString playlistId)
{
    co_await library->deletePlaylist(playlistId);
    co_return QString();
}

// A write whose outcome nobody waits for.
QCoro::Task<> regardless(QCoro::Task<bool> writing)
{
    // Waiting here drops the bool and leaves a task without a result for detach; an exception
    // still passes through.
    co_await std::move(writing);
}

} // namespace

void LibrarySheets::showAddToPlaylistSheet(QQuickItem* opener, double postId, int trackIndex)
{
    // The add sheet answers nothing: it acts through addToPlaylist and addToNewPlaylist.
    openSheet(opener, QStringLiteral("library/AddToPlaylistSheet.qml"),
              {{QStringLiteral("opener"), QVariant::fromValue(opener)},
               {QStringLiteral("postId"), postId},
               {QStringLiteral("trackIndex"), trackIndex}},
              nullptr);
}

QCoro::QmlTask LibrarySheets::showCreatePlaylistSheet(QQuickItem* opener)
{
    // The lambda captures nothing and takes the opener as a parameter: parameters are copied into
    // the coroutine's frame, while captures would die with the lambda object at the end of this
    // statement.
    return [](QPointer<QQuickItem> opener) -> QCoro::Task<QVariant> {
        const std::optional<UserPlaylist> playlist = co_await createPlaylist(opener);
        co_return playlist ? QVariant::fromValue(*playlist) : QVariant();
    }(opener);
}

QCoro::Task<std::optional<UserPlaylist>> LibrarySheets::createPlaylist(QPointer<QQuickItem> opener)
{
    return openForm(opener, std::nullopt);
}

void LibrarySheets::showEditPlaylistSheet(QQuickItem* opener, const UserPlaylist& playlist)
{
    // Nobody waits for the edited playlist: the library's lists show it once refreshed.
    detach([](QPointer<QQuickItem> opener, UserPlaylist playlist) -> QCoro::Task<> {
        QCoro::Task<std::optional<UserPlaylist>> editing = openForm(opener, std::move(playlist));
        co_await editing;
    }(opener, playlist));
}

QCoro::Task<std::optional<UserPlaylist>> LibrarySheets::openForm(QPointer<QQuickItem> opener, std::optional<UserPlaylist> editing)
{
    ProviderContainer* holders = containerOf(opener);
    if (!holders)
        co_return std::nullopt;
    // The sheet gets raw pointers to the outcome and the form; the shared pointers in this frame
    // keep both alive until the answer arrives.
    auto outcome = std::make_shared<SheetOutcome>();
    auto form = std::make_shared<PlaylistFormState>(*holders, std::move(editing));
    // Without this the QML engine could claim the parentless form and delete it by garbage
    // collection, although the shared pointer owns it. It must come before the form is handed to
    // the sheet.
    QQmlEngine::setObjectOwnership(form.get(), QQmlEngine::CppOwnership);
    if (!openSheet(opener, QStringLiteral("library/PlaylistFormSheet.qml"),
                   {{QStringLiteral("form"), QVariant::fromValue(form.get())}}, outcome.get()))
        co_return std::nullopt;
    const QVariant answer = co_await outcomeOf(outcome);
    // A dismissed sheet leaves no playlist in the answer, which becomes nullopt here.
    if (!answer.canConvert<UserPlaylist>())
        co_return std::nullopt;
    co_return answer.value<UserPlaylist>();
}

void LibrarySheets::addToPlaylist(QObject* sheet, QQuickItem* opener, const QString& playlistId, double postId,
                                  int trackIndex)
{
    closeSheet(sheet);
    // The container comes from the opener, not from the sheet just told to close. The playlist id
    // is captured by value, since the reference ends with this call.
    detach(regardless(run(containerOf(opener), opener, playlistId,
                          [playlistId, postId = qint64(postId), trackIndex](std::shared_ptr<LibraryRepository> library) {
                              return addTrack(std::move(library), playlistId, postId, trackIndex);
                          })));
}

void LibrarySheets::addToNewPlaylist(QObject* sheet, QQuickItem* opener, double postId, int trackIndex)
{
    detach(addToNew(sheet, opener, qint64(postId), trackIndex));
}

QCoro::Task<> LibrarySheets::addToNew(QPointer<QObject> sheet, QPointer<QQuickItem> opener, qint64 postId,
                                      int trackIndex)
{
    // The create sheet opens over the add sheet; dismissing it leaves the add sheet open.
    const std::optional<UserPlaylist> created =
        co_await createPlaylist(sheet ? sheet->property("contentItem").value<QQuickItem*>() : nullptr);
    // If the add sheet went away while the form was open, the new playlist stays but the track is
    // not added.
    if (!created || !sheet)
        co_return;
    // This also closes the add sheet, so both ways of choosing a playlist end alike.
    addToPlaylist(sheet, opener, created->id, double(postId), trackIndex);
}

void LibrarySheets::showPlaylistMenu(QQuickItem* opener, const UserPlaylist& playlist, const QJSValue& onDeleted)
{
    openSheet(opener, QStringLiteral("library/PlaylistMenu.qml"),
              {{QStringLiteral("opener"), QVariant::fromValue(opener)},
               {QStringLiteral("playlist"), QVariant::fromValue(playlist)},
               {QStringLiteral("deletedAction"), onDeleted.isCallable() ? QVariant::fromValue(onDeleted) : QVariant()}},
              nullptr);
}

void LibrarySheets::flipPlaylistVisibility(QQuickItem* opener, const UserPlaylist& playlist)
{
    // The wanted state is the opposite of the playlist as the caller passed it: a public one is
    // sent false.
    detach(regardless(run(containerOf(opener), opener, playlist.id,
                          [id = playlist.id, isPublic = !playlist.isPublic](std::shared_ptr<LibraryRepository> library) {
                              return setPublic(std::move(library), id, isPublic);
                          })));
}

void LibrarySheets::deletePlaylist(QQuickItem* opener, const UserPlaylist& playlist, const QJSValue& onDeleted)
{
    detach(confirmThenDelete(opener, playlist, onDeleted));
}

QCoro::Task<> LibrarySheets::confirmThenDelete(QPointer<QQuickItem> opener, UserPlaylist playlist, QJSValue onDeleted)
{
    const QString message = QStringLiteral("«") + playlist.title + QString::fromUtf8(library_texts::kDeleteQuestionEnd);
    QCoro::Task<bool> asking = confirmDialog(opener, QString::fromUtf8(library_texts::kDeleteTitle), message,
                                             QString::fromUtf8(library_texts::kDeleteConfirm), CvDialogs::Deletion);
    // An opener that went away during the question cancels the deletion, even when the answer was
    // yes.
    if (!co_await asking || !opener)
        co_return;
    QCoro::Task<bool> deleting = run(containerOf(opener), opener, playlist.id, [id = playlist.id](std::shared_ptr<LibraryRepository> library) {
        return deleteOne(std::move(library), id);
    });
    // True comes only after a successful write, so a refused deletion never calls back. The opener
    // is checked again because the write was another wait.
    if (co_await deleting && opener && onDeleted.isCallable())
        onDeleted.call();
}

QCoro::Task<bool> LibrarySheets::run(QPointer<ProviderContainer> holders, QPointer<QQuickItem> opener, QString playlistId,
                                     Write write)
{
    if (!holders)
        co_return false;
    QString told;
    try {
        // The write function is a parameter and so lives in this frame, keeping the lambda and its
        // captures valid until the task it returned is done.
        QCoro::Task<QString> writing = write(LibraryActions::library(*holders));
        told = co_await writing;
    } catch (const ApiException& error) {
        // A refusal is told only while the opener exists, but either way the caller gets false and
        // nothing is refreshed. Exceptions of other types pass on to the caller.
        if (opener)
            CvSnackBar::instance().show(error.message());
        co_return false;
    }
    if (opener && !told.isEmpty())
        CvSnackBar::instance().show(told);
    // The container may have gone during the wait, so it is checked again. The refresh is asked
    // for before true is returned, hence before confirmThenDelete calls onDeleted.
    if (holders)
        LibraryActions::refreshPlaylist(*holders, playlistId);
    co_return true;
}

} // namespace lirafon
