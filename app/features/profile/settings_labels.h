// How the settings rows write their values: the slider rows' labels (always in Latin digits), the
// download segments and notes (in the digits the user chose) and the version row.
//   QML: SettingsLabels.speed(1.5)  // "1.50×"
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class SettingsLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "عادی" at exactly 1.0, else the percentage, rounded, then "٪".
    Q_INVOKABLE static QString textScale(double scale);
    // One decimal for a whole number, else two, then "×".
    Q_INVOKABLE static QString speed(double speed);

    Q_INVOKABLE static QString storageCap(int gigabytes, bool latin);
    Q_INVOKABLE static QString storageCapNote(int gigabytes);
    Q_INVOKABLE static QString autoDelete(int days, bool latin);
    Q_INVOKABLE static QString autoDeleteNote(int days, bool latin);

    // "1.0.0 (2003)"; the version alone without a build number, "—" without a version.
    Q_INVOKABLE static QString version(const QString& version, const QString& build);
    // The running program's version and build number, written as above.
    Q_INVOKABLE static QString shownVersion();
};

} // namespace lirafon
