// The trending card's pages: the section's tracks that belong to a post, in pages of at most five
// rows per column, one column or two from 640 pixels inside the card, the tracks spread evenly
// over the pages. The current page survives a change of the tracks and is held in range when they
// shrink.
#pragma once

#include "core/state/record_list_model.h"
#include "data/models/track_light.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>

namespace lirafon {

struct TrendingPages {
    int columns = 1;
    int pages = 0;
    int perPage = 0;
    int rows = 0;

    bool operator==(const TrendingPages&) const = default;
};

struct ColumnSpan {
    int start = 0;
    int count = 0;

    bool operator==(const ColumnSpan&) const = default;
};

class TrendingCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The section's tracks: a list model of TrackLight records, read when it is set (a section's
    // records do not change; a new section brings a new model).
    Q_PROPERTY(QAbstractItemModel* tracks READ tracks WRITE setTracks NOTIFY tracksChanged FINAL)
    // The width inside the card.
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY pagesChanged FINAL)
    // The tracks the card shows, the list that playback starts from.
    Q_PROPERTY(QAbstractItemModel* shown READ shown CONSTANT FINAL)
    Q_PROPERTY(int count READ count NOTIFY pagesChanged FINAL)
    Q_PROPERTY(int columns READ columns NOTIFY pagesChanged FINAL)
    Q_PROPERTY(int pages READ pages NOTIFY pagesChanged FINAL)
    Q_PROPERTY(int perPage READ perPage NOTIFY pagesChanged FINAL)
    Q_PROPERTY(int rows READ rows NOTIFY pagesChanged FINAL)
    Q_PROPERTY(qreal pagerHeight READ pagerHeight NOTIFY pagesChanged FINAL)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged FINAL)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY currentPageChanged FINAL)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY currentPageChanged FINAL)
    Q_PROPERTY(int stepDuration READ stepDuration CONSTANT FINAL)

public:
    static constexpr int kRowsPerColumn = 5;
    static constexpr qreal kRowHeight = 72;
    static constexpr std::chrono::milliseconds kStepDuration{260};

    explicit TrendingCardState(QObject* parent = nullptr);
    ~TrendingCardState() override;

    static TrendingPages pagesFor(int trackCount, qreal width);
    // Which of the shown tracks a column of a page holds: page p holds the tracks from p · perPage
    // on, at most perPage of them; with two columns the first half (rounded up) forms the first
    // column and the rest the second.
    static ColumnSpan columnSpan(int trackCount, const TrendingPages& layout, int page, int column);

    QAbstractItemModel* tracks() const { return m_tracks; }
    void setTracks(QAbstractItemModel* tracks);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    QAbstractItemModel* shown() const;
    int count() const;
    int columns() const { return m_layout.columns; }
    int pages() const { return m_layout.pages; }
    int perPage() const { return m_layout.perPage; }
    int rows() const { return m_layout.rows; }
    qreal pagerHeight() const { return m_layout.rows * kRowHeight; }
    int currentPage() const { return m_currentPage; }
    bool canGoBack() const { return m_currentPage > 0; }
    bool canGoForward() const { return m_currentPage < m_layout.pages - 1; }
    static int stepDuration() { return int(kStepDuration.count()); }

    // The first row, in the shown tracks, of a column of a page, and how many rows it holds.
    Q_INVOKABLE int columnStart(int page, int column) const;
    Q_INVOKABLE int columnCount(int page, int column) const;
    // The shown track at `row`, and its artists (for the track menu).
    Q_INVOKABLE lirafon::TrackLight trackAt(int row) const { return m_shown->records().value(row); }
    Q_INVOKABLE QList<lirafon::ArtistRef> artistsAt(int row) const { return trackAt(row).artists; }
    // A step of -1 or +1 from the current page, held in range: emits stepTo when it moves.
    Q_INVOKABLE void go(int step);
    // The page the pager came to by a swipe or a step.
    Q_INVOKABLE void pageChanged(int page);

signals:
    void tracksChanged();
    void pagesChanged();
    void currentPageChanged();
    // The pager animates to the page over kStepDuration with an ease-out curve.
    void stepTo(int page);

private:
    void readTracks();
    void relayout();
    void setCurrentPage(int page);

    QPointer<QAbstractItemModel> m_tracks;
    RecordListModel<TrackLight>* m_shown;
    qreal m_width = 0;
    TrendingPages m_layout;
    int m_currentPage = 0;
};

} // namespace lirafon
