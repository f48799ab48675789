#include "onboarding_data.h"

#include "core/providers/app_config_providers.h"
#include "core/utils/json_reader.h"
#include "core/utils/json_text.h"

namespace lirafon {

OnboardingSlide OnboardingSlide::fromJson(const QJsonObject& json)
{
    const auto text = [&json](const char* key) { return jsonText(json.value(QLatin1String(key))).value_or(QString()); };
    return {text("image"), text("title"), text("text")};
}

OnboardingData OnboardingData::fromJson(const QJsonObject& data)
{
    return {JsonReader(data).records<OnboardingSlide>("slides")};
}

QVariantList OnboardingData::slidesForQml() const
{
    return toQmlValue(slides).toList();
}

QCoro::Task<OnboardingData> loadOnboardingData(RefHandle ref)
{
    const std::shared_ptr<ConfigRepository> repository = ref->read(configRepositoryProvider);
    auto request = repository->onboarding();
    const QJsonObject data = co_await request;
    co_return OnboardingData::fromJson(data);
}

} // namespace lirafon
