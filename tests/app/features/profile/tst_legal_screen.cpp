// The legal page: HTML turned into plain paragraphs, which links are read from the site (the
// site's host only, any scheme or port) and with which slug, and the page in the client's root
// view over the fake service: the site's text, its failures and empty replies, a held reply that
// runs out of time, and the browser offered only for a web link.
#include "settings_window.h"

#include "features/profile/legal/legal_doc.h"
#include "features/profile/legal/legal_html.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QTextDocument>
#include <QUrlQuery>

using namespace lirafon;
using namespace lirafon::test;

// Two kinds of test share this class. The table tests call htmlToParagraphs and legalPageRequest
// directly and need no window; the others build an AccountWindow over one fake service process
// that lives for the whole run. For most of those, open() pushes the page and shownText() or
// emptyTitle() is polled until the reply has been turned into text or an empty state. Calls to the
// URL launcher channel end in m_launched, so a test can see which link would have reached the
// browser. A reply or limit has to be arranged before the window is made.
class LegalScreenTest : public QObject {
    Q_OBJECT

private:
    // Handed by reference to the windows, so it must outlive them: cleanup() drops the window
    // after a test, and cleanupTestCase() stops the service last.
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;
    // Links passed to the launcher since the last cleanup(), in the order of the calls.
    QStringList m_launched;

    // The returned reference is valid only until cleanup() or another open(), as m_window owns the
    // window.
    AccountWindow& open(const QString& url, std::vector<Override> extra = {})
    {
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/settings"), QSize(800, 900), true, std::move(extra));
        // Pushed as a page, so that the route's own check of the link does not stand in front.
        m_window->router()->pushPage(QStringLiteral("LegalScreen"),
                                     QVariantMap{{"title", QStringLiteral("قوانین")}, {"url", url}});
        // On failure QTRY_VERIFY runs a bare return, which does not compile in a function that
        // returns a reference. The void lambda gives it something to return from; the failure is
        // recorded, but open() still goes on and returns the window.
        [&] { QTRY_VERIFY(m_window->find(QStringLiteral("legalScreen"))); }();
        return *m_window;
    }
    QString site() const { return m_service->siteUrl(); }
    // Gives an empty string while the text item does not exist, so it can be polled from the
    // moment the page opens.
    QString shownText()
    {
        QQuickItem* text = m_window->find(QStringLiteral("legalText"));
        return text ? text->property("text").toString() : QString();
    }
    // The title is looked up under legalEmpty, so an empty state elsewhere in the window is not
    // taken for the page's own. Without that item the result is an empty string.
    QString emptyTitle()
    {
        QQuickItem* empty = m_window->find(QStringLiteral("legalEmpty"));
        return empty ? m_window->text(QStringLiteral("cvEmptyStateTitle"), empty) : QString();
    }

private slots:
    void initTestCase()
    {
        m_service = startServiceForClients();
        auto launcher = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kUrlLauncher));
        // Records the link instead of opening it and answers true, so the caller sees a successful
        // launch.
        launcher->on(QStringLiteral("launchUrl"), [this](const QVariant& arguments) -> QVariant {
            m_launched.append(arguments.toMap().value(QStringLiteral("url")).toString());
            return true;
        });
        // Installed once for the whole run. The handler keeps this object's pointer, and only the
        // list it fills is emptied between tests.
        Channels::instance().setHandler(QString::fromLatin1(plugins::kUrlLauncher), launcher);
    }
    void cleanupTestCase() { m_service.reset(); }
    // Qt Test runs this before each data row, not just once per function, so a route failed or a
    // fixture served for one row is followed by a reset before the next.
    void init() { resetService(*m_service); }
    // Runs even when a test returned early on a failed check. The window goes first, so a launch
    // made while it closes is cleared along with the rest.
    void cleanup()
    {
        m_window.reset();
        m_launched.clear();
    }

    void htmlBecomesParagraphs_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("paragraphs");
        QTest::newRow("two paragraphs") << "<p>A</p><p>B</p>" << QStringList{"A", "B"};
        QTest::newRow("a line break stays in its paragraph") << "x<br>y" << QStringList{"x\ny"};
        QTest::newRow("a closed line break in capitals") << "x<BR />y" << QStringList{"x\ny"};
        QTest::newRow("list items") << "<ul><li>a</li><li class=\"x\">b</li></ul>" << QStringList{"• a", "• b"};
        QTest::newRow("a heading then text") << "<h2>T</h2>text" << QStringList{"T", "text"};
        // One level of escaping is removed: the leading &amp; becomes & and the remaining "amp;"
        // is left as it is, giving "&amp;".
        QTest::newRow("an escaped ampersand stays escaped") << "&amp;amp;" << QStringList{"&amp;"};
        // Replacing &amp; first and then looking for &lt; in the result would give "<" here; the
        // expected text is "&lt;".
        QTest::newRow("an escaped reference is not decoded twice") << "&amp;lt;" << QStringList{"&lt;"};
        QTest::newRow("other references are kept") << "&hellip; &rarr;" << QStringList{"&hellip; &rarr;"};
        // The decoded <d> has to survive as text, so tags must be removed before references are
        // decoded; the other way round it would be dropped as a tag.
        QTest::newRow("the known references") << "&#8220;a&#8221; &#8211; &quot;b&quot; &#039;c&#039; &lt;d&gt;"
                                              << QStringList{"“a” – \"b\" 'c' <d>"};
        QTest::newRow("a non-joiner") << "می&zwnj;شود" << QStringList{"می\u200Cشود"};
        QTest::newRow("a script shows as its text") << "<script>alert(1)</script>" << QStringList{"alert(1)"};
        // A paragraph holding only a non-breaking space counts as blank too, so three blocks leave
        // one paragraph.
        QTest::newRow("blank paragraphs are dropped") << "<p> </p><div>&nbsp;</div><p>A</p>" << QStringList{"A"};
        // Empty input gives an empty list, not a list with one empty string.
        QTest::newRow("nothing") << "" << QStringList{};
    }
    void htmlBecomesParagraphs()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, paragraphs);
        QCOMPARE(htmlToParagraphs(html), paragraphs);
    }

    // An empty slug in a row means that no request may be made for the link.
    void whichLinksAreReadFromTheSite_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("slug");
        QTest::newRow("the site's page") << "https://lirafon.ir/terms" << "terms";
        QTest::newRow("a trailing slash") << "https://lirafon.ir/terms/" << "terms";
        QTest::newRow("the last segment") << "https://lirafon.ir/pages/privacy" << "privacy";
        QTest::newRow("plain http") << "http://lirafon.ir/terms" << "terms";
        QTest::newRow("another port") << "https://lirafon.ir:8443/terms" << "terms";
        QTest::newRow("leading white space") << "  https://lirafon.ir/terms" << "terms";
        QTest::newRow("a persian slug, percent-encoded")
            << "https://lirafon.ir/%D9%82%D9%88%D8%A7%D9%86%DB%8C%D9%86" << "قوانین";
        QTest::newRow("another host") << "https://example.com/terms" << "";
        QTest::newRow("an extra leading label") << "https://www.lirafon.ir/terms" << "";
        // A host test that only compared the beginning would accept this one.
        QTest::newRow("a look-alike host") << "https://lirafon.ir.example.com/terms" << "";
        // The host matches, but there is no path segment to use as a slug.
        QTest::newRow("no path") << "https://lirafon.ir/" << "";
    }
    void whichLinksAreReadFromTheSite()
    {
        QFETCH(QString, link);
        QFETCH(QString, slug);
        const std::optional<QUrl> request = legalPageRequest(link, QUrl(QStringLiteral("https://lirafon.ir")));
        QCOMPARE(request.has_value(), !slug.isEmpty());
        // Rows without a request end here, before the optional is dereferenced.
        if (!request)
            return;
        QCOMPARE(request->host(), QStringLiteral("lirafon.ir"));
        QCOMPARE(request->path(), QStringLiteral("/wp-json/wp/v2/pages"));
        const QUrlQuery query(*request);
        // Full decoding lets the percent-encoded Persian row be compared with its readable slug.
        QCOMPARE(query.queryItemValue(QStringLiteral("slug"), QUrl::FullyDecoded), slug);
        QCOMPARE(query.queryItemValue(QStringLiteral("_fields")), QStringLiteral("title,content"));
    }

    void theSitesTextIsShown()
    {
        AccountWindow& window = open(site() + QStringLiteral("/terms/"));
        QTRY_VERIFY(shownText().contains(QStringLiteral("قوانین استفاده از لیرا فون")));
        // Splitting at line ends makes the next check match a complete line, bullet included,
        // instead of a part of the text.
        const QStringList blocks = shownText().split(u'\n');
        QVERIFY2(blocks.contains(QStringLiteral("• حساب کاربری شخصی است و نباید آن را با دیگران شریک شوی.")), qPrintable(shownText()));
        QVERIFY(shownText().contains(QStringLiteral("پخش عمومی آن\u200Cها")));
        QVERIFY(shownText().contains(QStringLiteral("&")));
        // Takes the first request to the pages route, or an empty object if none was made.
        const QJsonObject request = [&] {
            for (const QJsonValue& value : m_service->requests()) {
                if (value.toObject().value("path").toString() == "/wp-json/wp/v2/pages")
                    return value.toObject();
            }
            return QJsonObject();
        }();
        // This also proves that a request was found. On an empty object the bearer and version
        // header checks below would pass without testing anything.
        QVERIFY(request.value("query").toString().contains("slug=terms"));
        // Nothing of the program goes with it.
        QCOMPARE(request.value("bearer").toString(), QString());
        QVERIFY(!request.value("hasVersionHeader").toBool());
        Q_UNUSED(window);
    }

    // Status 0 leaves the route alone, so the service gives its own reply. The two titles keep a
    // failed read apart from a read that found nothing: [1] counts as the first, a bare object as
    // the second.
    void whatIsShownWhenThereIsNoText_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::newRow("status 500") << "/terms" << 500 << QByteArray("[]") << "متن بارگذاری نشد.";
        QTest::newRow("a first element that is no object") << "/terms" << 200 << QByteArray("[1]") << "متن بارگذاری نشد.";
        QTest::newRow("not a list") << "/terms" << 200 << QByteArray(R"({"content": {"rendered": "x"}})")
                                    << "متنی برای نمایش پیدا نشد.";
        QTest::newRow("an empty list") << "/nothing-here" << 0 << QByteArray() << "متنی برای نمایش پیدا نشد.";
        QTest::newRow("an empty link") << "" << 0 << QByteArray() << "متنی برای نمایش پیدا نشد.";
    }
    void whatIsShownWhenThereIsNoText()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        if (status)
            failRoute(*m_service, QStringLiteral("/wp-json/wp/v2/pages"), status, body);
        // An empty path stands for an empty link, not for the site's root.
        open(path.isEmpty() ? QString() : site() + path);
        QTRY_COMPARE(emptyTitle(), title);
    }

    void aHeldReplyRunsOutOfTime()
    {
        // The hold must be in place before the page opens and sends its request.
        m_service->control(QStringLiteral("hold"), {{"path", "/wp-json/wp/v2/pages"}});
        ApiLimits limits;
        // Shortened to 300 ms so that the timeout comes quickly; the 10 s wait below only leaves
        // room for a slow machine.
        limits.transfer = std::chrono::milliseconds(300);
        open(site() + QStringLiteral("/terms"), {legalPageLimitsProvider.overrideWithValue(limits)});
        QTRY_COMPARE_WITH_TIMEOUT(emptyTitle(), QStringLiteral("متن بارگذاری نشد."), 10000);
        m_service->control(QStringLiteral("release"), {{"path", "/wp-json/wp/v2/pages"}});
    }

    // The settings rows hand the configuration's own value to the page: inline HTML is the text,
    // the site over plain http is read, and a page on another host is offered in the browser.
    void theSettingsRowsPassTheConfigurationsValue_data()
    {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("text");   // what the page shows, "" for the browser's offer
        QTest::newRow("inline HTML") << "<p>بند یک</p><p>بند دو</p>" << "بند یک\nبند دو";
        QTest::newRow("the site over plain http") << site() + QStringLiteral("/terms") << "قوانین استفاده از لیرا فون";
        QTest::newRow("another host") << "https://legal.example/terms" << "";
    }
    void theSettingsRowsPassTheConfigurationsValue()
    {
        QFETCH(QString, terms);
        QFETCH(QString, text);
        // The plain http row proves its point only if the fake service's address really has that
        // scheme.
        QVERIFY(site().startsWith(QLatin1String("http://")));
        QJsonObject config = demoFixture(QStringLiteral("app_config"));
        config.insert(QStringLiteral("legal"), QJsonObject{{"terms", terms}, {"privacy", ""}});
        // Served before the window is made, so that the client starts with this configuration.
        serveFixture(*m_service, QStringLiteral("app_config"), config);
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/settings/about"), QSize(800, 900));
        AccountWindow& window = *m_window;
        QQuickItem* row = nullptr;
        // The assignment sits inside the polled condition, so row holds the item found by the last
        // try.
        QTRY_VERIFY((row = window.find(QStringLiteral("termsTile"))) != nullptr);
        window.click(row);
        QTRY_VERIFY(window.find(QStringLiteral("legalScreen")));
        if (!text.isEmpty()) {
            QTRY_VERIFY2(shownText().contains(text), qPrintable(shownText()));
            return;
        }
        QTRY_COMPARE(emptyTitle(), QStringLiteral("متنی برای نمایش پیدا نشد."));
        window.click(QStringLiteral("cvEmptyStateAction"));
        // Comparing the whole list checks that there was one launch and that the link arrived
        // unchanged.
        QTRY_COMPARE(m_launched, QStringList{terms});
    }

    void theBrowserIsOfferedOnlyForAWebLink_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("offered");
        QTest::newRow("https") << "https://example.com/terms" << true;
        QTest::newRow("http") << "http://example.com/terms" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        QTest::newRow("a script") << "javascript:alert(1)" << false;
    }
    void theBrowserIsOfferedOnlyForAWebLink()
    {
        QFETCH(QString, url);
        QFETCH(bool, offered);
        AccountWindow& window = open(url);
        // A link elsewhere has no text to show; any other text is shown as the text itself.
        QTRY_VERIFY(!emptyTitle().isEmpty() || !shownText().isEmpty());
        QQuickItem* action = window.find(QStringLiteral("cvEmptyStateAction"));
        QCOMPARE(bool(action), offered);
        if (!offered) {
            // A launch that must not happen cannot be polled for, so the test waits a moment
            // before it checks that the list is still empty.
            QTest::qWait(100);
            QVERIFY(m_launched.isEmpty());
            return;
        }
        window.click(action);
        QTRY_COMPARE(m_launched, QStringList{url});
    }
};

// The moc file is included after this because a Q_OBJECT class defined in a .cpp file needs its
// generated code compiled in the same unit.
LIRAFON_TEST_MAIN(LegalScreenTest)
#include "tst_legal_screen.moc"
