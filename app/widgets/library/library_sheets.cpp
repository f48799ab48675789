#include "library_sheets.h"

#include "library_texts.h"
#include "playlist_form_state.h"
#include "widgets/sheet_outcome.h"

#include "core/network/api_exception.h"
#include "providers/library_providers.h"
#include "core/state/holder.h"
#include "core/utils/uncaught_errors.h"
#include "widgets/snack_bar.h"

namespace lirafon {

namespace {

ProviderContainer* containerOf(const QQuickItem* item)
{
    return item ? attachedContainer(qmlEngine(item)) : nullptr;
}

void closeSheet(QObject* sheet)
{
    if (sheet)
        QMetaObject::invokeMethod(sheet, "close");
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
    return [](QPointer<QQuickItem> opener) -> QCoro::Task<QVariant> {
        const std::optional<UserPlaylist> playlist = co_await createPlaylist(opener);
        co_return playlist ? QVariant::fromValue(*playlist) : QVariant();
    }(opener);
}

QCoro::Task<std::optional<UserPlaylist>> LibrarySheets::createPlaylist(QPointer<QQuickItem> opener)
{
    ProviderContainer* holders = containerOf(opener);
    if (!holders)
        co_return std::nullopt;
    auto outcome = std::make_shared<SheetOutcome>();
    auto form = std::make_shared<PlaylistFormState>(*holders);
    QQmlEngine::setObjectOwnership(form.get(), QQmlEngine::CppOwnership);
    if (!openSheet(opener, QStringLiteral("library/CreatePlaylistSheet.qml"),
                   {{QStringLiteral("form"), QVariant::fromValue(form.get())}}, outcome.get()))
        co_return std::nullopt;
    const QVariant answer = co_await outcomeOf(outcome);
    if (!answer.canConvert<UserPlaylist>())
        co_return std::nullopt;
    co_return answer.value<UserPlaylist>();
}

void LibrarySheets::addToPlaylist(QObject* sheet, QQuickItem* opener, const QString& playlistId, double postId,
                                  int trackIndex)
{
    closeSheet(sheet);
    if (ProviderContainer* holders = containerOf(opener))
        detach(add(holders, opener, playlistId, qint64(postId), trackIndex));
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
    if (!created || !sheet)
        co_return;
    addToPlaylist(sheet, opener, created->id, double(postId), trackIndex);
}

QCoro::Task<> LibrarySheets::add(QPointer<ProviderContainer> holders, QPointer<QQuickItem> opener, QString playlistId,
                                 qint64 postId, int trackIndex)
{
    try {
        const bool added = co_await LibraryActions::library(*holders)->addTrack(std::move(playlistId), postId, trackIndex);
        if (opener)
            CvSnackBar::instance().show(QString::fromUtf8(added ? library_texts::kTrackAdded : library_texts::kAlreadyInPlaylist));
    } catch (const ApiException& error) {
        if (opener)
            CvSnackBar::instance().show(error.message());
        co_return;
    }
    if (holders)
        LibraryActions::refreshLibrary(*holders);
}

} // namespace lirafon
