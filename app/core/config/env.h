#pragma once

#include <QString>

namespace lirafon {

enum class Flavor { dev, prod };

// The environment the client was built for, with the settings a deployment may override:
// LIRAFON_SITE_URL (the service's site address), LIRAFON_FLAVOR (dev or prod), LIRAFON_DEBUG (1 or 0).
class Env {
public:
    static constexpr char kDefaultSiteUrl[] = "https://lirafon.ir";

    // Sets the process-wide environment; throws std::invalid_argument for a setting it refuses
    // (a site address that is not https, unless it is on this computer).
    static void init();
    static const Env& instance();
    // For tests that need another environment.
    static void set(const Env& env);

    Flavor flavor = Flavor::prod;
    QString baseUrl;   // the site's origin without a trailing "/"
    bool debug = false;

    QString apiBaseUrl() const { return baseUrl + QStringLiteral("/wp-json/lirafon/v1"); }

    // The origin for a site address, or an empty text when it must be refused.
    static QString acceptSiteUrl(const QString& address);
};

} // namespace lirafon
