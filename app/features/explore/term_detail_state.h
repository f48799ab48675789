// The state of a term's loaded detail page, made by its QML with the term and the detail that
// their holders hold: how the page is laid out, the hero's facts, the tabs, and the tracks and
// artists as list models for the play actions and the artists tab.
//
//   TermDetailState { id: page; term: view.term }   // and its detail once the holder has one
#pragma once

#include "term_pages.h"

#include "core/state/record_list_model.h"
#include "data/models/artist.h"
#include "data/models/term.h"
#include "data/models/term_detail.h"
#include "data/models/track_light.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QQmlEngine>

namespace lirafon {

class TermDetailState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lirafon::Term term READ term WRITE setTerm NOTIFY changed)
    Q_PROPERTY(lirafon::TermDetail detail READ detail WRITE setDetail NOTIFY changed)
    Q_PROPERTY(lirafon::TermPages::Layout layout READ layout NOTIFY changed)
    Q_PROPERTY(QString facts READ facts NOTIFY changed)
    Q_PROPERTY(bool hasTracks READ hasTracks NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* tabs READ tabs CONSTANT)
    Q_PROPERTY(QAbstractItemModel* tracks READ tracks CONSTANT)
    Q_PROPERTY(QAbstractItemModel* artists READ artists CONSTANT)

public:
    explicit TermDetailState(QObject* parent = nullptr);

    const Term& term() const { return m_term; }
    void setTerm(const Term& term);
    const TermDetail& detail() const { return m_detail; }
    void setDetail(const TermDetail& detail);

    TermPages::Layout layout() const { return TermPages::layout(m_detail); }
    QString facts() const { return TermPages::facts(m_term, m_detail); }
    bool hasTracks() const { return !m_detail.tracks.isEmpty(); }
    QAbstractItemModel* tabs() { return &m_tabs; }
    QAbstractItemModel* tracks() { return &m_tracks; }
    QAbstractItemModel* artists() { return &m_artists; }

signals:
    void changed();

private:
    Term m_term;
    TermDetail m_detail;
    RecordListModel<PageTab> m_tabs;
    RecordListModel<TrackLight> m_tracks;
    RecordListModel<Artist> m_artists;
};

} // namespace lirafon
