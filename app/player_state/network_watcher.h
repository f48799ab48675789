// Keeps the audio handler told of the kind of network, so that it chooses the stream quality for
// Wi-Fi or for mobile data, and the download service too where the container has one, so that
// Wi-Fi-only downloads wait on mobile data. The root view keeps it alive for the life of the
// container.
#pragma once

#include "core/state/state.h"
#include "services/audio/orvel_audio_handler.h"

#include <QList>
#include <QVariant>

#include <variant>

namespace lirafon {

// The connections a report of the connectivity plug-in describes: none while disconnected.
QList<Connection> connectionsOf(const QVariant& report);

// Asks the connectivity plug-in once, then passes each of its changes to the handler and the
// download service.
extern const Provider<std::monostate> networkWatcherProvider;

} // namespace lirafon
