// The names that tie QML to C++: every location whose screen is built shows that screen, and every
// property its route hands over exists on it; every holder named in QML is registered.
#include "../widgets/qml_window.h"
#include "test_environment.h"

#include "app_holders.h"
#include "core/router/locations.h"
#include "core/router/route_table.h"
#include "core/state/holder_registry.h"

#include <QDirIterator>
#include <QRegularExpression>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// A path that the route's pattern matches, with a sample value for each parameter.
QString samplePath(const QString& pattern)
{
    QStringList segments;
    // Fixed segments stay as they are, ":taxonomy" becomes "genre" and any other parameter "7".
    // Empty parts are skipped, so the leading slash adds no segment.
    for (const QString& part : pattern.split(u'/', Qt::SkipEmptyParts))
        segments.append(part == u":taxonomy" ? QStringLiteral("genre") : part.startsWith(u':') ? QStringLiteral("7") : part);
    return buildPath(segments);
}

// Every query parameter that any route reads, so that each route hands over all it can.
const QueryItems kSampleQuery = {
    {QStringLiteral("q"), QStringLiteral("شب")},         {QStringLiteral("s"), QStringLiteral("auroraGlow")},
    {QStringLiteral("artist"), QStringLiteral("3")},     {QStringLiteral("email"), QStringLiteral("sara@lirafon.ir")},
    {QStringLiteral("title"), QStringLiteral("تازه‌ها")}, {QStringLiteral("url"), QStringLiteral("https://lirafon.ir/terms")},
    {QStringLiteral("source"), QStringLiteral("newest")}, {QStringLiteral("tab"), QStringLiteral("tracks")},
};

// What a route receives besides its path and query. The "/auth/otp" route gets a full set of
// OtpArguments in the form toExtra() gives; the others get an empty list.
QVariant sampleExtra(const QString& pattern)
{
    if (pattern == u"/auth/otp")
        return OtpArguments{QStringLiteral("09121234567"), QStringLiteral("0912***4567"), 90, QStringLiteral("12345")}.toExtra();
    return QVariantList();
}

} // namespace

// Follows each route the way the app does, from path to match to properties to a page made by
// PageHost, and then asks the page's meta-object whether it has those properties. A separate test
// scans the QML resources for holder names. The service, the client services and the window are
// made once and shared by all rows.
class TestQmlLinks : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;
    // Belongs to the scene in m_window, so it is valid just as long as that window is.
    QObject* m_screens = nullptr;

    QQmlComponent* screenComponent(const QString& screen)
    {
        QVariant component;
        // A function written in QML takes and returns QVariant, hence the wrapping on both sides.
        // The result is null when the variant holds no component, which the data function takes to
        // mean that the screen isn't built.
        QMetaObject::invokeMethod(m_screens, "component", Q_RETURN_ARG(QVariant, component), Q_ARG(QVariant, screen));
        return component.value<QQmlComponent*>();
    }

private slots:
    void initTestCase()
    {
        m_service = startServiceForClients();
        m_services = startClientServices();
        m_window = std::make_unique<QmlWindow>(m_services->overrides());
        // The Screens object is made as a property of the root item, so that C++ can fetch it from
        // there.
        QVERIFY(m_window->show("import QtQuick\nimport Lirafon\nItem { property Screens screens: Screens {} }", QSize(1280, 800)));
        m_screens = m_window->root()->property("screens").value<QObject*>();
        QVERIFY(m_screens);
    }

    void cleanupTestCase()
    {
        // Taken down in the reverse of the order of creation: the window uses the services'
        // overrides, and the services talk to the process.
        m_window.reset();
        m_services.reset();
        m_service.reset();
    }

    void everyBuiltScreenTakesWhatItsRouteGives_data()
    {
        QTest::addColumn<QString>("pattern");
        QList<Route> routes = RouteTable::routes();
        // The branches come from their own function, so they are added to the listed routes here.
        for (int index = 0; index < RouteTable::kBranchCount; ++index)
            routes.append(RouteTable::branch(index));
        int built = 0;
        for (const Route& route : routes) {
            if (!screenComponent(route.screen))
                continue;
            ++built;
            QTest::newRow(qPrintable(route.pattern)) << route.pattern;
        }
        // If the lookup found nothing, each route would be skipped and there would be no row left
        // to fail.
        QVERIFY2(built > 0, "no screen of the route table is built");
    }

    void everyBuiltScreenTakesWhatItsRouteGives()
    {
        QFETCH(QString, pattern);
        Location location = Location::parse(samplePath(pattern));
        location.query = kSampleQuery;
        const QList<MatchedLevel> levels = RouteTable::match(location.path);
        QVERIFY(!levels.isEmpty());
        // The last level is the deepest match. Comparing its pattern catches a sample path that
        // another route takes first.
        QCOMPARE(levels.last().route->pattern, pattern);
        const QVariantMap properties = RouteTable::properties(levels.last(), location, sampleExtra(pattern));

        const std::unique_ptr<QObject> made = m_window->create("import Lirafon\nPageHost {}",
                                                               {{QStringLiteral("screen"), levels.last().route->screen},
                                                                {QStringLiteral("location"), location.toString()},
                                                                {QStringLiteral("pageProperties"), properties}});
        QVERIFY(made);
        auto* page = made->property("page").value<QObject*>();
        QVERIFY(page);
        // The engine may add a suffix of its own to the class name of a QML type, so the name is
        // searched for and not compared whole.
        QVERIFY2(QString::fromLatin1(page->metaObject()->className()).contains(levels.last().route->screen),
                 page->metaObject()->className());
        // indexOfProperty() gives -1 for a name the page lacks, and the message then names that
        // property.
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            QVERIFY2(page->metaObject()->indexOfProperty(qPrintable(it.key())) >= 0, qPrintable(it.key()));
    }

    void everyHolderNamedInQmlIsRegistered()
    {
        registerAllHolders();
        // Matches a literal such as provider: "name" and captures the name. A provider set from an
        // expression isn't matched and so isn't checked.
        static const QRegularExpression named(QStringLiteral(R"(\bprovider:\s*"(\w+)\")"));
        QStringList missing;
        int names = 0;
        QDirIterator files(QStringLiteral(":/qt/qml/Lirafon"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = named.globalMatch(text); match.hasNext();) {
                const QString name = match.next().captured(1);
                ++names;
                // Missing names are gathered with their files, so that one failure reports them
                // all.
                if (!HolderRegistry::find(name))
                    missing.append(QStringLiteral("%1 in %2").arg(name, file.fileName()));
            }
        }
        // Guards against passing on nothing, as when the resource path or the pattern no longer
        // fits.
        QVERIFY2(names > 0, "no holder is named in the QML resources");
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
    }
};

LIRAFON_TEST_MAIN(TestQmlLinks)
#include "tst_qml_links.moc"
