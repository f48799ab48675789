/*
 * Maps the configuration's state to a view, and the view to its texts, without keeping any state
 * of its own. The view comes from splashViewFor first and then goes into splashBlockingFor
 * together with the same state, while the body's texts are built apart from both. An empty string
 * means that there is nothing to show, or that the next candidate is tried.
 */
#include "splash_view.h"

#include "core/config/product.h"
#include "core/network/api_exception.h"
#include "core/utils/user_facing_error.h"

#include <algorithm>

namespace lirafon {

namespace {

QString firstNonEmpty(std::initializer_list<QString> texts, const char* fallback)
{
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(fallback);
}

// How a developer reads the failure: the API failure with its code, or the exception's own text.
QString textFormOf(std::exception_ptr error)
{
    // An exception_ptr gives up its type only when rethrown. It must not be null here, which the
    // caller ensures by testing hasError first.
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& failure) {
        return failure.toString();
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

SplashView splashViewFor(const AsyncValue<AppConfig>& state)
{
    if (const AppConfig* config = state.valueOrNull()) {
        if (config->maintenance.enabled)
            return SplashView::Maintenance;
        if (config->version.updateRequired)
            return SplashView::Update;
        return SplashView::Body;
    }
    return state.hasError() ? SplashView::Error : SplashView::Body;
}

qreal splashTaglineLetterSpacing(const QString& tagline)
{
    // One Arabic letter anywhere is enough, so a mixed tagline gets no spacing; an empty one gets
    // 3.84.
    const bool arabicScript = std::any_of(tagline.cbegin(), tagline.cend(),
                                          [](QChar character) { return character.script() == QChar::Script_Arabic; });
    return arabicScript ? 0 : 3.84;
}

SplashBodyTexts splashBodyTexts(const std::optional<SplashConfig>& splash, const QString& siteName)
{
    const SplashConfig section = splash.value_or(SplashConfig());
    // With an empty title and the site name "Radio", the word mark is "Radio"; with both empty it
    // is the product's name.
    return {
        firstNonEmpty({section.title, siteName}, Product::kName),
        firstNonEmpty({section.tagline}, splash_texts::kTaglineFallback),
        firstNonEmpty({section.loading}, splash_texts::kLoadingFallback),
    };
}

SplashBlocking splashBlockingFor(SplashView view, const AsyncValue<AppConfig>& state, Flavor flavor)
{
    const QString retry = QString::fromUtf8(splash_texts::kRetryButton);
    const AppConfig* config = state.valueOrNull();
    switch (view) {
    case SplashView::Maintenance:
        return {QStringLiteral("build"), QString::fromUtf8(splash_texts::kMaintenanceTitle),
                config ? config->maintenance.message : QString(), retry};
    case SplashView::Update:
        // The label is empty without an update link, so that no button appears that would have
        // nothing to open.
        return {QStringLiteral("system_update"), QString::fromUtf8(splash_texts::kUpdateTitle),
                config ? config->version.message : QString(),
                config && config->version.updateUrl() ? QString::fromUtf8(splash_texts::kUpdateButton) : QString()};
    case SplashView::Error:
        return {QStringLiteral("cloud_off"), userMessageFor(state.error()),
                flavor == Flavor::dev && state.hasError() ? textFormOf(state.error()) : QString(), retry};
    // The body blocks nothing, so it leaves with four empty strings.
    case SplashView::Body:
        break;
    }
    return {};
}

} // namespace lirafon
