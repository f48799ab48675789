// Error reports: a short queue of events sent to the service in small batches while the user
// allows it (the crash-reports preference). Reporting never fails its caller.
#pragma once

#include "analytics_event.h"

#include "core/network/api_client.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace lirafon {

class AnalyticsService : public std::enable_shared_from_this<AnalyticsService> {
public:
    static constexpr int kQueueLimit = 50;
    static constexpr int kBatchSize = 20;

    static std::shared_ptr<AnalyticsService> create(std::shared_ptr<ApiClient> client);

    void logError(QString name, QString message, QString stack = {});
    // Sends one batch; completes when it has been sent or has failed.
    QCoro::Task<> flush();
    // Off also empties the queue.
    void setEnabled(bool enabled);

    bool isEnabled() const { return m_enabled; }
    bool isFlushing() const { return m_flushing; }
    const QList<AnalyticsEvent>& queue() const { return m_queue; }

private:
    explicit AnalyticsService(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

    void add(AnalyticsEvent event);

    std::shared_ptr<ApiClient> m_client;
    QList<AnalyticsEvent> m_queue; // oldest first
    bool m_flushing = false;
    bool m_enabled = true;
};

} // namespace lirafon
