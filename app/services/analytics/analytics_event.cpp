/*
 * Builds error events: the kind is fixed to "error" and the props start empty.
 */
#include "analytics_event.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(AnalyticsEvent)

AnalyticsEvent AnalyticsEvent::error(QString name, QString message, QString stack)
{
    return {QStringLiteral("error"), std::move(name), std::move(message), std::move(stack), {}};
}

} // namespace lirafon
