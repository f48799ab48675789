// The one-line artists text in a real window: the text is cut to one line, and a tap goes to the
// artist, to the picker for several, or nowhere without artists or for an artist without an id.
#include "qml_window.h"
#include "client_harness.h"
#include "test_environment.h"

#include "core/router/router.h"
#include "data/models/artist_ref.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The width of 220 less a padding of 6 on each side leaves 208 pixels, far too few for this text.
// No artists are given here; the tests set them on the item later.
constexpr char kPage[] = R"(
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
Rectangle {
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    color: CvThemeContext.palette.background
    ArtistNameText {
        anchors.centerIn: parent
        width: 220
        padding: 6
        text: "آرمان و نوا کریمی و سیاوش و هنرمندان بسیار دیگری که نامشان در یک خط جا نمی‌شود"
    }
}
)";

// Makes one artist per id, in the order given. An id of 0 is passed through unchanged and stands
// for an artist without an id.
QList<ArtistRef> artistsWithIds(const QList<qint64>& ids)
{
    QList<ArtistRef> artists;
    for (const qint64 id : ids) {
        ArtistRef ref;
        ref.id = id;
        ref.name = QStringLiteral("هنرمند %1").arg(id);
        artists.append(ref);
    }
    return artists;
}

} // namespace

// The page under test is not one of the router's screens, so a tap shows its effect in the
// router's location or in a picker found in the window. Both are read after each tap.
class TestArtistNameText : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServiceProcess> m_service;
    // Declared before the window, so it is destroyed after it even if cleanup() has not run.
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;

    QmlWindow& window() { return *m_window; }
    // Asks the current window each time, so it needs open() first and no router is held past
    // cleanup().
    std::shared_ptr<Router> router() { return window().container().read(routerProvider); }
    // Starts at the window's content item, so it also reaches items that lie outside the page's
    // own root.
    QQuickItem* find(const QString& name) { return QmlWindow::find(window().view().contentItem(), name); }
    QQuickItem* nameText() { return window().find(QStringLiteral("artistNameText")); }

    void open(QSize size = QSize(800, 900))
    {
        m_services = startClientServices();
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(routerWithoutRedirect());
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        // Gives the router a known start: a tap that leads nowhere must leave it at /home.
        router()->go(QStringLiteral("/home"));
        QVERIFY(window().show(kPage, size));
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void cleanup()
    {
        m_window.reset();
        m_services.reset();
    }

    void theTextStaysOnOneLine()
    {
        open();
        window().settle();
        QQuickItem* label = find(QStringLiteral("artistNameTextLabel"));
        QCOMPARE(label->property("lineCount").toInt(), 1);
        // One line alone would also hold for a text that fits; being truncated shows that this one
        // was cut.
        QVERIFY(label->property("truncated").toBool());
    }

    void aTapGoesWhereTheArtistsLead_data()
    {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("picker");
        QTest::newRow("no artists") << QList<qint64>{} << "/home" << false;
        QTest::newRow("one artist") << QList<qint64>{101} << "/artist/101" << false;
        // The hard case: the item is tappable because its list is not empty, yet the tap must not
        // open /artist/0.
        QTest::newRow("one artist with id 0") << QList<qint64>{0} << "/home" << false;
        QTest::newRow("three artists") << QList<qint64>{101, 102, 103} << "/home" << true;
    }
    void aTapGoesWhereTheArtistsLead()
    {
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, location);
        QFETCH(bool, picker);
        open();
        nameText()->setProperty("artists", QVariant::fromValue(artistsWithIds(ids)));
        // Tappable follows the length of the list, not the ids in it.
        QCOMPARE(nameText()->property("tappable").toBool(), !ids.isEmpty());
        window().click(nameText());
        // Bubbles count from 0, so number 2 is the last of three and its presence means that the
        // whole picker is filled.
        if (picker)
            QTRY_VERIFY(find(QStringLiteral("artistBubble2")));
        // The rows without a picker have nothing to wait for, so pending events are run once to
        // let an unwanted picker or move show itself.
        QCoreApplication::processEvents();
        QCOMPARE(find(QStringLiteral("artistPicker")) != nullptr, picker);
        QCOMPARE(router()->location(), location);
    }

    void closingThePickerLeavesThePageWhereItIs()
    {
        open(QSize(480, 900));
        nameText()->setProperty("artists", QVariant::fromValue(artistsWithIds({101, 102, 103})));
        window().click(nameText());
        QTRY_VERIFY(find(QStringLiteral("artistPickerClose")));
        window().click(find(QStringLiteral("artistPickerClose")));
        QTRY_VERIFY(!find(QStringLiteral("artistPicker")));
        QCOMPARE(router()->location(), QStringLiteral("/home"));
        // The picker must leave no entry of its own on the router's stack.
        QVERIFY(!router()->canPop());
    }

    void aPickedArtistOpensItsPage()
    {
        open(QSize(1440, 900));
        nameText()->setProperty("artists", QVariant::fromValue(artistsWithIds({101, 102, 103})));
        window().click(nameText());
        QTRY_VERIFY(find(QStringLiteral("artistBubble2")));
        window().click(find(QStringLiteral("artistBubble2")));
        // Bubble 2 is the third of 101, 102 and 103, so the order of the list is checked along
        // with the tap.
        QTRY_COMPARE(router()->location(), QStringLiteral("/artist/103"));
    }
};

LIRAFON_TEST_MAIN(TestArtistNameText)
#include "tst_artist_name_text.moc"
