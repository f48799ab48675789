// What the track menu's lyric row does when tapped. The lyric the menu was given is used as it
// is; an absent one (undefined in QML, unlike "", which hides the row) is fetched with the track.
// Then the menu closes and the lyric opens: in the desktop frame's side panel when the track is
// the one playing on the desktop shell, else in the lyric sheet. A track without lyric, or a fetch
// that failed, is told in a snackbar instead. While it fetches, the row takes no taps; a row gone
// meanwhile shows nothing.
#pragma once

#include "data/models/track_light.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <optional>

namespace lirafon {

class ProviderContainer;

class LyricRowState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lirafon::TrackLight track READ track WRITE setTrack NOTIFY trackChanged)
    // Text, or undefined when the menu was not given one: a QVariant, as a string cannot be
    // undefined.
    Q_PROPERTY(QVariant lyric READ lyricForQml WRITE setLyricFromQml NOTIFY lyricChanged)
    // The menu was given the lyric "": the track has none, and the row is not shown.
    Q_PROPERTY(bool hidden READ hidden NOTIFY lyricChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    explicit LyricRowState(QObject* parent = nullptr);

    const TrackLight& track() const { return m_track; }
    void setTrack(const TrackLight& track);
    const std::optional<QString>& lyric() const { return m_lyric; }
    bool hidden() const { return m_lyric && m_lyric->isEmpty(); }
    bool loading() const { return m_loading; }

    // `row` is the tapped row: its window tells the width class.
    Q_INVOKABLE void open(QQuickItem* row);

    // Tests and C++ callers without a QML engine give the container themselves.
    void setContainer(ProviderContainer* container) { m_container = container; }

signals:
    void trackChanged();
    void lyricChanged();
    void loadingChanged();
    // The menu is to close now.
    void closeMenu();
    // The lyric sheet is to open over the window: the menu's opener does it, as it outlives the
    // menu.
    void lyricSheetWanted(const QString& lyric, const QString& title, bool follow);

private:
    QVariant lyricForQml() const { return m_lyric ? QVariant(*m_lyric) : QVariant(); }
    void setLyricFromQml(const QVariant& lyric);
    void setLoading(bool loading);
    static QCoro::Task<> run(QPointer<LyricRowState> self, QPointer<ProviderContainer> holders, bool desktop);

    QPointer<ProviderContainer> m_container;
    TrackLight m_track;
    std::optional<QString> m_lyric;
    bool m_loading = false;
};

} // namespace lirafon
