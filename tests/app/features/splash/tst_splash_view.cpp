// What the splash page shows for each state of the configuration holder: which view, the word
// mark, tagline and loading text with their fallbacks, and the blocking views' texts and buttons.
#include "test_environment.h"

#include "core/config/product.h"
#include "core/network/api_exception.h"
#include "features/splash/splash_view.h"

using namespace lirafon;

namespace {

// Builds the configuration each row starts from. Both messages are filled in whatever the flags
// say, so a view can only be chosen by the flags and not by a message being present. Left out,
// storeLinks is an empty map, which is the case of an update with nowhere to send the user.
AppConfig config(bool maintenance, bool updateRequired, QMap<QString, QString> storeLinks = {})
{
    AppConfig result;
    result.maintenance.enabled = maintenance;
    result.maintenance.message = QStringLiteral("تا ساعتی دیگر برمی‌گردیم.");
    result.version.updateRequired = updateRequired;
    result.version.message = QStringLiteral("نسخهٔ تازه را نصب کنید.");
    result.version.storeLinks = storeLinks;
    return result;
}

// Wraps the exception under its own type, so code that rethrows the pointer can tell it from the
// std::runtime_error used in the rows for other failures.
std::exception_ptr networkFailure()
{
    return std::make_exception_ptr(ApiException::network());
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// addColumn and QFETCH carry the state through Qt's meta-type system, which needs the type
// declared. The macro must stand at global scope, hence the fully qualified names.
Q_DECLARE_METATYPE(lirafon::AsyncValue<lirafon::AppConfig>)

class TestSplashView : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot first and then choosesTheView() once per row. Together the rows fix
    // the order of choice: maintenance, then update, then the body, with the error view only for a
    // failure that has no value to fall back on.
    void choosesTheView_data()
    {
        QTest::addColumn<AsyncValue<AppConfig>>("state");
        QTest::addColumn<SplashView>("view");
        using State = AsyncValue<AppConfig>;
        // These states are const and shared by several rows, so reloading() and withError() have
        // to return new states and leave these unchanged.
        const State plain = State::data(config(false, false));
        const State maintenance = State::data(config(true, false));
        const State update = State::data(config(false, true));
        const State failed = State::failure(networkFailure());

        QTest::newRow("first load") << State::loading() << SplashView::Body;
        QTest::newRow("plain configuration") << plain << SplashView::Body;
        QTest::newRow("maintenance") << maintenance << SplashView::Maintenance;
        QTest::newRow("required update") << update << SplashView::Update;
        // With both flags set the update view would fit as well. Asking users to update while the
        // service is down would lead nowhere, so maintenance has to be tested first.
        QTest::newRow("maintenance wins over an update") << State::data(config(true, true)) << SplashView::Maintenance;
        QTest::newRow("no configuration at all") << failed << SplashView::Error;
        // This state is loading and has no value, like the first load, yet it must not fall back
        // to the body: the error it still carries keeps the error view up during the retry.
        QTest::newRow("retry after a failure keeps the error") << failed.reloading() << SplashView::Error;
        QTest::newRow("maintenance while reloading") << maintenance.reloading() << SplashView::Maintenance;
        // This state holds a value and an error together. The value decides: the same failure
        // without one gives Error two rows up, and here the body stays.
        QTest::newRow("failed reload keeps the previous value") << plain.withError(networkFailure()) << SplashView::Body;
        QTest::newRow("failed reload in maintenance") << maintenance.withError(networkFailure()) << SplashView::Maintenance;
    }
    void choosesTheView()
    {
        QFETCH(AsyncValue<AppConfig>, state);
        QFETCH(SplashView, view);
        QCOMPARE(splashViewFor(state), view);
    }

    // The first five columns are what goes in, the last three what must be shown. An empty string
    // counts as absent, so each text falls back by itself.
    void choosesTheBodyTexts_data()
    {
        QTest::addColumn<bool>("hasSplash");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tagline");
        QTest::addColumn<QString>("loading");
        QTest::addColumn<QString>("siteName");
        QTest::addColumn<QString>("wordMark");
        QTest::addColumn<QString>("shownTagline");
        QTest::addColumn<QString>("shownLoading");
        const QString lira = Product::name();
        const QString rediscover = text(splash_texts::kTaglineFallback);
        const QString preparing = text(splash_texts::kLoadingFallback);
        QTest::newRow("nothing at hand") << false << "" << "" << "" << "" << lira << rediscover << preparing;
        QTest::newRow("all empty") << true << "" << "" << "" << "" << lira << rediscover << preparing;
        // The word mark is the first non-empty of the splash title, the site name and
        // Product::name(). Here the title is empty, so the site name is shown, while the tagline
        // and loading text use their own fallbacks.
        QTest::newRow("site name without a title") << true << "" << "" << "" << "رادیو لیرا" << "رادیو لیرا" << rediscover << preparing;
        QTest::newRow("title before the site name")
            << true << "Lirafon" << "موسیقی" << "کمی صبر کنید" << "لیرا فون" << "Lirafon" << "موسیقی" << "کمی صبر کنید";
        // Without a splash configuration the site name must still be used, not skipped along with
        // the missing title.
        QTest::newRow("cached copy of the site name only") << false << "" << "" << "" << "رادیو لیرا" << "رادیو لیرا" << rediscover << preparing;
    }
    void choosesTheBodyTexts()
    {
        QFETCH(bool, hasSplash);
        QFETCH(QString, title);
        QFETCH(QString, tagline);
        QFETCH(QString, loading);
        QFETCH(QString, siteName);
        QFETCH(QString, wordMark);
        QFETCH(QString, shownTagline);
        QFETCH(QString, shownLoading);
        // Stays without a value when hasSplash is false, which is a different input from a
        // configuration of three empty strings. The first two rows expect the same texts from
        // both.
        std::optional<SplashConfig> splash;
        if (hasSplash)
            splash = SplashConfig{title, tagline, loading};
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro.
        QCOMPARE(splashBodyTexts(splash, siteName), (SplashBodyTexts{wordMark, shownTagline, shownLoading}));
    }

    // Extra spacing pulls apart the joined letters of Persian script. The mixed row shows that
    // some Persian in the tagline is enough to turn it off, even beside a Latin word.
    void spacesTheLettersOfLatinTaglinesOnly_data()
    {
        QTest::addColumn<QString>("tagline");
        QTest::addColumn<qreal>("spacing");
        QTest::newRow("fallback") << text(splash_texts::kTaglineFallback) << 3.84;
        QTest::newRow("Latin") << "Music, always" << 3.84;
        QTest::newRow("Persian") << "موسیقی ایرانی، همیشه و همه‌جا" << 0.0;
        QTest::newRow("mixed") << "Lirafon موسیقی" << 0.0;
    }
    void spacesTheLettersOfLatinTaglinesOnly()
    {
        QFETCH(QString, tagline);
        QFETCH(qreal, spacing);
        // For floating-point values QCOMPARE allows a tiny relative difference, so 3.84 need not
        // match to the last bit. A wanted 0.0 is met only by zero itself.
        QCOMPARE(splashTaglineLetterSpacing(tagline), spacing);
    }

    // Each row gives a state and a flavour, then the four texts of the view. An empty button text
    // means that no button is offered.
    void describesTheBlockingViews_data()
    {
        QTest::addColumn<AsyncValue<AppConfig>>("state");
        QTest::addColumn<int>("flavor");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("button");
        using State = AsyncValue<AppConfig>;
        const QString retry = text(splash_texts::kRetryButton);
        const QString update = text(splash_texts::kUpdateTitle);
        const QString install = text(splash_texts::kUpdateButton);
        // These two texts repeat the messages set in config(), so a change there has to be made
        // here too.
        const QString waiting = QStringLiteral("تا ساعتی دیگر برمی‌گردیم.");
        const QString newVersion = QStringLiteral("نسخهٔ تازه را نصب کنید.");
        const QString network = text(api_messages::kNetwork);
        const int prod = int(Flavor::prod);
        const int dev = int(Flavor::dev);

        QTest::newRow("maintenance") << State::data(config(true, true)) << prod << "build"
                                     << text(splash_texts::kMaintenanceTitle) << waiting << retry;
        QTest::newRow("update with a direct link")
            << State::data(config(false, true, {{"direct", "https://lirafon.ir/app.exe"}})) << prod << "system_update"
            << update << newVersion << install;
        // An empty direct link counts as missing, so the choice moves on to the web link and the
        // button stays.
        QTest::newRow("update with only a web link")
            << State::data(config(false, true, {{"direct", ""}, {"web", "https://lirafon.ir"}})) << prod
            << "system_update" << update << newVersion << install;
        QTest::newRow("update without links") << State::data(config(false, true)) << prod << "system_update" << update
                                              << newVersion << "";
        // The store link is a web address, but only the direct and web entries are considered.
        // With both empty the button goes, while title and message remain.
        QTest::newRow("update with empty and other links")
            << State::data(config(false, true, {{"direct", ""}, {"web", ""}, {"store", "https://store"}})) << prod
            << "system_update" << update << newVersion << "";
        // A link that is present is not enough: its scheme is checked too, so a local file is
        // never offered as the update.
        QTest::newRow("update with a link that is no web address")
            << State::data(config(false, true, {{"direct", "file:///C:/setup.exe"}})) << prod << "system_update"
            << update << newVersion << "";
        // For a failure the title carries the text meant for the user. The message holds technical
        // detail, and is therefore empty in production.
        QTest::newRow("service failure, production") << State::failure(networkFailure()) << prod << "cloud_off"
                                                     << network << "" << retry;
        QTest::newRow("service failure, development")
            << State::failure(networkFailure()) << dev << "cloud_off" << network
            << ApiException::network().toString() << retry;
        // An exception that is not an ApiException has no text fit for users, so the generic one
        // is shown. Its what() text, "bad record", appears only in the development row below.
        QTest::newRow("other failure, production")
            << State::failure(std::make_exception_ptr(std::runtime_error("bad record"))) << prod << "cloud_off"
            << text(kGenericFailureText) << "" << retry;
        QTest::newRow("other failure, development")
            << State::failure(std::make_exception_ptr(std::runtime_error("bad record"))) << dev << "cloud_off"
            << text(kGenericFailureText) << "bad record" << retry;
    }
    void describesTheBlockingViews()
    {
        QFETCH(AsyncValue<AppConfig>, state);
        QFETCH(int, flavor);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, button);
        // The view comes from the real choice and not from the table, so a row also fails if the
        // two functions disagree about a state.
        const SplashView view = splashViewFor(state);
        // The body has no blocking texts to describe. QVERIFY leaves the test here, so
        // splashBlockingFor() is not called with a view it is not meant for.
        QVERIFY(view != SplashView::Body);
        QCOMPARE(splashBlockingFor(view, state, Flavor(flavor)), (SplashBlocking{icon, title, message, button}));
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output is included below, after the class
// is complete. Without it the meta-object would be missing at link time.
LIRAFON_TEST_MAIN(TestSplashView)
#include "tst_splash_view.moc"
