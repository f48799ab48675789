// The edit-profile page's state beside its screen: the checks of the name and the e-mail, saving
// the profile (the texts trimmed, a blank e-mail left out so the service keeps the stored one),
// and changing or removing the picture. Saving and the picture run independently, each behind its
// own busy flag; a refusal is told with the service's message and the form stays as typed. A
// picture is read once and sent only when its bytes are a JPEG, PNG or WebP picture of at most
// 4 MiB; anything else is refused with nothing sent.
#pragma once

#include "core/state/screen_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

namespace lirafon {

class EditProfileState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(bool avatarBusy READ avatarBusy NOTIFY avatarBusyChanged)

public:
    static constexpr qint64 kLargestAvatarBytes = 4 * 1024 * 1024;

    explicit EditProfileState(QObject* parent = nullptr);

    bool saving() const { return m_saving; }
    bool avatarBusy() const { return m_avatarBusy; }

    // The field's message, "" when it passes.
    Q_INVOKABLE static QString nameProblem(const QString& name);
    Q_INVOKABLE static QString emailProblem(const QString& email);

    // Sends the profile when both checks pass (the caller shows their messages).
    Q_INVOKABLE void save(const QString& name, const QString& nickname, const QString& email, const QString& city,
                          const QString& description, bool isPublic);
    // Asks the platform for a picture, then uploads it.
    Q_INVOKABLE void pickAvatar();
    // Asks over `screen`, then removes the picture.
    Q_INVOKABLE void removeAvatar(QQuickItem* screen);

signals:
    void savingChanged();
    void avatarBusyChanged();
    // The profile is saved: the page closes.
    void saved();

private:
    QCoro::Task<> send(QString name, QString nickname, QString email, QString city, QString description, bool isPublic);
    QCoro::Task<> upload();
    QCoro::Task<> remove(QPointer<QQuickItem> screen);
    void setSaving(bool saving);
    void setAvatarBusy(bool busy);

    bool m_saving = false;
    bool m_avatarBusy = false;
};

} // namespace lirafon
