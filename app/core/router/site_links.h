// Links to the service's own site (the site address of Env), bare or with the "www." prefix.
#pragma once

#include <QUrl>

namespace lirafon {

// An http or https link whose host is the site's host, bare or with "www."; when the site address
// names a port, the link must name the same one.
bool isOnSiteHost(const QUrl& link);
// A link of the site that the client may follow without asking: on the site's host, and https
// (or the site address's own scheme, which is http only for a service on this computer).
bool isSecureSiteLink(const QUrl& link);

} // namespace lirafon
