// What the section renderer draws for one home section, decided in one place: the body of its
// kind (a card alone, or a header or a 20-pixel gap above a row, grid, list or strip), the header's
// title and "see all" link, and the section's items read once into records when the section
// reaches QML:
//   SectionContent { id: content; section: renderer.section }
//   Loader { sourceComponent: content.body === SectionContent.PostRow ? postRow : … }
// A section whose items do not read is skipped whole, header included, and its failure goes to the
// error reports.
#pragma once

#include "data/models/home_section.h"
#include "data/models/post_card.h"
#include "data/models/track_light.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class RecordListModelBase;

class SectionContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lirafon::HomeSection section READ section WRITE setSection NOTIFY contentChanged FINAL)
    // The view the section is drawn as; None before a section is given.
    Q_PROPERTY(lirafon::SectionContent::Body body READ body NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsHeader READ showsHeader NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsGap READ showsGap NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString seeAll READ seeAll NOTIFY contentChanged FINAL)
    // The section's items as records of its kind; null for the call-to-action kinds.
    Q_PROPERTY(QAbstractItemModel* model READ model NOTIFY contentChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY contentChanged FINAL)
    // The items did not read: nothing of the section is drawn.
    Q_PROPERTY(bool skipped READ skipped NOTIFY contentChanged FINAL)

public:
    // The views a section is drawn as.
    enum class Body {
        None,
        BannerSlider,
        CtaBanner,
        TrendingCard,
        DailyPick,
        QuickAccess,
        ReelRow,
        ArtistRow,
        UserPlaylistRow,
        TermRow,
        TrackColumn,
        PostGrid,
        PostList,
        PostRow,
    };
    Q_ENUM(Body)

    struct Plan {
        Body body = Body::PostRow;
        // Card kinds stand alone: neither a header nor the gap in its place.
        bool standalone = false;
        bool header = false;
        bool gap = false;

        bool operator==(const Plan&) const = default;
    };

    explicit SectionContent(QObject* parent = nullptr);
    ~SectionContent() override;

    static Plan planFor(const HomeSection& section);

    HomeSection section() const { return m_read.value_or(HomeSection()); }
    void setSection(const HomeSection& section);
    Body body() const { return m_read ? m_plan.body : Body::None; }
    bool showsHeader() const { return m_read && !m_skipped && m_plan.header; }
    bool showsGap() const { return m_read && !m_skipped && m_plan.gap; }
    QString title() const { return m_read ? m_read->title.display() : QString(); }
    QString seeAll() const { return m_read ? m_read->seeAll : QString(); }
    QAbstractItemModel* model() const;
    int count() const;
    bool skipped() const { return m_skipped; }

    // The track at `row` of a track section (the daily pick's first track), or an empty one.
    Q_INVOKABLE lirafon::TrackLight trackAt(int row) const;
    // The card at `row` of a post section, or an empty one.
    Q_INVOKABLE lirafon::PostCard postCardAt(int row) const;

signals:
    void contentChanged();

private:
    template<class R>
    R recordAt(int row) const;
    void read(const HomeSection& section);
    template<class R>
    void show(const HomeSection& section, QList<R> (HomeSection::*view)() const);

    std::optional<HomeSection> m_read;
    Plan m_plan;
    RecordListModelBase* m_model = nullptr;
    bool m_skipped = false;
};

} // namespace lirafon
