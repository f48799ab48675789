// Shuffle play of a list, shared by the pages that offer it beside their play button: it turns
// the player's shuffle on and starts the list at a random track that has a source. A list without
// any such track goes to PlayActions::playAll as it is, which says that nothing can be played,
// and the shuffle mode stays as it was.
//
// QML calls it through the play actions: PlayActions.shufflePlay(page, tracksModel)
#pragma once

#include "data/models/track_light.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

namespace lirafon {

class ProviderContainer;

// Completes when the list has been handed to the player. Nothing is started once `caller` (the
// page that asked) is gone.
QCoro::Task<> shufflePlay(QPointer<ProviderContainer> container, QPointer<QObject> caller, QList<TrackLight> tracks);

} // namespace lirafon
