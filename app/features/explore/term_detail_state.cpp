#include "term_detail_state.h"

namespace lirafon {

TermDetailState::TermDetailState(QObject* parent)
    : QObject(parent)
{
}

void TermDetailState::setTerm(const QVariant& term)
{
    const Term next = term.canConvert<Term>() ? term.value<Term>() : Term();
    if (next == m_term)
        return;
    m_term = next;
    emit changed();
}

void TermDetailState::setDetail(const QVariant& detail)
{
    const TermDetail next = detail.canConvert<TermDetail>() ? detail.value<TermDetail>() : TermDetail();
    if (next == m_detail)
        return;
    m_detail = next;
    m_tabs.setRecords(TermPages::tabs(m_detail));
    m_tracks.setRecords(m_detail.tracks);
    m_artists.setRecords(m_detail.artists);
    emit changed();
}

} // namespace lirafon
