// The account page's state beside its screen: pulling to refresh reads the user again and then
// the notifications, and signing out asks first and leaves for the home page once done.
#pragma once

#include "core/state/screen_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace lirafon {

class ProfileScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    explicit ProfileScreenState(QObject* parent = nullptr);

    bool refreshing() const { return m_refreshing; }

    // The user from the service (a refused read keeps the old one), then the notifications and
    // their count fetched anew.
    Q_INVOKABLE void refresh();
    // Asks over `screen`; confirmed, signs out (the service told, the tokens and the user
    // forgotten, downloads kept) and goes to the home page while the screen is shown.
    Q_INVOKABLE void confirmLogout(QQuickItem* screen);

signals:
    void refreshingChanged();

private:
    QCoro::Task<> refreshAll();
    QCoro::Task<> logout(QPointer<QQuickItem> screen);
    void setRefreshing(bool refreshing);

    bool m_refreshing = false;
};

} // namespace lirafon
