#include "app_services.h"

#include "core/config/user_preferences.h"
#include "core/network/api_client_provider.h"
#include "core/platform/app_version.h"
#include "services/analytics/catch_unhandled_errors.h"

namespace lirafon {

std::vector<Override> AppServices::overrides() const
{
    return {
        tokenStorageProvider.overrideWithValue(tokens),
        prefsProvider.overrideWithValue(preferences),
        apiClientProvider.overrideWithValue(client),
        analyticsProvider.overrideWithValue(analytics),
    };
}

QCoro::Task<AppServices> startServices(std::shared_ptr<PreferenceStore> preferences, std::shared_ptr<SecureStore> secure)
{
    AppServices services;
    services.preferences = std::move(preferences);
    services.tokens = TokenStorage::create(std::move(secure), services.preferences);
    co_await services.tokens->warmUp();
    readAppVersion();
    services.client = ApiClient::create(services.tokens);
    services.analytics = AnalyticsService::create(services.client);
    services.analytics->setEnabled(
        services.preferences->getBool(QString::fromLatin1(preference_keys::kCrashReports)).value_or(true));
    catchUnhandledErrors(services.analytics);
    co_return services;
}

} // namespace lirafon
