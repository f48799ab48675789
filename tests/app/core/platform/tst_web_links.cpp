// Which links from the service the client opens: web addresses only, handed to the system browser.
#include "test_environment.h"

#include "await.h"

#include "core/platform/web_links.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

using namespace lirafon;
using lirafon::test::await;

// A fake launcher stands in for the system browser and records what it is asked to open, so a
// refused link can be told from one that was handed over.
class WebLinksTest : public QObject {
    Q_OBJECT

private:
    // Addresses the launcher received, in order; filled by the handler that init() registers.
    QStringList m_opened;

private slots:
    void init()
    {
        // init() also runs before each data row, so the list holds the addresses of one row at
        // most.
        m_opened.clear();
        auto channel = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kUrlLauncher));
        channel->on(QStringLiteral("launchUrl"), [this](const QVariant& arguments) -> QVariant {
            m_opened.append(arguments.toMap().value(QStringLiteral("url")).toString());
            // The answer true is what makes WebLinks::open() report success in the rows with a web
            // link.
            return true;
        });
        Channels::instance().setHandler(QString::fromLatin1(plugins::kUrlLauncher), channel);
    }

    void onlyWebLinksOpen_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("web");
        QTest::newRow("https") << "https://lirafon.ir/download" << true;
        QTest::newRow("http") << "http://lirafon.ir" << true;
        QTest::newRow("local file") << "file:///C:/Windows/System32/calc.exe" << false;
        // The backslashes are doubled for C++; the link itself is a Windows share path with no
        // scheme.
        QTest::newRow("network share") << "\\\\server\\share\\setup.exe" << false;
        QTest::newRow("share as url") << "smb://server/share/setup.exe" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        // The scheme alone is not enough: this one is https, but the three slashes leave the host
        // empty.
        QTest::newRow("no host") << "https:///setup.exe" << false;
        QTest::newRow("plain path") << "/usr/bin/xterm" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebLinksOpen()
    {
        QFETCH(QString, link);
        QFETCH(bool, web);
        QCOMPARE(isWebLink(link), web);
        QCOMPARE(await(WebLinks::open(link)), web);
        // A refused link must not reach the launcher at all, so the record is compared as well as
        // the result. An accepted one arrives once and unchanged.
        QCOMPARE(m_opened, web ? QStringList{link} : QStringList());
    }

    void browserFailureIsNotOpened()
    {
        // This replaces the recording channel of init() for the rest of this test; the error it
        // throws must come back as false from open(), not as an exception.
        auto channel = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kUrlLauncher));
        channel->on(QStringLiteral("launchUrl"), [](const QVariant&) -> QVariant {
            throw ChannelError(QStringLiteral("failed"), QStringLiteral("no browser"));
        });
        Channels::instance().setHandler(QString::fromLatin1(plugins::kUrlLauncher), channel);
        QVERIFY(!await(WebLinks::open(QStringLiteral("https://lirafon.ir"))));
    }
};

LIRAFON_TEST_MAIN(WebLinksTest)
#include "tst_web_links.moc"
