// The delete-account sheet's state: the acknowledgement that must be ticked, the password that
// must be typed, then the deletion, one at a time. Once the service has deleted the account this
// client signs out (tokens and cached user gone) and leaves for the home page; a refusal shows the
// service's message and changes nothing, the sheet keeping its password and its tick.
#pragma once

#include "core/state/screen_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class DeleteAccountForm : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool acknowledged READ acknowledged WRITE setAcknowledged NOTIFY acknowledgedChanged)
    // The button's state: ticked and not running.
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)

public:
    explicit DeleteAccountForm(QObject* parent = nullptr);

    bool acknowledged() const { return m_acknowledged; }
    void setAcknowledged(bool acknowledged);
    bool canSubmit() const { return m_acknowledged && !busy(); }

    // The password as typed: an empty one asks for it and sends nothing.
    Q_INVOKABLE void submit(const QString& password);
    Q_INVOKABLE void sheetClosed() { m_shown = false; }

signals:
    void acknowledgedChanged();
    void canSubmitChanged();
    // The account is gone and this client signed out: the sheet closes.
    void deleted();

private:
    QCoro::Task<> send(QString password);

    bool m_acknowledged = false;
    bool m_shown = true;
};

} // namespace lirafon
