// Reading records from JSON written in a test: single quotes for readability, a record's printed
// form as what a row expects, and the key path of a failed read.
#pragma once

#include "core/utils/json_reader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace lirafon::test {

// JSON written with single quotes.
inline QJsonObject json(QByteArray text)
{
    text.replace('\'', '"');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (!document.isObject())
        qFatal("test JSON does not parse: %s", qPrintable(error.errorString()));
    return document.object();
}

// Reads an object as one record type and prints it, so that rows of different types share a column.
using PrintedRead = QString (*)(const QJsonObject&);

template<class R>
PrintedRead printedRead()
{
    return [](const QJsonObject& object) { return R::fromJson(object).toString(); };
}

// The key path of the type error a read raises, or "" when it reads.
inline QString failedKeyPath(PrintedRead read, const QJsonObject& object)
{
    try {
        read(object);
    } catch (const JsonTypeError& error) {
        return error.keyPath();
    }
    return {};
}

} // namespace lirafon::test

Q_DECLARE_METATYPE(lirafon::test::PrintedRead)
