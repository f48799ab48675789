// The post page's state beside its screen: which view stands for the post's holder (the skeleton,
// the failure, the official playlist page of a playlist post, the single-track play, or the
// page's body), what the body shows of the post, and what its taps do: play from a row (or tell
// its gate), play the whole post, the track and post menus' tracks, artists and lyrics.
//
//   PostDetailState { id: page; postId: screen.postId }
#pragma once

#include "core/state/async_value.h"
#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"
#include "data/models/artist_ref.h"
#include "data/models/post_card.h"
#include "data/models/post_detail.h"
#include "data/models/term.h"
#include "data/models/track.h"
#include "data/models/track_light.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

namespace lirafon {

// What the post page shows of one post, derived from it alone.
struct PostPage {
    // A track as every queue, row action and menu of the page is given it: with a source, so that
    // the audio handler settles whether it plays.
    static TrackLight asLight(const Track& track);
    static QList<TrackLight> lightsOf(const PostDetail& post);
    static QList<ArtistRef> artistRefsFromTerms(const QList<Term>& terms);
    // The artist line: the names of the post's singers joined with " & ".
    static QString singerLine(const PostDetail& post);
    // The header's facts: the track count (when asked for and above 0), the views when above 0,
    // and the formatted date when the post has a Jalali date.
    static QStringList facts(const PostDetail& post, bool withTrackCount, const QString& formattedDate);
    // A track menu's lyric: the track's own, else the post's.
    static QString lyricOf(const PostDetail& post, int row);
    // The post menu's track: the first track, or a reference to the post without a source.
    static TrackLight postMenuTrack(const PostDetail& post);
    // A track that cannot be played (not playable, or no streams) and carries a gate is refused
    // with it; every other track is handed to the player.
    static bool refusedByGate(const Track& track);
    // The music-video card's subtitle: the sources' qualities joined with " · ".
    static QString videoQualities(const PostDetail& post);
    // The desktop rows' disabled mark.
    static bool cannotPlay(const Track& track) { return !track.playable || track.playback.isEmpty(); }
};

class PostDetailState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double postId READ postId WRITE setPostId NOTIFY postIdChanged)
    Q_PROPERTY(lirafon::PostDetailState::PageView view READ view NOTIFY viewChanged)
    // Set once the post turned out to be a single playable track; it stays set for the page's life.
    Q_PROPERTY(bool singlePlayScheduled READ singlePlayScheduled NOTIFY viewChanged)
    Q_PROPERTY(QString title READ title NOTIFY postChanged)
    Q_PROPERTY(QString cover READ cover NOTIFY postChanged)
    // The dates the formatters turn into the date fact.
    Q_PROPERTY(QString date READ date NOTIFY postChanged)
    Q_PROPERTY(QString dateJalali READ dateJalali NOTIFY postChanged)
    Q_PROPERTY(QString singerLine READ singerLine NOTIFY postChanged)
    // The singers, for the artist line.
    Q_PROPERTY(QList<lirafon::ArtistRef> artists READ artists NOTIFY postChanged)
    Q_PROPERTY(bool hasTracks READ hasTracks NOTIFY postChanged)
    // Narrow rows carry their position from two tracks on.
    Q_PROPERTY(bool numbered READ numbered NOTIFY postChanged)
    Q_PROPERTY(QString kindLabel READ kindLabel NOTIFY postChanged)
    Q_PROPERTY(QString downloadLabel READ downloadLabel NOTIFY postChanged)
    // The download folder of the album's files: the title from two tracks on, else none.
    Q_PROPERTY(QString albumFolder READ albumFolder NOTIFY postChanged)
    Q_PROPERTY(bool isFav READ isFav NOTIFY postChanged)
    Q_PROPERTY(int favCount READ favCount NOTIFY postChanged)
    Q_PROPERTY(bool hasGenres READ hasGenres NOTIFY postChanged)
    Q_PROPERTY(bool hasRelated READ hasRelated NOTIFY postChanged)
    // Track records, in the post's order.
    Q_PROPERTY(QAbstractItemModel* tracks READ tracks CONSTANT)
    // The same tracks as the page hands them to the player (TrackLight records).
    Q_PROPERTY(QAbstractItemModel* queue READ queue CONSTANT)
    Q_PROPERTY(QAbstractItemModel* genres READ genres CONSTANT)
    Q_PROPERTY(QAbstractItemModel* related READ related CONSTANT)
    Q_PROPERTY(QString moreOptionsText READ moreOptionsText CONSTANT)
    Q_PROPERTY(QString noTracksText READ noTracksText CONSTANT)
    Q_PROPERTY(QString tracksTitle READ tracksTitle CONSTANT)
    Q_PROPERTY(QString relatedTitle READ relatedTitle CONSTANT)
    // The music-video card: shown for a post with video sources, which its page is given.
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY postChanged)
    Q_PROPERTY(QString videoTitle READ videoTitle CONSTANT)
    Q_PROPERTY(QString videoSubtitle READ videoSubtitle NOTIFY postChanged)
    Q_PROPERTY(QList<lirafon::VideoSource> videoSources READ videoSources NOTIFY postChanged)

public:
    enum PageView { Skeleton, Failure, Playlist, SinglePlay, Body };
    Q_ENUM(PageView)

    explicit PostDetailState(QObject* parent = nullptr);

    // The first rule that applies: loading, failed, a playlist post, one playable track, else
    // the body. A reload keeps the post's view; a failure shows even over a post read before.
    static PageView pageViewOf(const AsyncValue<PostDetail>& post);

    double postId() const { return double(m_postId); }
    void setPostId(double postId);
    PageView view() const { return m_view; }
    bool singlePlayScheduled() const { return m_singlePlayScheduled; }
    QString title() const { return m_post.title; }
    QString cover() const { return m_post.cover; }
    QString date() const { return m_post.date; }
    QString dateJalali() const { return m_post.dateJalali; }
    QString singerLine() const { return PostPage::singerLine(m_post); }
    QList<ArtistRef> artists() const;
    bool hasTracks() const { return !m_post.tracks.isEmpty(); }
    bool numbered() const { return m_post.tracks.size() >= 2; }
    QString kindLabel() const;
    QString downloadLabel() const;
    QString albumFolder() const { return numbered() ? m_post.title : QString(); }
    bool isFav() const { return m_post.isFav; }
    int favCount() const { return int(m_post.favCount); }
    bool hasGenres() const { return !m_post.genres().isEmpty(); }
    bool hasRelated() const { return !m_post.related.isEmpty(); }
    QAbstractItemModel* tracks() { return &m_tracks; }
    QAbstractItemModel* queue() { return &m_queue; }
    QAbstractItemModel* genres() { return &m_genres; }
    QAbstractItemModel* related() { return &m_related; }
    static QString moreOptionsText();
    static QString noTracksText();
    static QString tracksTitle();
    static QString relatedTitle();
    bool hasVideo() const { return !m_post.video.isEmpty(); }
    static QString videoTitle();
    QString videoSubtitle() const { return PostPage::videoQualities(m_post); }
    QList<VideoSource> videoSources() const { return m_post.video; }

    Q_INVOKABLE QStringList facts(bool withTrackCount, const QString& formattedDate) const;
    Q_INVOKABLE bool cannotPlayAt(int row) const;
    // Reads the post again (the retry, and after a menu or row action changed it).
    Q_INVOKABLE void reload();
    // Plays the post from the track at `row`, or tells the track's gate.
    Q_INVOKABLE void playFrom(int row);
    // Plays the whole post from its first track.
    Q_INVOKABLE void playAll();
    // Puts the player in the page's place and plays the post's one track; once per page.
    Q_INVOKABLE void playSingle();
    // The track menu of the row: its track, artists and lyric.
    Q_INVOKABLE lirafon::TrackLight lightAt(int row) const;
    Q_INVOKABLE QList<lirafon::ArtistRef> artistsAt(int row) const { return m_post.tracks.value(row).artists; }
    Q_INVOKABLE QString lyricAt(int row) const;
    // The post menu's track and artists.
    Q_INVOKABLE lirafon::TrackLight postMenuTrack() const { return PostPage::postMenuTrack(m_post); }
    Q_INVOKABLE QList<lirafon::ArtistRef> postMenuArtists() const { return artistsAt(0); }
    Q_INVOKABLE QString postLyric() const { return m_post.lyric; }

signals:
    void postIdChanged();
    void viewChanged();
    void postChanged();

protected:
    void opened() override;

private:
    void follow();
    void show(const AsyncValue<PostDetail>& post);
    bool hasRow(int row) const { return row >= 0 && row < m_post.tracks.size(); }

    qint64 m_postId = 0;
    PageView m_view = Skeleton;
    bool m_singlePlayScheduled = false;
    bool m_singlePlayed = false;
    PostDetail m_post;
    RecordListModel<Track> m_tracks;
    RecordListModel<TrackLight> m_queue;
    RecordListModel<Term> m_genres;
    RecordListModel<PostCard> m_related;
    ProviderSubscription m_subscription;
};

} // namespace lirafon
