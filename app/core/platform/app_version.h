#pragma once

#include <QString>

namespace lirafon {

// The application version ("1.0.0"), empty until readAppVersion has found it.
const QString& appVersion();
// Reads the version from the platform (the program's product version without its build number).
// A failure leaves it empty and is logged under "[version] ".
void readAppVersion();
// Splits "1.0.0+2003" into the version and the build number.
std::pair<QString, QString> splitProductVersion(const QString& productVersion);

} // namespace lirafon
