// A long reply's list read into records while it is parsed: the list under data.<key> is parsed in
// parts on several threads, each part read as soon as it is parsed, rather than the whole body
// parsed on one thread before the first record is read.
#pragma once

#include "core/utils/json_reader.h"
#include "core/utils/parts_on_pool.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>

#include <memory>
#include <optional>

namespace lirafon {

// What reads the parts of one list, on the thread pool.
class ListReading {
public:
    explicit ListReading(const char* key)
        : m_key(key)
    {
    }
    virtual ~ListReading() = default;

    const char* key() const { return m_key; }

    // Before the parts of a reply: how many there are.
    virtual void begin(int parts) = 0;
    // One part, parsed alone, whose first element stands at `offset` in the list; called on
    // several threads at once for distinct parts; must not throw.
    virtual void readPart(int part, const QJsonArray& elements, qsizetype offset) = 0;
    // Forgets the parts read: the reply is read whole after all.
    virtual void reset() = 0;

private:
    const char* m_key;
};

// The records of a reply's list, read in parts.
template<class R>
class RecordsInParts final : public ListReading {
public:
    using ListReading::ListReading;

    void begin(int parts) override { m_parts.emplace(parts); }
    void readPart(int part, const QJsonArray& elements, qsizetype offset) override
    {
        m_parts->run(part, [&](QList<R>& into) { JsonField::readPartOf<R>(key(), elements, offset, into); });
    }
    void reset() override { m_parts.reset(); }

    // Whether the last reply's list was read here; otherwise its envelope holds it.
    bool wasRead() const { return m_parts.has_value(); }
    // The records in order, or the type error of the first faulty one, as records() of the list
    // read whole gives them.
    QList<R> take()
    {
        QList<R> records = m_parts->joined();
        m_parts.reset();
        return records;
    }

private:
    std::optional<PartResults<QList<R>>> m_parts;
};

// Decodes a reply body as ApiResponse::decode does. When the body is a success envelope whose
// data holds the list that `list` reads, that list is parsed in parts read by `list`, and left
// empty in the envelope returned; otherwise (any doubt included: a body that is not JSON, a list
// that is not where it should be) the body is decoded whole and `list` has read nothing.
QJsonValue decodeReadingList(const QByteArray& body, const std::shared_ptr<ListReading>& list);

} // namespace lirafon
