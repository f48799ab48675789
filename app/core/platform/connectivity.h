// The kinds of network connection the connectivity plug-in tells, and what playback and downloads
// make of a set of them.
#pragma once

#include <QList>

namespace lirafon {

enum class Connection { wifi, mobile, ethernet, other };

// Mobile data is the only way out: neither Wi-Fi nor a cable.
inline bool isMobileDataOnly(const QList<Connection>& connections)
{
    return connections.contains(Connection::mobile) && !connections.contains(Connection::wifi)
        && !connections.contains(Connection::ethernet);
}

} // namespace lirafon
