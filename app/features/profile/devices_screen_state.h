// The devices page's state beside its screen: the active devices of the account in the service's
// order, how each is named and described, and signing one of them or all of them out. Signing
// this device out (alone, or with all of them) signs this client out, but only once the service
// has agreed; a refusal is told with the service's own message and changes nothing.
#pragma once

#include "data/models/user_device.h"

#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

namespace lirafon {

class DevicesScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // The devices whose `active` is set (UserDevice records, role "record").
    Q_PROPERTY(QAbstractItemModel* activeDevices READ activeDevices CONSTANT)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY activeCountChanged)
    // The line above the list, with the count in Latin digits.
    Q_PROPERTY(QString note READ note NOTIFY activeCountChanged)

public:
    explicit DevicesScreenState(QObject* parent = nullptr);

    QAbstractItemModel* activeDevices() { return &m_active; }
    int activeCount() const { return int(m_active.records().size()); }
    QString note() const;

    // The platform's name ("ویندوز", …; "دستگاه ناشناس" for one outside the list) and icon.
    Q_INVOKABLE static QString platformLabel(const QString& platform);
    Q_INVOKABLE static QString platformIcon(const QString& platform);
    // The device's name, or its platform's name when it has none.
    Q_INVOKABLE static QString shownName(const lirafon::UserDevice& device);
    // The version and the last activity, those that are known, joined by " • ".
    Q_INVOKABLE QString details(const lirafon::UserDevice& device) const;

    // How long ago the ISO date-time `text` was, at `now`, in Latin digits; a text that is no date
    // is given back as it stands, and a time to come is "همین حالا".
    static QString timeAgo(const QString& text, const QDateTime& now);

    // Ask over `screen`, then sign the device out.
    Q_INVOKABLE void logoutOne(QQuickItem* screen, const lirafon::UserDevice& device);
    // Ask over `screen`, then sign every device out.
    Q_INVOKABLE void logoutAll(QQuickItem* screen);

signals:
    void activeCountChanged();

protected:
    void opened() override;

private:
    void showDevices();
    QCoro::Task<> signOutDevice(QPointer<QQuickItem> screen, UserDevice device);
    QCoro::Task<> signOutEverywhere(QPointer<QQuickItem> screen);
    // This client signs out, then leaves for the home page while the screen is shown.
    static QCoro::Task<> signOutHere(QPointer<ProviderContainer> holders, QPointer<QQuickItem> screen);

    RecordListModel<UserDevice> m_active{&UserDevice::deviceId};
    ProviderSubscription m_devices;
};

} // namespace lirafon
