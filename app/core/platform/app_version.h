#pragma once

#include <QString>

namespace lirafon {

// The application version ("1.0.0"), empty until readAppVersion has found it.
const QString& appVersion();
// The build number that came with the version ("2003"), empty when the platform gave none.
const QString& appBuildNumber();
// Reads the version and its build number from the platform (the program's product version). A
// failure leaves both empty and is logged under "[version] ".
void readAppVersion();
// Splits "1.0.0+2003" into the version and the build number.
std::pair<QString, QString> splitProductVersion(const QString& productVersion);

} // namespace lirafon
