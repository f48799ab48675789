#include "section_content.h"

#include "core/state/record_list_model.h"
#include "core/utils/json_reader.h"
#include "core/utils/uncaught_errors.h"

#include <QQmlInfo>

namespace lirafon {

namespace {

SectionBody postBody(const HomeSection& section)
{
    if (section.isGrid())
        return SectionBody::postGrid;
    if (section.isList())
        return SectionBody::postList;
    return SectionBody::postRow;
}

SectionBody bodyOf(const HomeSection& section)
{
    switch (section.kind()) {
    case SectionKind::bannerSlider:
        return SectionBody::bannerSlider;
    case SectionKind::promoBanner:
    case SectionKind::customHtmlCard:
        return SectionBody::ctaBanner;
    case SectionKind::djMixes:
        return SectionBody::trendingCard;
    case SectionKind::dailyPick:
        return SectionBody::dailyPick;
    case SectionKind::quickAccess:
        return SectionBody::quickAccess;
    case SectionKind::reels:
        return SectionBody::reelRow;
    case SectionKind::topArtists:
        return SectionBody::artistRow;
    case SectionKind::userPlaylists:
        return SectionBody::userPlaylistRow;
    case SectionKind::categories:
        return SectionBody::termRow;
    case SectionKind::tracksColumn:
        return SectionBody::trackColumn;
    case SectionKind::playlists:
    case SectionKind::newReleases:
    case SectionKind::mostPopular:
    case SectionKind::unknown:
        break;
    }
    return postBody(section);
}

bool isStandalone(SectionBody body)
{
    return body == SectionBody::bannerSlider || body == SectionBody::ctaBanner || body == SectionBody::trendingCard
        || body == SectionBody::dailyPick;
}

} // namespace

SectionContent::SectionContent(QObject* parent)
    : QObject(parent)
{
}

SectionContent::~SectionContent() = default;

SectionPlan SectionContent::planFor(const HomeSection& section)
{
    SectionPlan plan;
    plan.body = bodyOf(section);
    plan.standalone = isStandalone(plan.body);
    if (!plan.standalone) {
        plan.header = !section.title.display().isEmpty() || !section.seeAll.isEmpty();
        plan.gap = !plan.header;
    }
    return plan;
}

QString SectionContent::bodyName(SectionBody body)
{
    switch (body) {
    case SectionBody::bannerSlider:
        return QStringLiteral("bannerSlider");
    case SectionBody::ctaBanner:
        return QStringLiteral("ctaBanner");
    case SectionBody::trendingCard:
        return QStringLiteral("trendingCard");
    case SectionBody::dailyPick:
        return QStringLiteral("dailyPick");
    case SectionBody::quickAccess:
        return QStringLiteral("quickAccess");
    case SectionBody::reelRow:
        return QStringLiteral("reelRow");
    case SectionBody::artistRow:
        return QStringLiteral("artistRow");
    case SectionBody::userPlaylistRow:
        return QStringLiteral("userPlaylistRow");
    case SectionBody::termRow:
        return QStringLiteral("termRow");
    case SectionBody::trackColumn:
        return QStringLiteral("trackColumn");
    case SectionBody::postGrid:
        return QStringLiteral("postGrid");
    case SectionBody::postList:
        return QStringLiteral("postList");
    case SectionBody::postRow:
        break;
    }
    return QStringLiteral("postRow");
}

void SectionContent::setSection(const QVariant& section)
{
    // A delegate's binding may run once before its section has arrived.
    if (!section.isValid())
        return;
    if (section.metaType() != QMetaType::fromType<HomeSection>()) {
        qmlWarning(this) << "a SectionContent takes a HomeSection";
        return;
    }
    const auto incoming = section.value<HomeSection>();
    if (m_read && *m_read == incoming)
        return;
    m_section = section;
    read(incoming);
    emit contentChanged();
}

QString SectionContent::body() const
{
    return m_read ? bodyName(m_plan.body) : QString();
}

QAbstractItemModel* SectionContent::model() const
{
    return m_model;
}

int SectionContent::count() const
{
    return m_model ? m_model->rowCount() : 0;
}

QVariant SectionContent::recordAt(int row) const
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return {};
    return m_model->data(m_model->index(row), RecordListModelBase::RecordRole);
}

void SectionContent::read(const HomeSection& section)
{
    m_read = section;
    m_plan = planFor(section);
    m_skipped = false;
    delete std::exchange(m_model, nullptr);
    try {
        switch (m_plan.body) {
        case SectionBody::bannerSlider:
            show(section, &HomeSection::slides);
            break;
        case SectionBody::ctaBanner:
            break;
        case SectionBody::trendingCard:
        case SectionBody::dailyPick:
        case SectionBody::trackColumn:
            show(section, &HomeSection::tracks);
            break;
        case SectionBody::quickAccess:
            show(section, &HomeSection::quickAccess);
            break;
        case SectionBody::reelRow:
            show(section, &HomeSection::releases);
            break;
        case SectionBody::artistRow:
            show(section, &HomeSection::artists);
            break;
        case SectionBody::userPlaylistRow:
            show(section, &HomeSection::userPlaylists);
            break;
        case SectionBody::termRow:
            show(section, &HomeSection::terms);
            break;
        case SectionBody::postGrid:
        case SectionBody::postList:
        case SectionBody::postRow:
            show(section, &HomeSection::postCards);
            break;
        }
    } catch (const JsonTypeError& error) {
        m_skipped = true;
        delete std::exchange(m_model, nullptr);
        reportUncaughtError(std::make_exception_ptr(error.within(QStringLiteral("home section %1").arg(section.id))));
    }
}

template<class R>
void SectionContent::show(const HomeSection& section, QList<R> (HomeSection::*view)() const)
{
    auto* model = new RecordListModel<R>(this);
    m_model = model;
    model->resetRecords((section.*view)());
}

} // namespace lirafon
