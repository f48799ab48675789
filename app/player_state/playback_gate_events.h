// Refused tracks and playback failures as events, for the one listener that shows them: every gate
// the handler publishes, every non-empty error text, and every gate that another part of the
// client raises (a refused favourite). The same gate or text twice is told twice; a listener that
// attaches late hears nothing of what came before.
#pragma once

#include "core/state/state.h"
#include "data/models/gate.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

#include <memory>

namespace lirafon {

class PlaybackGateEvents : public QObject {
    Q_OBJECT

public:
    // Tells the gate to the listeners.
    void raiseGate(const Gate& gate) { emit gateRaised(gate); }

signals:
    void gateRaised(const lirafon::Gate& gate);
    void errorRaised(const QString& text);
};

// The container's events, connected to its audio handler.
extern const Provider<std::shared_ptr<PlaybackGateEvents>> playbackGateEventsProvider;

// QML's view of the container's events:
//   PlaybackEvents { onGate: gate => …; onError: text => … }
class PlaybackEvents : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    explicit PlaybackEvents(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void gate(const lirafon::Gate& gate);
    void error(const QString& text);

private:
    std::shared_ptr<PlaybackGateEvents> m_events;
};

} // namespace lirafon
