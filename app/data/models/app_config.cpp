#include "app_config.h"

#include "core/platform/web_links.h"
#include "core/utils/json_reader.h"
#include "core/utils/json_writer.h"
#include "core/utils/record_text.h"

namespace lirafon {

namespace {

template<class V>
QVariantMap variantMap(const QMap<QString, V>& map)
{
    QVariantMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

} // namespace

// SiteInfo

SiteInfo SiteInfo::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    const SiteInfo defaults;
    return SiteInfo{read.text("name"), read.text("description"), read.text("url"),
                    read.text("locale", defaults.locale), read.text("direction", defaults.direction)};
}

QJsonObject SiteInfo::toJson() const
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("description"), description},
                       {QStringLiteral("url"), url},
                       {QStringLiteral("locale"), locale},
                       {QStringLiteral("direction"), direction}};
}

QString SiteInfo::toString() const
{
    return RecordText("SiteInfo")
        .field("name", name)
        .field("description", description)
        .field("url", url)
        .field("locale", locale)
        .field("direction", direction)
        .done();
}

size_t qHash(const SiteInfo& r, size_t seed)
{
    return recordHash(seed, "SiteInfo", r.name, r.description, r.url, r.locale, r.direction);
}

// GradientConfig

GradientConfig GradientConfig::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    return GradientConfig{read.integer("angle", GradientConfig().angle), read.texts("colors")};
}

QJsonObject GradientConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("angle"), angle}, {QStringLiteral("colors"), QJsonArray::fromStringList(colors)}};
}

QString GradientConfig::toString() const
{
    return RecordText("GradientConfig").field("angle", angle).field("colors", colors).done();
}

size_t qHash(const GradientConfig& r, size_t seed)
{
    return recordHash(seed, "GradientConfig", r.angle, r.colors);
}

// ThemeConfig

ThemeConfig ThemeConfig::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    return ThemeConfig{read.textMap("dark"), read.textMap("light"), read.record<GradientConfig>("gradient"),
                       read.text("default_mode", ThemeConfig().defaultMode)};
}

QJsonObject ThemeConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("dark"), toJsonObject(dark)},
                       {QStringLiteral("light"), toJsonObject(light)},
                       {QStringLiteral("gradient"), gradient.toJson()},
                       {QStringLiteral("default_mode"), defaultMode}};
}

QString ThemeConfig::toString() const
{
    return RecordText("ThemeConfig")
        .field("dark", dark)
        .field("light", light)
        .field("gradient", gradient)
        .field("defaultMode", defaultMode)
        .done();
}

QVariantMap ThemeConfig::darkForQml() const { return variantMap(dark); }
QVariantMap ThemeConfig::lightForQml() const { return variantMap(light); }

size_t qHash(const ThemeConfig& r, size_t seed)
{
    return recordHash(seed, "ThemeConfig", mapHash(r.dark), mapHash(r.light), r.gradient, r.defaultMode);
}

// PlayerConfig

PlayerConfig PlayerConfig::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    const PlayerConfig defaults;
    return PlayerConfig{read.texts("qualities"), read.textMap("quality_labels"),
                        read.text("default_wifi", defaults.defaultWifi),
                        read.text("default_cellular", defaults.defaultCellular)};
}

QJsonObject PlayerConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("qualities"), QJsonArray::fromStringList(qualities)},
                       {QStringLiteral("quality_labels"), toJsonObject(qualityLabels)},
                       {QStringLiteral("default_wifi"), defaultWifi},
                       {QStringLiteral("default_cellular"), defaultCellular}};
}

QString PlayerConfig::toString() const
{
    return RecordText("PlayerConfig")
        .field("qualities", qualities)
        .field("qualityLabels", qualityLabels)
        .field("defaultWifi", defaultWifi)
        .field("defaultCellular", defaultCellular)
        .done();
}

QVariantMap PlayerConfig::qualityLabelsForQml() const { return variantMap(qualityLabels); }

size_t qHash(const PlayerConfig& r, size_t seed)
{
    return recordHash(seed, "PlayerConfig", r.qualities, mapHash(r.qualityLabels), r.defaultWifi, r.defaultCellular);
}

// DownloadsConfig

DownloadsConfig DownloadsConfig::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    const DownloadsConfig defaults;
    return DownloadsConfig{read.integer("max_offline_tracks", defaults.maxOfflineTracks),
                           read.integer("grace_days", defaults.graceDays)};
}

QJsonObject DownloadsConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("max_offline_tracks"), maxOfflineTracks},
                       {QStringLiteral("grace_days"), graceDays}};
}

QString DownloadsConfig::toString() const
{
    return RecordText("DownloadsConfig").field("maxOfflineTracks", maxOfflineTracks).field("graceDays", graceDays).done();
}

size_t qHash(const DownloadsConfig& r, size_t seed)
{
    return recordHash(seed, "DownloadsConfig", r.maxOfflineTracks, r.graceDays);
}

// LegalConfig

LegalConfig LegalConfig::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    return LegalConfig{read.text("terms"), read.text("privacy"), read.text("copyright")};
}

QJsonObject LegalConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("terms"), terms},
                       {QStringLiteral("privacy"), privacy},
                       {QStringLiteral("copyright"), copyright}};
}

QString LegalConfig::toString() const
{
    return RecordText("LegalConfig").field("terms", terms).field("privacy", privacy).field("copyright", copyright).done();
}

size_t qHash(const LegalConfig& r, size_t seed)
{
    return recordHash(seed, "LegalConfig", r.terms, r.privacy, r.copyright);
}

// MaintenanceConfig

MaintenanceConfig MaintenanceConfig::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    return MaintenanceConfig{read.flag("enabled"), read.text("message")};
}

QJsonObject MaintenanceConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("enabled"), enabled}, {QStringLiteral("message"), message}};
}

QString MaintenanceConfig::toString() const
{
    return RecordText("MaintenanceConfig").field("enabled", enabled).field("message", message).done();
}

size_t qHash(const MaintenanceConfig& r, size_t seed)
{
    return recordHash(seed, "MaintenanceConfig", r.enabled, r.message);
}

// SplashConfig

SplashConfig SplashConfig::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    return SplashConfig{read.text("title"), read.text("tagline"), read.text("loading")};
}

QJsonObject SplashConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("title"), title},
                       {QStringLiteral("tagline"), tagline},
                       {QStringLiteral("loading"), loading}};
}

QString SplashConfig::toString() const
{
    return RecordText("SplashConfig").field("title", title).field("tagline", tagline).field("loading", loading).done();
}

size_t qHash(const SplashConfig& r, size_t seed)
{
    return recordHash(seed, "SplashConfig", r.title, r.tagline, r.loading);
}

// VersionConfig

VersionConfig VersionConfig::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    return VersionConfig{read.text("platform"),      read.text("current"),
                         read.text("min_version"),   read.text("latest_version"),
                         read.flag("update_required"), read.flag("update_available"),
                         read.text("message"),       read.textMap("store_links")};
}

QJsonObject VersionConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("platform"), platform},
                       {QStringLiteral("current"), current},
                       {QStringLiteral("min_version"), minVersion},
                       {QStringLiteral("latest_version"), latestVersion},
                       {QStringLiteral("update_required"), updateRequired},
                       {QStringLiteral("update_available"), updateAvailable},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("store_links"), toJsonObject(storeLinks)}};
}

QString VersionConfig::toString() const
{
    return RecordText("VersionConfig")
        .field("platform", platform)
        .field("current", current)
        .field("minVersion", minVersion)
        .field("latestVersion", latestVersion)
        .field("updateRequired", updateRequired)
        .field("updateAvailable", updateAvailable)
        .field("message", message)
        .field("storeLinks", storeLinks)
        .done();
}

std::optional<QString> VersionConfig::updateUrl() const
{
    for (const char* kind : {"direct", "web"}) {
        const QString link = storeLinks.value(QString::fromLatin1(kind));
        if (isWebLink(link))
            return link;
    }
    return std::nullopt;
}

size_t qHash(const VersionConfig& r, size_t seed)
{
    return recordHash(seed, "VersionConfig", r.platform, r.current, r.minVersion, r.latestVersion, r.updateRequired,
                      r.updateAvailable, r.message, mapHash(r.storeLinks));
}

// AuthConfig

AuthConfig AuthConfig::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    const AuthConfig defaults;
    return AuthConfig{read.flag("otp_enabled", defaults.otpEnabled), read.flag("password_enabled", defaults.passwordEnabled),
                      read.integer("otp_length", defaults.otpLength), read.integer("otp_ttl", defaults.otpTtl),
                      read.text("forgot_channel", defaults.forgotChannel)};
}

QJsonObject AuthConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("otp_enabled"), otpEnabled},
                       {QStringLiteral("password_enabled"), passwordEnabled},
                       {QStringLiteral("otp_length"), otpLength},
                       {QStringLiteral("otp_ttl"), otpTtl},
                       {QStringLiteral("forgot_channel"), forgotChannel}};
}

QString AuthConfig::toString() const
{
    return RecordText("AuthConfig")
        .field("otpEnabled", otpEnabled)
        .field("passwordEnabled", passwordEnabled)
        .field("otpLength", otpLength)
        .field("otpTtl", otpTtl)
        .field("forgotChannel", forgotChannel)
        .done();
}

size_t qHash(const AuthConfig& r, size_t seed)
{
    return recordHash(seed, "AuthConfig", r.otpEnabled, r.passwordEnabled, r.otpLength, r.otpTtl, r.forgotChannel);
}

// UserState

UserState UserState::fromJson(const QJsonObject& json)
{
    return UserState{JsonReader(json).flag("logged_in")};
}

QJsonObject UserState::toJson() const
{
    return QJsonObject{{QStringLiteral("logged_in"), loggedIn}};
}

QString UserState::toString() const
{
    return RecordText("UserState").field("loggedIn", loggedIn).done();
}

size_t qHash(const UserState& r, size_t seed)
{
    return recordHash(seed, "UserState", r.loggedIn);
}

// AppConfig

AppConfig AppConfig::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    AppConfig config;
    config.apiVersion = read.text("api_version");
    config.site = read.record<SiteInfo>("site");
    config.theme = read.record<ThemeConfig>("theme");
    config.logos = read.textMap("logos");
    config.images = read.textMap("images");
    config.social = read.textMap("social");
    config.taxonomies = read.texts("taxonomies");
    config.player = read.record<PlayerConfig>("player");
    config.downloads = read.record<DownloadsConfig>("downloads");
    config.legal = read.record<LegalConfig>("legal");
    config.maintenance = read.record<MaintenanceConfig>("maintenance");
    config.splash = read.record<SplashConfig>("splash");
    config.version = read.record<VersionConfig>("version");
    config.features = read.flagMap("features");
    config.auth = read.record<AuthConfig>("auth");
    config.user = read.record<UserState>("user");
    return config;
}

QJsonObject AppConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("api_version"), apiVersion},
                       {QStringLiteral("site"), site.toJson()},
                       {QStringLiteral("theme"), theme.toJson()},
                       {QStringLiteral("logos"), toJsonObject(logos)},
                       {QStringLiteral("images"), toJsonObject(images)},
                       {QStringLiteral("social"), toJsonObject(social)},
                       {QStringLiteral("taxonomies"), QJsonArray::fromStringList(taxonomies)},
                       {QStringLiteral("player"), player.toJson()},
                       {QStringLiteral("downloads"), downloads.toJson()},
                       {QStringLiteral("legal"), legal.toJson()},
                       {QStringLiteral("maintenance"), maintenance.toJson()},
                       {QStringLiteral("splash"), splash.toJson()},
                       {QStringLiteral("version"), version.toJson()},
                       {QStringLiteral("features"), toJsonObject(features)},
                       {QStringLiteral("auth"), auth.toJson()},
                       {QStringLiteral("user"), user.toJson()}};
}

QString AppConfig::toString() const
{
    return RecordText("AppConfig")
        .field("apiVersion", apiVersion)
        .field("site", site)
        .field("theme", theme)
        .field("logos", logos)
        .field("images", images)
        .field("social", social)
        .field("taxonomies", taxonomies)
        .field("player", player)
        .field("downloads", downloads)
        .field("legal", legal)
        .field("maintenance", maintenance)
        .field("splash", splash)
        .field("version", version)
        .field("features", features)
        .field("auth", auth)
        .field("user", user)
        .done();
}

QVariantMap AppConfig::logosForQml() const { return variantMap(logos); }
QVariantMap AppConfig::imagesForQml() const { return variantMap(images); }
QVariantMap AppConfig::socialForQml() const { return variantMap(social); }
QVariantMap AppConfig::featuresForQml() const { return variantMap(features); }

size_t qHash(const AppConfig& r, size_t seed)
{
    return recordHash(seed, "AppConfig", r.apiVersion, r.site, r.theme, mapHash(r.logos), mapHash(r.images),
                      mapHash(r.social), r.taxonomies, r.player, r.downloads, r.legal, r.maintenance, r.splash,
                      r.version, mapHash(r.features), r.auth, r.user);
}

} // namespace lirafon
