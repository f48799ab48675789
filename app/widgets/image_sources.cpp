#include "image_sources.h"

#include "core/platform/web_links.h"

namespace lirafon {

QUrl ImageSources::networkUrl(const QString& source)
{
    const QUrl url(source, QUrl::StrictMode);
    // A user name in an image address only serves to disguise its host.
    return isWebLink(source) && url.userInfo().isEmpty() ? url : QUrl();
}

bool ImageSources::isNetwork(const QString& source)
{
    return !networkUrl(source).isEmpty();
}

} // namespace lirafon
