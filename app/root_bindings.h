// What the root view binds together: the router, refreshed whenever the sign-in state or the
// configuration changes; the configuration's default stream qualities for the audio handler; the
// What the root view binds together: the router, refreshed whenever the sign-in state or the
// configuration changes; the configuration's default stream qualities for the audio handler; the
// network watcher, which keeps the handler told of the network; the stop of playback when the
// session ends; the push hooks' life cycle, whose notification links it hands to the deep-link
// listener; the theme of the palettes and the theme mode; and the text scale. It holds its
// subscriptions for as long as the root view lives.
#pragma once

#include "core/state/state.h"
#include "core/theme/app_theme.h"

#include "core/router/deeplink_listener.h"

#include <QObject>
#include <QPointer>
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
    // Where the links of tapped notifications go, the link that launched the program among them.
    Q_PROPERTY(lirafon::DeeplinkListener* deeplinkListener MEMBER m_deeplinkListener)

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
    void followNotificationLinks(ProviderContainer& container);

    std::vector<ProviderSubscription> m_subscriptions;
    QPointer<DeeplinkListener> m_deeplinkListener;
    std::optional<AppTheme> m_pendingTheme;
    bool m_themed = false;
};

} // namespace lirafon
