/*
 * Builds the one shared audio handler from the lookup, repository and options, then offers it to
 * the desktop's media controls; the handler is returned whether or not that offer succeeds.
 */
#include "init_audio_handler.h"

#include "mpris/mpris_service.h"

namespace lirafon {

QCoro::Task<std::shared_ptr<OrvelAudioHandler>> initAudioHandler(std::shared_ptr<PlayerRepository> repository,
                                                                 OfflineLookup offlineLookup,
                                                                 AudioHandlerOptions options)
{
    auto handler = std::make_shared<OrvelAudioHandler>(std::move(offlineLookup), std::move(repository), std::move(options));
    MprisService::offer(*handler);
    co_return handler;
}

} // namespace lirafon
