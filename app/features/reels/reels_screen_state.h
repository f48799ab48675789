// The reels page's state beside its screen: the feed of the page's filter (an artist's reels, or
// all reels) and the view that stands for it, the page the pager starts on, and the pool of video
// players around the page shown. Each page that becomes current is focused in the pool, then its
// view is reported, and on one of the last three pages the feed's next page is fetched. A reel
// that plays with sound pauses the music; the page never resumes it.
//
// Only a window that draws with OpenGL gets players: elsewhere the pages show their posters,
// texts and actions with a note, and nothing is heard.
#pragma once

#include "core/state/async_value.h"
#include "core/state/screen_state.h"
#include "data/models/reels_feed.h"
#include "data/models/release.h"
#include "services/video/reel_player_pool.h"
#include "widgets/video/video_scene_check.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace lirafon {

class ReelsFeedController;

class ReelsScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // The page's window tells whether videos can be drawn.
    Q_PROPERTY(QQuickItem* host READ host WRITE setHost NOTIFY hostChanged)
    // The page is on top: a page under another one starts nothing, and its reel waits paused.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // The artist whose reels are shown; 0 for all reels.
    Q_PROPERTY(double artistId READ artistId WRITE setArtistId NOTIFY filterChanged)
    // The reel to open first; 0 for the first reel.
    Q_PROPERTY(double initialId READ initialId WRITE setInitialId NOTIFY initialIdChanged)
    Q_PROPERTY(lirafon::ReelsFilter filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(lirafon::ReelsScreenState::PageView view READ view NOTIFY viewChanged)
    // Release records of the feed, row by row (role "record").
    Q_PROPERTY(QAbstractItemModel* reels READ reels NOTIFY filterChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The page the pager opens on; -1 until the feed first has reels.
    Q_PROPERTY(int startPage READ startPage NOTIFY startPageChanged)
    // The page made current last; -1 before the first.
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(bool drawsVideo READ drawsVideo NOTIFY sceneChanged)
    Q_PROPERTY(bool noOpenGl READ noOpenGl NOTIFY sceneChanged)
    // Changes whenever a page's player comes or goes: bindings of playerAt and surfaceAt read it.
    Q_PROPERTY(int playersRevision READ playersRevision NOTIFY playersChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString soundOnText READ soundOnText CONSTANT)
    Q_PROPERTY(QString muteText READ muteText CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptySubtitle READ emptySubtitle CONSTANT)
    Q_PROPERTY(QString noOpenGlText READ noOpenGlText CONSTANT)
    Q_PROPERTY(QString upNextText READ upNextText CONSTANT)
    Q_PROPERTY(QString playSongText READ playSongText CONSTANT)
    Q_PROPERTY(QString shareText READ shareText CONSTANT)

public:
    enum PageView { Loading, Failure, Empty, Feed };
    Q_ENUM(PageView)

    explicit ReelsScreenState(QObject* parent = nullptr);
    // Lets the pool go: it releases its players in the background.
    ~ReelsScreenState() override;

    static PageView pageViewOf(const AsyncValue<ReelsFeed>& feed);

    QQuickItem* host() const { return m_host; }
    void setHost(QQuickItem* host);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    double artistId() const { return m_filter.artistId ? double(*m_filter.artistId) : 0.0; }
    void setArtistId(double id);
    double initialId() const { return m_initialId ? double(*m_initialId) : 0.0; }
    void setInitialId(double id);
    ReelsFilter filter() const { return m_filter; }
    PageView view() const { return m_view; }
    QAbstractItemModel* reels();
    int count() const { return int(m_feed.items.size()); }
    int startPage() const { return m_startPage; }
    int currentPage() const { return m_currentPage; }
    bool muted() const { return m_pool && m_pool->muted(); }
    bool drawsVideo() const { return m_scene.drawsWithOpenGl(); }
    bool noOpenGl() const { return m_scene.isDecided() && !m_scene.drawsWithOpenGl(); }
    int playersRevision() const { return m_playersRevision; }
    static QString title();
    static QString soundOnText();
    static QString muteText();
    static QString emptyTitle();
    static QString emptySubtitle();
    static QString noOpenGlText();
    static QString upNextText();
    static QString playSongText();
    static QString shareText();

    // The Release of that page, or an empty one.
    Q_INVOKABLE lirafon::Release reelAt(int page) const { return m_feed.items.value(page); }
    // The page's initialised player, or null.
    Q_INVOKABLE lirafon::VideoPlayer* playerAt(int page) const;
    // What the page's view draws: its player from the moment it starts opening.
    Q_INVOKABLE lirafon::VideoPlayer* surfaceAt(int page) const;

    // The pager is shown: once its first frame is drawn, the start page becomes current.
    Q_INVOKABLE void start();
    // The pager moved to that page.
    Q_INVOKABLE void showPage(int page);
    Q_INVOKABLE void toggleMuted();
    Q_INVOKABLE void togglePlay(int page);
    // The like button of the reel with that id.
    Q_INVOKABLE void like(double id);
    // Fetches the feed again from its first page.
    Q_INVOKABLE void retry();

signals:
    void hostChanged();
    void shownChanged();
    void filterChanged();
    void initialIdChanged();
    void viewChanged();
    void countChanged();
    void startPageChanged();
    void currentPageChanged();
    void mutedChanged();
    void sceneChanged();
    void playersChanged();

protected:
    void opened() override;

private:
    void follow();
    void showFeed(const AsyncValue<ReelsFeed>& feed);
    void sceneDecided();
    void startWhenReady();
    std::shared_ptr<ReelsFeedController> feedController() const;
    void silenceMusicIfAudible();
    QCoro::Task<> pageShown(int page);
    QCoro::Task<> switchSound();
    QCoro::Task<> coverChanged(bool shown);
    QCoro::Task<> toggleLike(qint64 id);

    QPointer<QQuickItem> m_host;
    ReelsFilter m_filter;
    std::optional<qint64> m_initialId;
    PageView m_view = Loading;
    ReelsFeed m_feed;
    int m_startPage = -1;
    int m_currentPage = -1;
    bool m_shown = false;
    // The reel shown was playing when another page covered this one.
    bool m_pausedWhileCovered = false;
    bool m_startAsked = false;
    bool m_started = false;
    int m_playersRevision = 0;
    VideoSceneCheck m_scene;
    std::shared_ptr<ReelPlayerPool> m_pool;
    ProviderSubscription m_feedSubscription;
};

} // namespace lirafon
