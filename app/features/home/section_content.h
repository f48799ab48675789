// What the section renderer draws for one home section, decided in one place: the body of its
// kind (a card alone, or a header or a 20-pixel gap above a row, grid, list or strip), the header's
// title and "see all" link, and the section's items read once into records when the section
// reaches QML:
//   SectionContent { id: content; section: renderer.section }
//   Loader { sourceComponent: renderer.bodies[content.body] }
// A section whose items do not read is skipped whole, header included, and its failure goes to the
// error reports.
#pragma once

#include "data/models/home_section.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

namespace lirafon {

class RecordListModelBase;

// The views a section is drawn as.
enum class SectionBody {
    bannerSlider,
    ctaBanner,
    trendingCard,
    dailyPick,
    quickAccess,
    reelRow,
    artistRow,
    userPlaylistRow,
    termRow,
    trackColumn,
    postGrid,
    postList,
    postRow,
};

struct SectionPlan {
    SectionBody body = SectionBody::postRow;
    // Card kinds stand alone: neither a header nor the gap in its place.
    bool standalone = false;
    bool header = false;
    bool gap = false;

    bool operator==(const SectionPlan&) const = default;
};

class SectionContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant section READ section WRITE setSection NOTIFY contentChanged)
    // The body's name: "bannerSlider", "ctaBanner", "postRow", … ("" before a section is given).
    Q_PROPERTY(QString body READ body NOTIFY contentChanged)
    Q_PROPERTY(bool showsHeader READ showsHeader NOTIFY contentChanged)
    Q_PROPERTY(bool showsGap READ showsGap NOTIFY contentChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString seeAll READ seeAll NOTIFY contentChanged)
    // The section's items as records of its kind; null for the call-to-action kinds.
    Q_PROPERTY(QAbstractItemModel* model READ model NOTIFY contentChanged)
    Q_PROPERTY(int count READ count NOTIFY contentChanged)
    // The items did not read: nothing of the section is drawn.
    Q_PROPERTY(bool skipped READ skipped NOTIFY contentChanged)

public:
    explicit SectionContent(QObject* parent = nullptr);
    ~SectionContent() override;

    static SectionPlan planFor(const HomeSection& section);
    static QString bodyName(SectionBody body);

    QVariant section() const { return m_section; }
    void setSection(const QVariant& section);
    QString body() const;
    bool showsHeader() const { return m_read && !m_skipped && m_plan.header; }
    bool showsGap() const { return m_read && !m_skipped && m_plan.gap; }
    QString title() const { return m_read ? m_read->title.display() : QString(); }
    QString seeAll() const { return m_read ? m_read->seeAll : QString(); }
    QAbstractItemModel* model() const;
    int count() const;
    bool skipped() const { return m_skipped; }

    // The record at `row` of the model (the daily pick's first track), or nothing.
    Q_INVOKABLE QVariant recordAt(int row) const;

signals:
    void contentChanged();

private:
    void read(const HomeSection& section);
    template<class R>
    void show(const HomeSection& section, QList<R> (HomeSection::*view)() const);

    QVariant m_section;
    std::optional<HomeSection> m_read;
    SectionPlan m_plan;
    RecordListModelBase* m_model = nullptr;
    bool m_skipped = false;
};

} // namespace lirafon
