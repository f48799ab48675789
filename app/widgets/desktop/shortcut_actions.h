// The actions behind the desktop frame's key bindings. One object lives per frame and remembers
// the volume before muting, from 1.0 on.
#pragma once

#include "player_state/shortcut_player.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>

namespace lirafon {

// Where a seek of `stepSeconds` from the position lands: never before 0, never past a known end.
qint64 seekTarget(const std::optional<ShortcutPlayer::Position>& position, int stepSeconds);

class ShortcutActions : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    // Space: pause while playing, otherwise play.
    Q_INVOKABLE void playPause();
    // The arrow keys: seek by whole seconds.
    Q_INVOKABLE void seek(int stepSeconds);
    // M: to 0 and back to the volume it had.
    Q_INVOKABLE void toggleMute();
    // Ctrl+L: the lyrics in the side panel, or no panel when they are shown.
    Q_INVOKABLE void toggleLyric();
    // Ctrl+F: the newest search field.
    Q_INVOKABLE void focusSearch();
    // Whether the keyboard focus is in an editable text, where the playback keys are typing.
    Q_INVOKABLE bool isTyping(QQuickItem* focused) const;

    double volumeBeforeMute() const { return m_volumeBeforeMute; }

private:
    class ProviderContainer* container() const;
    std::shared_ptr<ShortcutPlayer> player() const;

    double m_volumeBeforeMute = 1.0;
};

} // namespace lirafon
