// The toggle behind the follow button of an artist: a tap shows the new state at once and asks the
// service to flip it, then shows the service's answer; a refusal brings back the state before the
// tap and is told as tellLibraryRefusal says. Taps are ignored while a request runs. Every answer
// refreshes the library's lists, even when the button went away meanwhile.
//
//   FollowToggle { id: follow; termId: artist.id; following: artist.isFollowed }
//   Text { text: follow.label }   MouseArea { onClicked: follow.toggle() }
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <optional>

namespace lirafon {

class ProviderContainer;

class FollowToggle : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The artist's term id; a new one keeps the state shown.
    Q_PROPERTY(double termId READ termIdForQml WRITE setTermIdFromQml NOTIFY termIdChanged)
    // The state the caller knows; a new value drops the state shown by a tap.
    Q_PROPERTY(bool following READ following WRITE setFollowing NOTIFY followingChanged)
    // What the button shows: the tap's state or the service's answer, else `following`.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString label READ label NOTIFY shownChanged)
    // A request is running.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit FollowToggle(QObject* parent = nullptr);

    qint64 termId() const { return m_termId; }
    void setTermId(qint64 termId);
    bool following() const { return m_following; }
    void setFollowing(bool following);
    bool shown() const { return m_override.value_or(m_following); }
    QString label() const;
    bool busy() const { return m_busy; }

    Q_INVOKABLE void toggle();

    // Tests and C++ callers without a QML engine give the container themselves.
    void setContainer(ProviderContainer* container);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void termIdChanged();
    void followingChanged();
    void shownChanged();
    void busyChanged();

private:
    double termIdForQml() const { return double(m_termId); }
    void setTermIdFromQml(double termId) { setTermId(qint64(termId)); }
    void setOverride(std::optional<bool> state);
    void setBusy(bool busy);
    QCoro::Task<> send(bool next);

    QPointer<ProviderContainer> m_container;
    qint64 m_termId = 0;
    bool m_following = false;
    std::optional<bool> m_override;
    bool m_busy = false;
};

} // namespace lirafon
