/*
 * Turns one home section into what is drawn for it. setSection drops an empty or unchanged
 * section; read derives the plan from the section's kind, fills one record model from the list
 * that the chosen body needs, and contentChanged then sends QML back to the properties. The model
 * belongs to this object and is replaced with each section read, so a pointer taken from model()
 * must not be kept past that.
 */
#include "section_content.h"

#include "core/state/record_list_model.h"
#include "core/utils/json_reader.h"
#include "core/utils/uncaught_errors.h"

namespace lirafon {

namespace {

using Body = SectionContent::Body;

// The grid wins when a section is both grid and list; one that is neither becomes a row.
Body postBody(const HomeSection& section)
{
    if (section.isGrid())
        return Body::PostGrid;
    if (section.isList())
        return Body::PostList;
    return Body::PostRow;
}

Body bodyOf(const HomeSection& section)
{
    switch (section.kind()) {
    case SectionKind::bannerSlider:
        return Body::BannerSlider;
    case SectionKind::promoBanner:
    case SectionKind::customHtmlCard:
        return Body::CtaBanner;
    case SectionKind::djMixes:
        return Body::TrendingCard;
    case SectionKind::dailyPick:
        return Body::DailyPick;
    case SectionKind::quickAccess:
        return Body::QuickAccess;
    case SectionKind::reels:
        return Body::ReelRow;
    case SectionKind::topArtists:
        return Body::ArtistRow;
    case SectionKind::userPlaylists:
        return Body::UserPlaylistRow;
    case SectionKind::categories:
        return Body::TermRow;
    case SectionKind::tracksColumn:
        return Body::TrackColumn;
    // These kinds have no view of their own: they leave the switch and take the post layout that
    // the section's flags name.
    case SectionKind::playlists:
    case SectionKind::newReleases:
    case SectionKind::mostPopular:
    case SectionKind::unknown:
        break;
    }
    return postBody(section);
}

bool isStandalone(Body body)
{
    return body == Body::BannerSlider || body == Body::CtaBanner || body == Body::TrendingCard
        || body == Body::DailyPick;
}

} // namespace

SectionContent::SectionContent(QObject* parent)
    : QObject(parent)
{
}

SectionContent::~SectionContent() = default;

SectionContent::Plan SectionContent::planFor(const HomeSection& section)
{
    Plan plan;
    plan.body = bodyOf(section);
    plan.standalone = isStandalone(plan.body);
    if (!plan.standalone) {
        // A "see all" link alone is enough for a header, even with an empty title. Only when both
        // are empty does the row get the gap instead, so the two never show together.
        plan.header = !section.title.display().isEmpty() || !section.seeAll.isEmpty();
        plan.gap = !plan.header;
    }
    return plan;
}

void SectionContent::setSection(const HomeSection& section)
{
    // A delegate's binding may run once before its section has arrived.
    if (section == HomeSection())
        return;
    // A binding that runs again with an equal section keeps its model. This holds for a skipped
    // section too, as m_read is set before the items are read: the same bad items are reported
    // once, not at each evaluation.
    if (m_read && *m_read == section)
        return;
    read(section);
    emit contentChanged();
}

QAbstractItemModel* SectionContent::model() const
{
    return m_model;
}

int SectionContent::count() const
{
    return m_model ? m_model->rowCount() : 0;
}

template<class R>
R SectionContent::recordAt(int row) const
{
    // An absent model, as for the call-to-action kinds, and a row out of range both give a default
    // record.
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return R();
    return m_model->data(m_model->index(row), RecordListModelBase::RecordRole).value<R>();
}

TrackLight SectionContent::trackAt(int row) const
{
    return recordAt<TrackLight>(row);
}

PostCard SectionContent::postCardAt(int row) const
{
    return recordAt<PostCard>(row);
}

void SectionContent::read(const HomeSection& section)
{
    m_read = section;
    m_plan = planFor(section);
    m_skipped = false;
    // The member is null before the old model is destroyed, so nothing that reacts to the
    // destruction can reach it through model() or count().
    delete std::exchange(m_model, nullptr);
    try {
        switch (m_plan.body) {
        case Body::BannerSlider:
            show(section, &HomeSection::slides);
            break;
        case Body::None:
        case Body::CtaBanner:
            break;
        case Body::TrendingCard:
        case Body::DailyPick:
        case Body::TrackColumn:
            show(section, &HomeSection::tracks);
            break;
        case Body::QuickAccess:
            show(section, &HomeSection::quickAccess);
            break;
        case Body::ReelRow:
            show(section, &HomeSection::releases);
            break;
        case Body::ArtistRow:
            show(section, &HomeSection::artists);
            break;
        case Body::UserPlaylistRow:
            show(section, &HomeSection::userPlaylists);
            break;
        case Body::TermRow:
            show(section, &HomeSection::terms);
            break;
        case Body::PostGrid:
        case Body::PostList:
        case Body::PostRow:
            show(section, &HomeSection::postCards);
            break;
        }
    } catch (const JsonTypeError& error) {
        // show stores its model before the items are read, so an empty one may be left here;
        // deleting it makes count() 0. The plan stays, which is why showsHeader and showsGap also
        // ask m_skipped.
        m_skipped = true;
        delete std::exchange(m_model, nullptr);
        reportUncaughtError(std::make_exception_ptr(error.within(QStringLiteral("home section %1").arg(section.id))));
    }
}

template<class R>
void SectionContent::show(const HomeSection& section, QList<R> (HomeSection::*view)() const)
{
    auto* model = new RecordListModel<R>(this);
    // The section views read whole records.
    model->offerRecordRoleOnly();
    // Stored before the view function runs, as that call may throw and read then deletes the model
    // through this member.
    m_model = model;
    model->resetRecords((section.*view)());
}

} // namespace lirafon
