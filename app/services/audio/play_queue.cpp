/*
 * Keeps a list of entries and the index of the current one, and works out which index plays next
 * or before. Edits that shift entries shift the index with them, so the same entry stays current.
 * The shuffle order holds plain queue indices and no edit here adjusts it, so after a change made
 * while shuffle is on it has to be rebuilt before the next or previous index is asked for. An
 * empty shuffle order means playing in queue order.
 */
#include "play_queue.h"

#include <algorithm>
#include <numeric>

namespace lirafon {

void PlayQueue::replace(QList<QueueEntry> entries, int index)
{
    m_entries = std::move(entries);
    // The empty case is split off because clamp needs a lower bound no greater than the upper one.
    // With 3 entries an index of 9 becomes 2.
    m_index = m_entries.isEmpty() ? -1 : std::clamp(index, 0, size() - 1);
    ++m_generation;
}

void PlayQueue::restore(PlayQueue earlier)
{
    // Read before the assignment overwrites it. Going back from generation 5 to a queue of
    // generation 4 gives 6, which matches neither.
    const int generation = m_generation + 1;
    *this = std::move(earlier);
    m_generation = generation;
}

void PlayQueue::startWith(qint64 postId, qint64 trackIndex, QList<QueueEntry> context)
{
    const auto found = std::find_if(context.cbegin(), context.cend(), [&](const QueueEntry& entry) {
        return entry.postId == postId && entry.trackIndex == trackIndex;
    });
    if (found != context.cend()) {
        // Worked out before the list is moved away, since the iterator points into it.
        const int index = int(found - context.cbegin());
        replace(std::move(context), index);
        return;
    }
    context.prepend(QueueEntry::bare(postId, trackIndex));
    replace(std::move(context), 0);
}

void PlayQueue::setIndex(int index)
{
    m_index = contains(index) ? index : -1;
}

void PlayQueue::setAt(int index, QueueEntry entry)
{
    if (contains(index))
        m_entries[index] = std::move(entry);
}

void PlayQueue::append(QueueEntry entry)
{
    m_entries.append(std::move(entry));
}

int PlayQueue::locate(const QString& id, int hint) const
{
    // The hint goes first so that, when an id is queued twice, the caller's own place wins over
    // the first one.
    if (contains(hint) && m_entries[hint].id() == id)
        return hint;
    for (int i = 0; i < size(); ++i) {
        if (m_entries[i].id() == id)
            return i;
    }
    return -1;
}

bool PlayQueue::insertNext(QueueEntry entry)
{
    if (!hasCurrent())
        return false;
    // A hint of -1 is never in the queue, so this is a plain search from the front.
    const int found = locate(entry.id(), -1);
    if (found == m_index)
        return false;
    if (found >= 0) {
        m_entries.removeAt(found);
        // With current 3 and the entry found at 1, the current one slides to 2 and the entry goes
        // in at 3.
        if (found < m_index)
            --m_index;
    }
    m_entries.insert(m_index + 1, std::move(entry));
    return true;
}

bool PlayQueue::move(int from, int to)
{
    if (!contains(from) || !contains(to))
        return false;
    m_entries.move(from, to);
    // With current 2, moving 0 to 4 makes it 1, and moving 4 to 0 makes it 3.
    const int current = m_index;
    if (from == current)
        m_index = to;
    else if (from < current && to >= current)
        m_index = current - 1;
    else if (current < from && current >= to)
        m_index = current + 1;
    return true;
}

bool PlayQueue::removeAt(int index)
{
    if (!contains(index) || index == m_index)
        return false;
    m_entries.removeAt(index);
    if (index < m_index)
        --m_index;
    return true;
}

bool PlayQueue::removeAll(QList<int> indices)
{
    indices.removeIf([this](int index) { return !contains(index) || index == m_index; });
    // Highest first, so that a removal never shifts an index still to be removed; unique also
    // needs equal values side by side. With current 3, the indices 1, 4, 1 become 4, 1 and the
    // current index ends at 2.
    std::sort(indices.begin(), indices.end(), std::greater<>());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices.isEmpty())
        return false;
    for (const int index : std::as_const(indices)) {
        m_entries.removeAt(index);
        if (index < m_index)
            --m_index;
    }
    return true;
}

void PlayQueue::rebuildShuffleOrder(ShuffleMode mode, std::mt19937& random)
{
    m_shuffleOrder.clear();
    if (mode != ShuffleMode::all)
        return;
    m_shuffleOrder.resize(size());
    std::iota(m_shuffleOrder.begin(), m_shuffleOrder.end(), 0);
    std::shuffle(m_shuffleOrder.begin(), m_shuffleOrder.end(), random);
    // Moved to the front so that all other entries are still ahead: with current 2, the order 3,
    // 0, 2, 1 becomes 2, 3, 0, 1.
    if (m_index >= 0) {
        m_shuffleOrder.removeOne(m_index);
        m_shuffleOrder.prepend(m_index);
    }
}

std::optional<int> PlayQueue::nextIndex(RepeatMode repeat) const
{
    if (isEmpty())
        return std::nullopt;
    if (repeat == RepeatMode::one)
        return m_index;
    if (m_shuffleOrder.isEmpty()) {
        if (m_index + 1 < size())
            return m_index + 1;
        return repeat == RepeatMode::all ? std::optional(0) : std::nullopt;
    }
    // A current index missing from the order is treated like its last place. Repeating all starts
    // the same order again without a new shuffle.
    const qsizetype position = m_shuffleOrder.indexOf(m_index);
    if (position >= 0 && position + 1 < m_shuffleOrder.size())
        return m_shuffleOrder[position + 1];
    return repeat == RepeatMode::all ? std::optional(m_shuffleOrder.first()) : std::nullopt;
}

std::optional<int> PlayQueue::previousIndex() const
{
    if (isEmpty())
        return std::nullopt;
    if (m_shuffleOrder.isEmpty())
        return m_index > 0 ? std::optional(m_index - 1) : std::nullopt;
    const qsizetype position = m_shuffleOrder.indexOf(m_index);
    return position > 0 ? std::optional(m_shuffleOrder[position - 1]) : std::nullopt;
}

bool PlayQueue::needsRefill() const
{
    // The difference counts the current entry too: of 10 entries, index 6 leaves 4 and needs
    // nothing, index 7 leaves 3 and does.
    return !isEmpty() && size() - m_index < 4;
}

QList<qint64> PlayQueue::postIds() const
{
    QList<qint64> ids;
    for (const QueueEntry& entry : m_entries) {
        if (!ids.contains(entry.postId))
            ids.append(entry.postId);
    }
    return ids;
}

} // namespace lirafon

