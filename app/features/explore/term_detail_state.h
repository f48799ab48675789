// The state of a term's loaded detail page, made by its QML with the term and the detail that
// their holders hold: how the page is laid out, the hero's facts, the tabs, and the tracks and
// artists as list models for the play actions and the artists tab.
//
//   TermDetailState { id: page; term: termHolder.value; detail: detailHolder.value }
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
#include <QVariant>

namespace lirafon {

class TermDetailState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A Term, or null while there is none (a QML value type cannot be null).
    Q_PROPERTY(QVariant term READ term WRITE setTerm NOTIFY changed)
    // A TermDetail, or null while there is none.
    Q_PROPERTY(QVariant detail READ detail WRITE setDetail NOTIFY changed)
    Q_PROPERTY(lirafon::TermPages::Layout layout READ layout NOTIFY changed)
    Q_PROPERTY(QString facts READ facts NOTIFY changed)
    Q_PROPERTY(bool hasTracks READ hasTracks NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* tabs READ tabs CONSTANT)
    Q_PROPERTY(QAbstractItemModel* tracks READ tracks CONSTANT)
    Q_PROPERTY(QAbstractItemModel* artists READ artists CONSTANT)

public:
    explicit TermDetailState(QObject* parent = nullptr);

    QVariant term() const { return QVariant::fromValue(m_term); }
    void setTerm(const QVariant& term);
    QVariant detail() const { return QVariant::fromValue(m_detail); }
    void setDetail(const QVariant& detail);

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
