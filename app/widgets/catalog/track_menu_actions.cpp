/*
 * Opens the track menu as a sheet and carries out two of its entries on behalf of the opener. The
 * favourite toggle is a short-lived child object whose signals report the answer and end its life.
 * Sharing runs as a detached coroutine that turns its outcome into a snackbar, a dialog or
 * nothing. The sheets opened here are given no outcome object, as no answer is awaited.
 */
#include "track_menu_actions.h"

#include "widgets/library/favorite_toggle.h"
#include "widgets/sheet_outcome.h"
#include "widgets/snack_bar.h"

#include "core/state/holder.h"
#include "core/platform/cv_share.h"
#include "core/utils/uncaught_errors.h"

namespace lirafon {

void TrackMenuActions::showTrackMenu(QQuickItem* opener, const QVariant& artists, const TrackLight& track,
                                     bool isFavorite, const QVariant& lyric, const QJSValue& onChanged,
                                     const QJSValue& onRemoveFromPlaylist)
{
    // Anything but a function becomes an invalid QVariant, so the menu can tell by the property
    // alone whether there is an action to call.
    const auto action = [](const QJSValue& given) { return given.isCallable() ? QVariant::fromValue(given) : QVariant(); };
    openSheet(opener, QStringLiteral("catalog/TrackMenu.qml"),
              {{QStringLiteral("opener"), QVariant::fromValue(opener)},
               {QStringLiteral("track"), QVariant::fromValue(track)},
               {QStringLiteral("artists"), artists.isValid() ? artists : QVariantList()},
               {QStringLiteral("isFavorite"), isFavorite},
               {QStringLiteral("lyric"), lyric},
               {QStringLiteral("changedAction"), action(onChanged)},
               {QStringLiteral("removeFromPlaylistAction"), action(onRemoveFromPlaylist)}},
              nullptr);
}

void TrackMenuActions::toggleFavorite(QQuickItem* opener, double postId, int trackIndex, bool isFavorite,
                                      const QJSValue& onChanged)
{
    // The container is found through the opener's engine; without an opener or a container the tap
    // does nothing.
    ProviderContainer* holders = opener ? attachedContainer(qmlEngine(opener)) : nullptr;
    if (!holders)
        return;
    // The toggle lives in the opener for one tap: it goes with the opener, and after its answer.
    auto* toggle = new FavoriteToggle(opener);
    toggle->setContainer(holders);
    // QML numbers arrive as double, which holds whole numbers exactly up to 2^53.
    toggle->setPostId(qint64(postId));
    toggle->setTrackIndex(trackIndex);
    toggle->setIsFav(isFavorite);
    // The call comes before the connections below: a shown state flipped inside it must not reach
    // the deleteLater() meant for a refusal.
    toggle->toggle();
    // From here the shown state moves only when a refusal brings it back.
    QObject::connect(toggle, &FavoriteToggle::shownChanged, toggle, &QObject::deleteLater);
    QObject::connect(toggle, &FavoriteToggle::toggled, toggle, [toggle, onChanged](bool added) {
        // Deletion waits for the event loop, so the rest of this handler still runs with its
        // captures intact.
        toggle->deleteLater();
        if (!added)
            CvSnackBar::instance().show(QString::fromUtf8(track_menu_texts::kRemovedFromFavorites));
        if (onChanged.isCallable())
            QJSValue(onChanged).call();
    });
}

void TrackMenuActions::shareTrack(QQuickItem* opener, const QString& title, const QString& url, double postId,
                                  const QString& singer)
{
    detach(shareAndTell(opener, title, url, qint64(postId), singer));
}

QCoro::Task<> TrackMenuActions::shareAndTell(QPointer<QQuickItem> opener, QString title, QString url, qint64 postId,
                                             QString singer)
{
    // The texts were taken by value, so they outlive the caller's references and can be moved on.
    const CvShare::Result result = co_await CvShare::item(std::move(title), std::move(url), postId, std::move(singer));
    if (!opener)
        co_return;
    switch (result.outcome) {
    case CvShare::Outcome::copied:
        CvSnackBar::instance().show(CvShare::linkCopiedText());
        break;
    case CvShare::Outcome::showLink:
        openSheet(opener, QStringLiteral("catalog/ShareLinkDialog.qml"), {{QStringLiteral("link"), result.link}}, nullptr);
        break;
    case CvShare::Outcome::shared:
    case CvShare::Outcome::nothing:
        break;
    }
}

} // namespace lirafon
