#pragma once

#include "core/utils/record_fields.h"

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

    LIRAFON_RECORD(AnalyticsEvent)
    static void fields(auto& field)
    {
        field("kind", &AnalyticsEvent::kind);
        field("name", &AnalyticsEvent::name);
        field("message", &AnalyticsEvent::message, omittedWhenEmpty);
        field("stack", &AnalyticsEvent::stack, omittedWhenEmpty);
        field("props", &AnalyticsEvent::props, omittedWhenEmpty);
    }
};

} // namespace lirafon
