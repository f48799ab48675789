// The splash page's state: what it shows for the configuration holder, and the restore of the
// saved session, started at most once per page as soon as a configuration is at hand. The page
// itself navigates nowhere; the router's redirect moves on once the sign-in state is settled.
#pragma once

#include "splash_view.h"

#include "core/state/screen_state.h"
#include "core/state/state.h"

#include <QObject>
#include <QQmlEngine>

namespace lirafon {

class SplashScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lirafon::SplashViews::SplashView view READ view NOTIFY changed)
    Q_PROPERTY(QString wordMark READ wordMark NOTIFY changed)
    Q_PROPERTY(QString tagline READ tagline NOTIFY changed)
    Q_PROPERTY(qreal taglineLetterSpacing READ taglineLetterSpacing NOTIFY changed)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY changed)
    Q_PROPERTY(QString blockingIcon READ blockingIcon NOTIFY changed)
    Q_PROPERTY(QString blockingTitle READ blockingTitle NOTIFY changed)
    Q_PROPERTY(QString blockingMessage READ blockingMessage NOTIFY changed)
    Q_PROPERTY(QString blockingButton READ blockingButton NOTIFY changed)
    Q_PROPERTY(bool restoreStarted READ restoreStarted NOTIFY restoreStartedChanged)

public:
    using ScreenState::ScreenState;

    SplashView view() const { return m_view; }
    QString wordMark() const { return m_body.wordMark; }
    QString tagline() const { return m_body.tagline; }
    qreal taglineLetterSpacing() const { return splashTaglineLetterSpacing(m_body.tagline); }
    QString loadingText() const { return m_body.loading; }
    QString blockingIcon() const { return m_blocking.icon; }
    QString blockingTitle() const { return m_blocking.title; }
    QString blockingMessage() const { return m_blocking.message; }
    QString blockingButton() const { return m_blocking.button; }
    bool restoreStarted() const { return m_restoreStarted; }

    // The blocking view's button: the update view opens the update link, the others load the
    // configuration again.
    Q_INVOKABLE void pressBlockingButton();

signals:
    void changed();
    void restoreStartedChanged();

protected:
    void opened() override;

private:
    void show(const AsyncValue<AppConfig>& state);
    // Marks the restore started; true when it was not started before.
    bool claimRestore();
    void restore();

    ProviderSubscription m_config;
    SplashView m_view = SplashView::Body;
    SplashBodyTexts m_body;
    SplashBlocking m_blocking;
    QString m_updateUrl;
    bool m_restoreStarted = false;
};

} // namespace lirafon
