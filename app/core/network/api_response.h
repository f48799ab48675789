// The envelope every reply of the REST service comes in: {"ok": true, "data": …, "meta": {…}} for
// a success, {"ok": false, "error": {"code", "message", "action"}} for a failure.
#pragma once

#include "api_exception.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace lirafon {

struct ApiResponse {
    bool ok = false;
    QJsonValue data;                 // null when the reply carried none
    std::optional<QJsonObject> meta; // paging and other side information
    std::optional<ApiException> error;

    // Reads the envelope from a decoded reply body; anything but a JSON object is a failure.
    static ApiResponse from(const QJsonValue& body);
    // Decodes a reply body: its object or array, or undefined when it is not JSON.
    static QJsonValue decode(const QByteArray& body);

    // data as an object; an empty object for anything else.
    QJsonObject asMap() const;
};

} // namespace lirafon
