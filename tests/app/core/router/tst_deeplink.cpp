// Links of the client's scheme and of the service's site: which are accepted, from the content and
// from outside, and the location each gives; opening them; and the listener that takes the links
// of the launch and of later starts.
#include "test_environment.h"

#include "qml_engine.h"
#include "core/config/env.h"
#include "core/router/deeplink.h"
#include "core/router/router.h"
#include "core/state/state.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>


using namespace lirafon;

namespace {

// Stands in for a plug-in: answers its methods and records what it was asked.
std::shared_ptr<MethodChannel> recordingChannel(const char* name, const QString& method, QVariantList& calls,
                                                QVariant answer = {})
{
    // The handler writes through a reference to the caller's `calls`, so that list must outlive
    // the registration's use; cleanup() drops the handlers once the test function has returned.
    // The answer is copied.
    auto channel = std::make_shared<MethodChannel>(QString::fromLatin1(name));
    channel->on(method, [&calls, answer](const QVariant& arguments) {
        calls.append(arguments);
        return answer;
    });
    Channels::instance().setHandler(QString::fromLatin1(name), channel);
    return channel;
}

// Stands for an empty optional, so that both outcomes compare as strings and a failure prints
// readably. It does not start with a slash and cannot be mistaken for a location.
const QString kNone = QStringLiteral("<none>");

// The listener as the root view holds it, over a router of its own that starts at home.
struct Listening {
    // The empty Redirect leaves out the sign-in rule, so a location changes through the listener's
    // pushes alone. Starting at /home gives the stack one known entry.
    ProviderContainer container{{routerProvider.overrideWith([](RefHandle) {
        auto router = std::make_shared<Router>(Router::Redirect());
        router->go(QStringLiteral("/home"));
        return router;
    })}};
    // The order of the members matters: the harness is built on the container and the listener by
    // the harness. Destruction runs backwards, so the listener goes first.
    test::QmlHarness qml{container};
    std::unique_ptr<QObject> listener = qml.create(
        "import Lirafon.Core\nDeeplinkListener {}");

    std::shared_ptr<Router> router() { return container.read(routerProvider); }
};

void sendLink(const char* link)
{
    // Plays the part of the plug-in reporting a link while the client runs. The tests read the
    // router straight after this call, so they rely on the event being handled before it returns.
    Channels::instance().sendEvent(QString::fromLatin1(plugins::kDeepLinks), QStringLiteral("link"), QString::fromUtf8(link));
}

QString shown(const std::optional<QString>& location)
{
    return location.value_or(kNone);
}

} // namespace

// The table test covers the two resolvers without a router, the next one covers Deeplink::open()
// with a router and a fake browser, and the last two run the QML listener against the deep-link
// channel.
class TestDeeplink : public QObject {
    Q_OBJECT

private slots:
    // The configured address decides which web links count as the service's own site, so it must
    // be set before the first link is resolved.
    void initTestCase() { Env::set(Env{Flavor::prod, QStringLiteral("https://lirafon.ir"), false}); }

    void cleanup()
    {
        // Handlers outlive a test in the process-wide registry. Those of recordingChannel() point
        // at lists local to the test, and the last test counts on finding no deep-link handler.
        Channels::instance().setHandler(QString::fromLatin1(plugins::kUrlLauncher), nullptr);
        Channels::instance().setHandler(QString::fromLatin1(plugins::kDeepLinks), nullptr);
    }

    void resolvesLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("content");    // Deeplink.resolve
        QTest::addColumn<QString>("external");   // from outside the client

        const auto row = [](const char* name, const char* link, const QString& content, const QString& external) {
            QTest::newRow(name) << QString::fromUtf8(link) << content << external;
        };
        // For links whose source makes no difference: the one expected location is used for both
        // resolvers.
        const auto same = [&row](const char* name, const char* link, const QString& location) {
            row(name, link, location, location);
        };
        same("post", "lirafon://post/123", "/post/123");
        same("post without an id", "lirafon://post", kNone);
        // A track has no location of its own; it opens as the post with the same id.
        same("track", "lirafon://track/9", "/post/9");
        same("artist", "lirafon://artist/3", "/artist/3");
        // The id picks the page: pl_9f goes to the user's own playlists, while the number 77 in
        // the next row goes to the official ones.
        same("own playlist", "lirafon://playlist/pl_9f", "/my-playlist/pl_9f");
        same("official playlist", "lirafon://playlist/77", "/playlist/77");
        same("term with one segment", "lirafon://term/genre", kNone);
        same("term", "lirafon://term/genre/12", "/term/genre/12");
        same("taxonomy", "lirafon://taxonomy/singer", "/taxonomy/singer");
        // What follows the kind is ignored here, since the profile location takes no id.
        same("profile", "lirafon://profile/anything", "/profile");
        same("settings", "lirafon://settings", "/settings");
        same("notifications", "lirafon://notifications", "/notifications");
        same("tickets", "lirafon://ticket", "/tickets");
        same("ticket", "lirafon://ticket/8", "/tickets/8");
        same("reels", "lirafon://release", "/reels");
        same("reel", "lirafon://release/5", "/reels/5");
        same("user", "lirafon://user/4", "/u/4");
        same("user without an id", "lirafon://user", kNone);
        same("see all", "lirafon://list?source=newest&title=x", "/list?source=newest&title=x");
        // Without a query there is no list to show, so the link falls back to the explore page
        // rather than being refused.
        same("see all without a query", "lirafon://list", "/explore");
        same("unknown kind", "lirafon://concert/1", kNone);
        same("letter case of scheme and host", "LIRAFON://Post/6", "/post/6");
        // Ids that the routes read as numbers must be digits.
        same("post id with letters", "lirafon://post/12abc", kNone);
        same("post id with a sign", "lirafon://post/-1", kNone);
        // The escapes decode to digits in the Unicode sense, so a check that accepts any Unicode
        // digit would let them through; ASCII digits are required.
        same("post id with Persian digits", "lirafon://post/%DB%B1%DB%B2", kNone);
        same("ticket id with letters", "lirafon://ticket/x", kNone);
        same("term id with letters", "lirafon://term/genre/x", kNone);
        // Every segment stays one segment of the location it names.
        same("playlist id carrying a query", "lirafon://playlist/pl_1%3Furl=x", "/my-playlist/pl_1%3Furl%3Dx");
        // A decoded slash would split the segment, and the two dots could then lead from
        // /taxonomy/a to another page, /legal.
        same("taxonomy carrying a path", "lirafon://taxonomy/a%2F..%2Flegal", "/taxonomy/a%2F..%2Flegal");
        same("site user", "https://lirafon.ir/u/42/", "/u/42");
        // The www host counts as the site too, and the id is read as a number, so 007 becomes 7.
        same("site user with zeros", "https://www.lirafon.ir/u/007", "/u/7");
        same("site user that is not a number", "https://lirafon.ir/u/abc", kNone);
        same("site playlist", "https://lirafon.ir/playlist/pl_1", "/my-playlist/pl_1");
        // The site's address for a post carries no id the client could use, so it gives no
        // location; Deeplink::open() sends such a page to the browser, as a later test shows.
        same("site page of a post", "https://lirafon.ir/some-post/", kNone);
        same("another site", "https://example.com/u/42", kNone);
        // The host must match as a whole: this one merely begins with the site's name.
        same("a look-alike host", "https://lirafon.ir.example.com/u/42", kNone);
        same("mail", "mailto:info@lirafon.ir", kNone);
        same("empty", "", kNone);
        // From outside: no bare location, and the site only over https.
        row("location", "/artist/3", "/artist/3", kNone);
        // The client's own content may name a location directly, but a link from outside may not,
        // or another program could choose the parameters of a page.
        row("legal page location", "/legal?url=https://evil.example", "/legal?url=https://evil.example", kNone);
        row("site user over http", "http://lirafon.ir/u/42", "/u/42", kNone);
    }

    void resolvesLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, content);
        QFETCH(QString, external);
        QCOMPARE(shown(Deeplink::resolve(link)), content);
        QCOMPARE(shown(Deeplink::resolveExternal(link)), external);
    }

    // A location of /home means the router did not move, and an empty browser column means that
    // nothing is launched. With both, the link is refused.
    void opensContentLinksInTheClientOrTheBrowser_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("browser");
        QTest::newRow("a post") << "lirafon://post/12" << "/post/12" << "";
        QTest::newRow("a location") << "/artist/3" << "/artist/3" << "";
        QTest::newRow("a page of the site") << "https://lirafon.ir/some-post/" << "/home"
                                             << "https://lirafon.ir/some-post/";
        QTest::newRow("another site") << "https://example.com/a?b=1" << "/home" << "https://example.com/a?b=1";
        QTest::newRow("mail") << "mailto:info@lirafon.ir" << "/home" << "";
        QTest::newRow("a kind the client does not know") << "lirafon://concert/1" << "/home" << "";
    }

    void opensContentLinksInTheClientOrTheBrowser()
    {
        QFETCH(QString, link);
        QFETCH(QString, location);
        QFETCH(QString, browser);
        QVariantList launched;
        recordingChannel(plugins::kUrlLauncher, QStringLiteral("launchUrl"), launched, true);
        Router router({});
        // A fixed start makes "did not move" visible; no row leads to /home itself.
        router.go(QStringLiteral("/home"));
        const bool followed = Deeplink::open(router, link);
        QCOMPARE(router.location(), location);
        QCOMPARE(followed, location != u"/home" || !browser.isEmpty());
        // The launcher is called asynchronously, so the check waits for the request to arrive.
        QTRY_COMPARE(launched.size(), browser.isEmpty() ? 0 : 1);
        if (!browser.isEmpty())
            QCOMPARE(launched.first().toMap().value("url").toString(), browser);
    }

    void listenerPushesTheLaunchLinkAndLaterLinks()
    {
        QVariantList asked;
        // The channel must be in place before the listener is created, because the listener asks
        // for the launch link on its own.
        recordingChannel(plugins::kDeepLinks, QStringLiteral("initialLink"), asked, QStringLiteral("lirafon://post/7"));
        Listening listening;
        QVERIFY(listening.listener);
        const auto router = listening.router();
        // The launch link comes back asynchronously, hence the wait; the links sent later are
        // checked at once.
        QTRY_COMPARE(router->location(), QStringLiteral("/post/7"));
        QCOMPARE(asked.size(), 1);

        sendLink("lirafon://artist/3");
        QCOMPARE(router->location(), QStringLiteral("/artist/3"));
        // The same link twice is pushed twice.
        sendLink("lirafon://artist/3");
        // The four entries are /home, /post/7 and /artist/3 twice. Links are pushed on top, so
        // going back leads to the earlier page.
        QCOMPARE(router->stack().size(), 4);
        // Refused links leave the router where it was.
        sendLink("/legal?url=https://evil.example");
        sendLink("https://example.com/u/1");
        sendLink("lirafon://post/x");
        QCOMPARE(router->stack().size(), 4);

        // Destroying the listener must end its subscription: the link sent next would otherwise
        // push /post/8.
        listening.listener.reset();
        sendLink("lirafon://post/8");
        QCOMPARE(router->location(), QStringLiteral("/artist/3"));
    }

    void listenerCarriesOnWithoutTheLaunchLink()
    {
        // No deep-link plug-in serves this process: the launch link is skipped.
        Listening listening;
        QVERIFY(listening.listener);
        // Lets the event loop run, so that the unanswered request for the launch link can finish
        // before the location is checked.
        QTest::qWait(10);
        QCOMPARE(listening.router()->location(), QStringLiteral("/home"));
        // The failed request must not stop the listener from taking the links that arrive later.
        sendLink("lirafon://profile");
        QCOMPARE(listening.router()->location(), QStringLiteral("/profile"));
    }
};

LIRAFON_TEST_MAIN(TestDeeplink)
#include "tst_deeplink.moc"
