// Where the list under data.<key> of a reply body stands, found without parsing the body, so that
// the list can be parsed in parts on several threads.
#pragma once

#include <QByteArrayView>
#include <QList>

#include <optional>

namespace lirafon {

struct ReplyListLayout {
    qsizetype open = -1;       // the offset of the list's '['
    qsizetype close = -1;      // the offset of its ']'
    QList<qsizetype> commas{}; // the offsets of the commas between its elements

    // The number of elements the list would have if the body is well-formed.
    qsizetype elementCount(QByteArrayView body) const;
    // The bytes of the elements from `begin` up to `end`, with the commas between them.
    QByteArrayView elements(QByteArrayView body, qsizetype begin, qsizetype end) const;
};

// The layout of the list under `key` in the envelope's "data" object of `body`. None when the body
// is not an object, holds more than one "data" key or more than one such list, a key of the
// envelope or of its data that is escaped, a "data" that is not an object or a value under `key`
// that is not a list, nests deeper than 512 levels, or ends before they do. Nothing is validated beyond finding them: a body
// whose layout is found may still not be JSON.
std::optional<ReplyListLayout> findReplyList(QByteArrayView body, QByteArrayView key);

} // namespace lirafon
