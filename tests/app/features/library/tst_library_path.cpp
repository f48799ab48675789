// One listener's way through the library on the desktop shell, in the client's root view over the
// fake service: the sidebar makes a playlist, a post's track menu adds a track to it, the sidebar
// opens it, the track is taken out there, and My Playlists deletes it; the sidebar and My Playlists
// follow every step.
#include "../catalog_window.h"
#include "api_session.h"
#include "client_harness.h"

#include "data/models/user_playlist.h"

using namespace lirafon;
using namespace lirafon::test;

class LibraryPathTest : public QObject {
    Q_OBJECT

private:
    HandlerFixture m_fixture;

    static QQuickItem* where(CatalogWindow& window, const std::function<bool(QQuickItem*)>& fits)
    {
        return QmlWindow::findWhere(window.window->view().contentItem(),
                                    [&](QQuickItem* item) { return item->isVisible() && fits(item); });
    }
    // Also in the sheets and dialogs over the page.
    static QQuickItem* shown(CatalogWindow& window, const QString& name)
    {
        return QmlWindow::find(window.window->view().contentItem(), name);
    }
    static QQuickItem* menuEntry(CatalogWindow& window, const QString& kind)
    {
        return where(window, [&](QQuickItem* item) { return item->property("entry").toString() == kind; });
    }
    // The sidebar's row of the playlist of that title.
    static QQuickItem* sidebarRow(CatalogWindow& window, const QString& title)
    {
        return where(window, [&](QQuickItem* item) {
            return item->objectName().startsWith(u"sidebarPlaylist") && item->property("record").value<UserPlaylist>().title == title;
        });
    }
    static QQuickItem* myPlaylistsRow(CatalogWindow& window, const QString& title)
    {
        return where(window, [&](QQuickItem* item) {
            return item->objectName() == u"playlistRow" && item->property("playlist").value<UserPlaylist>().title == title;
        });
    }

private slots:
    void init() { m_fixture.reset(); }

    void aPlaylistFromMakingToDeleting()
    {
        const QString title = QStringLiteral("Jazz");
        CatalogWindow window(m_fixture, QStringLiteral("/home"), QSize(1440, 1200));
        QTRY_VERIFY(window.find(QStringLiteral("sidebarPlaylist2")));

        // The sidebar makes it.
        window.click(QStringLiteral("sidebarAddPlaylist"));
        QTRY_VERIFY(shown(window, QStringLiteral("playlistNameInput")) && shown(window, QStringLiteral("playlistNameInput"))->hasActiveFocus());
        window.window->type(title);
        window.window->key(Qt::Key_Return);
        QTRY_VERIFY(sidebarRow(window, title));
        QTRY_VERIFY(!window.window->modalShown());
        const UserPlaylist made = sidebarRow(window, title)->property("record").value<UserPlaylist>();
        QCOMPARE(made.trackCount, 0);

        // A post's track menu adds a track to it.
        window.open(QStringLiteral("/post/1009"));
        QTRY_VERIFY(window.find(QStringLiteral("postTrackMore0")));
        window.click(QStringLiteral("postTrackMore0"));
        QTRY_VERIFY(menuEntry(window, QStringLiteral("addToPlaylist")));
        window.click(menuEntry(window, QStringLiteral("addToPlaylist")));
        QQuickItem* entry = nullptr;
        QTRY_VERIFY((entry = where(window, [&](QQuickItem* item) {
                         return item->objectName().startsWith(u"addToPlaylist") && item->property("title").toString() == title;
                     })) != nullptr);
        window.click(entry);
        QTRY_COMPARE(sidebarRow(window, title)->property("record").value<UserPlaylist>().trackCount, 1);
        QTRY_VERIFY(!window.window->modalShown());

        // The sidebar opens it; the track is taken out there.
        window.click(sidebarRow(window, title));
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/my-playlist/") + made.id);
        QTRY_VERIFY(window.find(QStringLiteral("playlistTrackMore0")));
        window.click(QStringLiteral("playlistTrackMore0"));
        QTRY_VERIFY(menuEntry(window, QStringLiteral("removeFromPlaylist")));
        window.click(menuEntry(window, QStringLiteral("removeFromPlaylist")));
        QTRY_VERIFY(window.find(QStringLiteral("userPlaylistEmpty")));
        QTRY_VERIFY(!window.window->modalShown());
        QTRY_COMPARE(sidebarRow(window, title)->property("record").value<UserPlaylist>().trackCount, 0);

        // My Playlists deletes it, after the question.
        window.open(QStringLiteral("/library?tab=playlists"));
        QTRY_VERIFY(myPlaylistsRow(window, title));
        window.click(CatalogWindow::find(myPlaylistsRow(window, title), QStringLiteral("playlistRowMore")));
        QTRY_VERIFY(menuEntry(window, QStringLiteral("deletePlaylist")));
        window.click(menuEntry(window, QStringLiteral("deletePlaylist")));
        QTRY_VERIFY(shown(window, QStringLiteral("confirmDialogConfirm")));
        window.click(shown(window, QStringLiteral("confirmDialogConfirm")));
        QTRY_VERIFY(!myPlaylistsRow(window, title));
        QTRY_VERIFY(!sidebarRow(window, title));
        QCOMPARE(window.requestCount(QStringLiteral("DELETE"), QStringLiteral("/playlists/") + made.id), 1);
        QVERIFY(sidebarRow(window, QStringLiteral("کار و تمرکز")));
        QVERIFY(myPlaylistsRow(window, QStringLiteral("کار و تمرکز")));
    }
};

LIRAFON_TEST_MAIN(LibraryPathTest)
#include "tst_library_path.moc"
