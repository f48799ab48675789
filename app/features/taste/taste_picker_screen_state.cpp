/*
 * Edits of the search field wait on a timer before applyQuery() makes them the current query,
 * while toggle() keeps the ordered list of picks. Both ways out, finish() and bypass(), pass
 * through begin() so that leaving starts once, and both store the done mark before going home.
 * finish() has a request to wait for when there are picks, so its work runs in the coroutine
 * leave(), which rechecks the container and the screen afterwards.
 */
#include "taste_picker_screen_state.h"

#include "taste_texts.h"

#include "providers/auth_controller.h"
#include "providers/library_providers.h"
#include "providers/taste_picker_done.h"
#include "core/router/locations.h"
#include "core/state/clock_provider.h"
#include "core/router/router.h"
#include "core/storage/preference_store.h"
#include "core/utils/log.h"
#include "core/utils/uncaught_errors.h"
#include "widgets/snack_bar.h"

#include <QPointer>

namespace lirafon {

TastePickerScreenState::TastePickerScreenState(QObject* parent)
    : ScreenState(parent)
{
}

void TastePickerScreenState::opened()
{
    m_clock = container().read(clockProvider);
}

QString TastePickerScreenState::buttonLabel() const
{
    if (m_selection.isEmpty())
        return QString::fromUtf8(taste_texts::kPickLater);
    return QString::fromUtf8(taste_texts::kContinueWith).arg(m_selection.size());
}

QString TastePickerScreenState::noResultsText() const
{
    return QString::fromUtf8(taste_texts::kNoArtistNamed).arg(m_appliedQuery);
}

QString TastePickerScreenState::searchFailedText()
{
    return QString::fromUtf8(taste_texts::kSearchFailed);
}

QList<double> TastePickerScreenState::selectionForQml() const
{
    // A double holds whole numbers exactly up to 2^53, so ids up to that size reach QML unchanged.
    return {m_selection.cbegin(), m_selection.cend()};
}

void TastePickerScreenState::toggle(qint64 artistId)
{
    // removeOne() returns false when the id is absent. Picking 4, 9 and 4 again leaves 9 alone;
    // picking 4 once more puts it last, after 9.
    if (!m_selection.removeOne(artistId))
        m_selection.append(artistId);
    emit selectionChanged();
}

void TastePickerScreenState::searchEdited(const QString& text)
{
    if (!m_clock)
        return;
    const QPointer<TastePickerScreenState> self(this);
    // Each edit replaces the timer of the one before: "a" at 0 ms and "ab" at 200 ms apply only
    // "ab", at about 550 ms.
    m_pendingQuery = m_clock->schedule(kSearchDelay, false, [self, text] {
        if (self)
            self->applyQuery(text);
    });
}

void TastePickerScreenState::applyQuery(const QString& text)
{
    m_pendingQuery.reset();
    const QString query = text.trimmed();
    // Compared after trimming, so a trailing space neither signals nor scrolls the grid.
    if (query == m_appliedQuery)
        return;
    m_appliedQuery = query;
    emit appliedQueryChanged();
    emit scrollToTop();
}

void TastePickerScreenState::clearSearch()
{
    emit fieldCleared();
    applyQuery(QString());
}

void TastePickerScreenState::finish()
{
    // The container is checked first, so a call without one does not use up begin().
    if (!hasContainer() || !begin())
        return;
    // The picks are passed by value; a toggle during the request does not alter what is sent.
    detach(leave(m_selection));
}

void TastePickerScreenState::bypass()
{
    if (!hasContainer() || !begin())
        return;
    // The mark comes before the navigation, since without it the router would send the user back
    // to the picker.
    markDone(container());
    goHome();
}

QCoro::Task<> TastePickerScreenState::leave(QList<qint64> picks)
{
    const QPointer<TastePickerScreenState> self(this);
    const QPointer<ProviderContainer> holders(&container());
    if (!picks.isEmpty()) {
        bool followed = false;
        try {
            co_await LibraryActions::library(*holders)->followMany(picks);
            // Stays false after any exception, which is swallowed here: a failed request changes
            // the message shown but does not hold the user on this screen.
            followed = true;
        } catch (...) {
            debugLog("[taste] ", QStringLiteral("the picked artists were not followed"));
        }
        if (!holders)
            co_return;
        if (followed)
            LibraryActions::refreshLibrary(*holders);
        else
            CvSnackBar::instance().show(QString::fromUtf8(taste_texts::kFollowFailed));
    }
    if (!holders)
        co_return;
    markDone(*holders);
    // The mark above needs only the container and is stored even when the screen has gone;
    // navigation is left out then.
    if (self)
        goHome();
}

void TastePickerScreenState::markDone(ProviderContainer& holders)
{
    const AuthState auth = holders.read(authProvider);
    const std::optional<qint64> user = auth.userId();
    if (!user || *user <= 0)
        return;
    try {
        holders.read(prefsProvider)->setBool(taste_picker::keyFor(*user), true);
    } catch (const PreferenceWriteError& error) {
        // The mark holds in memory for this run, so the router does not send the user back here.
        debugLog("[taste] ", QStringLiteral("the done mark was not stored: %1").arg(QString::fromUtf8(error.what())));
    }
}

void TastePickerScreenState::goHome()
{
    container().read(routerProvider)->go(Locations::home());
}

} // namespace lirafon
