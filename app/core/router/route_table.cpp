/*
 * Holds the table of routes and answers which screens a path stands for. match splits a path,
 * takes the first route whose pattern fits and follows the parent patterns upwards, giving one
 * level per page with the outermost first. properties then calls the function stored in a level's
 * route, which turns path parameters, query and extra into the screen's property map. The table is
 * built once and stays constant, and levels hold plain pointers into it.
 */
#include "route_table.h"

#include "locations.h"
#include "site_links.h"

namespace lirafon {

namespace {

QVariantMap nothing(const RouteInput&)
{
    return {};
}

QString queryText(const RouteInput& input, const QString& key, const QString& fallback = {})
{
    // The fallback covers an absent parameter only: "/list?source=" gives an empty source, not
    // "newest".
    return input.location.queryValue(key).value_or(fallback);
}

// A whole-number path parameter: 0 for anything that is not one.
qint64 idParam(const RouteInput& input, const QString& name)
{
    return parseId(input.params.value(name)).value_or(0);
}

// An absent value leaves the key out of the map, which differs from handing over an empty text.
void insertIfPresent(QVariantMap& map, const QString& key, const std::optional<QString>& value)
{
    if (value)
        map.insert(key, *value);
}

void insertIfPresent(QVariantMap& map, const QString& key, const std::optional<qint64>& value)
{
    if (value)
        map.insert(key, *value);
}

QVariantMap vizDemo(const RouteInput& input)
{
    QVariantMap properties;
    insertIfPresent(properties, QStringLiteral("styleName"), input.location.queryValue(QStringLiteral("s")));
    return properties;
}

QVariantMap otp(const RouteInput& input)
{
    const OtpArguments arguments = OtpArguments::fromExtra(input.extra);
    QVariantMap properties{
        {QStringLiteral("mobile"), arguments.mobile},
        {QStringLiteral("masked"), arguments.masked},
        {QStringLiteral("retryAfter"), arguments.retryAfter},
    };
    insertIfPresent(properties, QStringLiteral("devCode"), arguments.devCode);
    return properties;
}

QVariantMap forgotPassword(const RouteInput& input)
{
    return {{QStringLiteral("email"), queryText(input, QStringLiteral("email"))}};
}

// The artist has to be a whole number: "/reels?artist=5" gives artistId 5, while "artist=x" or no
// parameter at all gives an empty map.
QVariantMap reelsFeed(const RouteInput& input)
{
    QVariantMap properties;
    insertIfPresent(properties, QStringLiteral("artistId"),
                    parseId(queryText(input, QStringLiteral("artist"))));
    return properties;
}

QVariantMap reel(const RouteInput& input)
{
    QVariantMap properties;
    // An id that is no number leaves reelId out, where idParam would give 0.
    insertIfPresent(properties, QStringLiteral("reelId"), parseId(input.params.value(QStringLiteral("id"))));
    return properties;
}

// The id stays text and is not checked for digits, unlike the one of officialPlaylist.
QVariantMap userPlaylist(const RouteInput& input)
{
    return {{QStringLiteral("playlistId"), input.params.value(QStringLiteral("id"))}};
}

// Serves both "/settings" and "/settings/:group"; the first has no such parameter, so its group is
// empty.
QVariantMap settingsGroup(const RouteInput& input)
{
    return {{QStringLiteral("group"), input.params.value(QStringLiteral("group"))}};
}

// A legal text handed along by the client itself (the configuration's own value: a page of any
// host, inline HTML) is shown as it is. A location alone, which a link from outside can make, may
// only name a page of the service's own site; any other address becomes "", so that no link can
// dress another site up as the service's terms.
QVariantMap legal(const RouteInput& input)
{
    QString url = queryText(input, QStringLiteral("url"));
    // The type is compared because toString would also turn a number into text. A text extra
    // replaces the address even when it is empty.
    if (input.extra.typeId() == QMetaType::QString)
        url = input.extra.toString();
    else if (!isSecureSiteLink(QUrl(url, QUrl::StrictMode)))
        url.clear();
    return {{QStringLiteral("title"), queryText(input, QStringLiteral("title"))}, {QStringLiteral("url"), url}};
}

QVariantMap offlineGroup(const RouteInput& input)
{
    // The tracks come only from the extra, so a location alone gives the title with an empty list.
    const bool isList = input.extra.typeId() == QMetaType::QVariantList;
    return {{QStringLiteral("title"), queryText(input, QStringLiteral("title"))},
            {QStringLiteral("tracks"), isList ? input.extra.toList() : QVariantList()}};
}

QVariantMap ticket(const RouteInput& input)
{
    return {{QStringLiteral("ticketId"), idParam(input, QStringLiteral("id"))}, {QStringLiteral("embedded"), false}};
}

QVariantMap post(const RouteInput& input)
{
    return {{QStringLiteral("postId"), idParam(input, QStringLiteral("id"))}};
}

QVariantMap publicUser(const RouteInput& input)
{
    return {{QStringLiteral("userId"), idParam(input, QStringLiteral("id"))}};
}

QVariantMap artist(const RouteInput& input)
{
    return {{QStringLiteral("artistId"), idParam(input, QStringLiteral("id"))}};
}

QVariantMap officialPlaylist(const RouteInput& input)
{
    return {{QStringLiteral("playlistId"), idParam(input, QStringLiteral("id"))}};
}

QVariantMap term(const RouteInput& input)
{
    return {{QStringLiteral("taxonomy"), input.params.value(QStringLiteral("taxonomy"))},
            {QStringLiteral("termId"), idParam(input, QStringLiteral("id"))}};
}

QVariantMap taxonomy(const RouteInput& input)
{
    return {{QStringLiteral("taxonomy"), input.params.value(QStringLiteral("taxonomy"))}};
}

QVariantMap seeAll(const RouteInput& input)
{
    return {{QStringLiteral("source"), queryText(input, QStringLiteral("source"), QStringLiteral("newest"))},
            {QStringLiteral("title"), queryText(input, QStringLiteral("title"))}};
}

QVariantMap search(const RouteInput& input)
{
    QVariantMap properties;
    // Plain "/search" gives no q, while "/search?q=" gives an empty one.
    insertIfPresent(properties, QStringLiteral("q"), input.location.queryValue(QStringLiteral("q")));
    return properties;
}

QVariantMap library(const RouteInput& input)
{
    return {{QStringLiteral("tab"), queryText(input, QStringLiteral("tab"))}};
}

// The initialiser is positional, so it has to follow the field order of Route. A route without
// inputs gets nothing as its function, so that RouteTable::properties has one to call.
Route top(const char* pattern, const char* screen, PageFrame frame, QVariantMap (*properties)(const RouteInput&) = nothing)
{
    return Route{QString::fromLatin1(pattern), QString::fromLatin1(screen), frame, {}, -1, properties};
}

// The parent must repeat another entry's pattern exactly; otherwise routeByPattern finds nothing
// and the match holds no level beneath the child.
Route child(const char* parent, const char* pattern, const char* screen, PageFrame frame,
            QVariantMap (*properties)(const RouteInput&) = nothing)
{
    return Route{QString::fromLatin1(pattern), QString::fromLatin1(screen), frame, QString::fromLatin1(parent), -1,
                 properties};
}

Route branchRoute(int index, const char* pattern, const char* screen, QVariantMap (*properties)(const RouteInput&) = nothing)
{
    return Route{QString::fromLatin1(pattern), QString::fromLatin1(screen), PageFrame::branch, {}, index, properties};
}

QList<Route> makeRoutes()
{
    using enum PageFrame;
    // match takes the first fit, so a literal pattern such as "/reels/new" would have to stand
    // before "/reels/:id". "/downloads/manager" is not a child of "/downloads" and matches as a
    // single level. The branch indexes run from 0 to 5 and have to stay in step with kBranchCount.
    return {
        top("/splash", "SplashScreen", bare),
        top("/vizdemo", "VizDemoScreen", bare, vizDemo),
        top("/onboarding", "OnboardingScreen", bare),
        top("/taste", "TastePickerScreen", bare),
        top("/auth", "LoginScreen", bare),
        child("/auth", "/auth/otp", "OtpScreen", bare, otp),
        child("/auth", "/auth/forgot", "ForgotPasswordScreen", bare, forgotPassword),
        top("/reels", "ReelsScreen", bare, reelsFeed),
        child("/reels", "/reels/:id", "ReelsScreen", bare, reel),
        top("/player", "PlayerScreen", bare),
        top("/my-playlist/:id", "UserPlaylistScreen", chromed, userPlaylist),
        top("/profile", "ProfileScreen", chromed),
        child("/profile", "/profile/edit", "EditProfileScreen", chromed),
        top("/settings", "SettingsScreen", chromedWithoutBottomNav, settingsGroup),
        child("/settings", "/settings/:group", "SettingsScreen", chromedWithoutBottomNav, settingsGroup),
        top("/devices", "DevicesScreen", chromed),
        top("/faq", "FaqScreen", chromed),
        top("/legal", "LegalScreen", chromed, legal),
        top("/downloads/manager", "DownloadManagerScreen", chromed),
        top("/offline/group", "OfflineGroupScreen", chromed, offlineGroup),
        top("/notifications", "NotificationsScreen", chromed),
        top("/tickets", "TicketsScreen", chromed),
        child("/tickets", "/tickets/:id", "TicketDetailScreen", chromed, ticket),
        top("/post/:id", "PostDetailScreen", chromed, post),
        top("/u/:id", "PublicUserScreen", chromed, publicUser),
        top("/artist/:id", "ArtistScreen", chromed, artist),
        top("/playlist/:id", "PlaylistScreen", chromed, officialPlaylist),
        top("/term/:taxonomy/:id", "TermScreen", chromed, term),
        top("/taxonomy/:taxonomy", "TaxonomyScreen", chromed, taxonomy),
        top("/list", "SeeAllScreen", chromed, seeAll),
        branchRoute(0, "/home", "HomeScreen"),
        branchRoute(1, "/explore", "ExploreScreen"),
        branchRoute(2, "/search", "SearchScreen", search),
        branchRoute(3, "/library", "LibraryScreen", library),
        branchRoute(4, "/offline", "OfflineScreen"),
        branchRoute(5, "/downloads", "DownloadsScreen"),
    };
}

// Matches the raw (encoded) path segments against a pattern; the parameters come out decoded.
bool matches(const QString& pattern, const QStringList& segments, QHash<QString, QString>& params)
{
    const QStringList parts = pattern.split(u'/', Qt::SkipEmptyParts);
    if (parts.size() != segments.size())
        return false;
    // Collected apart, so params stays untouched when a later segment fails.
    QHash<QString, QString> found;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].startsWith(u':')) {
            // Decoded after the split, so "a%2Fb" is the one value "a/b" and adds no segment.
            const QString value = QUrl::fromPercentEncoding(segments[i].toUtf8());
            if (value.isEmpty())
                return false;
            found.insert(parts[i].mid(1), value);
        } else if (parts[i] != segments[i]) {
            // Literal parts are compared while still encoded: "/%68ome" does not match "/home".
            return false;
        }
    }
    params = std::move(found);
    return true;
}

const Route* routeByPattern(const QString& pattern)
{
    for (const Route& route : RouteTable::routes()) {
        if (route.pattern == pattern)
            return &route;
    }
    return nullptr;
}

} // namespace

const QList<Route>& RouteTable::routes()
{
    // Built on the first call and kept const, since a change to the list could move the routes
    // that MatchedLevel points to.
    static const QList<Route> table = makeRoutes();
    return table;
}

const Route& RouteTable::branch(int index)
{
    for (const Route& route : routes()) {
        if (route.branch == index)
            return route;
    }
    throw std::out_of_range("no shell branch with that index");
}

QList<MatchedLevel> RouteTable::match(const QString& path)
{
    const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    // split skips empty parts, so "/post//12" would otherwise pass for "/post/12". A single
    // trailing slash still matches.
    if (!path.startsWith(u'/') || path.contains(QLatin1String("//")))
        return {};
    for (const Route& route : routes()) {
        QHash<QString, QString> params;
        if (!matches(route.pattern, segments, params))
            continue;
        QList<MatchedLevel> levels;
        // For "/reels/7" the loop visits "/reels/:id" and then its parent "/reels"; prepending
        // puts the parent first.
        for (const Route* level = &route; level; level = level->parent.isEmpty() ? nullptr : routeByPattern(level->parent)) {
            // A pattern has one slash per segment, so the count says how many leading segments
            // belong to this level: 1 for "/reels", 2 for "/reels/:id".
            const qsizetype depth = level->pattern.count(u'/');
            QHash<QString, QString> own;
            // Matched again for each level, so a parent gets only the parameters of its own
            // pattern. The result is not checked, which relies on a child's pattern beginning with
            // its parent's.
            matches(level->pattern, segments.mid(0, depth), own);
            levels.prepend({level, u'/' + segments.mid(0, depth).join(u'/'), own});
        }
        return levels;
    }
    return {};
}

QVariantMap RouteTable::properties(const MatchedLevel& level, const Location& location, const QVariant& extra)
{
    // Query and extra are not divided among the levels: with the location "/reels/7?artist=5", the
    // level "/reels" gets artistId 5 and "/reels/:id" gets reelId 7.
    return level.route->properties(RouteInput{level.params, location, extra});
}

} // namespace lirafon
