#pragma once

#include "api_client.h"

#include "core/state/root_providers.h"

namespace lirafon {

// The one REST client. The composition root gives it the client it made; without that, the holder
// makes a client over tokenStorageProvider and disposes it with itself.
inline const auto apiClientProvider = Provider<ApiClient*>([](RefHandle ref) -> ApiClient* {
    const std::shared_ptr<ApiClient> client = ApiClient::create(ref->watch(tokenStorageProvider)->shared_from_this());
    ref->onDispose([client] { client->dispose(); });
    return client.get();
});

} // namespace lirafon
