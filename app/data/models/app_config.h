// The app configuration that the service returns from /app/config, and the same JSON as the copy
// kept for an offline start. Every record reads strictly (a value of the wrong JSON type fails the
// whole read with JsonTypeError; a missing key or null gives the field's default) and writes every
// field back, so that a written and re-read record equals the original.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace lirafon {

using TextMap = QMap<QString, QString>;
using FlagMap = QMap<QString, bool>;

// The locale and direction start as Persian, written right to left, so a configuration without a
// "site" section still lays the client's text out that way. The other texts start empty.
struct SiteInfo {
    // Q_GADGET ends in private access, here and in the records below; without the "public:" that
    // follows the properties, C++ code could not reach the fields.
    Q_GADGET
    QML_VALUE_TYPE(siteInfo)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString locale MEMBER locale)
    Q_PROPERTY(QString direction MEMBER direction)

public:
    QString name;
    QString description;
    QString url;
    QString locale = QStringLiteral("fa_IR");
    QString direction = QStringLiteral("rtl");

    LIRAFON_RECORD(SiteInfo)
    static void fields(auto& field)
    {
        // The visitor gets the JSON key and a pointer to the member, not a value, so one list can
        // serve reading, writing and comparing. The key is the service's spelling and must not
        // follow a rename of the member.
        field("name", &SiteInfo::name);
        field("description", &SiteInfo::description);
        field("url", &SiteInfo::url);
        field("locale", &SiteInfo::locale);
        field("direction", &SiteInfo::direction);
    }
};

// Nested by value in ThemeConfig, so a theme always has a gradient object, even when the
// configuration sends none.
struct GradientConfig {
    Q_GADGET
    QML_VALUE_TYPE(gradientConfig)
    Q_PROPERTY(qint64 angle MEMBER angle)
    Q_PROPERTY(QStringList colors MEMBER colors)

public:
    qint64 angle = 135;
    // Empty by default: a gradient that was not configured has an angle of 135 but no colour to
    // draw with.
    QStringList colors;

    LIRAFON_RECORD(GradientConfig)
    static void fields(auto& field)
    {
        field("angle", &GradientConfig::angle);
        field("colors", &GradientConfig::colors);
    }
};

// Holds both palettes side by side, and neither has built-in colours: until a configuration is
// read, a lookup in either map finds nothing.
struct ThemeConfig {
    Q_GADGET
    QML_VALUE_TYPE(themeConfig)
    // Colours by the configuration's own names: open maps, as the service sends them.
    Q_PROPERTY(QVariantMap dark READ darkForQml)
    Q_PROPERTY(QVariantMap light READ lightForQml)
    Q_PROPERTY(lirafon::GradientConfig gradient MEMBER gradient)
    Q_PROPERTY(QString defaultMode MEMBER defaultMode)

public:
    TextMap dark;    // colour key ("cl_1" … "cl_11") to hex colour
    TextMap light;
    GradientConfig gradient;
    // Applies when "default_mode" is missing or null; an empty string that was sent is kept as it
    // is.
    QString defaultMode = QStringLiteral("dark");

    LIRAFON_RECORD(ThemeConfig)
    static void fields(auto& field)
    {
        field("dark", &ThemeConfig::dark);
        field("light", &ThemeConfig::light);
        // A nested record is passed like a plain value, so a bad value inside the gradient fails
        // the theme, and with it the whole configuration.
        field("gradient", &ThemeConfig::gradient);
        field("default_mode", &ThemeConfig::defaultMode);
    }

private:
    // Private because C++ code reads the maps themselves; the properties still reach these
    // functions, since the code moc generates belongs to the struct.
    QVariantMap darkForQml() const;
    QVariantMap lightForQml() const;
};

// The list of qualities, their labels and the two defaults are read independently. A default
// PlayerConfig therefore offers no qualities or labels, yet already names "middle" and "low".
struct PlayerConfig {
    Q_GADGET
    QML_VALUE_TYPE(playerConfig)
    Q_PROPERTY(QStringList qualities MEMBER qualities)
    // Labels by quality key: the keys are the configuration's own.
    Q_PROPERTY(QVariantMap qualityLabels READ qualityLabelsForQml)
    Q_PROPERTY(QString defaultWifi MEMBER defaultWifi)
    Q_PROPERTY(QString defaultCellular MEMBER defaultCellular)

public:
    // Kept as a list and not taken from the keys of qualityLabels, because a QMap sorts its keys:
    // "high", "low", "max", "middle" would lose the order sent.
    QStringList qualities;
    TextMap qualityLabels;
    QString defaultWifi = QStringLiteral("middle");   // a quality key: low, middle, high, max
    QString defaultCellular = QStringLiteral("low");

    LIRAFON_RECORD(PlayerConfig)
    static void fields(auto& field)
    {
        field("qualities", &PlayerConfig::qualities);
        field("quality_labels", &PlayerConfig::qualityLabels);
        field("default_wifi", &PlayerConfig::defaultWifi);
        field("default_cellular", &PlayerConfig::defaultCellular);
    }

private:
    // Built anew on each read of the property, so a binding that looks up several labels copies
    // the map several times.
    QVariantMap qualityLabelsForQml() const;
};

// Both limits have working defaults, so an offline start without a stored configuration still has
// numbers to go by.
struct DownloadsConfig {
    Q_GADGET
    QML_VALUE_TYPE(downloadsConfig)
    Q_PROPERTY(qint64 maxOfflineTracks MEMBER maxOfflineTracks)
    Q_PROPERTY(qint64 graceDays MEMBER graceDays)

public:
    // Only a missing key or null leaves 500 in place: a 0 that was sent is read as 0, and a number
    // in quotes fails the read.
    qint64 maxOfflineTracks = 500;
    qint64 graceDays = 7;

    LIRAFON_RECORD(DownloadsConfig)
    static void fields(auto& field)
    {
        field("max_offline_tracks", &DownloadsConfig::maxOfflineTracks);
        field("grace_days", &DownloadsConfig::graceDays);
    }
};

// All three texts start empty, so an empty address means that there is no page to open.
struct LegalConfig {
    Q_GADGET
    QML_VALUE_TYPE(legalConfig)
    Q_PROPERTY(QString terms MEMBER terms)
    Q_PROPERTY(QString privacy MEMBER privacy)
    Q_PROPERTY(QString copyright MEMBER copyright)

public:
    QString terms;     // address of a page
    QString privacy;   // address of a page
    QString copyright;

    LIRAFON_RECORD(LegalConfig)
    static void fields(auto& field)
    {
        field("terms", &LegalConfig::terms);
        field("privacy", &LegalConfig::privacy);
        field("copyright", &LegalConfig::copyright);
    }
};

// The switch is off by default, so a configuration without this section does not put the client
// into maintenance.
struct MaintenanceConfig {
    Q_GADGET
    QML_VALUE_TYPE(maintenanceConfig)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(QString message MEMBER message)

public:
    bool enabled = false;
    // Read apart from the switch: it can be empty while enabled is true, and it can hold a text
    // while enabled is false.
    QString message;

    LIRAFON_RECORD(MaintenanceConfig)
    static void fields(auto& field)
    {
        field("enabled", &MaintenanceConfig::enabled);
        field("message", &MaintenanceConfig::message);
    }
};

// Carries no wording of its own: each text is empty until the configuration gives one.
struct SplashConfig {
    Q_GADGET
    QML_VALUE_TYPE(splashConfig)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString tagline MEMBER tagline)
    Q_PROPERTY(QString loading MEMBER loading)

public:
    QString title;
    QString tagline;
    QString loading;

    LIRAFON_RECORD(SplashConfig)
    static void fields(auto& field)
    {
        field("title", &SplashConfig::title);
        field("tagline", &SplashConfig::tagline);
        field("loading", &SplashConfig::loading);
    }
};

// The two update flags are taken as sent, not worked out by comparing the version texts here. The
// store links have no property of their own; QML gets only the checked address through updateUrl.
struct VersionConfig {
    Q_GADGET
    QML_VALUE_TYPE(versionConfig)
    Q_PROPERTY(QString platform MEMBER platform)
    Q_PROPERTY(QString current MEMBER current)
    Q_PROPERTY(QString minVersion MEMBER minVersion)
    Q_PROPERTY(QString latestVersion MEMBER latestVersion)
    Q_PROPERTY(bool updateRequired MEMBER updateRequired)
    Q_PROPERTY(bool updateAvailable MEMBER updateAvailable)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString updateUrl READ updateUrlForQml)

public:
    QString platform;
    QString current;
    // The versions are plain text, and comparing them as strings misorders them: "1.10" sorts
    // before "1.9".
    QString minVersion;
    QString latestVersion;
    // Both flags start false, so a missing "version" section neither asks for an update nor offers
    // one.
    bool updateRequired = false;
    bool updateAvailable = false;
    QString message;
    TextMap storeLinks;   // link kind ("direct", "web", …) to address

    LIRAFON_RECORD(VersionConfig)
    static void fields(auto& field)
    {
        field("platform", &VersionConfig::platform);
        field("current", &VersionConfig::current);
        field("min_version", &VersionConfig::minVersion);
        field("latest_version", &VersionConfig::latestVersion);
        field("update_required", &VersionConfig::updateRequired);
        field("update_available", &VersionConfig::updateAvailable);
        field("message", &VersionConfig::message);
        // The map is stored unfiltered, so that it is written back just as it was read; the check
        // of an address comes later, in updateUrl().
        field("store_links", &VersionConfig::storeLinks);
    }

    // The update address: the "direct" link, else the "web" one. Only an http or https address
    // counts; anything else is taken as no link, so that the client never opens a local file, a
    // network share or a script from the configuration.
    std::optional<QString> updateUrl() const;

private:
    // QML gets an empty string where C++ gets no value, so a page tests for emptiness before it
    // offers the link.
    QString updateUrlForQml() const { return updateUrl().value_or(QString()); }
};

// Both ways of signing in start enabled, so a missing "auth" section does not lock the user out;
// the service has to send false to turn one off.
struct AuthConfig {
    Q_GADGET
    QML_VALUE_TYPE(authConfig)
    Q_PROPERTY(bool otpEnabled MEMBER otpEnabled)
    Q_PROPERTY(bool passwordEnabled MEMBER passwordEnabled)
    Q_PROPERTY(qint64 otpLength MEMBER otpLength)
    Q_PROPERTY(qint64 otpTtl MEMBER otpTtl)
    Q_PROPERTY(QString forgotChannel MEMBER forgotChannel)

public:
    bool otpEnabled = true;
    bool passwordEnabled = true;
    // The default applies only until the service names another length, so code that checks or lays
    // out the entered code should read this field and not assume six.
    qint64 otpLength = 6;
    qint64 otpTtl = 120;   // seconds
    QString forgotChannel = QStringLiteral("email");

    LIRAFON_RECORD(AuthConfig)
    static void fields(auto& field)
    {
        field("otp_enabled", &AuthConfig::otpEnabled);
        field("password_enabled", &AuthConfig::passwordEnabled);
        field("otp_length", &AuthConfig::otpLength);
        field("otp_ttl", &AuthConfig::otpTtl);
        field("forgot_channel", &AuthConfig::forgotChannel);
    }
};

// A record of its own for a single flag, because the JSON nests it as an object under "user".
struct UserState {
    Q_GADGET
    QML_VALUE_TYPE(userState)
    Q_PROPERTY(bool loggedIn MEMBER loggedIn)

public:
    // Signed out unless the configuration says otherwise.
    bool loggedIn = false;

    LIRAFON_RECORD(UserState)
    static void fields(auto& field)
    {
        field("logged_in", &UserState::loggedIn);
    }
};

// The root of the configuration, with every section held by value. A default-constructed AppConfig
// is therefore complete: without a "player" section, player.defaultWifi still reads "middle". A
// copy is an independent snapshot, and Qt's shared containers keep it cheap until one side
// changes.
struct AppConfig {
    Q_GADGET
    QML_VALUE_TYPE(appConfig)
    Q_PROPERTY(QString apiVersion MEMBER apiVersion)
    Q_PROPERTY(lirafon::SiteInfo site MEMBER site)
    Q_PROPERTY(lirafon::ThemeConfig theme MEMBER theme)
    // The configuration's maps as sent: their keys are the service's, not a fixed set.
    Q_PROPERTY(QVariantMap logos READ logosForQml)
    Q_PROPERTY(QVariantMap images READ imagesForQml)
    Q_PROPERTY(QVariantMap social READ socialForQml)
    Q_PROPERTY(QStringList taxonomies MEMBER taxonomies)
    Q_PROPERTY(lirafon::PlayerConfig player MEMBER player)
    Q_PROPERTY(lirafon::DownloadsConfig downloads MEMBER downloads)
    Q_PROPERTY(lirafon::LegalConfig legal MEMBER legal)
    Q_PROPERTY(lirafon::MaintenanceConfig maintenance MEMBER maintenance)
    Q_PROPERTY(lirafon::SplashConfig splash MEMBER splash)
    Q_PROPERTY(lirafon::VersionConfig version MEMBER version)
    // Feature flags by the service's names.
    Q_PROPERTY(QVariantMap features READ featuresForQml)
    Q_PROPERTY(lirafon::AuthConfig auth MEMBER auth)
    Q_PROPERTY(lirafon::UserState user MEMBER user)

public:
    QString apiVersion;
    SiteInfo site;
    ThemeConfig theme;
    TextMap logos;   // the logo component reads "app" and "app_light"
    // Open like logos and social: a key that the service adds later is kept and reaches QML
    // without a change here.
    TextMap images;
    TextMap social;
    QStringList taxonomies;
    PlayerConfig player;
    DownloadsConfig downloads;
    LegalConfig legal;
    MaintenanceConfig maintenance;
    SplashConfig splash;
    VersionConfig version;
    // The values must be JSON booleans: a flag sent as 1 instead of true fails the read of the
    // whole configuration.
    FlagMap features;
    AuthConfig auth;
    UserState user;

    LIRAFON_RECORD(AppConfig)
    static void fields(auto& field)
    {
        // Sections and plain values go through the same visitor. The keys "version" and
        // "api_version" are unrelated: the first is a VersionConfig object, the second a plain
        // text.
        field("api_version", &AppConfig::apiVersion);
        field("site", &AppConfig::site);
        field("theme", &AppConfig::theme);
        field("logos", &AppConfig::logos);
        field("images", &AppConfig::images);
        field("social", &AppConfig::social);
        field("taxonomies", &AppConfig::taxonomies);
        field("player", &AppConfig::player);
        field("downloads", &AppConfig::downloads);
        field("legal", &AppConfig::legal);
        field("maintenance", &AppConfig::maintenance);
        field("splash", &AppConfig::splash);
        field("version", &AppConfig::version);
        field("features", &AppConfig::features);
        field("auth", &AppConfig::auth);
        field("user", &AppConfig::user);
    }

    // The feature flag; false when the configuration does not name it.
    Q_INVOKABLE bool feature(const QString& name) const { return features.value(name, false); }

private:
    // These four give QML copies of the maps; C++ code uses the members directly, or feature() for
    // a single flag.
    QVariantMap logosForQml() const;
    QVariantMap imagesForQml() const;
    QVariantMap socialForQml() const;
    QVariantMap featuresForQml() const;
};

} // namespace lirafon
