// Options a libmpv handle is started with, as names and values in the order they are set.
#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

namespace lirafon {

using MpvOptions = QList<std::pair<QByteArray, QByteArray>>;

} // namespace lirafon
