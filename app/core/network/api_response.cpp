#include "api_response.h"

#include "core/utils/whole_number.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace lirafon {

namespace {

// A key of the failure object as text: absent or null gives none, other values their text form.
std::optional<QString> textOf(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return std::nullopt;
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const std::optional<qint64> whole = wholeNumber(value.toDouble());
        return whole ? QString::number(*whole) : QString::number(value.toDouble());
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return std::nullopt;
}

} // namespace

ApiResponse ApiResponse::from(const QJsonValue& body)
{
    ApiResponse response;
    if (!body.isObject()) {
        response.error = ApiException::unknown();
        return response;
    }
    const QJsonObject envelope = body.toObject();
    if (envelope.value(QLatin1String("ok")) == QJsonValue(true)) {
        response.ok = true;
        const QJsonValue data = envelope.value(QLatin1String("data"));
        response.data = data.isUndefined() ? QJsonValue(QJsonValue::Null) : data;
        const QJsonValue meta = envelope.value(QLatin1String("meta"));
        if (meta.isObject())
            response.meta = meta.toObject();
        return response;
    }
    const QJsonObject error = envelope.value(QLatin1String("error")).toObject();
    response.error = ApiException(textOf(error.value(QLatin1String("code"))).value_or(QStringLiteral("unknown_error")),
                                  textOf(error.value(QLatin1String("message"))).value_or(QString::fromUtf8(api_messages::kUnknown)),
                                  textOf(error.value(QLatin1String("action"))));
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
