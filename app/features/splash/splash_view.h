// What the splash page shows for the state of the configuration: the splash body with its word
// mark, tagline and loading text, or one of the views that hold the user on the page.
#pragma once

#include "core/config/env.h"
#include "core/state/async_value.h"
#include "data/models/app_config.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace lirafon {

namespace SplashViews {
Q_NAMESPACE
QML_NAMED_ELEMENT(SplashView)

enum class SplashView { Body, Maintenance, Update, Error };
Q_ENUM_NS(SplashView)

} // namespace SplashViews

using SplashViews::SplashView;

namespace splash_texts {
inline constexpr char kTaglineFallback[] = "REDISCOVER MUSIC";
inline constexpr char kLoadingFallback[] = "در حال آماده‌سازی…";
inline constexpr char kMaintenanceTitle[] = "در حال به‌روزرسانی";
inline constexpr char kUpdateTitle[] = "به‌روزرسانی لازم است";
inline constexpr char kUpdateButton[] = "دریافت نسخهٔ جدید";
inline constexpr char kRetryButton[] = "تلاش دوباره";
} // namespace splash_texts

// A configuration value decides by itself (maintenance first, then a required update, then the
// body), also while it reloads or after a reload failed; without one, a failure shows the error view
// and a load the body. A reload after a failure therefore keeps the error view until it ends.
SplashView splashViewFor(const AsyncValue<AppConfig>& state);

struct SplashBodyTexts {
    QString wordMark;
    QString tagline;
    QString loading;

    bool operator==(const SplashBodyTexts&) const = default;
};

// The tagline's letter spacing: wide for Latin text, none for text in Arabic script, whose letters
// would come apart.
qreal splashTaglineLetterSpacing(const QString& tagline);

// The body's texts from the splash section (none while no configuration is at hand) and the site
// name, each with its built-in fallback; the word mark's is the product's name.
SplashBodyTexts splashBodyTexts(const std::optional<SplashConfig>& splash, const QString& siteName);

// A view that holds the user on the splash page. An empty message or button label is not shown.
struct SplashBlocking {
    QString icon;   // a Material icon name
    QString title;
    QString message;
    QString button;

    bool operator==(const SplashBlocking&) const = default;
};

// The blocking view of `view` for the state it was chosen from; the error view tells the failure's
// own text form in the development flavour only.
SplashBlocking splashBlockingFor(SplashView view, const AsyncValue<AppConfig>& state, Flavor flavor);

} // namespace lirafon
