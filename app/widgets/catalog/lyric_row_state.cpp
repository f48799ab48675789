/*
 * Holds the track and optional lyric of the row, and on a tap runs one coroutine that finds the
 * lyric, closes the menu and shows the result. open() settles the container and the width class
 * first, then run() fetches only when no lyric was given. The loading flag, set before the fetch
 * is awaited, keeps a second tap from starting another run.
 */
#include "lyric_row_state.h"

#include "widgets/catalog/track_menu_texts.h"
#include "widgets/snack_bar.h"

#include "providers/side_panel.h"
#include "player_state/player_providers.h"
#include "core/state/holder.h"
#include "core/utils/breakpoints.h"
#include "core/utils/uncaught_errors.h"
#include "core/utils/user_facing_error.h"
#include "data/repositories/player_repository.h"

#include <QQuickWindow>

namespace lirafon {

LyricRowState::LyricRowState(QObject* parent)
    : QObject(parent)
{
}

void LyricRowState::setTrack(const TrackLight& track)
{
    if (m_track == track)
        return;
    m_track = track;
    emit trackChanged();
}

void LyricRowState::setLyricFromQml(const QVariant& lyric)
{
    // An absent lyric and "" stay different values, so a change from one to the other is signalled
    // and `hidden` is read again.
    std::optional<QString> given;
    if (lyric.isValid() && !lyric.isNull())
        given = lyric.toString();
    if (m_lyric == given)
        return;
    m_lyric = std::move(given);
    emit lyricChanged();
}

void LyricRowState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void LyricRowState::open(QQuickItem* row)
{
    if (m_loading)
        return;
    if (!m_container)
        m_container = attachedContainer(qmlEngine(this));
    if (!m_container) {
        qWarning("LyricRowState: no ProviderContainer is attached to this QML engine");
        return;
    }
    // Without a row or a window the answer is false, which leads to the lyric sheet.
    const bool desktop = row && row->window() && Breakpoints::isDesktopShell(row->window()->width());
    detach(run(this, m_container, desktop));
}

QCoro::Task<> LyricRowState::run(QPointer<LyricRowState> self, QPointer<ProviderContainer> holders, bool desktop)
{
    const TrackLight track = self->m_track;
    QString lyric = self->m_lyric.value_or(QString());
    QString failure;
    if (!self->m_lyric) {
        self->setLoading(true);
        try {
            lyric = (co_await holders->read(playerRepositoryProvider)->track(track.postId, track.trackIndex)).lyric;
        } catch (...) {
            failure = userMessageFor(std::current_exception());
        }
        // Both pointers are weak and the fetch may outlast either object, so they are checked
        // before the next use.
        if (!self || !holders)
            co_return;
        self->setLoading(false);
    }
    emit self->closeMenu();
    if (!failure.isEmpty()) {
        CvSnackBar::instance().show(failure);
        co_return;
    }
    // A lyric of spaces or line breaks alone counts as none.
    if (lyric.trimmed().isEmpty()) {
        CvSnackBar::instance().show(QString::fromUtf8(track_menu_texts::kNoLyric), track_menu_texts::kNoLyricMs);
        co_return;
    }
    // Read after the fetch, so it compares with what is playing now, not at the tap.
    const bool current = holders->read(playingKeyProvider) == cvTrackKey(track.postId, track.trackIndex, track.deeplink);
    if (desktop && current)
        holders->read(sidePanelProvider.notifier())->open();
    else
        emit self->lyricSheetWanted(lyric, track.title, current);
}

} // namespace lirafon
