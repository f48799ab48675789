// The playlist form's state beside its sheet, making a playlist or, given one, editing it: the name
// is required (trimmed), a submission while one runs does nothing, a refusal is shown under the
// form with the service's message. An edit always sends the name and description, and the
// visibility only when the switch differs from the playlist's. A saved playlist refreshes the
// library even when the sheet was closed meanwhile, and is the sheet's answer while it is still
// open.
#pragma once

#include "data/models/user_playlist.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace lirafon {

class ProviderContainer;

class PlaylistFormState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the playlist sheets")
    Q_PROPERTY(bool editing READ editing CONSTANT)
    Q_PROPERTY(lirafon::UserPlaylist playlist READ playlist CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    // Without a playlist the form makes one; with one it edits that one.
    explicit PlaylistFormState(ProviderContainer& holders, std::optional<UserPlaylist> editing = std::nullopt,
                               QObject* parent = nullptr);

    bool editing() const { return m_editing.has_value(); }
    UserPlaylist playlist() const { return m_editing.value_or(UserPlaylist()); }
    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }

    Q_INVOKABLE void submit(const QString& name, const QString& desc, bool isPublic);
    // The sheet went away: nothing is shown on it any more.
    Q_INVOKABLE void sheetClosed() { m_shown = false; }

signals:
    void busyChanged();
    void errorTextChanged();
    // The playlist is made or changed: the sheet closes answering it.
    void saved(const lirafon::UserPlaylist& playlist);

private:
    QCoro::Task<> send(QString name, QString desc, bool isPublic);
    void setBusy(bool busy);
    void setErrorText(const QString& text);

    QPointer<ProviderContainer> m_holders;
    std::optional<UserPlaylist> m_editing;
    bool m_busy = false;
    bool m_shown = true;
    QString m_errorText;
};

} // namespace lirafon
