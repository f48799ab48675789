// One section of the home page as the service composes it: its kind, bilingual title, layout,
// background, optional call-to-action card and items. The items stay raw JSON objects, whose type
// depends on the kind; the typed views read them when asked and fail with a type error on an item
// that does not fit (QML reaches them through TypedItems, which never fails).
#pragma once

#include "artist.h"
#include "home_items.h"
#include "post_card.h"
#include "release.h"
#include "section_kind.h"
#include "term.h"
#include "track_light.h"

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace lirafon {

struct SectionTitle {
    Q_GADGET
    QML_VALUE_TYPE(sectionTitle)
    Q_PROPERTY(QString fa MEMBER fa)
    Q_PROPERTY(QString en MEMBER en)
    Q_PROPERTY(QString display READ display)

public:
    QString fa;   // Persian
    QString en;   // English

    LIRAFON_RECORD(SectionTitle)
    static void fields(auto& field)
    {
        field("fa", &SectionTitle::fa);
        field("en", &SectionTitle::en);
    }

    // The English title when it is not empty (blanks count as text), else the Persian one.
    QString display() const { return en.isEmpty() ? fa : en; }
};

// The card of a call-to-action section.
struct SectionCta {
    Q_GADGET
    QML_VALUE_TYPE(sectionCta)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(QStringList gradient MEMBER gradient)

public:
    QString label;         // the button's text; "" for no button
    QString subtitle;
    QString link;          // "" makes the card inert
    QString image;         // "" for no picture
    QStringList gradient;  // background colours as hex texts

    LIRAFON_RECORD(SectionCta)
    static void fields(auto& field)
    {
        field("label", &SectionCta::label);
        field("subtitle", &SectionCta::subtitle);
        field("link", &SectionCta::link);
        field("image", &SectionCta::image);
        field("gradient", &SectionCta::gradient);
    }
};

struct HomeSection {
    Q_GADGET
    QML_VALUE_TYPE(homeSection)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(lirafon::SectionTitle title MEMBER title)
    Q_PROPERTY(QString layout MEMBER layout)
    Q_PROPERTY(qint64 rows MEMBER rows)
    Q_PROPERTY(QString seeAll MEMBER seeAll)
    Q_PROPERTY(QString cardBg MEMBER cardBg)
    // A SectionCta, or null without one: a QML value type cannot be null.
    Q_PROPERTY(QVariant cta READ ctaForQml)
    Q_PROPERTY(lirafon::SectionKinds::SectionKind kind READ kind)
    Q_PROPERTY(QString kindName READ kindName)
    Q_PROPERTY(bool isList READ isList)
    Q_PROPERTY(bool isGrid READ isGrid)
    Q_PROPERTY(bool isPlainCard READ isPlainCard)
    Q_PROPERTY(int itemCount READ itemCount)

public:
    QString id;
    QString type;   // the wire type of the section's kind
    SectionTitle title;
    QString layout = QStringLiteral("h_scroll");   // "h_scroll", "list" or "grid"
    qint64 rows = 1;
    QString seeAll;   // link of the section's full list; "" for none
    QString cardBg = QStringLiteral("accent");     // "accent" or "plain"
    QList<QJsonObject> items;
    std::optional<SectionCta> cta;

    LIRAFON_RECORD(HomeSection)
    static void fields(auto& field)
    {
        field("id", &HomeSection::id);
        field("type", &HomeSection::type);
        field("title", &HomeSection::title);
        field("layout", &HomeSection::layout);
        field("rows", &HomeSection::rows);
        field("see_all", &HomeSection::seeAll);
        field("card_bg", &HomeSection::cardBg);
        field("items", &HomeSection::items);
        field("cta", &HomeSection::cta);
    }

    SectionKind kind() const { return sectionKindFrom(type); }
    QString kindName() const { return sectionKindName(kind()); }
    bool isList() const { return layout == QLatin1String("list"); }
    bool isGrid() const { return layout == QLatin1String("grid"); }
    bool isPlainCard() const { return cardBg == QLatin1String("plain"); }
    int itemCount() const { return int(items.size()); }

    // The items read as the records of the section's kind.
    QList<PostCard> postCards() const;
    QList<Artist> artists() const;
    QList<Term> terms() const;
    QList<Release> releases() const;
    QList<QuickAccessCard> quickAccess() const;
    QList<BannerSlide> slides() const;
    QList<UserPlaylistCard> userPlaylists() const;
    QList<TrackLight> tracks() const;

private:
    QVariant ctaForQml() const { return cta ? QVariant::fromValue(*cta) : QVariant(); }
};

} // namespace lirafon
