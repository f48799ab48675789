// The public user page's state beside its screen: which view stands for the user's holder (the
// spinner, the failure, the profile), the failure's title and subtitle (a user the service does
// not show is unavailable; another refusal gives its own message), and what the header shows.
//
//   PublicUserPageState { id: page; userId: screen.userId }
#pragma once

#include "core/state/async_value.h"
#include "core/state/record_list_model.h"
#include "core/state/screen_state.h"
#include "data/models/artist.h"
#include "data/models/public_user.h"
#include "data/models/user_playlist.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class PublicUserPageState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(lirafon::PublicUserPageState::PageView view READ view NOTIFY viewChanged)
    Q_PROPERTY(QString failureTitle READ failureTitle NOTIFY viewChanged)
    Q_PROPERTY(QString failureSubtitle READ failureSubtitle NOTIFY viewChanged)
    Q_PROPERTY(lirafon::PublicUser user READ user NOTIFY profileChanged)
    // The first user-perceived character of the name, for the circle.
    Q_PROPERTY(QString initial READ initial NOTIFY profileChanged)
    // "@" and the id in Latin digits.
    Q_PROPERTY(QString handle READ handle NOTIFY profileChanged)
    Q_PROPERTY(QString counts READ counts NOTIFY profileChanged)
    Q_PROPERTY(bool hasPlaylists READ hasPlaylists NOTIFY profileChanged)
    Q_PROPERTY(bool hasArtists READ hasArtists NOTIFY profileChanged)
    // UserPlaylist and Artist records, in the service's order.
    Q_PROPERTY(QAbstractItemModel* playlists READ playlists CONSTANT)
    Q_PROPERTY(QAbstractItemModel* artists READ artists CONSTANT)

public:
    enum PageView { Loading, Failure, Loaded };
    Q_ENUM(PageView)

    explicit PublicUserPageState(QObject* parent = nullptr);

    double userId() const { return double(m_userId); }
    void setUserId(double userId);
    PageView view() const { return m_view; }
    QString failureTitle() const { return m_failureTitle; }
    QString failureSubtitle() const { return m_failureSubtitle; }
    PublicUser user() const { return m_user; }
    QString initial() const;
    QString handle() const;
    QString counts() const;
    bool hasPlaylists() const { return !m_playlists.records().isEmpty(); }
    bool hasArtists() const { return !m_artists.records().isEmpty(); }
    QAbstractItemModel* playlists() { return &m_playlists; }
    QAbstractItemModel* artists() { return &m_artists; }

    // A playlist card's count: the number in Latin digits and " ترک".
    Q_INVOKABLE QString trackCountOf(const lirafon::UserPlaylist& playlist) const;
    // Reads the profile again: the retry.
    Q_INVOKABLE void reload();

    // The failure's title and subtitle.
    static std::pair<QString, QString> failureTexts(const std::exception_ptr& error);

signals:
    void userIdChanged();
    void viewChanged();
    void profileChanged();

protected:
    void opened() override;

private:
    void follow();
    void show(const AsyncValue<PublicProfile>& profile);

    qint64 m_userId = 0;
    PageView m_view = Loading;
    QString m_failureTitle;
    QString m_failureSubtitle;
    PublicUser m_user;
    RecordListModel<UserPlaylist> m_playlists;
    RecordListModel<Artist> m_artists;
    ProviderSubscription m_subscription;
};

} // namespace lirafon
