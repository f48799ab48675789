// The redirect rule over real sign-in states, configurations and a real preference file: every
// edge of the rule, the taste-picker mark, and that the rule settles within two steps from every
// state and location.
#include "test_environment.h"

#include "core/config/onboarding_seen.h"
#include "providers/auth_controller.h"
#include "redirect.h"
#include "core/router/router.h"
#include "core/storage/preference_store.h"
#include "providers/taste_picker_done.h"

#include <QJsonDocument>

using namespace lirafon;

namespace {

// One state of the world the rule reads.
struct World {
    // Empty while no configuration is known; run() passes it to the rule as a null pointer.
    std::optional<AppConfig> config;
    // A default-constructed state is the unknown one, before sign-in has been restored.
    AuthState auth;
    // Marks by preference key; storeFor() writes each value as a bool.
    QVariantMap preferences;
};

AppConfig configWith(const char* json)
{
    // Text that is not valid JSON yields an empty object here, the same as "{}", so a typing
    // mistake in a literal shows up as a default configuration and not as a parse error.
    return AppConfig::fromJson(QJsonDocument::fromJson(json).object());
}

// The id is what matters to the rule, as it names the taste mark: user 7 is looked up under
// cv_taste_done_7.
AppUser user(qint64 id)
{
    AppUser record;
    record.id = id;
    record.displayName = QStringLiteral("سارا");
    return record;
}

// Stands for "no redirect", so that the target column can be a plain string. It has no leading
// slash and cannot equal a location.
const QString kStay = QStringLiteral("<stay>");

} // namespace

// World travels through QVariant in the data table. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace and ahead of the first addColumn<World>().
Q_DECLARE_METATYPE(World)

class TestRedirect : public QObject {
    Q_OBJECT

private:
    // Number of the last preference file handed out; it grows with each store, so no two stores of
    // this object share a file.
    int m_file = 0;

    // Builds a store holding just the marks of `world`. The new file name (prefs-1.json,
    // prefs-2.json and so on) keeps the marks of one row from leaking into the next.
    std::unique_ptr<PreferenceStore> storeFor(const World& world)
    {
        auto store = std::make_unique<PreferenceStore>(
            lirafon::test::isolatedRoot() + QStringLiteral("/prefs-%1.json").arg(++m_file));
        for (auto it = world.preferences.cbegin(); it != world.preferences.cend(); ++it)
            store->setBool(it.key(), it.value().toBool());
        return store;
    }

    std::optional<QString> run(const World& world, const QString& path)
    {
        const auto store = storeFor(world);
        // The state refers to the configuration inside `world` by pointer, and the store stays
        // owned by this function, so both live until the rule has answered.
        return redirectFor(RedirectState{world.config ? &*world.config : nullptr, world.auth, *store}, path);
    }

    // The states for the settling test. They cover the unknown, guest and signed-in cases, the two
    // blocking configurations, and a signed-in state with no user record.
    static QList<std::pair<const char*, World>> worlds()
    {
        const AppConfig plain = configWith("{}");
        const AppConfig maintenance = configWith(R"({"maintenance": {"enabled": true}})");
        const AppConfig update = configWith(R"({"version": {"update_required": true}})");
        const AppConfig noTaste = configWith(R"({"features": {"taste_picker": false}})");
        const QVariantMap seen{{"cv_seen_onboarding", true}};
        const QVariantMap done7{{"cv_taste_done_7", true}};
        return {
            {"unknown", {plain, AuthState{}, {}}},
            {"guest", {plain, AuthState::guest(), {}}},
            {"guest who saw onboarding", {plain, AuthState::guest(), seen}},
            {"maintenance", {maintenance, AuthState::authenticated(user(7)), done7}},
            {"update", {update, AuthState::guest(), seen}},
            {"signed in, taste pending", {plain, AuthState::authenticated(user(7)), {}}},
            {"signed in, taste done", {plain, AuthState::authenticated(user(7)), done7}},
            {"signed in, taste off", {noTaste, AuthState::authenticated(user(7)), {}}},
            {"signed in, no configuration", {std::nullopt, AuthState::authenticated(user(7)), done7}},
            {"signed in without a user", {plain, AuthState::authenticated(std::nullopt), {}}},
        };
    }

private slots:
    void redirects_data()
    {
        QTest::addColumn<World>("world");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("target");

        const AppConfig plain = configWith("{}");
        const AppConfig maintenance = configWith(R"({"maintenance": {"enabled": true}})");
        const AppConfig update = configWith(R"({"version": {"update_required": true}})");
        const AppConfig tasteOff = configWith(R"({"features": {"taste_picker": false}})");
        const AppConfig tasteOn = configWith(R"({"features": {"taste_picker": true}})");
        const AuthState guest = AuthState::guest();
        const AuthState seven = AuthState::authenticated(user(7));
        const QVariantMap seen{{"cv_seen_onboarding", true}};
        const QVariantMap done7{{"cv_taste_done_7", true}};

        // Builds one data row; kStay as the target means that the rule must leave the path alone.
        const auto row = [](const char* name, const World& world, const char* path, const QString& target) {
            QTest::newRow(name) << world << QString::fromLatin1(path) << target;
        };
        // Maintenance and a required update hold everybody on the splash page.
        row("maintenance, signed in, home", {maintenance, seven, done7}, "/home", "/splash");
        row("maintenance, guest, sign-in", {maintenance, guest, seen}, "/auth", "/splash");
        // The splash page must be exempt from its own rule, or the redirect would lead back to
        // itself without end.
        row("maintenance on the splash page", {maintenance, seven, done7}, "/splash", kStay);
        row("update required", {update, seven, done7}, "/post/5", "/splash");
        row("update required on the splash page", {update, guest, {}}, "/splash", kStay);
        // With no configuration there is nothing to say that maintenance is on, so a signed-in
        // user gets through.
        row("no configuration skips maintenance", {std::nullopt, seven, done7}, "/home", kStay);
        // The state is still being restored.
        row("unknown, home", {plain, AuthState{}, {}}, "/home", "/splash");
        // Even a deep link with the taste mark present waits on the splash page: until the state
        // is restored, the rule cannot tell a guest from a user.
        row("unknown, a deep link", {plain, AuthState{}, done7}, "/post/5", "/splash");
        row("unknown, sign-in", {plain, AuthState{}, seen}, "/auth", "/splash");
        row("unknown on the splash page", {plain, AuthState{}, {}}, "/splash", kStay);
        // A guest.
        row("guest, not seen, post", {plain, guest, {}}, "/post/12", "/onboarding");
        row("guest, seen, post", {plain, guest, seen}, "/post/12", "/auth");
        row("guest, not seen, splash", {plain, guest, {}}, "/splash", "/onboarding");
        row("guest, not seen, onboarding", {plain, guest, {}}, "/onboarding", kStay);
        row("guest, seen, onboarding", {plain, guest, seen}, "/onboarding", "/auth");
        // The sign-in pages are open to a guest even before onboarding has been seen, so signing
        // in is not interrupted by it.
        row("guest, sign-in", {plain, guest, {}}, "/auth", kStay);
        row("guest, sms code", {plain, guest, {}}, "/auth/otp", kStay);
        row("guest, password reset", {plain, guest, seen}, "/auth/forgot", kStay);
        // Sign-in covers /auth and what lies under /auth/. A bare prefix test would also let
        // /authx through.
        row("guest, /authx is not sign-in", {plain, guest, {}}, "/authx", "/onboarding");
        row("guest who saw onboarding, /authx", {plain, guest, seen}, "/authx", "/auth");
        row("guest, unknown location", {plain, guest, seen}, "/nowhere", "/auth");
        // Signed in, taste picker not done.
        row("taste pending, splash", {plain, seven, {}}, "/splash", "/taste");
        row("taste pending, home", {plain, seven, {}}, "/home", "/taste");
        row("taste pending, taste", {plain, seven, {}}, "/taste", kStay);
        row("taste pending, feature on", {tasteOn, seven, {}}, "/post/5", "/taste");
        // A missing configuration counts as the picker being on, like one that does not mention
        // the feature; an explicit false turns it off.
        row("taste pending, no configuration", {std::nullopt, seven, {}}, "/home", "/taste");
        // With the picker off, the missing mark does not matter and the splash page leads straight
        // home.
        row("taste off, splash", {tasteOff, seven, {}}, "/splash", "/home");
        row("taste off, home", {tasteOff, seven, {}}, "/home", kStay);
        // Signed in, taste picker done.
        row("done, splash", {plain, seven, done7}, "/splash", "/home");
        row("done, onboarding", {plain, seven, done7}, "/onboarding", "/home");
        row("done, taste", {plain, seven, done7}, "/taste", "/home");
        row("done, sign-in", {plain, seven, done7}, "/auth", "/home");
        row("done, sms code", {plain, seven, done7}, "/auth/otp", "/home");
        // No such page exists in the route table, yet the rule stays out of it: unknown locations
        // are not its concern for a signed-in user.
        row("done, /authx", {plain, seven, done7}, "/authx", kStay);
        row("done, vizdemo", {plain, seven, done7}, "/vizdemo", kStay);
        row("done, post", {plain, seven, done7}, "/post/5", kStay);
        row("done, a branch", {plain, seven, done7}, "/library", kStay);
        // The taste picker's mark.
        row("the old shared mark", {plain, seven, {{"cv_taste_done", true}}}, "/home", kStay);
        // The user's own mark is decisive as soon as it exists, even when it is false. Combining
        // the two with a simple "or" would break this row.
        row("the user's own mark wins over the old one", {plain, seven, {{"cv_taste_done_7", false}, {"cv_taste_done", true}}},
            "/home", "/taste");
        row("another user's mark", {plain, seven, {{"cv_taste_done_8", true}}}, "/home", "/taste");
        // Both marks are set here and still do not count, because id 0 is not treated as a real
        // user.
        row("user id 0 is never done", {plain, AuthState::authenticated(user(0)), {{"cv_taste_done_0", true}, {"cv_taste_done", true}}},
            "/home", "/taste");
        row("no user is never done", {plain, AuthState::authenticated(std::nullopt), {{"cv_taste_done", true}}}, "/home",
            "/taste");
    }

    void redirects()
    {
        QFETCH(World, world);
        QFETCH(QString, path);
        QFETCH(QString, target);
        QCOMPARE(run(world, path).value_or(kStay), target);
    }

    // Walks the rule from 12 locations in each of 10 states, 120 walks, to catch two redirects
    // that point at each other, which a table of single steps would not show.
    void settlesWithinTwoStepsFromEveryStateAndLocation()
    {
        const QStringList paths{"/splash", "/onboarding", "/taste", "/auth", "/auth/otp", "/authx", "/home",
                                "/library", "/post/5", "/vizdemo", "/player", "/nowhere"};
        for (const auto& [name, world] : worlds()) {
            for (const QString& start : paths) {
                QString path = start;
                int steps = 0;
                // The walk ends when the rule has no further target. From /home in the unknown
                // state it goes to /splash and stops after one step. A third step fails the check
                // and leaves the test, so a cycle cannot hang it.
                while (const std::optional<QString> next = run(world, path)) {
                    path = *next;
                    QVERIFY2(++steps <= 2, qPrintable(QStringLiteral("%1 from %2").arg(QString::fromLatin1(name), start)));
                }
            }
        }
    }

    void theRouterFollowsTheRuleToTheEnd()
    {
        const World world{configWith("{}"), AuthState::guest(), {}};
        const auto store = storeFor(world);
        // The lambda holds references to `world` and `store`, so both are declared before the
        // router and outlive it.
        Router router([&world, &store](const QString& path) {
            return redirectFor(RedirectState{&*world.config, world.auth, *store}, path);
        });
        // Nothing has been opened yet: the router applies the rule to its starting location too.
        QCOMPARE(router.location(), QStringLiteral("/onboarding"));
        router.push(QStringLiteral("/post/12"));
        QCOMPARE(router.location(), QStringLiteral("/onboarding"));
        // The mark goes into the same store the rule reads. The router asks the rule again on the
        // next push, which is why /post/12 now ends at /auth instead of /onboarding.
        markOnboardingSeen(*store);
        QCOMPARE(store->getBool(QStringLiteral("cv_seen_onboarding")), std::optional(true));
        router.push(QStringLiteral("/post/12"));
        QCOMPARE(router.location(), QStringLiteral("/auth"));
    }

    void tasteMarkKeys()
    {
        // The key is the name under which marks are already saved on devices; changing it would
        // make the client overlook them.
        QCOMPARE(taste_picker::keyFor(7), QStringLiteral("cv_taste_done_7"));
    }
};

LIRAFON_TEST_MAIN(TestRedirect)
#include "tst_redirect.moc"
