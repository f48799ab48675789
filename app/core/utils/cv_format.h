// The formatters and plainText for QML: `CvFormat.compact(count, latin)`. Screens normally use
// CvNumberFormatting, which passes the user's digit and date choices itself.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class CvFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static QString digits(const QString& text, bool latin);
    Q_INVOKABLE static QString date(const QString& jalali, const QString& iso, bool gregorian, bool latin);
    Q_INVOKABLE static QString compact(qint64 count, bool latin);
    Q_INVOKABLE static QString duration(qint64 milliseconds, bool latin);
    Q_INVOKABLE static QString longDuration(qint64 milliseconds, bool latin);
    Q_INVOKABLE static QString bytes(qint64 bytes, bool latin);
    // One line of plain text from a service text's HTML; show it with Text.PlainText.
    Q_INVOKABLE static QString plainText(const QString& html);
};

} // namespace lirafon
