// The best match of a search, as its card shows it: the first entry of the list that the reply's
// `topType` names. A type the client does not know, none, or an empty named list give none.
#pragma once

#include "data/models/search_results.h"
#include "data/models/track_light.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace lirafon {

struct TopResult {
    Q_GADGET
    Q_PROPERTY(QString picture MEMBER picture)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(bool round MEMBER round)
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(bool hasTrack READ hasTrack)
    // The song that the card plays alone (a TrackLight), or null for a card that opens its link.
    Q_PROPERTY(QVariant track READ trackForQml)

public:
    QString picture;
    QString title;
    QString kind;
    bool round = false;
    QString link;
    std::optional<TrackLight> track;

    bool operator==(const TopResult&) const = default;

    static std::optional<TopResult> of(const SearchResults& results);
    bool hasTrack() const { return track.has_value(); }

private:
    QVariant trackForQml() const { return track ? QVariant::fromValue(*track) : QVariant(); }
};

} // namespace lirafon
