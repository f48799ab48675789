// The reply to one search: songs, artists, albums and playlists, and the kind of the service's best
// match.
#pragma once

#include "artist.h"
#include "post_card.h"
#include "track_light.h"

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace lirafon {

// "top_result": the text form of its "type" when it is an object; nothing else fails the read.
struct TopResultType {
    static std::optional<QString> read(const JsonReader& json, const char* key);
    static QJsonValue write(const std::optional<QString>& type);
};

struct SearchResults {
    Q_GADGET
    QML_VALUE_TYPE(searchResults)
    // The kind of the top result, or null without one.
    Q_PROPERTY(QVariant topType READ topTypeForQml)
    Q_PROPERTY(QString query MEMBER query)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(bool isEmpty READ isEmpty)

public:
    QList<TrackLight> songs;
    QList<Artist> artists;
    QList<PostCard> albums;
    QList<PostCard> playlists;
    std::optional<QString> topType;   // "songs", "artists", … : which list holds the best match
    QString query;                    // the service's echo of the query
    QString type = QStringLiteral("all");

    LIRAFON_RECORD(SearchResults)
    static void fields(auto& field)
    {
        field("songs", &SearchResults::songs);
        field("artists", &SearchResults::artists);
        field("albums", &SearchResults::albums);
        field("playlists", &SearchResults::playlists);
        field("top_result", &SearchResults::topType, TopResultType());
        field("query", &SearchResults::query);
        field("type", &SearchResults::type);
    }

    // No songs, artists, albums or playlists, whatever the top result says.
    bool isEmpty() const { return songs.isEmpty() && artists.isEmpty() && albums.isEmpty() && playlists.isEmpty(); }

private:
    QVariant topTypeForQml() const { return topType ? QVariant(*topType) : QVariant(); }
};

} // namespace lirafon
