// The base of a screen's C++ state object, made by the screen's QML: it finds the state-holder
// container of its engine, calls opened() once the screen is built, and runs the screen's requests
// one at a time behind `busy`, turning a failure into `errorText`. It lives as long as the screen;
// work that resumes after the screen closed changes nothing on it.
#pragma once

#include "provider_container.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

namespace lirafon {

class ScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    explicit ScreenState(QObject* parent = nullptr);

    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void busyChanged();
    void errorTextChanged();

protected:
    // Called once, when the screen is built and its container is known.
    virtual void opened() {}

    bool hasContainer() const { return m_container; }
    // Throws std::logic_error when the engine has no container.
    ProviderContainer& container() const;

    void setErrorText(const QString& text);
    // Sets busy and clears the error text, or answers false while a request runs.
    bool begin();
    // Waits for the request that begin() announced, shows its failure (the message of a failure
    // meant for the user, or the general one) and clears busy.
    void finish(QCoro::Task<> request);

private:
    QCoro::Task<> settle(QCoro::Task<> request);
    void setBusy(bool busy);

    QPointer<ProviderContainer> m_container;
    bool m_busy = false;
    QString m_errorText;
};

} // namespace lirafon
