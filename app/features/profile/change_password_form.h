// The change-password sheet's state: the checks of its three fields when it is sent (the texts as
// typed, never trimmed), then one request at a time. Success closes the sheet and says so; a
// refusal shows the service's message and leaves the sheet as it was. This device keeps its
// sign-in either way.
#pragma once

#include "core/state/screen_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class ChangePasswordForm : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentError READ currentError NOTIFY errorsChanged)
    Q_PROPERTY(QString newError READ newError NOTIFY errorsChanged)
    Q_PROPERTY(QString repeatError READ repeatError NOTIFY errorsChanged)

public:
    static constexpr int kShortestPassword = 6;

    explicit ChangePasswordForm(QObject* parent = nullptr);

    QString currentError() const { return m_currentError; }
    QString newError() const { return m_newError; }
    QString repeatError() const { return m_repeatError; }

    // Checks the fields and, when they pass, sends the change.
    Q_INVOKABLE void submit(const QString& current, const QString& next, const QString& repeated);
    // The sheet went away: nothing is shown on it any more.
    Q_INVOKABLE void sheetClosed() { m_shown = false; }

signals:
    void errorsChanged();
    // The service took the new password: the sheet closes.
    void changed();

private:
    bool check(const QString& current, const QString& next, const QString& repeated);
    QCoro::Task<> send(QString current, QString next);

    QString m_currentError;
    QString m_newError;
    QString m_repeatError;
    bool m_shown = true;
};

} // namespace lirafon
