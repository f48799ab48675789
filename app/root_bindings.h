// What the root view binds together: the router, refreshed whenever the sign-in state or the
// configuration changes; the configuration's default stream qualities for the audio handler; the
// network watcher, which keeps the handler told of the network; the stop of playback when the
// session ends; the theme of the palettes and the theme mode; and the text scale. It holds its
// subscriptions for as long as the root view lives.
#pragma once

#include "core/state/state.h"
#include "core/theme/app_theme.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <optional>
#include <vector>

namespace lirafon {

// The theme with every text style's size multiplied by `factor`.
AppTheme scaledTheme(const AppTheme& theme, double factor);

class RootBindings : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    explicit RootBindings(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    // Puts the theme announced by themeChanging in effect (the view calls it once it has kept a
    // picture of the old theme to fade out).
    Q_INVOKABLE void commitTheme();

signals:
    // A new theme waits for commitTheme; the first theme takes effect at once.
    void themeChanging();

private:
    // Hands each configuration's default qualities for Wi-Fi and for mobile data to the handler.
    static void handOverNetworkDefaults(ProviderContainer& container);
    void applyTheme(ProviderContainer& container);

    std::vector<ProviderSubscription> m_subscriptions;
    std::optional<AppTheme> m_pendingTheme;
    bool m_themed = false;
};

} // namespace lirafon
