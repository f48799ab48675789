/*
 * Follows one user's public profile and turns each state its provider delivers into a view,
 * failure texts and header values. Both setUserId and opened lead to follow, so the subscription
 * starts with whichever of the id and the container comes last. A state without a value leaves the
 * last profile's records in place.
 */
#include "public_user_page_state.h"

#include "public_user_texts.h"

#include "providers/library_providers.h"
#include "core/network/api_exception.h"
#include "core/utils/graphemes.h"
#include "core/utils/user_facing_error.h"

namespace lirafon {

PublicUserPageState::PublicUserPageState(QObject* parent)
    : ScreenState(parent)
{
}

void PublicUserPageState::setUserId(double userId)
{
    // The fraction is dropped before the comparison, so 7.5 after 7 is no change. A double holds
    // whole ids exactly up to 2^53.
    if (qint64(userId) == m_userId)
        return;
    m_userId = qint64(userId);
    emit userIdChanged();
    if (hasContainer())
        follow();
}

QString PublicUserPageState::initial() const
{
    return firstGrapheme(m_user.name());
}

QString PublicUserPageState::handle() const
{
    return u'@' + QString::number(m_user.id);
}

QString PublicUserPageState::counts() const
{
    return QString::number(m_playlists.records().size()) + QString::fromUtf8(public_user_texts::kCountsMiddle)
         + QString::number(m_artists.records().size()) + QString::fromUtf8(public_user_texts::kCountsEnd);
}

QString PublicUserPageState::trackCountOf(const UserPlaylist& playlist) const
{
    return QString::number(playlist.trackCount) + QString::fromUtf8(public_user_texts::kTrackCountSuffix);
}

void PublicUserPageState::reload()
{
    if (hasContainer())
        container().invalidate(publicUserProvider(m_userId));
}

std::pair<QString, QString> PublicUserPageState::failureTexts(const std::exception_ptr& error)
{
    try {
        // Rethrowing is how the type behind the pointer is found; the pointer must not be null,
        // and show asks only in the Failure view.
        std::rethrow_exception(error);
    } catch (const ApiException& refusal) {
        if (refusal.code() == QLatin1String(public_user_texts::kNotFoundCode))
            return {QString::fromUtf8(public_user_texts::kUnavailableTitle), QString::fromUtf8(public_user_texts::kUnavailableSubtitle)};
        return {refusal.message(), QString()};
    } catch (...) {
        return {QString::fromUtf8(kGenericFailureText), QString()};
    }
}

void PublicUserPageState::opened()
{
    follow();
}

void PublicUserPageState::follow()
{
    // Takes the place of the subscription to the earlier id.
    m_subscription = container().listen(
        publicUserProvider(m_userId), [this](const AsyncValue<PublicProfile>& profile) { show(profile); }, true);
}

void PublicUserPageState::show(const AsyncValue<PublicProfile>& profile)
{
    if (profile.hasValue()) {
        m_user = profile.value().user;
        m_playlists.setRecords(profile.value().playlists);
        m_artists.setRecords(profile.value().followedArtists);
        // Emitted once the user and both lists are in, since counts() reads the two lists
        // together.
        emit profileChanged();
    }
    // An error counts only when no load is running, so a retry shows the spinner, or the profile
    // if the state still carries one. An error at rest wins over a value.
    m_view = profile.hasError() && !profile.isLoading() ? Failure : profile.hasValue() ? Loaded : Loading;
    // The texts are set before viewChanged, which announces them too, and are emptied outside the
    // failure view.
    std::tie(m_failureTitle, m_failureSubtitle) =
        m_view == Failure ? failureTexts(profile.error()) : std::pair<QString, QString>();
    emit viewChanged();
}

} // namespace lirafon
