// The read side of the catalog on the service: the home page, posts, artists, official playlists,
// explore groups, taxonomies and their terms, searches with the recent and trending ones, and the
// comments of reels (read and write). One request per operation, its reply read into the records;
// no state and no cache (the holders keep what was read). Failures of the service reach the caller
// as ApiException; a reply with a value of the wrong JSON type as JsonTypeError; a taxonomy or
// collection name that cannot be a path segment as InvalidPathName, before any request.
#pragma once

#include "data/models/admin_playlist.h"
#include "data/models/artist.h"
#include "data/models/explore_group.h"
#include "data/models/home_section.h"
#include "data/models/paged.h"
#include "data/models/post_card.h"
#include "data/models/post_comment.h"
#include "data/models/post_detail.h"
#include "data/models/search_results.h"
#include "data/models/term.h"
#include "data/models/term_detail.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace lirafon {

class ApiClient;

// A comment sent: whether the service shows it at once, and the comment as it stored it.
struct AddedComment {
    bool approved = false;
    PostComment comment;
};

class CatalogRepository : public std::enable_shared_from_this<CatalogRepository> {
public:
    static constexpr qint64 kPostsPerPage = 30;
    static constexpr qint64 kTermsPerPage = 60;
    static constexpr qint64 kCommentsPerPage = 20;
    static constexpr qint64 kExploreItemsPerGroup = 12;

    static std::shared_ptr<CatalogRepository> create(std::shared_ptr<ApiClient> client);

    // `platform` is the home screen's width class: "desktop", "tablet" or "mobile".
    QCoro::Task<QList<HomeSection>> home(QString platform);
    QCoro::Task<PostDetail> post(qint64 id);
    // `terms`: term keys ("category:12"), sent joined by ",".
    QCoro::Task<Paged<PostCard>> posts(std::optional<QString> orderby, qint64 page, QStringList terms = {});
    QCoro::Task<Paged<Artist>> artists(qint64 page, qint64 perPage, std::optional<QString> orderby = std::nullopt,
                                       std::optional<QString> search = std::nullopt);
    QCoro::Task<Artist> artist(qint64 id);
    QCoro::Task<AdminPlaylist> adminPlaylist(qint64 id);
    QCoro::Task<QList<ExploreGroup>> explore();
    // The first page of a taxonomy's terms, or of the children of the term `parent`.
    QCoro::Task<Paged<Term>> terms(QString taxonomy, std::optional<qint64> parent = std::nullopt);
    QCoro::Task<Term> term(QString taxonomy, qint64 id);
    QCoro::Task<TermDetail> termDetail(QString taxonomy, qint64 id);
    // `kind`: "songs", "albums" or "playlists".
    QCoro::Task<Paged<PostCard>> termKindPosts(qint64 id, QString kind, qint64 page, QString taxonomy);
    QCoro::Task<QStringList> recentSearches();
    // Clears one recent search, or all of them without a term.
    QCoro::Task<> clearRecentSearches(std::optional<QString> term = std::nullopt);
    QCoro::Task<SearchResults> search(QString q, QString type);
    // The trending terms in the service's order, empty ones left out.
    QCoro::Task<QStringList> trendingSearches();
    // `kind` is the commented collection: "releases" for reels.
    QCoro::Task<Paged<PostComment>> comments(QString kind, qint64 id, qint64 page = 1);
    QCoro::Task<AddedComment> addComment(QString kind, qint64 id, QString content);

private:
    explicit CatalogRepository(std::shared_ptr<ApiClient> client);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace lirafon
