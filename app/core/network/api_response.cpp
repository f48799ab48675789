/*
 * Turns a reply's bytes into a JSON value, and that value into a success or a failure, in two
 * steps between which the client can check the HTTP status. Bytes that do not parse become
 * undefined, which the second step reports as the unknown error.
 */
#include "api_response.h"

#include "core/utils/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace lirafon {

ApiResponse ApiResponse::from(const QJsonValue& body)
{
    ApiResponse response;
    if (!body.isObject()) {
        response.error = ApiException::unknown();
        return response;
    }
    const QJsonObject envelope = body.toObject();
    // Only a JSON true is a success: 1 or "true" is read as a failure.
    if (envelope.value(QLatin1String("ok")) == QJsonValue(true)) {
        response.ok = true;
        const QJsonValue data = envelope.value(QLatin1String("data"));
        response.data = data.isUndefined() ? QJsonValue(QJsonValue::Null) : data;
        const QJsonValue meta = envelope.value(QLatin1String("meta"));
        if (meta.isObject())
            response.meta = meta.toObject();
        return response;
    }
    // A missing error reads as an empty object, so a failure still carries an ApiException, which
    // ApiClient::send dereferences unchecked.
    const QJsonObject error = envelope.value(QLatin1String("error")).toObject();
    response.error = ApiException(jsonText(error.value(QLatin1String("code"))).value_or(QStringLiteral("unknown_error")),
                                  jsonText(error.value(QLatin1String("message"))).value_or(QString::fromUtf8(api_messages::kUnknown)),
                                  jsonText(error.value(QLatin1String("action"))));
    return response;
}

QJsonValue ApiResponse::decode(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (document.isObject())
        return document.object();
    return document.array();
}

QJsonObject ApiResponse::asMap() const
{
    return data.toObject();
}

} // namespace lirafon
