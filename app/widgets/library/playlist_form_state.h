// The create-playlist form's state beside its sheet: the name is required (trimmed), a submission
// while one runs does nothing, a refusal is shown under the form with the service's message. A
// created playlist refreshes the library even when the sheet was closed meanwhile, and is the
// sheet's answer while it is still open.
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
    QML_UNCREATABLE("made with the create-playlist sheet")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    explicit PlaylistFormState(ProviderContainer& holders, QObject* parent = nullptr);

    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }

    Q_INVOKABLE void submit(const QString& name, const QString& desc, bool isPublic);
    // The sheet went away: nothing is shown on it any more.
    Q_INVOKABLE void sheetClosed() { m_shown = false; }

signals:
    void busyChanged();
    void errorTextChanged();
    // The playlist is made: the sheet closes answering it.
    void created(const lirafon::UserPlaylist& playlist);

private:
    QCoro::Task<> send(QString name, QString desc, bool isPublic);
    void setBusy(bool busy);
    void setErrorText(const QString& text);

    QPointer<ProviderContainer> m_holders;
    bool m_busy = false;
    bool m_shown = true;
    QString m_errorText;
};

} // namespace lirafon
