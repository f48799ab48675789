#include "image_sources.h"

#include "core/platform/web_links.h"

namespace lirafon {

QUrl ImageSources::networkUrl(const QString& source)
{
    return isMediaAddress(source) ? QUrl(source, QUrl::StrictMode) : QUrl();
}

bool ImageSources::isNetwork(const QString& source)
{
    return !networkUrl(source).isEmpty();
}

} // namespace lirafon
