#include "record_list_model.h"

#include <QMetaProperty>

#include <algorithm>
#include <utility>

namespace lirafon {

namespace {

// Marks the members of one longest increasing subsequence of `values` (distinct numbers).
std::vector<bool> longestRise(const std::vector<int>& values)
{
    std::vector<int> tails;   // tails[n]: the position of the smallest last value of a rise of length n + 1
    std::vector<int> before(values.size(), -1);
    for (int at = 0; at < int(values.size()); ++at) {
        const auto slot = std::lower_bound(tails.begin(), tails.end(), values[at],
                                           [&values](int position, int value) { return values[position] < value; });
        if (slot != tails.begin())
            before[at] = *(slot - 1);
        if (slot == tails.end())
            tails.push_back(at);
        else
            *slot = at;
    }
    std::vector<bool> member(values.size(), false);
    for (int at = tails.empty() ? -1 : tails.back(); at >= 0; at = before[at])
        member[at] = true;
    return member;
}

// Calls `visit(first, last)` for each run of consecutive indices of `count` that `inRun` accepts.
template<class Accept, class Visit>
void forEachRun(int count, const Accept& inRun, const Visit& visit)
{
    for (int first = 0; first < count;) {
        if (!inRun(first)) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < count && inRun(last + 1))
            ++last;
        visit(first, last);
        first = last + 1;
    }
}

} // namespace

RecordListModelBase::RecordListModelBase(const QMetaObject& recordMeta, QMetaType recordType, QObject* parent)
    : QAbstractListModel(parent)
    , m_recordMeta(&recordMeta)
    , m_recordType(recordType)
{
}

int RecordListModelBase::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : storedCount();
}

QVariant RecordListModelBase::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= storedCount())
        return {};
    const void* record = storedRecord(index.row());
    if (role == RecordRole)
        return QVariant(m_recordType, record);
    const int property = role - RecordRole - 1;
    if (property < 0 || property >= m_recordMeta->propertyCount())
        return {};
    return m_recordMeta->property(property).readOnGadget(record);
}

QHash<int, QByteArray> RecordListModelBase::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int property = 0; !m_recordRoleOnly && property < m_recordMeta->propertyCount(); ++property)
        names.insert(RecordRole + 1 + property, m_recordMeta->property(property).name());
    Q_ASSERT_X(!names.values().contains("record"), "RecordListModel", "a record property is named like the record role");
    names.insert(RecordRole, QByteArrayLiteral("record"));
    return names;
}

void RecordListModelBase::applyIncoming(const std::vector<int>& continued)
{
    const bool anyContinued = std::any_of(continued.begin(), continued.end(), [](int row) { return row >= 0; });
    // A list that continues none of the rows is another list: one reset costs a view less than
    // every row removed and inserted, and brings it back to the top.
    if (!anyContinued && storedCount() > 0 && !continued.empty()) {
        beginResetModel();
        adoptIncoming();
        endResetModel();
        return;
    }
    removeDropped(continued);
    reorderContinued(continued);
    insertNew(continued);
    refreshContinued(continued);
}

void RecordListModelBase::removeDropped(const std::vector<int>& continued)
{
    std::vector<bool> kept(storedCount(), false);
    for (int row : continued) {
        if (row >= 0)
            kept[row] = true;
    }
    int removed = 0;
    forEachRun(
        int(kept.size()), [&kept](int row) { return !kept[row]; },
        [this, &removed](int first, int last) {
            const int count = last - first + 1;
            beginRemoveRows(QModelIndex(), first - removed, last - removed);
            removeStored(first - removed, count);
            endRemoveRows();
            removed += count;
        });
}

void RecordListModelBase::reorderContinued(const std::vector<int>& continued)
{
    // What remains are the continued rows in their old order; each has a place among them in the
    // incoming order. The longest run already in that order stays; each other row, taken in the
    // order of the places, moves to just after the row of the place before its own.
    std::vector<std::pair<int, int>> placeOfRow;   // (old row, place)
    for (int row : continued) {
        if (row >= 0)
            placeOfRow.emplace_back(row, int(placeOfRow.size()));
    }
    std::sort(placeOfRow.begin(), placeOfRow.end());
    std::vector<int> order;   // the place of each row as the rows stand now
    order.reserve(placeOfRow.size());
    for (const auto& [row, place] : placeOfRow)
        order.push_back(place);
    if (std::is_sorted(order.begin(), order.end()))
        return;
    const std::vector<bool> inRise = longestRise(order);
    std::vector<bool> stays(order.size(), false);
    for (std::size_t row = 0; row < order.size(); ++row)
        stays[order[row]] = inRise[row];
    const auto rowOf = [&order](int place) { return int(std::find(order.begin(), order.end(), place) - order.begin()); };
    for (int place = 0; place < int(order.size()); ++place) {
        if (stays[place])
            continue;
        const int from = rowOf(place);
        const int destination = place == 0 ? 0 : rowOf(place - 1) + 1;
        if (destination == from || destination == from + 1)
            continue;
        const int to = destination > from ? destination - 1 : destination;
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), destination);
        moveStored(from, to);
        order.erase(order.begin() + from);
        order.insert(order.begin() + to, place);
        endMoveRows();
    }
}

void RecordListModelBase::insertNew(const std::vector<int>& continued)
{
    // In incoming order, so that every row before the insertion point is already in place.
    forEachRun(
        int(continued.size()), [&continued](int row) { return continued[row] < 0; },
        [this](int first, int last) {
            beginInsertRows(QModelIndex(), first, last);
            insertIncoming(first, last - first + 1);
            endInsertRows();
        });
}

void RecordListModelBase::refreshContinued(const std::vector<int>& continued)
{
    std::vector<bool> changed(continued.size(), false);
    for (int row = 0; row < int(continued.size()); ++row)
        changed[row] = continued[row] >= 0 && replaceWithIncoming(row);
    forEachRun(
        int(changed.size()), [&changed](int row) { return changed[row]; },
        [this](int first, int last) { emit dataChanged(index(first), index(last)); });
}

} // namespace lirafon
