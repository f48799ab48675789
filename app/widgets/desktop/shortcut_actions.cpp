/*
 * Turns key presses into calls on the player, the side panel and the search field registry. The
 * actions look their target up anew through the container of this object's QML engine, and do
 * nothing when there is none.
 */
#include "shortcut_actions.h"

#include "search_focus_registry.h"

#include "providers/side_panel.h"

#include <QQmlEngine>

namespace lirafon {

qint64 seekTarget(const std::optional<ShortcutPlayer::Position>& position, int stepSeconds)
{
    const ShortcutPlayer::Position current = position.value_or(ShortcutPlayer::Position{});
    // From 3000 ms, a step of -5 gives -2000 and lands on 0.
    qint64 target = std::max<qint64>(0, current.positionMs + qint64(stepSeconds) * 1000);
    if (current.durationMs && target > *current.durationMs)
        target = *current.durationMs;
    return target;
}

ProviderContainer* ShortcutActions::container() const
{
    return attachedContainer(qmlEngine(this));
}

std::shared_ptr<ShortcutPlayer> ShortcutActions::player() const
{
    ProviderContainer* holders = container();
    return holders ? holders->read(shortcutPlayerProvider) : nullptr;
}

void ShortcutActions::playPause()
{
    if (const auto target = player())
        target->playing().value_or(false) ? target->pause() : target->play();
}

void ShortcutActions::seek(int stepSeconds)
{
    if (const auto target = player())
        target->seek(seekTarget(target->position(), stepSeconds));
}

void ShortcutActions::toggleMute()
{
    const auto target = player();
    if (!target)
        return;
    const double volume = target->volume();
    // At 0.4 the first press stores 0.4 and sets 0; the next reads 0 and restores 0.4. A volume
    // brought to 0 by other means counts as muted too.
    if (volume != 0.0) {
        m_volumeBeforeMute = volume;
        target->setVolume(0.0);
    } else {
        target->setVolume(m_volumeBeforeMute == 0.0 ? 1.0 : m_volumeBeforeMute);
    }
}

void ShortcutActions::toggleLyric()
{
    if (ProviderContainer* holders = container())
        holders->read(sidePanelProvider.notifier())->toggle(SidePanel::lyric);
}

void ShortcutActions::focusSearch()
{
    if (ProviderContainer* holders = container())
        holders->read(searchFocusProvider)->requestFocus();
}

bool ShortcutActions::isTyping(QQuickItem* focused) const
{
    for (QQuickItem* item = focused; item; item = item->parentItem()) {
        // Matching by class name also covers derived controls such as TextField. The nearest text
        // item decides, and a read-only one leaves the keys to playback.
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return !item->property("readOnly").toBool();
    }
    return false;
}

} // namespace lirafon
