#include "playlist_form_state.h"

#include "library_texts.h"

#include "core/network/api_exception.h"
#include "providers/library_providers.h"
#include "core/utils/uncaught_errors.h"

namespace lirafon {

PlaylistFormState::PlaylistFormState(ProviderContainer& holders, QObject* parent)
    : QObject(parent), m_holders(&holders)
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
    try {
        playlist = co_await LibraryActions::library(*holders)->create(std::move(name), std::move(desc), isPublic);
    } catch (const ApiException& error) {
        refusal = error.message();
    } catch (...) {
        if (self)
            self->setBusy(false);
        throw;
    }
    if (playlist && holders)
        LibraryActions::refreshLibrary(*holders);
    if (!self || !self->m_shown)
        co_return;
    self->setBusy(false);
    if (playlist)
        emit self->created(*playlist);
    else
        self->setErrorText(refusal);
}

} // namespace lirafon
