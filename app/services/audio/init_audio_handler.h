// The start of playback: the one handler, offered to the desktop's media controls.
#pragma once

#include "orvel_audio_handler.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace lirafon {

// Makes the handler over the repository and the offline lookup, and offers it as the desktop's
// media session when there is a session bus. Opens no audio library: the player is made at the
// first load.
QCoro::Task<std::shared_ptr<OrvelAudioHandler>> initAudioHandler(std::shared_ptr<PlayerRepository> repository,
                                                                 OfflineLookup offlineLookup,
                                                                 AudioHandlerOptions options = {});

} // namespace lirafon
