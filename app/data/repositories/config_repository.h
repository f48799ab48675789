// The service's reads that belong to the configuration: the configuration itself, the onboarding
// slides and the questions and answers.
#pragma once

#include "data/models/app_config.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>

#include <memory>

namespace lirafon {

class ApiClient;

class ConfigRepository {
public:
    explicit ConfigRepository(std::shared_ptr<ApiClient> client);

    // GET /app/config, with the bearer token when a user is signed in. A reply whose data is not
    // an object reads as the configuration with all defaults; one of the wrong JSON types fails
    // with JsonTypeError.
    QCoro::Task<AppConfig> fetch() const;
    // GET /app/onboarding without the bearer token: the data object (empty when it is not one).
    QCoro::Task<QJsonObject> onboarding() const;
    // GET /app/faq without the bearer token: the objects of data.items, in order.
    QCoro::Task<QList<QJsonObject>> faq() const;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace lirafon
