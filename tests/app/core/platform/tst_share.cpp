// The shared text and what happens when the share service takes it, is unavailable or fails.
#include "test_environment.h"

#include "await.h"

#include "core/config/env.h"
#include "core/platform/cv_share.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QClipboard>

using namespace lirafon;
using lirafon::test::await;

namespace {

// A share service that answers `reply`, or fails when it is empty.
void serveShare(const QString& reply)
{
    // Channels is one process-wide registry, so each call puts a new channel under the contract's
    // name in place of whatever an earlier test or data row registered there.
    auto channel = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kShare));
    // The handler keeps its own copy of `reply`: it runs later, when the client calls shareText,
    // and the caller's string may be gone by then.
    channel->on(QStringLiteral("shareText"), [reply](const QVariant&) -> QVariant {
        if (reply.isEmpty())
            throw ChannelError(QStringLiteral("failed"), QStringLiteral("the share sheet crashed"));
        return reply;
    });
    Channels::instance().setHandler(QString::fromLatin1(plugins::kShare), channel);
}

} // namespace

// The wording is checked directly on CvShare::text(), while the other tests go through
// CvShare::item(), the fake service and the real clipboard of the application.
class ShareTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Env::set(Env{Flavor::dev, QStringLiteral("https://lirafon.ir"), false}); }
    // Qt Test runs this before every test function and every data row. A known text lets a test
    // see that nothing was copied, and keeps the copy of one row from satisfying the next.
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }

    void text_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("url");
        QTest::addColumn<qint64>("postId");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("expected");
        // The casts to qint64 are needed because Qt Test checks each value against its column's
        // type, and a plain 0 would be an int.
        QTest::newRow("title alone") << QStringLiteral("دلتنگی") << "" << qint64(0) << ""
                                     << QStringLiteral("دلتنگی");
        QTest::newRow("subtitle") << QStringLiteral("دلتنگی") << "" << qint64(0) << QStringLiteral("سارا رحیمی")
                                  << QStringLiteral("دلتنگی — سارا رحیمی");
        // A subtitle of blanks counts as none, so no dangling dash follows the title.
        QTest::newRow("blank subtitle") << QStringLiteral("دلتنگی") << "" << qint64(0) << "  " << QStringLiteral("دلتنگی");
        // The given address wins over post id 42, and the blanks around it are dropped before it
        // goes on its own line.
        QTest::newRow("url trimmed") << QStringLiteral("دلتنگی") << " https://lirafon.ir/t/9 " << qint64(42) << ""
                                     << QStringLiteral("دلتنگی\nhttps://lirafon.ir/t/9");
        QTest::newRow("post page") << QStringLiteral("دلتنگی") << "" << qint64(42) << QStringLiteral("سارا")
                                   << QStringLiteral("دلتنگی — سارا\nhttps://lirafon.ir/?p=42");
    }
    void text()
    {
        QFETCH(QString, title);
        QFETCH(QString, url);
        QFETCH(qint64, postId);
        QFETCH(QString, subtitle);
        QFETCH(QString, expected);
        QCOMPARE(CvShare::text(title, url, postId, subtitle), expected);
    }

    // Post 42 gives the item a link, so there is text that could be copied; finding "before" shows
    // that a successful share leaves the clipboard alone.
    void sharedLeavesTheClipboard()
    {
        serveShare(QStringLiteral("shared"));
        const auto result = await(CvShare::item(QStringLiteral("دلتنگی"), QString(), 42));
        QCOMPARE(result.outcome, CvShare::Outcome::shared);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // Three answers must end alike. The empty one makes serveShare() throw, and for "copied" the
    // fake service touches no clipboard, so the expected text has to come from the client itself.
    void fallbackToTheClipboard_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("unavailable") << "unavailable";
        QTest::newRow("desktop copy") << "copied";
        QTest::newRow("failure") << "";
    }
    void fallbackToTheClipboard()
    {
        QFETCH(QString, reply);
        serveShare(reply);
        const auto result = await(CvShare::item(QStringLiteral("دلتنگی"), QString(), 42, QStringLiteral("سارا")));
        QCOMPARE(result.outcome, CvShare::Outcome::copied);
        // The result carries the bare link, while the clipboard gets the whole text with title and
        // subtitle.
        QCOMPARE(result.link, QStringLiteral("https://lirafon.ir/?p=42"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("دلتنگی — سارا\nhttps://lirafon.ir/?p=42"));
    }

    void noShareServiceAtAll()
    {
        // A null handler takes away the service that an earlier test registered, so the call finds
        // nobody to answer it.
        Channels::instance().setHandler(QString::fromLatin1(plugins::kShare), nullptr);
        // Without an address or a post id there is no link, and the title is copied with no second
        // line.
        const auto result = await(CvShare::item(QStringLiteral("دلتنگی"), QString()));
        QCOMPARE(result.outcome, CvShare::Outcome::copied);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("دلتنگی"));
    }
};

LIRAFON_TEST_MAIN(ShareTest)
#include "tst_share.moc"
