/*
 * Defines the parts of the configuration records that need code: the copies of their open maps for
 * QML and the choice of the update address.
 */
#include "app_config.h"

#include "core/platform/web_links.h"

namespace lirafon {

namespace {

// Serves text and flag maps alike, since QString and bool both convert to QVariant; an empty map
// gives an empty result.
template<class V>
QVariantMap variantMap(const QMap<QString, V>& map)
{
    QVariantMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

} // namespace

// Every record of the header has its line here, the nested ones included.
LIRAFON_RECORD_FUNCTIONS(SiteInfo)
LIRAFON_RECORD_FUNCTIONS(GradientConfig)
LIRAFON_RECORD_FUNCTIONS(ThemeConfig)
LIRAFON_RECORD_FUNCTIONS(PlayerConfig)
LIRAFON_RECORD_FUNCTIONS(DownloadsConfig)
LIRAFON_RECORD_FUNCTIONS(LegalConfig)
LIRAFON_RECORD_FUNCTIONS(MaintenanceConfig)
LIRAFON_RECORD_FUNCTIONS(SplashConfig)
LIRAFON_RECORD_FUNCTIONS(VersionConfig)
LIRAFON_RECORD_FUNCTIONS(AuthConfig)
LIRAFON_RECORD_FUNCTIONS(UserState)
LIRAFON_RECORD_FUNCTIONS(AppConfig)

QVariantMap ThemeConfig::darkForQml() const { return variantMap(dark); }
QVariantMap ThemeConfig::lightForQml() const { return variantMap(light); }

QVariantMap PlayerConfig::qualityLabelsForQml() const { return variantMap(qualityLabels); }

std::optional<QString> VersionConfig::updateUrl() const
{
    // The order is the preference: a "direct" entry that names a local file fails the check, and
    // the loop goes on to "web".
    for (const char* kind : {"direct", "web"}) {
        const QString link = storeLinks.value(QString::fromLatin1(kind));
        if (isWebLink(link))
            return link;
    }
    return std::nullopt;
}

// Each call builds a new map, so a change made to it in QML leaves the record as it was.
QVariantMap AppConfig::logosForQml() const { return variantMap(logos); }
QVariantMap AppConfig::imagesForQml() const { return variantMap(images); }
QVariantMap AppConfig::socialForQml() const { return variantMap(social); }
QVariantMap AppConfig::featuresForQml() const { return variantMap(features); }

} // namespace lirafon
