// The one favourite toggle of a track or a post, behind the heart of the track rows and the
// favourite button: a tap shows the new state at once and asks the service to flip it; only the
// answer to the latest tap is applied, so two quick taps end on the second answer whatever order
// the answers come in. A failure of the latest tap brings back the state before it and is told as
// tellLibraryRefusal says. After an applied answer the library's lists are refreshed.
//
//   FavoriteToggle { id: fav; postId: track.postId; trackIndex: track.trackIndex; isFav: track.isFav }
//   CvIcon { name: fav.shown ? "favorite" : "favorite_border" }   MouseArea { onClicked: fav.toggle() }
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <optional>

namespace lirafon {

class ProviderContainer;

class FavoriteToggle : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // A track of the post (postId, trackIndex) or the post itself (postId alone).
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY keyChanged)
    Q_PROPERTY(double postId READ postIdForQml WRITE setPostIdFromQml NOTIFY keyChanged)
    Q_PROPERTY(int trackIndex READ trackIndex WRITE setTrackIndex NOTIFY keyChanged)
    // The state the caller knows; a new value (or a new track) drops the state shown by taps.
    Q_PROPERTY(bool isFav READ isFav WRITE setIsFav NOTIFY isFavChanged)
    // What the heart shows: the latest tap's state or answer, else isFav.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // What a tap does, for the heart's tooltip.
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY shownChanged)

public:
    enum Kind { Track, Post };
    Q_ENUM(Kind)

    explicit FavoriteToggle(QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    qint64 postId() const { return m_postId; }
    void setPostId(qint64 postId);
    int trackIndex() const { return m_trackIndex; }
    void setTrackIndex(int trackIndex);
    bool isFav() const { return m_isFav; }
    void setIsFav(bool isFav);
    bool shown() const { return m_override.value_or(m_isFav); }
    QString tooltip() const;

    // Flips the shown state and asks the service to flip it too. Never refused.
    Q_INVOKABLE void toggle();

    // Tests and C++ callers without a QML engine give the container themselves.
    void setContainer(ProviderContainer* container);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void keyChanged();
    void isFavChanged();
    void shownChanged();
    // The latest tap's answer was applied: the track or post is now a favourite (added) or no longer.
    void toggled(bool added);

private:
    double postIdForQml() const { return double(m_postId); }
    void setPostIdFromQml(double postId) { setPostId(qint64(postId)); }
    void setOverride(std::optional<bool> state);
    void clearOverride() { setOverride(std::nullopt); }
    void keyReplaced();
    QCoro::Task<> send(int ticket, bool next);

    QPointer<ProviderContainer> m_container;
    Kind m_kind = Track;
    qint64 m_postId = 0;
    int m_trackIndex = 0;
    bool m_isFav = false;
    std::optional<bool> m_override;
    int m_taps = 0;
};

} // namespace lirafon
