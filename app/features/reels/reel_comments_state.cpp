/*
 * Feeds the comments sheet from two container subscriptions, the sign-in flag and the current
 * reel's comments, and passes the sheet's actions on to the shared comments controller. Each state
 * of the comments goes through showComments, which works out the view, the refreshing flag and the
 * error text before it emits listChanged. m_target selects the comments for reading, paging,
 * sending and syncing alike. The reel id may be set before the container is there; opened then
 * makes the subscriptions.
 */
#include "reel_comments_state.h"

#include "reels_texts.h"

#include "core/network/api_exception.h"
#include "core/utils/uncaught_errors.h"
#include "core/utils/user_facing_error.h"
#include "providers/auth_controller.h"
#include "providers/comments_controller.h"
#include "providers/reels_feed_controller.h"
#include "widgets/snack_bar.h"

#include <QPointer>

namespace lirafon {

namespace {

QString commentsText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

ReelCommentsState::ReelCommentsState(QObject* parent) : ScreenState(parent) {}

void ReelCommentsState::setReelId(double id)
{
    // QML hands the id over as a double; it is cut to a whole number before comparing, so the same
    // reel does not subscribe twice.
    if (qint64(id) == m_target.id)
        return;
    m_target = CommentsTarget{qint64(id), QStringLiteral("releases")};
    if (hasContainer())
        follow();
    emit reelIdChanged();
}

void ReelCommentsState::setFeed(const ReelsFilter& feed)
{
    if (feed == m_feed)
        return;
    m_feed = feed;
    emit feedChanged();
}

QAbstractItemModel* ReelCommentsState::comments()
{
    return hasContainer() ? container().read(commentsProvider(m_target).notifier())->itemsModel() : nullptr;
}

void ReelCommentsState::opened()
{
    m_auth = container().listen(
        authProvider.select(&AuthState::isSignedIn),
        [this](bool signedIn) {
            if (signedIn != m_signedIn) {
                m_signedIn = signedIn;
                emit signedInChanged();
            }
        },
        true);
    follow();
    // Before the container came, comments() returned null; this makes QML read the model again.
    emit reelIdChanged();
}

void ReelCommentsState::follow()
{
    // Drops the previous reel's page, so hasMore and scrolled do not go by it while the new
    // comments load.
    m_state.reset();
    m_comments = container().listen(
        commentsProvider(m_target), [this](const AsyncValue<PagedState<PostComment>>& comments) { showComments(comments); }, true);
}

void ReelCommentsState::showComments(const AsyncValue<PagedState<PostComment>>& comments)
{
    m_state = comments.hasValue() ? std::optional(comments.value()) : std::nullopt;
    // An error during a new read is not a failure yet: a retry with no earlier value shows
    // Loading, one with a value shows that value as refreshing.
    const bool failed = comments.hasError() && !comments.isLoading();
    m_refreshing = comments.isLoading() && comments.hasValue();
    setErrorText(failed ? userMessageFor(comments.error()) : QString());
    // A failure comes before the value, so a failed refresh shows the failure even when older
    // comments are still held.
    if (failed)
        m_view = Failure;
    else if (!m_state)
        m_view = Loading;
    else
        m_view = m_state->items.isEmpty() ? Empty : List;
    emit listChanged();
}

void ReelCommentsState::scrolled(double position, double maximum)
{
    // With a maximum of 1000 the next page is asked for from position 680 on. A list that scrolls
    // less than 320 asks at any position from 0.
    if (!hasContainer() || !m_state || position < maximum - kLoadMoreWithin || !hasMore() || m_state->loadingMore)
        return;
    detach(container().read(commentsProvider(m_target).notifier())->loadNextPage());
}

void ReelCommentsState::refresh()
{
    if (hasContainer())
        container().invalidate(commentsProvider(m_target));
}

void ReelCommentsState::send(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || m_sending || !hasContainer())
        return;
    // Set before the coroutine starts, so a second tap is dropped by the test above.
    setSending(true);
    detach(sendComment(trimmed));
}

QCoro::Task<> ReelCommentsState::sendComment(QString text)
{
    const QPointer<ReelCommentsState> self(this);
    // Holds the controller for the whole request, so the comment still goes through if the sheet
    // closes; self then tells whether anyone is left to inform.
    const std::shared_ptr<CommentsController> comments = container().read(commentsProvider(m_target).notifier());
    try {
        QCoro::Task<bool> adding = comments->addComment(text);
        const bool approved = co_await adding;
        if (self) {
            emit self->sent();
            CvSnackBar::instance().show(commentsText(approved ? reels_texts::kCommentShown : reels_texts::kCommentPending));
        }
    } catch (const ApiException& refused) {
        // A refusal skips sent() and goes on to the end of the method, where the flag is cleared.
        if (self)
            CvSnackBar::instance().show(refused.message());
    } catch (...) {
        // Cleared before rethrowing, else m_sending would stay true and block every later send.
        if (self)
            self->setSending(false);
        throw;
    }
    if (self)
        self->setSending(false);
}

void ReelCommentsState::syncCounts()
{
    if (!hasContainer())
        return;
    const AsyncValue<PagedState<PostComment>> comments = container().read(commentsProvider(m_target));
    // Without loaded comments there is no total to hand on, so the feeds keep their counts.
    if (!comments.hasValue())
        return;
    const qint64 total = comments.value().total;
    QList<ReelsFilter> feeds{ReelsFilter::all(), ReelsFilter::likedReels()};
    // The page's own feed (an artist's) shows the count too, not only the shared feeds.
    if (!feeds.contains(m_feed))
        feeds.append(m_feed);
    for (const ReelsFilter& feed : feeds)
        container().read(reelsFeedProvider(feed).notifier())->setCommentCount(m_target.id, total);
}

void ReelCommentsState::setSending(bool sending)
{
    if (m_sending == sending)
        return;
    m_sending = sending;
    emit sendingChanged();
}

QString ReelCommentsState::title() { return commentsText(reels_texts::kCommentsTitle); }
QString ReelCommentsState::emptyTitle() { return commentsText(reels_texts::kNoComments); }
QString ReelCommentsState::emptySubtitle() { return commentsText(reels_texts::kBeFirst); }
QString ReelCommentsState::signInPrompt() { return commentsText(reels_texts::kSignInToComment); }
QString ReelCommentsState::signInText() { return commentsText(reels_texts::kSignIn); }
QString ReelCommentsState::hint() { return commentsText(reels_texts::kCommentHint); }
QString ReelCommentsState::sendTooltip() { return commentsText(reels_texts::kSendComment); }

} // namespace lirafon
