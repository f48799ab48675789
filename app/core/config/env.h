#pragma once

#include <QString>

#include <stdexcept>

namespace lirafon {

enum class Flavor { dev, prod };

// Why the client refuses a setting, as the window shows it; the refused value follows the text.
namespace env_texts {
inline constexpr char kSiteUrlRefused[] =
    "نشانی سایت در LIRAFON_SITE_URL باید https باشد، یا http روی همین رایانه. این نشانی پذیرفته نشد:";
inline constexpr char kFlavorRefused[] = "نوع برنامه در LIRAFON_FLAVOR باید dev یا prod باشد. این مقدار پذیرفته نشد:";
} // namespace env_texts

// A setting the client will not start with: what() is the reason in Persian, value() what was given.
class RefusedSetting : public std::runtime_error {
public:
    RefusedSetting(const char* reason, QString value) : std::runtime_error(reason), m_value(std::move(value)) {}
    const QString& value() const { return m_value; }

private:
    QString m_value;
};

// The environment the client was built for, with the settings a deployment may override:
// LIRAFON_SITE_URL (the service's site address), LIRAFON_FLAVOR (dev or prod), LIRAFON_DEBUG (1 or 0).
class Env {
public:
    static constexpr char kDefaultSiteUrl[] = "https://lirafon.ir";

    // Sets the process-wide environment; throws RefusedSetting for a setting it refuses (a site
    // address that is not https, unless it is on this computer, or an unknown flavour).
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
