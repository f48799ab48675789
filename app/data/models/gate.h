// Why the service refuses an action on a track, and what the user can do about it.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct Gate {
    Q_GADGET
    QML_VALUE_TYPE(gate)
    Q_PROPERTY(QString reason MEMBER reason)
    Q_PROPERTY(QString action MEMBER action)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(bool needsLogin READ needsLogin)

public:
    QString reason;    // the service's code
    QString action;    // what the user must do: "login" asks for sign-in
    QString message;   // the sentence to show

    LIRAFON_RECORD(Gate)
    static void fields(auto& field)
    {
        field("reason", &Gate::reason);
        field("action", &Gate::action);
        field("message", &Gate::message);
    }

    // The action is exactly "login".
    bool needsLogin() const { return action == QLatin1String("login"); }
};

} // namespace lirafon
