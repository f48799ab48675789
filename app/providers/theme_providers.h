// The two palettes from the configuration's colours, and the theme mode the user picked or the
// configuration suggests.
#pragma once

#include "core/theme/cv_palette.h"
#include "core/theme/theme_mode.h"

#include "providers/app_config_providers.h"
#include "core/state/root_providers.h"
#include "core/state/state.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>

namespace lirafon {

inline constexpr char kThemeModeKey[] = "cv_theme_mode";

struct CvPalettes {
    Q_GADGET
    Q_PROPERTY(lirafon::CvPalette dark MEMBER dark)
    Q_PROPERTY(lirafon::CvPalette light MEMBER light)

public:
    CvPalette dark = CvPalette::builtInDark();
    CvPalette light = CvPalette::builtInLight();

    // From the current configuration's colour maps over the built-in palettes; the built-in pair
    // while there is no configuration.
    static CvPalettes of(const AsyncValue<AppConfig>& config);
    bool operator==(const CvPalettes&) const = default;
};

// Follows the configuration, and changes only when the colours do.
inline const auto palettesProvider = Provider<CvPalettes>(
    [](RefHandle ref) { return ref->watch(appConfigProvider.select(&CvPalettes::of)); });

class ThemeModeController : public Notifier<ThemeMode> {
    Q_OBJECT

public:
    // The stored mode; while none is stored, light when the configuration's default mode is
    // exactly "light" and dark otherwise, following each new configuration.
    ThemeMode build(RefHandle ref);
    // The new mode takes effect at once, then it is stored; a failed write keeps it for this run.
    Q_INVOKABLE QCoro::QmlTask set(lirafon::ThemeModes::ThemeMode mode) { return store(mode); }
    QCoro::Task<> store(ThemeMode mode);
};
inline const NotifierProvider<ThemeModeController> themeModeProvider;

} // namespace lirafon
