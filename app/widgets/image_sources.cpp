/*
 * Leaves the decision to isMediaAddress, asked with a strictly parsed URL or with the source text
 * itself.
 */
#include "image_sources.h"

#include "core/platform/web_links.h"

namespace lirafon {

QUrl ImageSources::networkUrl(const QString& source)
{
    QUrl url(source, QUrl::StrictMode);
    return isMediaAddress(url) ? url : QUrl();
}

bool ImageSources::isNetwork(const QString& source)
{
    return isMediaAddress(source);
}

} // namespace lirafon
