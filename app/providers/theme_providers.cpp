/*
 * Derives the palettes and the theme mode from the configuration, with the mode stored on the
 * device taking precedence over the configured one.
 */
#include "theme_providers.h"

#include "core/storage/preference_store.h"

namespace lirafon {

CvPalettes CvPalettes::of(const AsyncValue<AppConfig>& config)
{
    const AppConfig* current = config.valueOrNull();
    if (!current)
        return CvPalettes();
    return CvPalettes{CvPalette::fromConfig(current->theme.dark, true), CvPalette::fromConfig(current->theme.light, false)};
}

ThemeMode ThemeModeController::build(RefHandle ref)
{
    // Returning here skips the watch below, so a new configuration does not rebuild a mode that
    // came from the store.
    if (const auto stored = ref->read(prefsProvider)->getString(QString::fromLatin1(kThemeModeKey)))
        return ThemeModes::parse(*stored);
    const bool configuredLight = ref->watch(appConfigProvider.select([](const AsyncValue<AppConfig>& state) {
        const AppConfig* config = state.valueOrNull();
        return config && config->theme.defaultMode == QLatin1String("light");
    }));
    return configuredLight ? ThemeMode::Light : ThemeMode::Dark;
}

QCoro::Task<> ThemeModeController::store(ThemeMode mode)
{
    const auto self = keepAlive();
    // The state is set before the write, so a write that throws leaves the new mode showing.
    setState(mode);
    const std::shared_ptr<PreferenceStore> preferences = ref()->read(prefsProvider);
    preferences->setString(QString::fromLatin1(kThemeModeKey), ThemeModes::nameOf(mode));
    co_return;
}

} // namespace lirafon
