#pragma once

#include "providers.h"
#include "state_errors.h"

#include <QString>

#include <memory>

namespace lirafon {

class TokenStorage;
class PreferenceStore;
class OrvelAudioHandler;
class DownloadDb;
class DownloadService;
class AnalyticsService;

// What a root holder says when it is read without its service.
inline constexpr char kSetInMainText[] = "در main مقداردهی می‌شود";
inline constexpr char kSetInBootstrapText[] = "در bootstrap مقداردهی می‌شود";

// A root holder: its value is a long-lived service that the composition root creates and hands to
// the container as an override (`tokenStorageProvider.overrideWithValue(storage)`), shared so that
// whatever keeps it across a wait keeps it alive. Read without its override, it fails at once with
// an UnimplementedError carrying `missingText`. Service is only declared here, so the service's own
// code gives it its real type without touching these declarations.
template<class Service>
Provider<std::shared_ptr<Service>> rootProvider(const char* missingText)
{
    return Provider<std::shared_ptr<Service>>([missingText](RefHandle) -> std::shared_ptr<Service> {
        throw UnimplementedError(QString::fromUtf8(missingText));
    });
}

inline const auto tokenStorageProvider = rootProvider<TokenStorage>(kSetInMainText);
inline const auto prefsProvider = rootProvider<PreferenceStore>(kSetInMainText);
// apiClientProvider, which builds its own client when it is not given one, is declared beside the
// client: core/network/api_client_provider.h.
inline const auto audioHandlerProvider = rootProvider<OrvelAudioHandler>(kSetInBootstrapText);
inline const auto downloadDbProvider = rootProvider<DownloadDb>(kSetInBootstrapText);
inline const auto downloadServiceProvider = rootProvider<DownloadService>(kSetInBootstrapText);
inline const auto analyticsProvider = rootProvider<AnalyticsService>(kSetInBootstrapText);

} // namespace lirafon
