#include "typed_items.h"

#include "core/state/record_list_model.h"
#include "core/utils/log.h"

namespace lirafon {

TypedItems::TypedItems(QObject* parent)
    : QObject(parent)
{
}

void TypedItems::setSource(const QVariant& source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    update();
}

void TypedItems::setView(const QString& view)
{
    if (m_view == view)
        return;
    m_view = view;
    emit viewChanged();
    update();
}

QAbstractItemModel* TypedItems::model() const
{
    return m_model;
}

int TypedItems::count() const
{
    return m_model ? m_model->rowCount() : 0;
}

void TypedItems::update()
{
    m_failed = false;
    bool shown = false;
    if (m_source.metaType() == QMetaType::fromType<HomeSection>())
        shown = showSection(m_source.value<HomeSection>());
    else if (m_source.metaType() == QMetaType::fromType<ExploreGroup>())
        shown = showGroup(m_source.value<ExploreGroup>());
    if (!shown && m_model) {
        delete std::exchange(m_model, nullptr);
        emit modelChanged();
    }
    emit rowsChanged();
}

bool TypedItems::showSection(const HomeSection& section)
{
    return show(section, "postCards", &HomeSection::postCards) || show(section, "artists", &HomeSection::artists)
        || show(section, "terms", &HomeSection::terms) || show(section, "releases", &HomeSection::releases)
        || show(section, "quickAccess", &HomeSection::quickAccess) || show(section, "slides", &HomeSection::slides)
        || show(section, "userPlaylists", &HomeSection::userPlaylists) || show(section, "tracks", &HomeSection::tracks);
}

bool TypedItems::showGroup(const ExploreGroup& group)
{
    return show(group, "terms", &ExploreGroup::terms) || show(group, "artists", &ExploreGroup::artists);
}

template<class Source, class R>
bool TypedItems::show(const Source& source, const char* name, QList<R> (Source::*read)() const)
{
    if (m_view != QLatin1String(name))
        return false;
    QList<R> records;
    try {
        records = (source.*read)();
    } catch (const JsonTypeError& error) {
        m_failed = true;
        debugLog("[catalog] ", QStringLiteral("the %1 of %2 do not read: %3")
                                   .arg(m_view, QLatin1String(Source::recordName), QString::fromUtf8(error.what())));
    }
    showRecords(records);
    return true;
}

template<class R>
void TypedItems::showRecords(const QList<R>& records)
{
    if (!m_model || m_model->recordType() != QMetaType::fromType<R>()) {
        delete m_model;
        m_model = new RecordListModel<R>(this);
        emit modelChanged();
    }
    static_cast<RecordListModel<R>*>(m_model)->setRecords(records);
}

} // namespace lirafon
