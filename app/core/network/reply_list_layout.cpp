#include "reply_list_layout.h"

#include <cstring>

namespace lirafon {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

qsizetype skipBlanks(QByteArrayView body, qsizetype at)
{
    while (at < body.size() && isBlank(body[at]))
        ++at;
    return at;
}

// The offset of the quote that ends the string whose text starts at `from`, or -1.
qsizetype endOfString(QByteArrayView body, qsizetype from)
{
    const char* text = body.data();
    for (qsizetype at = from; at < body.size();) {
        const auto* quote = static_cast<const char*>(std::memchr(text + at, '"', size_t(body.size() - at)));
        if (!quote)
            return -1;
        const qsizetype end = quote - text;
        qsizetype slashes = 0;
        while (end - slashes > from && text[end - slashes - 1] == '\\')
            ++slashes;
        if (slashes % 2 == 0)
            return end;
        at = end + 1;
    }
    return -1;
}

// Deeper than this, the body is left to be decoded whole: its parts, parsed alone, sit two levels
// higher than in the body, and the parser's own nesting limit (1,024) must judge the body alone.
constexpr int kDeepest = 512;

// The value that the next one to start is.
enum class Awaited { other, data, list };

} // namespace

qsizetype ReplyListLayout::elementCount(QByteArrayView body) const
{
    if (!commas.isEmpty())
        return commas.size() + 1;
    return skipBlanks(body, open + 1) == close ? 0 : 1;
}

QByteArrayView ReplyListLayout::elements(QByteArrayView body, qsizetype begin, qsizetype end) const
{
    const qsizetype from = (begin == 0 ? open : commas[begin - 1]) + 1;
    const qsizetype to = end == commas.size() + 1 ? close : commas[end - 1];
    return body.sliced(from, to - from);
}

std::optional<ReplyListLayout> findReplyList(QByteArrayView body, QByteArrayView key)
{
    qsizetype at = skipBlanks(body, 0);
    if (at == body.size() || body[at] != '{')
        return std::nullopt;
    ReplyListLayout layout;
    int depth = 0;
    // The depth of the data object while it is open; of the list while it is open.
    int dataDepth = -1;
    int listDepth = -1;
    int dataKeys = 0;
    int listKeys = 0;
    Awaited awaited = Awaited::other;
    for (; at < body.size(); ++at) {
        const char c = body[at];
        switch (c) {
        case '"': {
            const qsizetype end = endOfString(body, at + 1);
            if (end < 0)
                return std::nullopt;
            const bool envelopeOrData = depth == 1 || (depth == dataDepth && depth == 2);
            const qsizetype next = envelopeOrData ? skipBlanks(body, end + 1) : end + 1;
            awaited = Awaited::other;
            if (envelopeOrData && next < body.size() && body[next] == ':') {
                const QByteArrayView name = body.sliced(at + 1, end - at - 1);
                if (name.contains('\\'))
                    return std::nullopt;
                if (depth == 1 && name == "data") {
                    if (++dataKeys > 1)
                        return std::nullopt;
                    awaited = Awaited::data;
                } else if (depth == 2 && name == key) {
                    if (++listKeys > 1)
                        return std::nullopt;
                    awaited = Awaited::list;
                }
                at = next;
            } else {
                at = end;
            }
            break;
        }
        case '{':
        case '[':
            if (++depth > kDeepest)
                return std::nullopt;
            if (awaited == Awaited::data) {
                if (c != '{')
                    return std::nullopt;
                dataDepth = depth;
            } else if (awaited == Awaited::list) {
                if (c != '[')
                    return std::nullopt;
                layout.open = at;
                listDepth = depth;
            }
            awaited = Awaited::other;
            break;
        case '}':
        case ']':
            if (depth == listDepth) {
                layout.close = at;
                listDepth = -1;
            }
            if (depth == dataDepth)
                dataDepth = -1;
            if (--depth == 0)
                return layout.close < 0 ? std::nullopt : std::optional(std::move(layout));
            break;
        case ',':
            if (depth == listDepth)
                layout.commas.append(at);
            break;
        default:
            // Data's value or the list's is something else: a number, true, false or null.
            if (!isBlank(c))
                awaited = Awaited::other;
        }
    }
    return std::nullopt;
}

} // namespace lirafon
