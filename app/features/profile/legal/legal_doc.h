// A legal text of the service as the legal page shows it. A link to a page of the service's own
// site (any scheme or port, the same host) is read from the site's page interface with a client of
// its own, which sends nothing of the program's (no token, no headers); any other link text is
// itself taken as the HTML. A link to another host, or one without a path, gives nothing to show.
#pragma once

#include "core/network/api_limits.h"
#include "core/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace lirafon {

struct LegalDoc {
    // Each non-empty and trimmed.
    QStringList paragraphs;
    friend bool operator==(const LegalDoc&, const LegalDoc&) = default;
};

// How long the page request may stay silent and how large its reply may grow: the REST client's
// limits (tests make them short).
inline const auto legalPageLimitsProvider = Provider<ApiLimits>([](RefHandle) { return ApiLimits{}; });

// The site's page address for `link`, or none when the link is not one of the site's pages.
std::optional<QUrl> legalPageRequest(const QString& link, const QUrl& site);

// The document for `link`, as below.
QCoro::Task<std::optional<LegalDoc>> readLegalDoc(QString link, ApiLimits limits);

// Read anew by every page that opens it; a transport failure, a status outside 200-299 or a first
// element that is not an object fails it.
inline const auto legalDocProvider = FutureProvider<std::optional<LegalDoc>>::family<QString>(
                                         [](RefHandle ref, QString link) -> QCoro::Task<std::optional<LegalDoc>> {
                                             const ApiLimits limits = ref->read(legalPageLimitsProvider);
                                             auto reading = readLegalDoc(std::move(link), limits);
                                             co_return co_await reading;
                                         })
                                         .autoDispose();

} // namespace lirafon
