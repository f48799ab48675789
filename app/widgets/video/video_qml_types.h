// The video players and their view, which live in the services below, as the pages' QML knows them.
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

struct VideoPlayerForeign {
    Q_GADGET
    QML_FOREIGN(lirafon::VideoPlayer)
    QML_NAMED_ELEMENT(VideoPlayer)
    QML_UNCREATABLE("a page's state makes its players")
};

struct MpvVideoPlayerForeign {
    Q_GADGET
    QML_FOREIGN(lirafon::MpvVideoPlayer)
    QML_NAMED_ELEMENT(MpvVideoPlayer)
    QML_UNCREATABLE("a page's state makes its players")
};

} // namespace lirafon
