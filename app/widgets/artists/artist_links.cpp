/*
 * Takes artists in whatever form QML passes them, settles on one and pushes that artist's page.
 * The conversion runs before any coroutine starts, so open() and pick() work on their own copies
 * of the list. The caller is held by QPointer because its view can be destroyed while a picker is
 * open.
 */
#include "artist_links.h"

#include "widgets/sheet_outcome.h"

#include "core/router/locations.h"
#include "core/router/router.h"
#include "core/state/holder.h"
#include "core/state/record_list_model.h"
#include "core/utils/breakpoints.h"
#include "core/utils/uncaught_errors.h"

#include <QJSValue>
#include <QQuickWindow>

namespace lirafon {

QList<ArtistRef> ArtistLinks::artistRefsFrom(const QVariant& artists)
{
    if (artists.metaType() == QMetaType::fromType<QList<ArtistRef>>())
        return artists.value<QList<ArtistRef>>();
    const QVariant plain = artists.metaType() == QMetaType::fromType<QJSValue>() ? artists.value<QJSValue>().toVariant() : artists;
    QList<ArtistRef> refs;
    // A value that is no list gives no items and so an empty result. A field missing from an
    // object takes its type's default: an absent id becomes 0, which open() refuses to navigate
    // to.
    for (const QVariant& item : plain.toList()) {
        if (item.metaType() == QMetaType::fromType<ArtistRef>()) {
            refs.append(item.value<ArtistRef>());
        } else {
            const QVariantMap fields = item.toMap();
            ArtistRef ref;
            ref.id = fields.value(QStringLiteral("id")).toLongLong();
            ref.name = fields.value(QStringLiteral("name")).toString();
            ref.image = fields.value(QStringLiteral("image")).toString();
            ref.deeplink = fields.value(QStringLiteral("deeplink")).toString();
            ref.shareUrl = fields.value(QStringLiteral("shareUrl")).toString();
            refs.append(ref);
        }
    }
    return refs;
}

void ArtistLinks::openArtists(QQuickItem* caller, const QVariant& artists)
{
    detach(open(caller, artistRefsFrom(artists)));
}

QCoro::QmlTask ArtistLinks::showArtistPicker(QQuickItem* caller, const QVariant& artists)
{
    // The lambda captures nothing and takes parameters instead: those are copied into the
    // coroutine, while captures would be gone with the temporary lambda at the first suspension.
    return [](QPointer<QQuickItem> caller, QList<ArtistRef> artists) -> QCoro::Task<QVariant> {
        const std::optional<ArtistRef> chosen = co_await pick(caller, std::move(artists));
        co_return chosen ? QVariant::fromValue(*chosen) : QVariant();
    }(caller, artistRefsFrom(artists));
}

QCoro::Task<> ArtistLinks::open(QPointer<QQuickItem> caller, QList<ArtistRef> artists)
{
    if (artists.isEmpty())
        co_return;
    std::optional<ArtistRef> chosen = artists.first();
    if (artists.size() > 1)
        chosen = co_await pick(caller, artists);
    // The caller is tested again here, after the wait, because qmlEngine() below needs a living
    // item.
    if (!chosen || !caller || chosen->id <= 0)
        co_return;
    if (ProviderContainer* holders = attachedContainer(qmlEngine(caller)))
        holders->read(routerProvider)->push(Locations::build({QStringLiteral("artist"), QString::number(chosen->id)}));
}

QCoro::Task<std::optional<ArtistRef>> ArtistLinks::pick(QPointer<QQuickItem> caller, QList<ArtistRef> artists)
{
    if (!caller || !caller->window())
        co_return std::nullopt;
    auto outcome = std::make_shared<SheetOutcome>();
    auto rows = std::make_shared<RecordListModel<ArtistRef>>();
    // The shared pointer owns the model, so the QML engine must not delete it as well. Both it and
    // the outcome stay alive in the coroutine while the picker is open.
    QQmlEngine::setObjectOwnership(rows.get(), QQmlEngine::CppOwnership);
    rows->setRecords(artists);
    const bool dialog = Breakpoints::isDesktopShell(caller->window()->width());
    if (!openSheet(caller, dialog ? QStringLiteral("artists/ArtistPickerDialog.qml") : QStringLiteral("artists/ArtistPickerSheet.qml"),
                   {{QStringLiteral("artists"), QVariant::fromValue(static_cast<QAbstractItemModel*>(rows.get()))}},
                   outcome.get()))
        co_return std::nullopt;
    const QVariant index = co_await outcomeOf(outcome);
    // The picker answers with a row number, and rows keep the order of artists. An invalid value
    // means no choice; the range is checked because at() needs an existing index.
    if (!index.isValid() || index.toInt() < 0 || index.toInt() >= artists.size())
        co_return std::nullopt;
    co_return artists.at(index.toInt());
}

} // namespace lirafon
