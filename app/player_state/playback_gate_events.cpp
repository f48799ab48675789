/*
 * The provider turns new values on the audio handler's gate and error streams into signals of one
 * shared object, and each PlaybackEvents element forwards those signals to QML.
 */
#include "playback_gate_events.h"

#include "core/state/root_providers.h"
#include "services/audio/orvel_audio_handler.h"

namespace lirafon {

const Provider<std::shared_ptr<PlaybackGateEvents>> playbackGateEventsProvider([](RefHandle ref) {
    const std::shared_ptr<OrvelAudioHandler> handler = ref->watch(audioHandlerProvider);
    auto events = std::make_shared<PlaybackGateEvents>();
    OrvelAudioHandler* source = handler.get();
    // The signal's arguments are not used: the stream's current value is read, and an empty one
    // raises nothing. With the events object as context, the connection ends before the raw target
    // pointer could dangle.
    QObject::connect(source->gateStream().signal(), &SubjectSignal::added, events.get(), [source, target = events.get()] {
        if (const auto& refused = source->gateStream().value())
            target->raiseGate(refused->gate);
    });
    QObject::connect(source->errorStream().signal(), &SubjectSignal::added, events.get(), [source, target = events.get()] {
        if (const auto& text = source->errorStream().value(); text && !text->isEmpty())
            emit target->errorRaised(*text);
    });
    return events;
});

PlaybackEvents::PlaybackEvents(QObject* parent)
    : QObject(parent)
{
}

void PlaybackEvents::componentComplete()
{
    ProviderContainer* container = attachedContainer(qmlEngine(this));
    if (!container) {
        qWarning("PlaybackEvents: no ProviderContainer is attached to this QML engine");
        return;
    }
    // The shared pointer is kept as a member so that the events object lives at least as long as
    // this element listens to it.
    m_events = container->read(playbackGateEventsProvider);
    connect(m_events.get(), &PlaybackGateEvents::gateRaised, this, &PlaybackEvents::gate);
    connect(m_events.get(), &PlaybackGateEvents::errorRaised, this, &PlaybackEvents::error);
}

} // namespace lirafon
