// The video player and its view, which live in the services below, as the page's QML knows them.
#pragma once

#include "services/video/mpv_video_player.h"
#include "services/video/mpv_video_view.h"

#include <QQmlEngine>

namespace lirafon {

struct MpvVideoViewForeign {
    Q_GADGET
    QML_FOREIGN(lirafon::MpvVideoView)
    QML_NAMED_ELEMENT(MpvVideoView)
};

struct MpvVideoPlayerForeign {
    Q_GADGET
    QML_FOREIGN(lirafon::MpvVideoPlayer)
    QML_NAMED_ELEMENT(MpvVideoPlayer)
    QML_UNCREATABLE("a page's state makes its players")
};

} // namespace lirafon
