/*
 * Decides whether a link points at the configured site; the secure check adds a narrower choice of
 * schemes to the host check.
 */
#include "site_links.h"

#include "core/config/env.h"

namespace lirafon {

namespace {

QString withoutWww(const QString& host)
{
    return host.startsWith(QLatin1String("www.")) ? host.mid(4) : host;
}

} // namespace

bool isOnSiteHost(const QUrl& link)
{
    const QString scheme = link.scheme().toLower();
    if (!link.isValid() || (scheme != u"https" && scheme != u"http"))
        return false;
    const QUrl site(Env::instance().baseUrl);
    if (site.host().isEmpty() || withoutWww(link.host().toLower()) != withoutWww(site.host().toLower()))
        return false;
    // port() is -1 when none is written, so a link without a port fails against a site address
    // that names 8080.
    return site.port() < 0 || link.port() == site.port();
}

bool isSecureSiteLink(const QUrl& link)
{
    const QString scheme = link.scheme().toLower();
    return isOnSiteHost(link) && (scheme == u"https" || scheme == QUrl(Env::instance().baseUrl).scheme());
}

} // namespace lirafon
