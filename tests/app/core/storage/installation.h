// One installation of the client for the token storage tests: its own data folder, secure-store
// service name and preference file. start() is a process start; restart() is a new process over
// the same stores.
#pragma once

#include "await.h"

#include "core/storage/token_storage.h"

#include <memory>

namespace lirafon::test {

inline const QString kAccessKey = QString::fromLatin1(TokenStorage::kAccessTokenKey);
inline const QString kRefreshKey = QString::fromLatin1(TokenStorage::kRefreshTokenKey);
inline const QString kDeviceIdKey = QString::fromLatin1(TokenStorage::kDeviceIdKey);

struct Installation {
    explicit Installation(const QString& dataFolder)
        : secure(std::make_shared<SecureStore>(SecureStore::serviceNameFor(dataFolder)))
        , preferences(std::make_shared<PreferenceStore>(dataFolder + QStringLiteral("/preferences.json")))
    {
    }

    std::shared_ptr<TokenStorage> start()
    {
        auto storage = TokenStorage::create(secure, preferences);
        await(storage->warmUp());
        return storage;
    }

    std::shared_ptr<TokenStorage> restart()
    {
        preferences = std::make_shared<PreferenceStore>(preferences->filePath());
        return start();
    }

    std::shared_ptr<SecureStore> secure;
    std::shared_ptr<PreferenceStore> preferences;
};

} // namespace lirafon::test
