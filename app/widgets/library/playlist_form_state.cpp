/*
 * Checks a playlist form's input, sends it as a create or an update, and turns the outcome into
 * properties and a signal for the sheet. submit() is the synchronous guard and send() the
 * coroutine behind it; the busy flag raised between them keeps a second request from starting.
 * This object may be destroyed while the request runs, so send() relies on copies and guarded
 * pointers after it.
 */
#include "playlist_form_state.h"

#include "library_texts.h"

#include "core/network/api_exception.h"
#include "providers/library_providers.h"
#include "core/utils/uncaught_errors.h"

namespace lirafon {

PlaylistFormState::PlaylistFormState(ProviderContainer& holders, std::optional<UserPlaylist> editing, QObject* parent)
    : QObject(parent), m_holders(&holders), m_editing(std::move(editing))
{
}

void PlaylistFormState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void PlaylistFormState::setErrorText(const QString& text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

void PlaylistFormState::submit(const QString& name, const QString& desc, bool isPublic)
{
    if (m_busy || !m_holders)
        return;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        setErrorText(QString::fromUtf8(library_texts::kNameMissing));
        return;
    }
    setBusy(true);
    setErrorText({});
    detach(send(trimmed, desc.trimmed(), isPublic));
}

QCoro::Task<> PlaylistFormState::send(QString name, QString desc, bool isPublic)
{
    const QPointer<PlaylistFormState> self(this);
    const QPointer<ProviderContainer> holders(m_holders);
    std::optional<UserPlaylist> playlist;
    QString refusal;
    const std::shared_ptr<LibraryRepository> library = LibraryActions::library(*holders);
    // Copied before the first co_await, because the refresh below needs the id even if this object
    // is gone by then.
    const std::optional<UserPlaylist> editing = m_editing;
    try {
        if (editing) {
            // A public playlist with the switch still on gives nullopt; switched off, it gives
            // false.
            const std::optional<bool> visibility = isPublic != editing->isPublic ? std::optional(isPublic) : std::nullopt;
            QCoro::Task<UserPlaylist> saving = library->update(editing->id, visibility, name, desc);
            playlist = co_await saving;
        } else {
            QCoro::Task<UserPlaylist> making = library->create(name, desc, isPublic);
            playlist = co_await making;
        }
    } catch (const ApiException& error) {
        refusal = error.message();
    } catch (...) {
        // The exception travels on, so busy is lowered first; otherwise submit() would ignore
        // later attempts.
        if (self)
            self->setBusy(false);
        throw;
    }
    if (playlist && holders) {
        if (editing)
            LibraryActions::refreshPlaylist(*holders, editing->id);
        else
            LibraryActions::refreshLibrary(*holders);
    }
    // Comes after the refresh, so that a closed sheet skips only the reporting.
    if (!self || !self->m_shown)
        co_return;
    self->setBusy(false);
    if (playlist)
        emit self->saved(*playlist);
    else
        self->setErrorText(refusal);
}

} // namespace lirafon
