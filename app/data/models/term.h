// A term of a taxonomy: an artist ("singer"), a genre, a mood, an instrument or a category.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

// The taxonomy names the catalog uses.
namespace taxonomies {
inline constexpr char kSinger[] = "singer";
inline constexpr char kGenre[] = "genre";
inline constexpr char kMood[] = "mood";
inline constexpr char kInstrument[] = "instrument";
inline constexpr char kCategory[] = "category";
} // namespace taxonomies

struct Term {
    Q_GADGET
    QML_VALUE_TYPE(term)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(QString taxonomy MEMBER taxonomy)
    Q_PROPERTY(qint64 count MEMBER count)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString thumbnail MEMBER thumbnail)
    Q_PROPERTY(QString background MEMBER background)
    Q_PROPERTY(QString deeplink MEMBER deeplink)
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)
    Q_PROPERTY(qint64 parent MEMBER parent)
    Q_PROPERTY(qint64 childCount MEMBER childCount)

public:
    qint64 id = 0;
    QString name;
    QString slug;
    QString taxonomy;
    qint64 count = 0;      // works (posts) in the term
    QString description;
    QString thumbnail;     // image address
    QString background;    // image address
    QString deeplink;
    QString shareUrl;
    qint64 parent = 0;     // the parent term's id; 0 at the top level
    qint64 childCount = 0;

    LIRAFON_RECORD(Term)
    static void fields(auto& field)
    {
        field("id", &Term::id);
        field("name", &Term::name);
        field("slug", &Term::slug);
        field("taxonomy", &Term::taxonomy);
        field("count", &Term::count);
        field("description", &Term::description);
        field("thumbnail", &Term::thumbnail);
        field("background", &Term::background);
        field("deeplink", &Term::deeplink);
        field("share_url", &Term::shareUrl);
        field("parent", &Term::parent);
        field("child_count", &Term::childCount);
    }
};

} // namespace lirafon
