/*
 * Turns links into the router's locations and opens them. resolve() and resolveExternal() parse a
 * link and pass it by scheme to fromAppLink() or fromWebLink(), which build a location or answer
 * nullopt for one they do not know. open() pushes a resolved location on the router and leaves
 * other web links to the browser.
 */
#include "deeplink.h"

#include "location.h"
#include "router.h"
#include "site_links.h"

#include "core/platform/web_links.h"

#include <QUrl>

namespace lirafon {

namespace {

// The path segments of a link, each decoded; empty segments are left out.
QStringList segmentsOf(const QUrl& url)
{
    QStringList result;
    // Splitting comes before decoding, so an encoded slash stays inside its segment: "a%2Fb" is
    // one segment, "a/b".
    for (const QString& segment : url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts))
        result.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    return result;
}

std::optional<QString> numbered(const char* route, const QString& id)
{
    if (!isDigitsId(id))
        return std::nullopt;
    return buildPath({QString::fromLatin1(route), id});
}

std::optional<QString> playlist(const QString& id)
{
    // Identifiers with the "pl_" prefix are not numeric and have a route of their own; the rest
    // must pass isDigitsId().
    if (id.startsWith(QLatin1String("pl_")))
        return buildPath({QStringLiteral("my-playlist"), id});
    return numbered("playlist", id);
}

std::optional<QString> fromAppLink(const QUrl& url)
{
    // In an app link the host names the kind of page and the path starts with the identifier: host
    // "track" with path "/42" leads to the "post" route with 42.
    const QString host = url.host().toLower();
    const QStringList segments = segmentsOf(url);
    const QString id = segments.value(0);
    if (host == u"post" || host == u"track")
        return numbered("post", id);
    if (host == u"artist")
        return numbered("artist", id);
    if (host == u"playlist")
        return playlist(id);
    if (host == u"term") {
        if (segments.size() < 2 || segments[0].isEmpty() || !isDigitsId(segments[1]))
            return std::nullopt;
        return buildPath({QStringLiteral("term"), segments[0], segments[1]});
    }
    if (host == u"taxonomy")
        return id.isEmpty() ? std::nullopt : std::optional(buildPath({QStringLiteral("taxonomy"), id}));
    if (host == u"profile")
        return QStringLiteral("/profile");
    if (host == u"settings")
        return QStringLiteral("/settings");
    if (host == u"notifications")
        return QStringLiteral("/notifications");
    if (host == u"ticket")
        return id.isEmpty() ? std::optional(QStringLiteral("/tickets")) : numbered("tickets", id);
    if (host == u"release")
        return id.isEmpty() ? std::optional(QStringLiteral("/reels")) : numbered("reels", id);
    if (host == u"user")
        return numbered("u", id);
    if (host == u"list") {
        // The query is passed on still encoded, so an escaped "&" or "=" in a value does not split
        // it.
        const QString query = url.query(QUrl::FullyEncoded);
        return query.isEmpty() ? QStringLiteral("/explore") : QStringLiteral("/list?") + query;
    }
    return std::nullopt;
}

std::optional<QString> fromWebLink(const QUrl& url)
{
    if (!isOnSiteHost(url))
        return std::nullopt;
    const QStringList segments = segmentsOf(url);
    if (segments.size() < 2)
        return std::nullopt;
    if (segments[0] == u"u") {
        const std::optional<qint64> id = parseId(segments[1]);
        // The path is rebuilt from the parsed number, not from the link's own text.
        return id ? std::optional(buildPath({QStringLiteral("u"), QString::number(*id)})) : std::nullopt;
    }
    if (segments[0] == u"playlist")
        return playlist(segments[1]);
    return std::nullopt;
}

std::optional<QString> fromUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https" || scheme == u"http")
        return fromWebLink(url);
    if (scheme == QLatin1String(kAppScheme))
        return fromAppLink(url);
    return std::nullopt;
}

} // namespace

std::optional<QString> Deeplink::resolve(const QString& link)
{
    if (link.isEmpty())
        return std::nullopt;
    // A leading slash marks a location inside the app, which is returned unchanged.
    if (link.startsWith(u'/'))
        return link;
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return fromUrl(url);
}

// Stricter than resolve(): a leading slash is not accepted as a location, and a web link must pass
// isSecureSiteLink() before fromWebLink() sees it.
std::optional<QString> Deeplink::resolveExternal(const QString& link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String(kAppScheme))
        return fromAppLink(url);
    return isSecureSiteLink(url) ? fromWebLink(url) : std::nullopt;
}

bool Deeplink::open(Router& router, const QString& link)
{
    // Resolving comes first so that site links with a page in the app stay there; one without,
    // such as a path of a single segment, goes on to the browser.
    if (const std::optional<QString> location = resolve(link)) {
        router.push(*location);
        return true;
    }
    if (!isWebLink(link))
        return false;
    // Started, not awaited: whether a browser opened is not reported.
    WebLinks::open(link);
    return true;
}

bool Deeplink::open(const QString& link)
{
    Router* router = Router::of(m_engine);
    // Without a router nothing is opened, not even a link meant for the browser.
    return router && open(*router, link);
}

} // namespace lirafon
