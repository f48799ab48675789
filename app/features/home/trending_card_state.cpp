/*
 * Splits a section's tracks into pages and columns and holds the current page within them. A new
 * track model and a new width both end in relayout, which computes the pages from the shown count
 * and the width. Steps go by way of the pager: go only emits stepTo, and the current page moves
 * when pageChanged reports the page reached.
 */
#include "trending_card_state.h"

#include "core/state/record_list_model.h"

#include <algorithm>

namespace lirafon {

namespace {

// Division rounded up, for a from 0 and b from 1: ceilDiv(11, 5) is 15 / 5 = 3.
int ceilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

} // namespace

TrendingCardState::TrendingCardState(QObject* parent)
    : QObject(parent)
    , m_shown(new RecordListModel<TrackLight>(this))
{
}

TrendingCardState::~TrendingCardState() = default;

TrendingPages TrendingCardState::pagesFor(int trackCount, qreal width)
{
    TrendingPages layout;
    layout.columns = width >= 640 ? 2 : 1;
    // Returning here leaves pages at 0 and keeps the division by layout.pages below from dividing
    // by zero.
    if (trackCount <= 0)
        return layout;
    // 11 tracks in one column need 3 pages, which makes perPage 4: the pages hold 4, 4 and 3
    // tracks instead of 5, 5 and 1.
    layout.pages = ceilDiv(trackCount, kRowsPerColumn * layout.columns);
    layout.perPage = ceilDiv(trackCount, layout.pages);
    layout.rows = ceilDiv(layout.perPage, layout.columns);
    return layout;
}

void TrendingCardState::setTracks(QAbstractItemModel* tracks)
{
    if (m_tracks == tracks)
        return;
    m_tracks = tracks;
    emit tracksChanged();
    readTracks();
}

void TrendingCardState::setWidth(qreal width)
{
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    relayout();
}

QAbstractItemModel* TrendingCardState::shown() const
{
    return m_shown;
}

int TrendingCardState::count() const
{
    return int(m_shown->records().size());
}

ColumnSpan TrendingCardState::columnSpan(int trackCount, const TrendingPages& layout, int page, int column)
{
    const int first = page * layout.perPage;
    // A page past the end gets 0 tracks, not a negative number.
    const int onPage = std::clamp(trackCount - first, 0, layout.perPage);
    if (layout.columns < 2)
        return column == 0 ? ColumnSpan{first, onPage} : ColumnSpan{first + onPage, 0};
    // 11 tracks in two columns make 2 pages of at most 6. Page 1 starts at 6 with 5 tracks, so its
    // columns are {6, 3} and {9, 2}.
    const int half = (onPage + 1) / 2;
    return column == 0 ? ColumnSpan{first, half} : ColumnSpan{first + half, onPage - half};
}

int TrendingCardState::columnStart(int page, int column) const
{
    return columnSpan(count(), m_layout, page, column).start;
}

int TrendingCardState::columnCount(int page, int column) const
{
    return columnSpan(count(), m_layout, page, column).count;
}

void TrendingCardState::go(int step)
{
    if (m_layout.pages == 0)
        return;
    const int target = std::clamp(m_currentPage + step, 0, m_layout.pages - 1);
    if (target == m_currentPage)
        return;
    emit stepTo(target);
}

void TrendingCardState::pageChanged(int page)
{
    if (m_layout.pages > 0)
        setCurrentPage(std::clamp(page, 0, m_layout.pages - 1));
}

void TrendingCardState::readTracks()
{
    QList<TrackLight> shown;
    // A null model or one of other records fails the cast and leaves the card empty.
    if (const auto* records = dynamic_cast<const RecordListModel<TrackLight>*>(m_tracks.data())) {
        std::copy_if(records->records().cbegin(), records->records().cend(), std::back_inserter(shown),
                     [](const TrackLight& track) { return track.postId > 0; });
    }
    // The records go in before relayout, which counts them.
    m_shown->setRecords(shown);
    relayout();
}

void TrendingCardState::relayout()
{
    m_layout = pagesFor(count(), m_width);
    emit pagesChanged();
    // A refresh that shortens the tracks leaves the current page in range.
    setCurrentPage(std::clamp(m_currentPage, 0, std::max(0, m_layout.pages - 1)));
}

void TrendingCardState::setCurrentPage(int page)
{
    if (m_currentPage == page)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

} // namespace lirafon
