/*
 * Brings m_rows to each queue the container reports by comparing ids and announcing the difference
 * through Qt's row signals. Queues arrive in showQueue, which tries a single move, then removals,
 * then insertions, and resets when none of them fits; playback states arrive in showCurrentIndex.
 * The current entry is held twice, as Row::current and as m_currentIndex, so an edit of the rows
 * has to bring the two back together. A drag goes through moveRow first and reaches the handler
 * afterwards.
 */
#include "player_queue_model.h"

#include "player_providers.h"

#include <QSet>

#include <algorithm>

namespace lirafon {

namespace {

// An async value that holds no queue counts as an empty one. The fallback is static because a
// reference is returned; otherwise the result lives only as long as `queue` does.
const QList<MediaItem>& queueOf(const AsyncValue<QList<MediaItem>>& queue)
{
    static const QList<MediaItem> none;
    const QList<MediaItem>* items = queue.valueOrNull();
    return items ? *items : none;
}

template<class Items, class IdOf>
bool hasRepeatedIds(const Items& items, const IdOf& idOf)
{
    QSet<QString> seen;
    for (const auto& item : items) {
        const QString& id = idOf(item);
        if (seen.contains(id))
            return true;
        seen.insert(id);
    }
    return false;
}

} // namespace

PlayerQueueModel::PlayerQueueModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void PlayerQueueModel::componentComplete()
{
    // The engine is looked up here because an object has none yet while its constructor runs. A
    // model created from C++ gets no componentComplete() and needs a direct call to follow().
    if (ProviderContainer* container = attachedContainer(qmlEngine(this)))
        follow(*container);
    else
        qWarning("PlayerQueueModel: no ProviderContainer is attached to this QML engine");
}

void PlayerQueueModel::follow(ProviderContainer& container)
{
    // The two reports may come in either order: an index without rows is only stored in
    // m_currentIndex, and the queue marks its row later. A state without a queue index becomes -1,
    // which matches no row.
    m_container = &container;
    m_stateSubscription = container.listen(
        playbackStateProvider,
        [this](const AsyncValue<PlaybackState>& state) {
            const PlaybackState* value = state.valueOrNull();
            showCurrentIndex(value ? value->queueIndex.value_or(-1) : -1);
        },
        true);
    m_queueSubscription = container.listen(
        playerQueueProvider, [this](const AsyncValue<QList<MediaItem>>& queue) { showQueue(queueOf(queue)); }, true);
}

int PlayerQueueModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PlayerQueueModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case MediaIdRole:
        return row.item.id;
    case Qt::DisplayRole:
    case TitleRole:
        return row.item.title;
    // A missing artist or cover is given as an empty string, so QML reads a string either way.
    case ArtistRole:
        return row.item.artist.value_or(QString());
    case CoverRole:
        return row.item.artUri ? row.item.artUri->toString() : QString();
    case CurrentRole:
        return row.current;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlayerQueueModel::roleNames() const
{
    return {
        {MediaIdRole, "mediaId"}, {TitleRole, "title"}, {ArtistRole, "artist"}, {CoverRole, "cover"}, {CurrentRole, "current"},
    };
}

void PlayerQueueModel::move(int from, int to)
{
    const int count = rowCount();
    if (from == to || from < 0 || to < 0 || from >= count || to >= count || !m_container)
        return;
    // The row moves before the handler is asked, so a queue that comes back in this order takes
    // the sameOrder path in showQueue and moves nothing again.
    moveRow(from, to);
    followCurrentRow();
    m_container->read(audioHandlerProvider)->moveQueueItem(from, to);
}

void PlayerQueueModel::showQueue(const QList<MediaItem>& incoming)
{
    const auto rowId = [](const Row& row) -> const QString& { return row.item.id; };
    const auto itemId = [](const MediaItem& item) -> const QString& { return item.id; };
    const bool sameOrder = std::equal(m_rows.cbegin(), m_rows.cend(), incoming.cbegin(), incoming.cend(),
                                      [](const Row& row, const MediaItem& item) { return row.item.id == item.id; });
    if (sameOrder) {
        refreshFields(incoming);
        return;
    }
    // Taken before the rows change. If A, B, C has A marked and A is removed, followCurrentRow()
    // then sets -1; looking for the mark only afterwards would find none and let the old index 0
    // mark B.
    const bool marked = std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row& row) { return row.current; });
    // A row's place is told by its id, which an item queued twice does not tell.
    if (hasRepeatedIds(m_rows, rowId) || hasRepeatedIds(incoming, itemId)
        || !(moveOneRow(incoming) || removeRows(incoming) || insertRows(incoming))) {
        // The three attempts change nothing when they return false, so the reset starts from
        // intact rows. It marks by m_currentIndex, as the old marks go with the old rows.
        reset(incoming);
        return;
    }
    // A marked entry keeps its mark wherever it went; an index told before its row existed
    // marks that row now.
    if (marked)
        followCurrentRow();
    else
        refreshCurrent();
    refreshFields(incoming);
}

void PlayerQueueModel::showCurrentIndex(int index)
{
    m_currentIndex = index;
    refreshCurrent();
}

// Trims the equal head and tail, then tests whether the rest is one row carried across it. Rows A
// B C D against A C D B leave 1 to 3: B went to the end and C, D moved up, so moveRow(1, 3). The
// order must differ somewhere, or the scans would run past the ends.
bool PlayerQueueModel::moveOneRow(const QList<MediaItem>& incoming)
{
    if (incoming.size() != m_rows.size())
        return false;
    const int count = int(m_rows.size());
    int first = 0;
    while (m_rows[first].item.id == incoming[first].id)
        ++first;
    int last = count - 1;
    while (m_rows[last].item.id == incoming[last].id)
        --last;
    const auto shiftedBy = [&](int step) {
        for (int row = first; row <= last; ++row) {
            const int source = row + step;
            if (source < first || source > last)
                continue;
            if (m_rows[source].item.id != incoming[row].id)
                return false;
        }
        return true;
    };
    if (incoming[last].id == m_rows[first].item.id && shiftedBy(1)) {
        moveRow(first, last);
        return true;
    }
    if (incoming[first].id == m_rows[last].item.id && shiftedBy(-1)) {
        moveRow(last, first);
        return true;
    }
    return false;
}

// Succeeds only if the new queue is the old one with rows left out. A B C D E against A D keeps A
// and D and drops 1, 2 and 4, removed as 4 and then 1 to 2.
bool PlayerQueueModel::removeRows(const QList<MediaItem>& incoming)
{
    if (incoming.size() >= m_rows.size())
        return false;
    QList<int> dropped;
    qsizetype kept = 0;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (kept < incoming.size() && m_rows[row].item.id == incoming[kept].id)
            ++kept;
        else
            dropped.append(row);
    }
    if (kept != incoming.size())
        return false;
    // From the end, so that the rows still to remove keep their numbers; one signal per run.
    while (!dropped.isEmpty()) {
        const int last = dropped.takeLast();
        int first = last;
        while (!dropped.isEmpty() && dropped.last() == first - 1)
            first = dropped.takeLast();
        beginRemoveRows(QModelIndex(), first, last);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
    }
    return true;
}

// The mirror of removeRows: the old rows must all appear in the new queue in their order. A D
// against A B C D E adds 1 to 2, then 4. New rows start unmarked; showQueue settles the mark
// afterwards.
bool PlayerQueueModel::insertRows(const QList<MediaItem>& incoming)
{
    if (incoming.size() <= m_rows.size())
        return false;
    QList<int> added;
    qsizetype kept = 0;
    for (int row = 0; row < incoming.size(); ++row) {
        if (kept < m_rows.size() && incoming[row].id == m_rows[kept].item.id)
            ++kept;
        else
            added.append(row);
    }
    if (kept != m_rows.size())
        return false;
    // From the start, so that every row before a run already stands where the new queue has it.
    for (qsizetype at = 0; at < added.size();) {
        const int first = added[at];
        int last = first;
        while (at + 1 < added.size() && added[at + 1] == last + 1)
            last = added[++at];
        ++at;
        beginInsertRows(QModelIndex(), first, last);
        for (int row = first; row <= last; ++row)
            m_rows.insert(row, Row{incoming[row], false});
        endInsertRows();
    }
    return true;
}

void PlayerQueueModel::moveRow(int from, int to)
{
    // The destination counts the rows before the move: moving row 0 to 2 puts it before row 3.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    // QList::move takes the final position, so `to` goes in as it is, unlike the destination given
    // to beginMoveRows.
    m_rows.move(from, to);
    endMoveRows();
}

// Expects `incoming` to match m_rows in length and order, since it pairs them by row number. Only
// the item is replaced, so the mark survives.
void PlayerQueueModel::refreshFields(const QList<MediaItem>& incoming)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].item == incoming[row])
            continue;
        m_rows[row].item = incoming[row];
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {Qt::DisplayRole, MediaIdRole, TitleRole, ArtistRole, CoverRole});
    }
}

void PlayerQueueModel::followCurrentRow()
{
    // The handler keeps its current entry current through an edit but tells its new index only
    // with its next playback state, so the mark stays on the entry rather than on the row number.
    const auto marked = std::find_if(m_rows.cbegin(), m_rows.cend(), [](const Row& row) { return row.current; });
    m_currentIndex = marked == m_rows.cend() ? -1 : int(marked - m_rows.cbegin());
}

// Signals only rows whose mark changes: going from index 1 to 3 clears row 1 and sets row 3. An
// index outside the rows clears the mark.
void PlayerQueueModel::refreshCurrent()
{
    for (int row = 0; row < m_rows.size(); ++row) {
        const bool current = row == m_currentIndex;
        if (m_rows[row].current == current)
            continue;
        m_rows[row].current = current;
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {CurrentRole});
    }
}

void PlayerQueueModel::reset(const QList<MediaItem>& incoming)
{
    beginResetModel();
    m_rows.clear();
    for (int row = 0; row < incoming.size(); ++row)
        m_rows.append(Row{incoming[row], row == m_currentIndex});
    endResetModel();
}

} // namespace lirafon
