// One group of the explore page: the terms of a taxonomy, or artists when the taxonomy is "singer".
// Its texts take any JSON value in text form; its items stay raw until a typed view reads them.
#pragma once

#include "artist.h"
#include "term.h"

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace lirafon {

struct ExploreGroup {
    Q_GADGET
    QML_VALUE_TYPE(exploreGroup)
    Q_PROPERTY(QString taxonomy MEMBER taxonomy)
    Q_PROPERTY(QString label MEMBER label)
    // The count, or null when the service gives none.
    Q_PROPERTY(QVariant total READ totalForQml)
    Q_PROPERTY(QString seeAll MEMBER seeAll)
    Q_PROPERTY(bool isArtists READ isArtists)
    Q_PROPERTY(QString displayLabel READ displayLabel)
    Q_PROPERTY(int itemCount READ itemCount)

public:
    QString taxonomy;             // "singer" for artists
    QString label;                // the title as the service sends it
    std::optional<qint64> total;
    QString seeAll;               // link of the full list
    QList<QJsonObject> items;

    LIRAFON_RECORD(ExploreGroup)
    static void fields(auto& field)
    {
        field("taxonomy", &ExploreGroup::taxonomy, anyValueAsText);
        field("label", &ExploreGroup::label, anyValueAsText);
        field("total", &ExploreGroup::total);
        field("see_all", &ExploreGroup::seeAll, anyValueAsText);
        field("items", &ExploreGroup::items);
    }

    bool isArtists() const { return taxonomy == QLatin1String(taxonomies::kSinger); }
    // The English title of a known taxonomy ("Artists", "Genres", …), else the group's label.
    QString displayLabel() const;
    int itemCount() const { return int(items.size()); }

    // The items read as terms, or as artists.
    QList<Term> terms() const;
    QList<Artist> artists() const;

private:
    QVariant totalForQml() const { return total ? QVariant(*total) : QVariant(); }
};

} // namespace lirafon
