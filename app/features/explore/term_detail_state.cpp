/*
 * Keeps a term and its detail, and fills the three list models from the detail alone.
 */
#include "term_detail_state.h"

namespace lirafon {

TermDetailState::TermDetailState(QObject* parent)
    : QObject(parent)
{
}

void TermDetailState::setTerm(const Term& term)
{
    if (term == m_term)
        return;
    m_term = term;
    emit changed();
}

void TermDetailState::setDetail(const TermDetail& detail)
{
    if (detail == m_detail)
        return;
    // The models are filled before the signal, so whoever reacts to it reads tabs, tracks and
    // artists of the same detail.
    m_detail = detail;
    m_tabs.setRecords(TermPages::tabs(m_detail));
    m_tracks.setRecords(m_detail.tracks);
    m_artists.setRecords(m_detail.artists);
    emit changed();
}

} // namespace lirafon
