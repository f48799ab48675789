// The handler's own play queue: the entries, the index of the current one and, while shuffle is
// on, the playing order. The player never holds more than the current entry and the next; the
// queue decides what the next is. Every edit keeps the current entry current, and the index is -1
// or a valid one.
#pragma once

#include "media_session.h"
#include "queue_entry.h"

#include <QList>
#include <QString>

#include <optional>
#include <random>

namespace lirafon {

class PlayQueue {
public:
    const QList<QueueEntry>& entries() const { return m_entries; }
    int index() const { return m_index; }
    // Queue indices in playing order while shuffle is on; empty while it is off.
    const QList<int>& shuffleOrder() const { return m_shuffleOrder; }
    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool contains(int index) const { return index >= 0 && index < size(); }
    bool hasCurrent() const { return contains(m_index); }
    const QueueEntry& at(int index) const { return m_entries[index]; }
    const QueueEntry& current() const { return m_entries[m_index]; }
    // Raised each time the whole queue is replaced.
    int generation() const { return m_generation; }

    // The whole queue anew; the index is clamped into it.
    void replace(QList<QueueEntry> entries, int index);
    // An earlier queue back, as a queue of its own: what was asked for the one replaced is not
    // taken for it.
    void restore(PlayQueue earlier);
    // The queue for a track started from a list: the list, current at the track's first place in
    // it, or the bare track before the list when the list does not hold it.
    void startWith(qint64 postId, qint64 trackIndex, QList<QueueEntry> context);
    void setIndex(int index);
    void setAt(int index, QueueEntry entry);
    void append(QueueEntry entry);
    // Where the entry with that id now stands: at `hint` when it is still there, else its first
    // place; -1 when the queue holds it no more.
    int locate(const QString& id, int hint) const;

    // The edits of the queue views; each gives whether it changed the queue.
    // Puts the entry right after the current one, moving it there when it is queued elsewhere.
    bool insertNext(QueueEntry entry);
    bool move(int from, int to);
    bool removeAt(int index);
    bool removeAll(QList<int> indices);

    // The playing order while shuffle is on: every index once, the current one first.
    void rebuildShuffleOrder(ShuffleMode mode, std::mt19937& random);

    std::optional<int> nextIndex(RepeatMode repeat) const;
    // There is no wrap to the end, whatever the repeat mode.
    std::optional<int> previousIndex() const;

    // At most two entries follow the current one.
    bool needsRefill() const;
    // The distinct post ids of the queue, in queue order.
    QList<qint64> postIds() const;

private:
    QList<QueueEntry> m_entries;
    int m_index = -1;
    QList<int> m_shuffleOrder;
    int m_generation = 0;
};

} // namespace lirafon
