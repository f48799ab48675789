// A long reply's list read in parts while it is parsed: found in the body without parsing it, and
// read, through the client and the fake service, exactly as the body decoded whole and read in one
// go: the same records in order, the same first type error, the same failure for a body that is
// not JSON, the whole body decoded whenever the list is not plainly where it should be.
#include "api_session.h"
#include "await.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/network/api_client.h"
#include "core/network/list_reading.h"
#include "core/network/reply_list_layout.h"
#include "core/utils/json_reader.h"

#include <QJsonArray>

using namespace lirafon;
using lirafon::test::await;

namespace list_reading_test {

const QString kProbePath = QStringLiteral("/probe/reply");

// Nested inside Entry so that a type error can lie two lists deep, as in
// items[1701].artists[0].name.
struct Artist {
    qint64 id = 0;
    QString name;

    static Artist fromJson(const QJsonObject& json)
    {
        const JsonReader read(json);
        return {.id = read.integer("id"), .name = read.text("name")};
    }
    bool operator==(const Artist&) const = default;
};

// Braced initialisers are evaluated from left to right, so of several wrong fields in one record
// the first in this order is reported. A missing field is no error: the element {"artists":
// [{"name": 3}]} has neither id nor title, and still the artist's name is what fails.
struct Entry {
    qint64 id = 0;
    QString title;
    QList<Artist> artists;

    static Entry fromJson(const QJsonObject& json)
    {
        const JsonReader read(json);
        return {.id = read.integer("id"), .title = read.text("title"), .artists = read.records<Artist>("artists")};
    }
    bool operator==(const Entry&) const = default;
};

// A body's outcome as a caller sees it: the records, or the message of what failed.
struct Outcome {
    QList<Entry> records;
    // Holds the text of a JsonTypeError but only the code of an ApiException, and stays empty when
    // the reading succeeded.
    QString failure;
    QJsonObject envelopeData; // the envelope's data without the list
    // Says how the records were obtained, not what they are. It stays false after readWhole, so
    // the two ways may differ in it while all else is equal.
    bool readInParts = false;

    bool operator==(const Outcome& other) const
    {
        return records == other.records && failure == other.failure && envelopeData == other.envelopeData;
    }
};

// The title and the name carry escaped quotes, a backslash, brackets, braces and a comma, so a
// search that ignored texts would split the list wrongly. Entry 8 has the id 8 and an artist with
// the id 8 % 7 = 1. The filler is 60 letters of two bytes each, so a thousand entries exceed
// 120,000 bytes.
QByteArray entry(qsizetype i)
{
    // "about" is a key the records do not read, long enough that a thousand entries make a long
    // reply.
    return QStringLiteral("{\"id\": %1, \"title\": \"آهنگ \\\"%1\\\", [بخش] {یک}\", \"about\": \"%3\","
                          " \"artists\": [{\"id\": %2, \"name\": \"خواننده\\\\%1\"}]}")
        .arg(i)
        .arg(i % 7)
        .arg(QString(60, u'ـ'))
        .toUtf8();
}

// A success envelope whose data holds `count` entries under "items", those at `faults` replaced.
QByteArray envelope(qsizetype count, const QMap<qsizetype, QByteArray>& faults = {}, const QByteArray& separator = ", ")
{
    QByteArray items;
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            items += separator;
        // A replacement keeps the separator before it, so an empty one at the last place leaves a
        // trailing comma, and a blank one in the middle leaves two commas with nothing between
        // them.
        items += faults.value(i, entry(i));
    }
    // The meta also holds a list called "items", as a decoy: taking it for the records would give
    // two numbers in place of the entries.
    return R"({"ok": true, "data": {"total": )" + QByteArray::number(count) + R"(, "items": [)" + items
           + R"(]}, "meta": {"items": [1, 2]}})";
}

} // namespace list_reading_test

using namespace list_reading_test;

// The finder is tested on small bodies without the service. After that the same scripted reply is
// fetched twice, decoded whole and read in parts, with the whole reading as the measure for the
// other.
class TestListReading : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::FakeServiceProcess> m_service;
    std::shared_ptr<ApiClient> m_client;

    void answer(const QByteArray& body)
    {
        m_service->control(QStringLiteral("fail"), {{QStringLiteral("path"), kProbePath},
                                                    {QStringLiteral("status"), 200},
                                                    {QStringLiteral("body"), QString::fromUtf8(body)},
                                                    {QStringLiteral("content_type"), QStringLiteral("application/json")}});
    }

    // Runs one way of reading and turns its exception, if any, into a value that can be compared.
    // The reader fills the outcome by reference, so whatever it stored before throwing is kept.
    template<class Read>
    static Outcome outcomeOf(const Read& read)
    {
        Outcome outcome;
        try {
            read(outcome);
        } catch (const JsonTypeError& error) {
            outcome.failure = QString::fromUtf8(error.what());
        } catch (const ApiException& error) {
            outcome.failure = error.code();
        }
        // Decoding the whole body leaves the list in the data. It is removed for both ways, so
        // that only the rest of the data is compared here and the records on their own.
        outcome.envelopeData.remove(QStringLiteral("items"));
        return outcome;
    }

    // As the list was read before: the body decoded whole, then its list.
    Outcome readWhole()
    {
        return outcomeOf([this](Outcome& outcome) {
            const ApiResponse reply = await(m_client->get(kProbePath));
            // Stored before the records are read, because a type error in them throws, and the
            // rest of the data is compared for those rows as well.
            outcome.envelopeData = reply.asMap();
            outcome.records = JsonReader(reply.asMap()).records<Entry>("items");
        });
    }

    Outcome readInParts()
    {
        return outcomeOf([this](Outcome& outcome) {
            // Shared with the client, which fills it during the call, and made anew for each
            // reading so that no earlier result can be taken for this one.
            const auto items = std::make_shared<RecordsInParts<Entry>>("items");
            const ApiResponse reply = await(m_client->get(kProbePath, items));
            outcome.envelopeData = reply.asMap();
            // Set before take(), which may throw the type error found in a part: such rows still
            // expect readInParts to be true and the envelope's data to match.
            outcome.readInParts = items->wasRead();
            // When the list was not read in parts the reply holds it, and it is read just as
            // readWhole does.
            outcome.records = items->wasRead() ? items->take() : JsonReader(reply.asMap()).records<Entry>("items");
        });
    }

private slots:
    void initTestCase()
    {
        m_service = test::startServiceForClients();
        m_client = ApiClient::create(test::freshTokenStorage());
    }

    void init() { m_service->reset(); }

    // The list's brackets and the commas between its own elements, whatever its elements' texts
    // and nesting hold; none wherever the list is not plainly data's.
    void findsTheListAndItsElements_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<QByteArray>>("elements"); // trimmed; none when nothing is found
        // Needed beside the elements, because an empty list that was found and a list that was not
        // found both have none.
        QTest::addColumn<bool>("found");
        const QList<QByteArray> none;
        QTest::newRow("objects") << QByteArray(R"({"ok":true,"data":{"items":[{"a":1},{"b":[1,{"c":2}]}]}})")
                                 << QList<QByteArray>{R"({"a":1})", R"({"b":[1,{"c":2}]})"} << true;
        // The third element is a text holding one escaped backslash. Its closing quote follows a
        // backslash but is not escaped, so looking only at the character before a quote would run
        // past the end.
        QTest::newRow("texts that look like structure")
            << QByteArray("{\"data\": {\"items\": [\"a,b\", \"c\\\"],{\\\"d\", \"\\\\\", \"}\", \"\\\\\\\"x,\"]}}")
            << QList<QByteArray>{"\"a,b\"", "\"c\\\"],{\\\"d\"", "\"\\\\\"", "\"}\"", "\"\\\\\\\"x,\""} << true;
        QTest::newRow("other keys around, a list of the same name in meta")
            << QByteArray(R"({"meta": {"items": [9, 8]}, "data": {"x": [1, 2], "items": [ 3 , 4 ], "y": {"items": 1}}, "z": 0})")
            << QList<QByteArray>{"3", "4"} << true;
        QTest::newRow("empty") << QByteArray(R"({"data": {"items": [ ]}})") << QList<QByteArray>{} << true;
        QTest::newRow("one element") << QByteArray(" {\"data\": {\"items\": [\n{}\n]}}\n") << QList<QByteArray>{"{}"} << true;
        QTest::newRow("only in meta") << QByteArray(R"({"ok":true,"data":{},"meta":{"items":[1]}})") << none << false;
        QTest::newRow("deeper in data") << QByteArray(R"({"data":{"page":{"items":[1]}}})") << none << false;
        // With a repeated key it is not plain which list counts, so none is reported and the whole
        // body gets decoded.
        QTest::newRow("two data keys") << QByteArray(R"({"data":{"items":[1]},"data":{"items":[2]}})") << none << false;
        QTest::newRow("two lists") << QByteArray(R"({"data":{"items":[1],"items":[2]}})") << none << false;
        // Once decoded this key reads "data", but a key with an escape is not taken as plainly the
        // right one.
        QTest::newRow("an escaped key") << QByteArray("{\"d\\u0061ta\":{\"items\":[1]}}") << none << false;
        // The second key decodes to "items" as well, so this is a repeated list in disguise and
        // the plain first one must not be trusted.
        QTest::newRow("an escaped key in data") << QByteArray("{\"data\":{\"items\":[1],\"it\\u0065ms\":[2]}}") << none << false;
        QTest::newRow("data is a list") << QByteArray(R"({"data":[{"items":[1]}]})") << none << false;
        QTest::newRow("data is a text") << QByteArray("{\"data\":\"{\\\"items\\\":[1]}\", \"x\": {\"items\": [2]}}") << none << false;
        QTest::newRow("the list is an object") << QByteArray(R"({"data":{"items":{"a":[1]}}})") << none << false;
        QTest::newRow("the list is null") << QByteArray(R"({"data":{"items":null, "x": [1]}})") << none << false;
        QTest::newRow("the body is a list") << QByteArray(R"([{"data":{"items":[1]}}])") << none << false;
        // Qt's parser accepts up to 1024 levels, so this body is valid JSON that is left to be
        // decoded whole.
        QTest::newRow("nested deeper than parsed in parts")
            << QByteArray("{\"data\":{\"items\":[" + QByteArray(600, '[') + QByteArray(600, ']') + "]}}") << none << false;
        QTest::newRow("cut short") << QByteArray(R"({"data":{"items":[1,2)") << none << false;
        QTest::newRow("an unended text") << QByteArray("{\"data\":{\"items\":[\"a]}}") << none << false;
    }

    void findsTheListAndItsElements()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<QByteArray>, elements);
        QFETCH(bool, found);
        const std::optional<ReplyListLayout> layout = findReplyList(body, "items");
        QCOMPARE(layout.has_value(), found);
        if (!found)
            return;
        const qsizetype count = layout->elementCount(body);
        QCOMPARE(count, elements.size());
        // The range is half open, so i to i + 1 is one element. Its bytes come with the blanks
        // around it, hence the trimming.
        for (qsizetype i = 0; i < count; ++i)
            QCOMPARE(layout->elements(body, i, i + 1).trimmed().toByteArray(), elements[i]);
        // All the elements together must be exactly the bytes between the brackets, commas and
        // blanks included. With open at 10 and close at 16 those are the 5 bytes from 11 to 15.
        if (count > 1)
            QCOMPARE(layout->elements(body, 0, count).toByteArray(), body.sliced(layout->open + 1, layout->close - layout->open - 1));
    }

    // Long replies through the client: read in parts where the list is plainly there, and either
    // way the same outcome as the body decoded whole.
    void readsAsTheWholeBodyReads_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("inParts");
        QTest::addColumn<QString>("failure"); // empty for records
        QTest::newRow("one part") << envelope(1000) << true << QString();
        QTest::newRow("many parts of unequal lengths") << envelope(7919) << true << QString();
        QTest::newRow("blanks between the elements") << envelope(3000, {}, " \n,\t ") << true << QString();
        // Three faults far apart, at 1701, 3000 and 4990. Reading in order stops at 1701, so the
        // parts must report the lowest place no matter which of them fails first.
        QTest::newRow("type errors in several parts, the first wins")
            << envelope(5000, {{4990, R"({"id": "x"})"}, {1701, R"({"artists": [{"name": 3}]})"}, {3000, "7"}}) << true
            << R"(JSON value at "items[1701].artists[0].name" is not text)";
        QTest::newRow("an element that is not an object") << envelope(5000, {{4999, "null"}}) << true
                                                         << R"(JSON value at "items[4999]" is not an object)";
        // Broken JSON, unlike a value of the wrong type, gives up the reading in parts; the body
        // is then decoded whole and fails as it would have without parts.
        QTest::newRow("malformed in an element") << envelope(5000, {{2600, R"({"id": 1,})"}}) << false
                                                 << "unknown_error";
        QTest::newRow("a comma too many at the end") << envelope(5000, {{4999, ""}}) << false << "unknown_error";
        QTest::newRow("an empty element between two parts") << envelope(5000, {{2500, " "}}) << false << "unknown_error";
        // Each entry is sound here, yet the error after the list makes the whole reply invalid, so
        // records already read must not be returned.
        QTest::newRow("the envelope malformed after the list")
            << envelope(5000).replace(R"("meta": {)", R"("meta": {,)") << false << "unknown_error";
        QTest::newRow("nested beyond the parser's limit")
            << envelope(5000, {{10, QByteArray(1100, '[') + QByteArray(1100, ']')}}) << false << "unknown_error";
        QTest::newRow("a failure envelope") << envelope(5000).replace(R"("ok": true)", R"("ok": false)") << false
                                            << "unknown_error";
        // Here the fallback succeeds: the list is not read in parts, but the records still come
        // out as the whole reading gives them.
        QTest::newRow("two lists in data") << envelope(5000).replace(R"("total": )", R"("items": [], "total": )") << false
                                           << QString();
    }

    void readsAsTheWholeBodyReads()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, inParts);
        QFETCH(QString, failure);
        answer(body);
        // Both readings fetch the same scripted reply, one after the other, so any difference
        // comes from the way of reading.
        const Outcome whole = readWhole();
        const Outcome parts = readInParts();
        QCOMPARE(parts.readInParts, inParts);
        // The whole reading is checked against the row first; otherwise both ways could agree on
        // the same wrong failure.
        QCOMPARE(whole.failure, failure);
        QCOMPARE(parts.failure, whole.failure);
        QCOMPARE(parts.envelopeData, whole.envelopeData);
        QCOMPARE(parts.records.size(), whole.records.size());
        QVERIFY(parts.records == whole.records);
        // Ids count up from 0, so the last of 7919 records has the id 7918, which rules out that
        // both ways lost or shifted entries alike.
        if (failure.isEmpty() && inParts)
            QCOMPARE(parts.records.last().id, parts.records.size() - 1);
    }
};

LIRAFON_TEST_MAIN(TestListReading)
#include "tst_list_reading.moc"
