/*
 * Reads the client's environment variables into one process-wide Env. init() fills a local copy,
 * checks the site address and the flavor, and hands it to set(), which also switches debug
 * logging. A refused value throws before that, so the environment in force stays as it was.
 * instance() returns a reference to the single static object, so a later set() shows through
 * references already held.
 */
#include "env.h"

#include "core/utils/log.h"

#include <QHostAddress>
#include <QUrl>

namespace lirafon {

namespace {

Env& current()
{
    static Env env{Flavor::prod, QString::fromLatin1(Env::kDefaultSiteUrl), false};
    return env;
}

bool isLoopback(const QString& host)
{
    if (host == u"localhost")
        return true;
    // QHostAddress parses numeric addresses and looks no name up, so a host name other than
    // localhost gives a null address and does not count as local.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

QString Env::acceptSiteUrl(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return {};
    const bool secure = url.scheme() == u"https";
    const bool local = url.scheme() == u"http" && isLoopback(url.host());
    if (!secure && !local)
        return {};
    QString origin = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::NormalizePathSegments);
    // Only the end is trimmed and a path is kept: one of /app/ ends as /app.
    while (origin.endsWith(u'/'))
        origin.chop(1);
    return origin;
}

void Env::init()
{
    Env env{Flavor::prod, QString::fromLatin1(kDefaultSiteUrl), false};
    // A variable that is set but empty is refused, while an empty LIRAFON_FLAVOR counts as prod.
    if (qEnvironmentVariableIsSet("LIRAFON_SITE_URL")) {
        const QString given = qEnvironmentVariable("LIRAFON_SITE_URL");
        env.baseUrl = acceptSiteUrl(given);
        if (env.baseUrl.isEmpty())
            throw RefusedSetting(env_texts::kSiteUrlRefused, given);
    }
    const QString flavor = qEnvironmentVariable("LIRAFON_FLAVOR");
    if (flavor == u"dev")
        env.flavor = Flavor::dev;
    else if (!flavor.isEmpty() && flavor != u"prod")
        throw RefusedSetting(env_texts::kFlavorRefused, flavor);
    env.debug = qEnvironmentVariable("LIRAFON_DEBUG") == u"1";
    set(env);
}

const Env& Env::instance()
{
    return current();
}

void Env::set(const Env& env)
{
    current() = env;
    setDebugLogging(env.debug);
}

} // namespace lirafon
