/*
 * Fetches the onboarding JSON through the config repository and builds the record from it, by the
 * field names each record type lists.
 */
#include "onboarding_data.h"

#include "providers/app_config_providers.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(OnboardingSlide)
LIRAFON_RECORD_FUNCTIONS(OnboardingData)

QCoro::Task<OnboardingData> loadOnboardingData(RefHandle ref)
{
    const std::shared_ptr<ConfigRepository> repository = ref->read(configRepositoryProvider);
    auto request = repository->onboarding();
    const QJsonObject data = co_await request;
    co_return OnboardingData::fromJson(data);
}

} // namespace lirafon
