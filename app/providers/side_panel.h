// Which panel the desktop frame shows at its end edge: none, the queue or the lyrics.
#pragma once

#include "core/state/state.h"

#include <QObject>
#include <QQmlEngine>

namespace lirafon {

namespace side_panel {
Q_NAMESPACE
QML_NAMED_ELEMENT(SidePanel)
enum class SidePanel { none, queue, lyric };
Q_ENUM_NS(SidePanel)
} // namespace side_panel
using side_panel::SidePanel;

class SidePanelController : public Notifier<SidePanel> {
    Q_OBJECT

public:
    // The lyrics when the lyrics-first preference is on; switching it resets whatever was chosen.
    SidePanel build(RefHandle ref);
    // Shows the panel, or none when it is the one already shown; returns what is shown now.
    Q_INVOKABLE lirafon::side_panel::SidePanel toggle(lirafon::side_panel::SidePanel panel);
    // Shows the lyrics.
    Q_INVOKABLE void open() { setState(SidePanel::lyric); }
    // Hides the panel.
    Q_INVOKABLE void close() { setState(SidePanel::none); }
};

inline const NotifierProvider<SidePanelController> sidePanelProvider;

} // namespace lirafon
