// The support area's records read from the service's JSON: one table over the four readers for
// defaults, nulls, truncated numbers and values of the wrong type; then the ticket's equality,
// which minds the order of its messages, and the staff initial of a message.
#include "catalog_json.h"
#include "test_environment.h"

#include "data/models/app_notification.h"
#include "data/models/ticket.h"
#include "data/models/user_device.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Builds an expected record as the default one plus the fields `change` sets, so a row names just
// what the JSON should alter and everything else is compared against the defaults.
template<class R>
R with(auto change)
{
    R record;
    change(record);
    return record;
}

// Leaves the other fields at their defaults. Inside the body the local variable hides the function
// of the same name.
TicketMessage message(qint64 id, const QString& text)
{
    TicketMessage message;
    message.id = id;
    message.message = text;
    return message;
}

} // namespace

class SupportRecordsTest : public QObject {
    Q_OBJECT

private:
    // R is deduced from the expected record, which also picks the matching reader. Records are
    // compared in printed form because the rows of four types share one text column. The empty
    // last column marks a read that should succeed.
    template<class R>
    static void row(const char* name, const QByteArray& json, const R& expected)
    {
        QTest::newRow(name) << printedRead<R>() << json << expected.toString() << QString();
    }
    // No argument carries R, so callers have to name it. A key path must not be empty, since an
    // empty one makes reads() expect a successful read.
    template<class R>
    static void failing(const char* name, const QByteArray& json, const char* keyPath)
    {
        QTest::newRow(name) << printedRead<R>() << json << QString() << QString::fromLatin1(keyPath);
    }

private slots:
    void reads_data()
    {
        QTest::addColumn<PrintedRead>("read");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("failedAt");

        const Ticket emptyTicket;
        // The row below takes its expectation from the same default record, so a changed default
        // would alter both sides and still pass. The literal pins it.
        QCOMPARE(emptyTicket.status, QStringLiteral("open"));
        row("ticket from {}: open, no messages", "{}", emptyTicket);
        row("message from {}", "{}", TicketMessage());
        const AppNotification emptyNotification;
        // Pins the default for the same reason as the ticket's status.
        QCOMPARE(emptyNotification.type, QStringLiteral("info"));
        row("notification from {}: a general notice", "{}", emptyNotification);
        row("device from {}", "{}", UserDevice());

        row("ticket nulls are defaults", "{'status': null, 'messages': null, 'title': null, 'is_closed': null}", Ticket());
        row("notification nulls are defaults", "{'type': null, 'id': null, 'is_read': null}", AppNotification());
        row("device nulls are defaults", "{'device_id': null, 'active': null}", UserDevice());

        // The fraction is cut, not rounded: 12.7 gives 12, where rounding would give 13.
        row("ticket id truncated", "{'id': 12.7}", with<Ticket>([](Ticket& t) { t.id = 12; }));
        // Cutting goes toward zero, so -3.9 gives -3, where rounding down would give -4.
        row("negative id toward zero", "{'id': -3.9}", with<AppNotification>([](AppNotification& n) { n.id = -3; }));
        row("message id truncated inside the thread", "{'messages': [{'id': 5.5}]}",
            with<Ticket>([](Ticket& t) { t.messages = {message(5, {})}; }));
        // Spaces and markup stay in the title. The empty subject is not set in the expected
        // record, because it prints like the default one.
        row("texts kept as sent", "{'title': ' <b>x</b> ', 'subject': '', 'status': 'pending'}", with<Ticket>([](Ticket& t) {
                t.title = QStringLiteral(" <b>x</b> ");
                t.status = QStringLiteral("pending");
            }));
        row("a current device stays current", "{'device_id': 'a', 'is_current': true, 'active': true}",
            with<UserDevice>([](UserDevice& d) {
                d.deviceId = QStringLiteral("a");
                d.isCurrent = true;
                d.active = true;
            }));

        // Digits in a text are not converted to a number. The expected path names the key at which
        // reading stopped.
        failing<Ticket>("ticket id as text", "{'id': '12'}", "id");
        failing<Ticket>("a message that is no object", "{'messages': [1]}", "messages[0]");
        failing<Ticket>("messages as an object", "{'messages': {}}", "messages");
        // List positions in a path count from zero. The first message, {}, reads as defaults, so
        // the failure belongs to the second: messages[1].is_admin.
        failing<Ticket>("a message's flag as text", "{'messages': [{}, {'is_admin': 'yes'}]}", "messages[1].is_admin");
        failing<AppNotification>("notification read flag as 1", "{'is_read': 1}", "is_read");
        failing<AppNotification>("notification type as a number", "{'type': 3}", "type");
        failing<UserDevice>("device name as a number", "{'device_name': 7}", "device_name");
        // The path is relative to the record being read, so a message read alone fails at "id",
        // with no messages[...] before it.
        failing<TicketMessage>("message id as text", "{'id': '4'}", "id");
    }
    void reads()
    {
        QFETCH(PrintedRead, read);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QFETCH(QString, failedAt);
        // The last column chooses the check: empty compares the printed record, anything else
        // compares the path of the failure. The helper is written test::json because the fetched
        // variable `json` hides its name.
        if (failedAt.isEmpty())
            QCOMPARE(read(test::json(json)), expected);
        else
            QCOMPARE(failedKeyPath(read, test::json(json)), failedAt);
    }

    void ticketEqualityMindsTheOrderOfMessages()
    {
        Ticket first;
        first.id = 4;
        first.messages = {message(1, QStringLiteral("سلام")), message(2, QStringLiteral("پاسخ"))};
        Ticket reordered = first;
        // Both tickets hold the same two messages with ids 1 and 2; only their positions differ.
        std::swap(reordered.messages[0], reordered.messages[1]);
        QVERIFY(first != reordered);
        // Unequal values may share a hash in general. Here the hashes must differ, which shows
        // that the order of messages enters the hash too.
        QVERIFY(qHash(first) != qHash(reordered));
        Ticket same = first;
        QCOMPARE(same, first);
        // The way through JSON has to keep both messages in order, or the equality would fail.
        QCOMPARE(Ticket::fromJson(first.toJson()), first);
    }

    void aStaffMessageWithoutAuthorShowsSupportsInitial_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("initial");
        // Only the first row falls back to the initial of support. In the others the author's name
        // decides, although the message is from staff.
        QTest::newRow("no author") << QString() << QStringLiteral("پ");
        QTest::newRow("a name") << QStringLiteral("مریم از پشتیبانی") << QStringLiteral("م");
        // A letter with its mark stays whole.
        QTest::newRow("a letter with a mark") << QStringLiteral("اَرش") << QStringLiteral("اَ");
        // The emoji is four code points in seven UTF-16 units: woman, skin tone, joiner, laptop.
        // Taking the first QChar would leave half a surrogate pair.
        QTest::newRow("an emoji of several code points") << QStringLiteral("👩🏽‍💻 تیم") << QStringLiteral("👩🏽‍💻");
    }
    void aStaffMessageWithoutAuthorShowsSupportsInitial()
    {
        QFETCH(QString, author);
        QFETCH(QString, initial);
        TicketMessage staff;
        staff.isAdmin = true;
        staff.author = author;
        QCOMPARE(staff.authorInitial(), initial);
    }

    // The expected records are copies with one field set by hand, and whole records are compared.
    // The JSON fills other fields as well, so a marked copy that dropped or altered one of them
    // would differ.
    void markedCopiesChangeOneFieldOnly()
    {
        const AppNotification unread = AppNotification::fromJson(test::json("{'id': 3, 'title': 't', 'deeplink': '/x'}"));
        AppNotification expected = unread;
        expected.isRead = true;
        QCOMPARE(unread.asRead(), expected);
        const UserDevice device = UserDevice::fromJson(test::json("{'device_id': 'd', 'platform': 'ios'}"));
        UserDevice current = device;
        current.isCurrent = true;
        QCOMPARE(device.asCurrent(), current);
    }
};

LIRAFON_TEST_MAIN(SupportRecordsTest)
#include "tst_support_records.moc"
