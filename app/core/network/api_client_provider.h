#pragma once

#include "api_client.h"

#include "core/state/root_providers.h"

namespace lirafon {

// The one REST client. The composition root gives it the client it made; without that, the holder
// makes a client over tokenStorageProvider and disposes it with itself.
inline const auto apiClientProvider = Provider<std::shared_ptr<ApiClient>>([](RefHandle ref) {
    std::shared_ptr<ApiClient> client = ApiClient::create(ref->watch(tokenStorageProvider));
    ref->onDispose([client] { client->dispose(); });
    return client;
});

} // namespace lirafon
