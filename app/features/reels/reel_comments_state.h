// The comments sheet's state: the reel's comments (the shared comments holder of the reel, kept
// for the rest of the run), their next page near the end of the list, and the comment being sent.
// An approved comment shows first at once; one that waits for approval is only announced; a
// refused one keeps its text. When the sheet closes, the reel's comment count in the feeds becomes
// the comments' total: the all-reels and liked feeds, and the feed the reels page shows.
#pragma once

#include "core/state/async_value.h"
#include "core/state/screen_state.h"
#include "data/models/paged_state.h"
#include "data/models/catalog_keys.h"
#include "data/models/post_comment.h"
#include "data/models/reels_feed.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class ReelCommentsState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double reelId READ reelId WRITE setReelId NOTIFY reelIdChanged)
    // The feed of the reels page that opened the sheet.
    Q_PROPERTY(lirafon::ReelsFilter feed READ feed WRITE setFeed NOTIFY feedChanged)
    Q_PROPERTY(lirafon::ReelCommentsState::CommentsView view READ view NOTIFY listChanged)
    // PostComment records in the list's order (role "record").
    Q_PROPERTY(QAbstractItemModel* comments READ comments NOTIFY reelIdChanged)
    // A later page exists: the list ends with a progress row.
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY listChanged)
    // The comments are read again while the ones read before stay shown.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY listChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptySubtitle READ emptySubtitle CONSTANT)
    Q_PROPERTY(QString signInPrompt READ signInPrompt CONSTANT)
    Q_PROPERTY(QString signInText READ signInText CONSTANT)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(QString sendTooltip READ sendTooltip CONSTANT)

public:
    enum CommentsView { Loading, Failure, Empty, List };
    Q_ENUM(CommentsView)

    static constexpr int kMostCharacters = 5000;
    // The next page is asked for once the list is scrolled this close to its end.
    static constexpr double kLoadMoreWithin = 320;

    explicit ReelCommentsState(QObject* parent = nullptr);

    double reelId() const { return double(m_target.id); }
    void setReelId(double id);
    ReelsFilter feed() const { return m_feed; }
    void setFeed(const ReelsFilter& feed);
    CommentsView view() const { return m_view; }
    QAbstractItemModel* comments();
    bool hasMore() const { return m_state && m_state->page < m_state->totalPages; }
    bool refreshing() const { return m_refreshing; }
    bool signedIn() const { return m_signedIn; }
    bool sending() const { return m_sending; }
    static QString title();
    static QString emptyTitle();
    static QString emptySubtitle();
    static QString signInPrompt();
    static QString signInText();
    static QString hint();
    static QString sendTooltip();

    // The list scrolled: near its end, the next page is fetched unless one is on its way.
    Q_INVOKABLE void scrolled(double position, double maximum);
    // Reads the comments again from the first page (pull to refresh, retry).
    Q_INVOKABLE void refresh();
    // Sends the trimmed text; nothing for a blank one or while a comment is on its way.
    Q_INVOKABLE void send(const QString& text);
    // The sheet closed: the feeds take the comments' total.
    Q_INVOKABLE void syncCounts();

signals:
    void reelIdChanged();
    void feedChanged();
    void listChanged();
    void signedInChanged();
    void sendingChanged();
    // The comment went: the field empties.
    void sent();

protected:
    void opened() override;

private:
    void follow();
    void showComments(const AsyncValue<PagedState<PostComment>>& comments);
    void setSending(bool sending);
    QCoro::Task<> sendComment(QString text);

    CommentsTarget m_target;
    ReelsFilter m_feed;
    CommentsView m_view = Loading;
    std::optional<PagedState<PostComment>> m_state;
    bool m_refreshing = false;
    bool m_signedIn = false;
    bool m_sending = false;
    ProviderSubscription m_comments;
    ProviderSubscription m_auth;
};

} // namespace lirafon
