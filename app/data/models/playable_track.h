// The service's answer for one track about to play: the full track with its stream addresses, a
// suggested continuation and the lyric.
#pragma once

#include "track.h"
#include "track_light.h"

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace lirafon {

struct PlayableTrack {
    Track track;
    QList<TrackLight> queue;
    QString postTitle; // the album the media session names
    QString lyric;     // LRC or plain text

    LIRAFON_RECORD(PlayableTrack)
    static void fields(auto& field)
    {
        field("track", &PlayableTrack::track);
        field("queue", &PlayableTrack::queue);
        field("post_title", &PlayableTrack::postTitle, anyValueAsText);
        field("lyric", &PlayableTrack::lyric, anyValueAsText);
    }

    // As fromJson, but a reply without a track object fails with JsonTypeError.
    static PlayableTrack read(const QJsonObject& json);
};

} // namespace lirafon
