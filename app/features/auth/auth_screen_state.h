// What the three sign-in screens share: one request at a time behind a busy flag, its failure as
// the text to show, and the sign-in completion. A screen's state object lives as long as the
// screen; work that resumes after the screen was closed changes nothing and navigates nowhere.
#pragma once

#include "data/models/app_config.h"
#include "data/models/app_user.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

#include <optional>

namespace lirafon {

class ProviderContainer;

class AuthScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    explicit AuthScreenState(QObject* parent = nullptr);

    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void busyChanged();
    void errorTextChanged();

protected:
    // Called once the screen's container is known.
    virtual void opened() {}

    ProviderContainer& container() const;
    // The configuration the client holds now, or none while none is loaded.
    std::optional<AppConfig> currentConfig() const;

    void setErrorText(const QString& text);
    // Sets busy and clears the error text, or answers false while a request runs.
    bool begin();
    // Waits for the request that begin() announced, shows its failure (an ApiException's message,
    // or the general one) and clears busy.
    void finish(QCoro::Task<> request);
    // Waits for a sign-in's user, then completes the sign-in: the sign-in state takes the user, also
    // when the screen closed meanwhile (the session's tokens are already stored).
    QCoro::Task<> signInWith(QCoro::Task<AppUser> signingIn);
    // The same for a user at hand.
    static void completeSignIn(ProviderContainer& holders, const AppUser& user);

private:
    QCoro::Task<> settle(QCoro::Task<> request);
    void setBusy(bool busy);

    QPointer<ProviderContainer> m_container;
    bool m_busy = false;
    QString m_errorText;
};

} // namespace lirafon
