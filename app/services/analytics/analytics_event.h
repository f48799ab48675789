#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace lirafon {

// One report for the service; this client only reports errors.
struct AnalyticsEvent {
    QString kind;
    QString name;    // where it was caught: "uncaught", or the reporting library's name
    QString message;
    QString stack;   // "" when there is none
    QVariantMap props;

    static AnalyticsEvent error(QString name, QString message, QString stack);

    // kind and name always; message, stack and props only when not empty.
    QJsonObject toJson() const;
};

} // namespace lirafon
