#include "analytics_service.h"

#include <QJsonArray>

namespace lirafon {

std::shared_ptr<AnalyticsService> AnalyticsService::create(std::shared_ptr<ApiClient> client)
{
    return std::shared_ptr<AnalyticsService>(new AnalyticsService(std::move(client)));
}

void AnalyticsService::logError(QString name, QString message, QString stack)
{
    add(AnalyticsEvent::error(std::move(name), std::move(message), std::move(stack)));
}

void AnalyticsService::add(AnalyticsEvent event)
{
    if (!m_enabled)
        return;
    if (m_queue.size() >= kQueueLimit)
        m_queue.removeFirst();
    m_queue.append(std::move(event));
    // Not awaited: a report never holds up the code that hit the error.
    flush();
}

QCoro::Task<> AnalyticsService::flush()
{
    const auto self = shared_from_this();
    if (self->m_flushing || self->m_queue.isEmpty())
        co_return;
    self->m_flushing = true;
    const qsizetype count = qMin<qsizetype>(kBatchSize, self->m_queue.size());
    QJsonArray events;
    for (qsizetype i = 0; i < count; ++i)
        events.append(self->m_queue.at(i).toJson());
    self->m_queue.remove(0, count);
    const QJsonObject body{{QStringLiteral("events"), events}};
    try {
        co_await self->m_client->post(QStringLiteral("/analytics"), body);
    } catch (...) {
        // A lost report is not worth a retry, and must not itself become an error report.
    }
    self->m_flushing = false;
}

void AnalyticsService::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        m_queue.clear();
}

} // namespace lirafon
