// The route table: every location's screen, frame and properties, with the defaults of missing
// parameters and the ids that do not parse.
#include "test_environment.h"

#include "core/config/env.h"
#include "core/router/route_table.h"

using namespace lirafon;

namespace {

// What a location comes to: the screens from the outermost level inwards, with the properties and
// frame of the innermost one. When nothing matches, the lists stay empty and the frame stays bare.
struct Resolved {
    QStringList screens;
    QVariantMap properties;
    PageFrame frame = PageFrame::bare;
};

// Takes the text through parsing, matching and property building. `extra` is the value handed
// along with a navigation, which is not part of the location text.
Resolved resolve(const QString& text, const QVariant& extra = {})
{
    const Location location = Location::parse(text);
    const QList<MatchedLevel> levels = RouteTable::match(location.path);
    Resolved result;
    // A nested location gives one level per route, parent first: /auth/otp yields LoginScreen and
    // then OtpScreen.
    for (const MatchedLevel& level : levels)
        result.screens.append(level.route->screen);
    // An unknown location matches no level, and last() must not be called on an empty list.
    if (!levels.isEmpty()) {
        result.properties = RouteTable::properties(levels.last(), location, extra);
        result.frame = levels.last().route->frame;
    }
    return result;
}

} // namespace

// One large table covers the locations themselves; the smaller tests cover values handed along,
// decoding, and the building of locations that the table can read back.
class TestRouteTable : public QObject {
    Q_OBJECT

private slots:
    // The legal page accepts an address of the service's site alone, and this base address says
    // which site that is.
    void initTestCase() { Env::set(Env{Flavor::prod, QStringLiteral("https://lirafon.ir"), false}); }

    void holdsEveryRouteOnce()
    {
        int topLevel = 0;
        QSet<QString> patterns;
        for (const Route& route : RouteTable::routes()) {
            // Two routes with the same pattern would compete for the same location; the pattern is
            // printed to show which one is repeated.
            QVERIFY2(!patterns.contains(route.pattern), qPrintable(route.pattern));
            patterns.insert(route.pattern);
            // Nested routes and branches are left out of the count: /auth counts, while /auth/otp
            // and /home do not.
            if (route.parent.isEmpty() && !route.isBranch())
                ++topLevel;
        }
        // A fixed number makes an added or dropped top-level route noticeable; change it together
        // with the table, and add a row to matchesLocations_data().
        QCOMPARE(topLevel, 24);
        // Branches are looked up by index, so the number stored in each route must agree with the
        // index that finds it.
        for (int index = 0; index < RouteTable::kBranchCount; ++index)
            QCOMPARE(RouteTable::branch(index).branch, index);
    }

    void matchesLocations_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("screens");
        QTest::addColumn<int>("frame");
        QTest::addColumn<QVariantMap>("properties");

        using enum PageFrame;
        // The frame is stored as an int and compared as one. Leaving out the properties means that
        // the map must be empty, not that it goes unchecked.
        const auto row = [](const char* name, const char* location, QStringList screens, PageFrame frame,
                            QVariantMap properties = {}) {
            QTest::newRow(name) << QString::fromUtf8(location) << screens << int(frame) << properties;
        };
        row("splash", "/splash", {"SplashScreen"}, bare);
        // Without a style the property is left out altogether, so the screen keeps its own default
        // instead of receiving an empty text.
        row("vizdemo without a style", "/vizdemo", {"VizDemoScreen"}, bare);
        row("vizdemo with a style", "/vizdemo?s=tunnel3d", {"VizDemoScreen"}, bare, {{"styleName", "tunnel3d"}});
        row("onboarding", "/onboarding", {"OnboardingScreen"}, bare);
        row("taste picker", "/taste", {"TastePickerScreen"}, bare);
        row("sign-in", "/auth", {"LoginScreen"}, bare);
        // A location opened directly has no code request behind it, so the texts are empty and the
        // waiting time falls back to 120.
        row("sms code without an extra", "/auth/otp", {"LoginScreen", "OtpScreen"}, bare,
            {{"mobile", ""}, {"masked", ""}, {"retryAfter", 120}});
        row("password reset", "/auth/forgot?email=a%40b.ir", {"LoginScreen", "ForgotPasswordScreen"}, bare,
            {{"email", "a@b.ir"}});
        row("password reset without an email", "/auth/forgot", {"LoginScreen", "ForgotPasswordScreen"}, bare,
            {{"email", ""}});
        row("reels", "/reels", {"ReelsScreen"}, bare);
        row("reels of an artist", "/reels?artist=42", {"ReelsScreen"}, bare, {{"artistId", 42}});
        // An unreadable artist in the query is dropped like an absent one, which shows the general
        // reels. In the path of /artist/abc the id becomes 0 instead.
        row("reels of an artist that is not a number", "/reels?artist=x", {"ReelsScreen"}, bare);
        // Parent and child use the same screen class; the id belongs to the child level, the last
        // one.
        row("one reel", "/reels/7", {"ReelsScreen", "ReelsScreen"}, bare, {{"reelId", 7}});
        row("a reel id that is not a number", "/reels/abc", {"ReelsScreen", "ReelsScreen"}, bare);
        row("player", "/player", {"PlayerScreen"}, bare);
        row("own playlist", "/my-playlist/pl_9f", {"UserPlaylistScreen"}, chromed, {{"playlistId", "pl_9f"}});
        row("profile", "/profile", {"ProfileScreen"}, chromed);
        row("profile editing", "/profile/edit", {"ProfileScreen", "EditProfileScreen"}, chromed);
        row("settings", "/settings", {"SettingsScreen"}, chromedWithoutBottomNav, {{"group", ""}});
        row("a settings group", "/settings/privacy", {"SettingsScreen", "SettingsScreen"}, chromedWithoutBottomNav,
            {{"group", "privacy"}});
        row("devices", "/devices", {"DevicesScreen"}, chromed);
        row("questions", "/faq", {"FaqScreen"}, chromed);
        row("legal page of the site", "/legal?title=%D9%82%D9%88%D8%A7%D9%86%DB%8C%D9%86&url=https%3A%2F%2Flirafon.ir%2Fterms",
            {"LegalScreen"}, chromed, {{"title", QStringLiteral("قوانین")}, {"url", "https://lirafon.ir/terms"}});
        // The foreign address is emptied while the title stays: a location can come from outside,
        // and the page must not show another site under the client's frame.
        row("legal page of another site", "/legal?title=x&url=https%3A%2F%2Fevil.example%2Fterms", {"LegalScreen"},
            chromed, {{"title", "x"}, {"url", ""}});
        row("legal text that is no address", "/legal?url=%3Cp%3Ehi%3C%2Fp%3E", {"LegalScreen"}, chromed,
            {{"title", ""}, {"url", ""}});
        row("legal page without a query", "/legal", {"LegalScreen"}, chromed, {{"title", ""}, {"url", ""}});
        // This is a page of its own and not a child of the /downloads branch, so one screen
        // matches and the frame is chromed.
        row("download manager", "/downloads/manager", {"DownloadManagerScreen"}, chromed);
        row("device group without tracks", "/offline/group?title=Pop", {"OfflineGroupScreen"}, chromed,
            {{"title", "Pop"}, {"tracks", QVariantList()}});
        row("notifications", "/notifications", {"NotificationsScreen"}, chromed);
        row("tickets", "/tickets", {"TicketsScreen"}, chromed);
        row("one ticket", "/tickets/31", {"TicketsScreen", "TicketDetailScreen"}, chromed,
            {{"ticketId", 31}, {"embedded", false}});
        row("post", "/post/12", {"PostDetailScreen"}, chromed, {{"postId", 12}});
        row("public user", "/u/5", {"PublicUserScreen"}, chromed, {{"userId", 5}});
        row("artist", "/artist/3", {"ArtistScreen"}, chromed, {{"artistId", 3}});
        row("artist id that is not a number", "/artist/abc", {"ArtistScreen"}, chromed, {{"artistId", 0}});
        // A sign makes the id unreadable, so -4 gives 0 rather than a negative id.
        row("artist id with a sign", "/artist/-4", {"ArtistScreen"}, chromed, {{"artistId", 0}});
        row("official playlist", "/playlist/77", {"PlaylistScreen"}, chromed, {{"playlistId", 77}});
        row("term", "/term/genre/12", {"TermScreen"}, chromed, {{"taxonomy", "genre"}, {"termId", 12}});
        row("taxonomy", "/taxonomy/singer", {"TaxonomyScreen"}, chromed, {{"taxonomy", "singer"}});
        row("see all without a query", "/list", {"SeeAllScreen"}, chromed, {{"source", "newest"}, {"title", ""}});
        // A plus in the query stands for a space, as in web forms.
        row("see all", "/list?source=popular&title=a+b", {"SeeAllScreen"}, chromed,
            {{"source", "popular"}, {"title", "a b"}});
        row("home", "/home", {"HomeScreen"}, branch);
        row("explore", "/explore", {"ExploreScreen"}, branch);
        row("search without a query", "/search", {"SearchScreen"}, branch);
        // The query is split at its separators before the values are decoded; otherwise the %26
        // would turn into a separator and cut the text after "a b".
        row("search", "/search?q=a%20b%26c", {"SearchScreen"}, branch, {{"q", "a b&c"}});
        row("library", "/library", {"LibraryScreen"}, branch, {{"tab", ""}});
        row("library section", "/library?tab=playlists", {"LibraryScreen"}, branch, {{"tab", "playlists"}});
        row("device music", "/offline", {"OfflineScreen"}, branch);
        row("downloads", "/downloads", {"DownloadsScreen"}, branch);
        // One slash at the end is ignored, while an empty segment at the start, as in //home,
        // matches nothing.
        row("a trailing slash", "/post/12/", {"PostDetailScreen"}, chromed, {{"postId", 12}});
    }

    void matchesLocations()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, screens);
        QFETCH(int, frame);
        QFETCH(QVariantMap, properties);
        const Resolved resolved = resolve(location);
        QCOMPARE(resolved.screens, screens);
        QCOMPARE(int(resolved.frame), frame);
        // The maps are compared whole, so an unexpected extra property fails the row just as a
        // wrong value does.
        QCOMPARE(resolved.properties, properties);
    }

    void findsNoRouteForUnknownLocations_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("unknown") << "/nowhere";
        QTest::newRow("root") << "/";
        QTest::newRow("sign-in look-alike") << "/authx";
        // A route with an id needs its segment: /post does not fall back to a page without one.
        QTest::newRow("missing id") << "/post";
        QTest::newRow("too deep") << "/post/1/2";
        QTest::newRow("empty segment") << "//home";
        // A path has to start with a slash; the bare word is not taken for /home.
        QTest::newRow("not a path") << "home";
    }

    void findsNoRouteForUnknownLocations()
    {
        QFETCH(QString, location);
        QVERIFY(RouteTable::match(Location::parse(location).path).isEmpty());
    }

    void readsTheSmsCodeExtra_data()
    {
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QVariantMap>("properties");
        QTest::newRow("none") << QVariant() << QVariantMap{{"mobile", ""}, {"masked", ""}, {"retryAfter", 120}};
        // An extra of the wrong type is treated as if none had been handed along, with the same
        // defaults.
        QTest::newRow("not a map") << QVariant(QStringLiteral("x"))
                                   << QVariantMap{{"mobile", ""}, {"masked", ""}, {"retryAfter", 120}};
        // The extra uses the names of the service's answer, which become property names:
        // retry_after turns into retryAfter and dev_code into devCode. devCode has no default and
        // is absent in the other rows.
        QTest::newRow("complete") << QVariant(QVariantMap{{"mobile", "09120000000"},
                                                          {"masked", "0912***0000"},
                                                          {"retry_after", 60},
                                                          {"dev_code", "1234"}})
                                  << QVariantMap{{"mobile", "09120000000"},
                                                 {"masked", "0912***0000"},
                                                 {"retryAfter", 60},
                                                 {"devCode", "1234"}};
        // JSON numbers often arrive as doubles, so 45.0 must be read as 45 and not replaced by the
        // default of 120.
        QTest::newRow("waiting time as a fraction") << QVariant(QVariantMap{{"retry_after", 45.0}})
                                                    << QVariantMap{{"mobile", ""}, {"masked", ""}, {"retryAfter", 45}};
    }

    void readsTheSmsCodeExtra()
    {
        QFETCH(QVariant, extra);
        QFETCH(QVariantMap, properties);
        QCOMPARE(resolve(QStringLiteral("/auth/otp"), extra).properties, properties);
    }

    void takesTheDeviceTracksOnlyAsAList()
    {
        const QVariantList tracks{QVariantMap{{"path", "/music/a.mp3"}}};
        QCOMPARE(resolve(QStringLiteral("/offline/group"), tracks).properties.value("tracks").toList(), tracks);
        // A map is not a list, so the screen gets an empty list and not a value it cannot iterate
        // as tracks.
        QCOMPARE(resolve(QStringLiteral("/offline/group"), QVariantMap{{"a", 1}}).properties.value("tracks").toList(),
                 QVariantList());
    }

    // The client's own legal value, handed along, is shown as it is; in the location only a page
    // of the service's site is.
    void takesTheLegalValueHandedAlong_data()
    {
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("url");
        QTest::newRow("inline HTML") << QVariant(QStringLiteral("<p>hi</p>")) << "<p>hi</p>";
        QTest::newRow("another host") << QVariant(QStringLiteral("http://127.0.0.1:8080/terms")) << "http://127.0.0.1:8080/terms";
        // Nothing usable handed along means falling back to the address in the location, which
        // here belongs to another site and is emptied.
        QTest::newRow("nothing handed along") << QVariant() << "";
        QTest::newRow("not a text") << QVariant(QVariantMap{{"url", "https://evil.example"}}) << "";
    }
    void takesTheLegalValueHandedAlong()
    {
        QFETCH(QVariant, extra);
        QFETCH(QString, url);
        // The location names a foreign address in every row, so a filled url can come from the
        // extra alone.
        const QVariantMap properties =
            resolve(QStringLiteral("/legal?title=x&url=https%3A%2F%2Fevil.example%2Fterms"), extra).properties;
        QCOMPARE(properties.value("url").toString(), url);
        // The title is still read from the location, whatever was handed along for the text.
        QCOMPARE(properties.value("title").toString(), QStringLiteral("x"));
    }

    void decodesPathParameters()
    {
        // The path is split into segments first and decoded afterwards, so the escaped slash ends
        // up inside the id instead of starting a new segment.
        QCOMPARE(resolve(QStringLiteral("/my-playlist/pl%2F1")).properties.value("playlistId").toString(),
                 QStringLiteral("pl/1"));
        QCOMPARE(resolve(QStringLiteral("/taxonomy/%D8%B3%D8%A8%DA%A9")).properties.value("taxonomy").toString(),
                 QStringLiteral("سبک"));
    }

    void buildsLocationsWithEncodedSegments()
    {
        // The counterpart of the decoding above: each element stays one segment, because
        // characters that would start a query or another segment are escaped.
        QCOMPARE(buildPath({"my-playlist", "pl_1?x=1"}), QStringLiteral("/my-playlist/pl_1%3Fx%3D1"));
        QCOMPARE(buildPath({"taxonomy", "a/b"}), QStringLiteral("/taxonomy/a%2Fb"));
        // This is the very text of the "search" row, where it is read back as "a b&c", so building
        // and parsing agree.
        QCOMPARE(buildLocation({"search"}, {{"q", "a b&c"}}), QStringLiteral("/search?q=a%20b%26c"));
    }
};

LIRAFON_TEST_MAIN(TestRouteTable)
#include "tst_route_table.moc"
