/*
 * Holds the see-all page's query and title, and signals only real changes. Source and category
 * share one signal because the list is computed from both on each read, while the title has its
 * own and leaves the list alone.
 */
#include "see_all_screen_state.h"

#include "explore_texts.h"

namespace lirafon {

SeeAllScreenState::SeeAllScreenState(QObject* parent)
    : QObject(parent)
{
}

void SeeAllScreenState::setSource(const QString& source)
{
    if (source == m_query.source)
        return;
    m_query.source = source;
    emit queryChanged();
}

void SeeAllScreenState::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

QString SeeAllScreenState::shownTitle() const
{
    return m_title.isEmpty() ? QString::fromUtf8(explore_texts::kSeeAllTitle) : m_title;
}

QString SeeAllScreenState::allChipLabel()
{
    return QString::fromUtf8(explore_texts::kAllChip);
}

void SeeAllScreenState::choose(const QString& category)
{
    if (category == m_query.category)
        return;
    m_query.category = category;
    emit queryChanged();
}

} // namespace lirafon
