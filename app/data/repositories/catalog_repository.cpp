#include "catalog_repository.h"

#include "paged_reply.h"

#include "core/network/api_client.h"
#include "core/network/rest_request.h"
#include "core/utils/json_reader.h"
#include "core/utils/json_text.h"

namespace lirafon {

namespace {

// The object under `key` of `data`, which must be one.
QJsonObject requiredObject(const QJsonObject& data, const char* key)
{
    const QJsonValue value = data.value(QLatin1String(key));
    if (!value.isObject())
        throw JsonTypeError(QString::fromLatin1(key), QStringLiteral("an object"));
    return value.toObject();
}

template<class R>
R readAt(const QJsonObject& object, const char* key)
{
    try {
        return R::fromJson(object);
    } catch (const JsonTypeError& error) {
        throw error.within(QString::fromLatin1(key));
    }
}

QString termsPath(const QString& taxonomy)
{
    return QStringLiteral("/taxonomies") + namePathSegment(taxonomy) + QStringLiteral("/terms");
}

} // namespace

std::shared_ptr<CatalogRepository> CatalogRepository::create(std::shared_ptr<ApiClient> client)
{
    return std::shared_ptr<CatalogRepository>(new CatalogRepository(std::move(client)));
}

CatalogRepository::CatalogRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<HomeSection>> CatalogRepository::home(QString platform)
{
    const auto self = shared_from_this();
    const QUrlQuery query = RestQuery().add("platform", platform).toUrlQuery();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/app/home"), query);
    co_return JsonReader(reply.asMap()).records<HomeSection>("sections");
}

QCoro::Task<PostDetail> CatalogRepository::post(qint64 id)
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/posts") + pathSegment(id));
    co_return PostDetail::fromJson(reply.asMap());
}

QCoro::Task<Paged<PostCard>> CatalogRepository::posts(std::optional<QString> orderby, qint64 page, QStringList terms)
{
    const auto self = shared_from_this();
    RestQuery query;
    query.add("page", page).add("per_page", kPostsPerPage).addIfPresent("orderby", orderby);
    if (!terms.isEmpty())
        query.add("terms", terms.join(QLatin1Char(',')));
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/posts"), query.toUrlQuery());
    co_return pagedFrom<PostCard>(reply);
}

QCoro::Task<Paged<Artist>> CatalogRepository::artists(qint64 page, qint64 perPage, std::optional<QString> orderby,
                                                      std::optional<QString> search)
{
    const auto self = shared_from_this();
    RestQuery query;
    query.add("page", page).add("per_page", perPage).addIfPresent("orderby", orderby);
    if (search && !search->isEmpty())
        query.add("search", *search);
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/artists"), query.toUrlQuery());
    co_return pagedFrom<Artist>(reply);
}

QCoro::Task<Artist> CatalogRepository::artist(qint64 id)
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/artists") + pathSegment(id));
    co_return Artist::fromJson(reply.asMap());
}

QCoro::Task<AdminPlaylist> CatalogRepository::adminPlaylist(qint64 id)
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/playlists/admin") + pathSegment(id));
    co_return AdminPlaylist::fromJson(reply.asMap());
}

QCoro::Task<QList<ExploreGroup>> CatalogRepository::explore()
{
    const auto self = shared_from_this();
    const QUrlQuery query = RestQuery().add("per_group", kExploreItemsPerGroup).toUrlQuery();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/explore"), query);
    co_return JsonReader(reply.asMap()).records<ExploreGroup>("groups");
}

QCoro::Task<Paged<Term>> CatalogRepository::terms(QString taxonomy, std::optional<qint64> parent)
{
    const auto self = shared_from_this();
    const QString path = termsPath(taxonomy);
    RestQuery query;
    query.add("page", qint64(1)).add("per_page", kTermsPerPage).addIfPresent("parent", parent);
    const ApiResponse reply = co_await m_client->get(path, query.toUrlQuery());
    co_return pagedFrom<Term>(reply);
}

QCoro::Task<Term> CatalogRepository::term(QString taxonomy, qint64 id)
{
    const auto self = shared_from_this();
    const QString path = termsPath(taxonomy) + pathSegment(id);
    const ApiResponse reply = co_await m_client->get(path);
    // Unlike the other reads, a reply without the term object is a failure.
    if (!reply.data.isObject())
        throw JsonTypeError(QStringLiteral("data"), QStringLiteral("an object"));
    co_return readAt<Term>(requiredObject(reply.data.toObject(), "term"), "term");
}

QCoro::Task<TermDetail> CatalogRepository::termDetail(QString taxonomy, qint64 id)
{
    const auto self = shared_from_this();
    const QString path = termsPath(taxonomy) + pathSegment(id) + QStringLiteral("/detail");
    const ApiResponse reply = co_await m_client->get(path);
    co_return TermDetail::fromJson(reply.asMap());
}

QCoro::Task<Paged<PostCard>> CatalogRepository::termKindPosts(qint64 id, QString kind, qint64 page, QString taxonomy)
{
    const auto self = shared_from_this();
    const QString path = termsPath(taxonomy) + pathSegment(id) + QStringLiteral("/posts");
    RestQuery query;
    query.add("kind", kind).add("page", page).add("per_page", kPostsPerPage);
    const ApiResponse reply = co_await m_client->get(path, query.toUrlQuery());
    co_return pagedFrom<PostCard>(reply);
}

QCoro::Task<QStringList> CatalogRepository::recentSearches()
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/search/recent"));
    co_return JsonReader(reply.asMap()).anyTexts("items");
}

QCoro::Task<> CatalogRepository::clearRecentSearches(std::optional<QString> term)
{
    const auto self = shared_from_this();
    const QUrlQuery query = RestQuery().addIfPresent("term", term).toUrlQuery();
    co_await m_client->del(QStringLiteral("/search/recent"), std::nullopt, query);
}

QCoro::Task<SearchResults> CatalogRepository::search(QString q, QString type)
{
    const auto self = shared_from_this();
    RestQuery query;
    query.add("q", q).add("type", type).add("page", qint64(1));
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/search"), query.toUrlQuery());
    co_return SearchResults::fromJson(reply.asMap());
}

QCoro::Task<QStringList> CatalogRepository::trendingSearches()
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/search/trending"));
    QStringList terms;
    for (const QJsonObject& item : JsonReader(reply.asMap()).objects("items")) {
        const QString term = jsonText(item.value(QStringLiteral("term"))).value_or(QString());
        if (!term.isEmpty())
            terms.append(term);
    }
    co_return terms;
}

QCoro::Task<Paged<PostComment>> CatalogRepository::comments(QString kind, qint64 id, qint64 page)
{
    const auto self = shared_from_this();
    const QString path = namePathSegment(kind) + pathSegment(id) + QStringLiteral("/comments");
    RestQuery query;
    query.add("page", page).add("per_page", kCommentsPerPage);
    const ApiResponse reply = co_await m_client->get(path, query.toUrlQuery());
    co_return pagedFrom<PostComment>(reply);
}

QCoro::Task<AddedComment> CatalogRepository::addComment(QString kind, qint64 id, QString content)
{
    const auto self = shared_from_this();
    const QString path = namePathSegment(kind) + pathSegment(id) + QStringLiteral("/comments");
    QJsonObject body{{QStringLiteral("content"), content}};
    const ApiResponse reply = co_await m_client->post(path, std::move(body));
    const QJsonObject data = reply.asMap();
    AddedComment added;
    added.approved = data.value(QStringLiteral("approved")) == QJsonValue(true);
    added.comment = readAt<PostComment>(requiredObject(data, "comment"), "comment");
    co_return added;
}

} // namespace lirafon
