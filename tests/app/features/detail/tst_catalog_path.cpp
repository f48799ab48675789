// A listener's path through the catalog, end to end in the client's root view over the demo
// catalog: a name typed into the search field, the artist opened from the top result, one of the
// artist's albums opened from its tab, and a row of the album played, which the audio handler then
// plays as its current entry.
#include "../catalog_window.h"

using namespace lirafon;
using namespace lirafon::test;

class CatalogPathTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->reset(); }

    void aTypedNameLeadsToAnAlbumRowThatPlays()
    {
        CatalogWindow window(*m_fixture, QStringLiteral("/search"), QSize(1280, 860));
        QQuickItem* input = nullptr;
        QTRY_VERIFY((input = CatalogWindow::find(window.find(QStringLiteral("searchField")), QStringLiteral("cvSearchFieldInput"))));
        input->forceActiveFocus();
        window.window->type(QStringLiteral("سامان دلاوری"));
        window.window->key(Qt::Key_Return);

        QTRY_VERIFY(window.find(QStringLiteral("searchTopResult")));
        window.click(QStringLiteral("searchTopResult"));
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/artist/104"));

        QTRY_VERIFY(window.find(QStringLiteral("artistTab_albums")));
        window.click(QStringLiteral("artistTab_albums"));
        QTRY_VERIFY(window.find(QStringLiteral("artistCard")));
        window.click(QStringLiteral("artistCard"));
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/post/1029"));

        QTRY_VERIFY(window.find(QStringLiteral("postTrack1")));
        window.click(QStringLiteral("postTrack1"));
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/player"));
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->handler->trackStream().value(), 15000);
        const Track playing = *m_fixture->handler->trackStream().value();
        QCOMPARE(playing.postId, qint64(1029));
        QCOMPARE(playing.trackIndex, qint64(1));
        QCOMPARE(m_fixture->handler->playQueue().size(), 3);
    }
};

LIRAFON_TEST_MAIN(CatalogPathTest)
#include "tst_catalog_path.moc"
