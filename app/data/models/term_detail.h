// The detail page of a term: the term itself and its tracks, posts by kind and artists.
#pragma once

#include "artist.h"
#include "post_card.h"
#include "term.h"
#include "track_light.h"

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace lirafon {

// A nested record read only when its value is an object; any other value gives none.
template<class R>
struct ObjectOrNone {
    static std::optional<R> read(const JsonReader& json, const char* key)
    {
        if (!json.value(key).isObject())
            return std::nullopt;
        return json.optionalRecord<R>(key);
    }
};

struct TermDetail {
    Q_GADGET
    QML_VALUE_TYPE(termDetail)
    // A Term, or null without one: a QML value type cannot be null.
    Q_PROPERTY(QVariant term READ termForQml)
    Q_PROPERTY(bool isEmpty READ isEmpty)

public:
    std::optional<Term> term;
    QList<TrackLight> tracks;   // the term's playable tracks
    QList<PostCard> songs;
    QList<PostCard> albums;
    QList<PostCard> playlists;
    QList<Artist> artists;

    LIRAFON_RECORD(TermDetail)
    static void fields(auto& field)
    {
        field("term", &TermDetail::term, ObjectOrNone<Term>());
        field("tracks", &TermDetail::tracks);
        field("songs", &TermDetail::songs);
        field("albums", &TermDetail::albums);
        field("playlists", &TermDetail::playlists);
        field("artists", &TermDetail::artists);
    }

    // No tracks, albums, playlists or artists; songs do not count.
    bool isEmpty() const { return tracks.isEmpty() && albums.isEmpty() && playlists.isEmpty() && artists.isEmpty(); }

private:
    QVariant termForQml() const { return term ? QVariant::fromValue(*term) : QVariant(); }
};

} // namespace lirafon
