/*
 * Computes the played fraction of the current item and builds the key that identifies a track.
 */
#include "player_position.h"

#include <algorithm>

namespace lirafon {

double PlayerPosition::progress() const
{
    if (!duration || duration->count() <= 0)
        return 0.0;
    // A position past the end stays at 1: 250000 of 240000 ms gives 1.0.
    return std::clamp(double(position.count()) / double(duration->count()), 0.0, 1.0);
}

QString cvTrackKey(qint64 postId, qint64 trackIndex, const QString& fallback)
{
    if (postId < 1)
        return fallback;
    return QString::number(postId) + u':' + QString::number(trackIndex);
}

} // namespace lirafon
