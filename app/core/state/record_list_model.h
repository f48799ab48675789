// Lists of records as item models for QML views: one role per property of the record type plus a
// `record` role with the whole record. A new list is applied as the row insertions, removals,
// moves and changes that lead to it, so a view keeps its delegates and its position.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QVarLengthArray>

#include <algorithm>
#include <concepts>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace lirafon {

// A record a RecordListModel can show: a Q_GADGET value type with operator==.
template<class T>
concept ListRecord = requires {
    { T::staticMetaObject } -> std::convertible_to<const QMetaObject&>;
} && !std::is_base_of_v<QObject, T> && std::equality_comparable<T>;

// Whether T is a QList of such records.
template<class T>
inline constexpr bool isRecordList = false;
template<ListRecord T>
inline constexpr bool isRecordList<QList<T>> = true;

// A value whose rows are its `items`: a page of a paged list, a list with a count beside it.
template<class T>
concept RecordsInItems = requires(const T& value) {
    requires isRecordList<std::decay_t<decltype(value.items)>>;
};

// A value that names the field of its rows, beside fields of its own:
//   static constexpr auto rows = &OnboardingData::slides;
template<class T>
concept RecordsInNamedField = requires(const T& value) {
    requires isRecordList<std::decay_t<decltype(value.*T::rows)>>;
};

// The records a value shows as rows: a list of records itself, a value's items, or the field it
// names.
template<class T>
concept ShownAsRows = isRecordList<T> || RecordsInItems<T> || RecordsInNamedField<T>;

template<ShownAsRows T>
const auto& rowsOf(const T& value)
{
    if constexpr (isRecordList<T>)
        return value;
    else if constexpr (RecordsInItems<T>)
        return value.items;
    else
        return value.*T::rows;
}

// The untyped part of every RecordListModel: its roles, reading a row's data, and turning a new
// list into row changes. The typed part owns the rows and tells which new row continues which old
// one.
class RecordListModelBase : public QAbstractListModel {
    Q_OBJECT

public:
    // The role of the whole record; each property of the record type has the role after it in
    // the order of its declaration.
    static constexpr int RecordRole = Qt::UserRole;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QMetaType recordType() const { return m_recordType; }

    // Offers the record role alone, for views whose delegates read only `record`: a view builds
    // its delegates' model data from every role, and each delegate with required properties is
    // matched against each role, so a role per field costs every row of such a view. Set before a
    // view reads the roles.
    void offerRecordRoleOnly() { m_recordRoleOnly = true; }

protected:
    RecordListModelBase(const QMetaObject& recordMeta, QMetaType recordType, QObject* parent);

    // Brings the rows to the incoming list. `continued[i]` is the current row that incoming row i
    // continues, or -1 for a new row; each current row is continued at most once.
    void applyIncoming(const std::vector<int>& continued);

    virtual int storedCount() const = 0;
    virtual const void* storedRecord(int row) const = 0;
    virtual void removeStored(int first, int count) = 0;
    // Moves row `from` so that it becomes row `to`.
    virtual void moveStored(int from, int to) = 0;
    // Inserts the incoming rows [first, first + count) at `first`.
    virtual void insertIncoming(int first, int count) = 0;
    // Replaces the row with the incoming row of the same number; false when they are equal.
    virtual bool replaceWithIncoming(int row) = 0;
    // Takes the whole incoming list in place of the rows.
    virtual void adoptIncoming() = 0;

private:
    void removeDropped(const std::vector<int>& continued);
    void reorderContinued(const std::vector<int>& continued);
    void insertNew(const std::vector<int>& continued);
    void refreshContinued(const std::vector<int>& continued);

    const QMetaObject* m_recordMeta;
    QMetaType m_recordType;
    bool m_recordRoleOnly = false;
};

namespace detail {

// Matches rows by key: the n-th incoming record with a key continues the n-th current record with
// that key, so records that appear twice (a track queued twice) keep a row each.
template<class T, class KeyOf>
std::vector<int> continuedByKey(const QList<T>& current, const QList<T>& incoming, const KeyOf& keyOf)
{
    using Key = std::decay_t<std::invoke_result_t<const KeyOf&, const T&>>;
    struct Rows {
        QVarLengthArray<int, 1> rows;
        qsizetype taken = 0;
    };
    QHash<Key, Rows> byKey;
    byKey.reserve(current.size());
    for (int row = 0; row < current.size(); ++row)
        byKey[std::invoke(keyOf, current[row])].rows.append(row);
    std::vector<int> continued(incoming.size(), -1);
    for (int row = 0; row < incoming.size(); ++row) {
        const auto found = byKey.find(std::invoke(keyOf, incoming[row]));
        if (found != byKey.end() && found->taken < found->rows.size())
            continued[row] = found->rows[found->taken++];
    }
    return continued;
}

// Matches rows by position, for records without an identity.
template<class T>
std::vector<int> continuedByPosition(const QList<T>& current, const QList<T>& incoming)
{
    std::vector<int> continued(incoming.size(), -1);
    for (int row = 0; row < incoming.size() && row < current.size(); ++row)
        continued[row] = row;
    return continued;
}

} // namespace detail

// The rows of a list of records T. Rows are matched across updates by a key function given to the
// constructor (a member pointer such as &Track::id, or any callable); by default by the record's
// `id` when it has one, otherwise by position. A record that appears more than once keeps a row
// per occurrence. A new list sharing no row with a non-empty current one resets the model.
template<ListRecord T>
class RecordListModel final : public RecordListModelBase {
public:
    explicit RecordListModel(QObject* parent = nullptr)
        : RecordListModel(defaultMatcher(), parent)
    {
    }
    template<class KeyOf>
        requires std::invocable<const KeyOf&, const T&>
    explicit RecordListModel(KeyOf keyOf, QObject* parent = nullptr)
        : RecordListModel(Matcher([keyOf](const QList<T>& current, const QList<T>& incoming) {
                              return detail::continuedByKey(current, incoming, keyOf);
                          }),
                          parent)
    {
    }

    const QList<T>& records() const
    {
        settle();
        return m_records;
    }
    void setRecords(QList<T> records)
    {
        m_incoming = std::move(records);
        applyIncoming(m_match(m_records, m_incoming));
        settle();
        m_incoming.clear();
    }
    // Takes the list as a new one, in one reset, whatever rows it shares with the current one.
    void resetRecords(QList<T> records)
    {
        beginResetModel();
        m_records = std::move(records);
        endResetModel();
    }

private:
    using Matcher = std::function<std::vector<int>(const QList<T>&, const QList<T>&)>;

    RecordListModel(Matcher match, QObject* parent)
        : RecordListModelBase(T::staticMetaObject, QMetaType::fromType<T>(), parent)
        , m_match(std::move(match))
    {
    }

    static Matcher defaultMatcher()
    {
        if constexpr (requires(const T& record) { record.id; })
            return [](const QList<T>& current, const QList<T>& incoming) {
                return detail::continuedByKey(current, incoming, &T::id);
            };
        else
            return &detail::continuedByPosition<T>;
    }

    // While new rows are inserted, the rows are m_built followed by m_records from m_restFrom on:
    // each run of new rows then costs its own length, not a shift of every row after it.
    bool building() const { return m_restFrom >= 0; }
    int storedCount() const override
    {
        return building() ? int(m_built.size() + m_records.size() - m_restFrom) : int(m_records.size());
    }
    const void* storedRecord(int row) const override
    {
        if (!building())
            return &m_records.at(row);
        return row < m_built.size() ? &m_built.at(row) : &m_records.at(m_restFrom + row - m_built.size());
    }
    void removeStored(int first, int count) override
    {
        settle();
        m_records.remove(first, count);
    }
    void moveStored(int from, int to) override
    {
        settle();
        m_records.move(from, to);
    }
    // Runs come in row order, each after the rows before it are in place.
    void insertIncoming(int first, int count) override
    {
        if (!building()) {
            m_restFrom = 0;
            m_built.reserve(m_incoming.size());
        }
        const qsizetype before = first - m_built.size();
        std::move(m_records.begin() + m_restFrom, m_records.begin() + m_restFrom + before, std::back_inserter(m_built));
        m_restFrom += before;
        m_built.append(m_incoming.sliced(first, count));
    }
    bool replaceWithIncoming(int row) override
    {
        settle();
        if (m_records.at(row) == m_incoming.at(row))
            return false;
        m_records[row] = m_incoming.at(row);
        return true;
    }
    void adoptIncoming() override
    {
        settle();
        m_records = m_incoming;
    }
    void settle() const
    {
        if (!building())
            return;
        std::move(m_records.begin() + m_restFrom, m_records.end(), std::back_inserter(m_built));
        m_records = std::exchange(m_built, {});
        m_restFrom = -1;
    }

    Matcher m_match;
    mutable QList<T> m_records;
    QList<T> m_incoming;
    mutable QList<T> m_built;
    mutable qsizetype m_restFrom = -1;
};

} // namespace lirafon
