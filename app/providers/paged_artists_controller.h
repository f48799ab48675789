// The two paged lists of artists: the archive of all singers, 60 a page in the service's order, and
// the popular singers, 30 a page by views. Each starts with page 1 when first watched and again
// when the repository holder changes; loadMore appends the next page.
#pragma once

#include "catalog_providers.h"
#include "paged_list_controller.h"

#include "data/models/artist.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroQmlTask>

#include <optional>

namespace lirafon {

class PagedArtistsController : public PagedStateController<Artist> {
    Q_OBJECT
    // The artists loaded so far, row by row.
    Q_PROPERTY(QAbstractItemModel* items READ itemsModel CONSTANT)

public:
    QCoro::Task<PagedState<Artist>> build(RefHandle ref);
    Q_INVOKABLE QCoro::QmlTask loadMore() { return loadNextPage(); }

protected:
    PagedArtistsController(qint64 pageSize, std::optional<QString> orderby);

    QCoro::Task<Paged<Artist>> fetchPage(RefHandle build, qint64 page) override;

private:
    qint64 m_pageSize;
    std::optional<QString> m_orderby;
};

class ArtistArchiveController : public PagedArtistsController {
    Q_OBJECT

public:
    static constexpr qint64 kPageSize = 60;
    ArtistArchiveController()
        : PagedArtistsController(kPageSize, std::nullopt)
    {
    }
};

class PopularArtistsController : public PagedArtistsController {
    Q_OBJECT

public:
    static constexpr qint64 kPageSize = 30;
    PopularArtistsController()
        : PagedArtistsController(kPageSize, QStringLiteral("views"))
    {
    }
};

inline const NotifierProvider<ArtistArchiveController> artistArchiveProvider;
inline const NotifierProvider<PopularArtistsController> popularArtistsProvider;

} // namespace lirafon
