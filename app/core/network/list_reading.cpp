#include "list_reading.h"

#include "api_response.h"
#include "reply_list_layout.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <atomic>

namespace lirafon {

namespace {

// The envelope with the list's elements left out, decoded; none unless it is a success whose data
// holds the list, now empty.
std::optional<QJsonValue> envelopeWithout(const QByteArray& body, const ReplyListLayout& layout, const char* key)
{
    const QByteArray rest = body.first(layout.open + 1) + body.sliced(layout.close);
    QJsonValue envelope = ApiResponse::decode(rest);
    const QJsonObject object = envelope.toObject();
    if (object.value(QLatin1String("ok")) != QJsonValue(true))
        return std::nullopt;
    const QJsonValue emptied = object.value(QLatin1String("data")).toObject().value(QLatin1String(key));
    if (!emptied.isArray() || !emptied.toArray().isEmpty())
        return std::nullopt;
    return envelope;
}

// The elements of one part as a list of their own; none unless they parse into exactly `count`.
std::optional<QJsonArray> parsedPart(QByteArrayView elements, qsizetype count)
{
    QByteArray text;
    text.reserve(elements.size() + 2);
    text.append('[').append(elements).append(']');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != count)
        return std::nullopt;
    return document.array();
}

} // namespace

QJsonValue decodeReadingList(const QByteArray& body, const std::shared_ptr<ListReading>& list)
{
    list->reset();
    const std::optional<ReplyListLayout> layout = findReplyList(body, list->key());
    if (!layout)
        return ApiResponse::decode(body);
    std::optional<QJsonValue> envelope = envelopeWithout(body, *layout, list->key());
    if (!envelope)
        return ApiResponse::decode(body);
    const qsizetype count = layout->elementCount(body);
    const int parts = count == 0 ? 0 : partsFor(count);
    list->begin(parts);
    if (parts == 0)
        return *envelope;
    // Every part that parses is read; a part that does not sends the body to be decoded whole,
    // which fails as the body does.
    std::atomic<bool> parsed = true;
    runInParts(count, parts, [&](int part, qsizetype begin, qsizetype end) {
        if (const std::optional<QJsonArray> elements = parsedPart(layout->elements(body, begin, end), end - begin))
            list->readPart(part, *elements, begin);
        else
            parsed = false;
    });
    if (!parsed) {
        list->reset();
        return ApiResponse::decode(body);
    }
    return *envelope;
}

} // namespace lirafon
