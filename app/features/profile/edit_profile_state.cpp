/*
 * Checks and sends the profile form, and changes or removes the picture, through detached
 * coroutines that call the support repository and then bring authProvider's user up to date. Each
 * coroutine holds QPointers to this state and to the container and tests them after a wait,
 * because the page can close in the meantime. A ClearOnExit local resets the matching busy flag on
 * every way out, and that flag is what turns away a second save or picture change while one is
 * running.
 */
#include "edit_profile_state.h"

#include "account_texts.h"
#include "edit/avatar_file.h"

#include "core/network/api_exception.h"
#include "core/platform/file_choice.h"
#include "core/utils/uncaught_errors.h"
#include "providers/auth_controller.h"
#include "providers/support_providers.h"
#include "widgets/confirm_dialog.h"
#include "widgets/snack_bar.h"

#include <QFileInfo>

namespace lirafon {

using namespace account_texts;

namespace {

void toast(const QString& text)
{
    CvSnackBar::instance().show(text);
}

// Clears a busy flag when the work ends, however it ends, while the state is there.
template<class Clear>
struct ClearOnExit {
    // Becomes null when the state is destroyed, so the destructor then has nothing to clear.
    QPointer<EditProfileState> state;
    Clear clear;
    // Runs when the coroutine's locals are destroyed, whether by the end of the body, a co_return
    // or an exception.
    ~ClearOnExit()
    {
        if (state)
            clear(*state);
    }
};

} // namespace

EditProfileState::EditProfileState(QObject* parent)
    : ScreenState(parent)
{
}

QString EditProfileState::nameProblem(const QString& name)
{
    return name.trimmed().isEmpty() ? QString::fromUtf8(kNameMissing) : QString();
}

QString EditProfileState::emailProblem(const QString& email)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty() || (trimmed.contains(u'@') && trimmed.contains(u'.')))
        return {};
    return QString::fromUtf8(kEmailInvalid);
}

void EditProfileState::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

void EditProfileState::setAvatarBusy(bool busy)
{
    if (m_avatarBusy == busy)
        return;
    m_avatarBusy = busy;
    emit avatarBusyChanged();
}

void EditProfileState::save(const QString& name, const QString& nickname, const QString& email, const QString& city,
                            const QString& description, bool isPublic)
{
    // The checks are repeated here, so a caller that skipped them still sends nothing; the return
    // is silent.
    if (m_saving || !hasContainer() || !nameProblem(name).isEmpty() || !emailProblem(email).isEmpty())
        return;
    // Set before the coroutine starts, so a second save finds the flag and returns. From here on
    // send is responsible for clearing it.
    setSaving(true);
    detach(send(name, nickname, email, city, description, isPublic));
}

QCoro::Task<> EditProfileState::send(QString name, QString nickname, QString email, QString city, QString description,
                                     bool isPublic)
{
    // Declared first, so it is destroyed after the other locals: saved() is still emitted with
    // saving set, and the flag falls afterwards.
    const ClearOnExit done{QPointer<EditProfileState>(this), [](EditProfileState& state) { state.setSaving(false); }};
    const QPointer<EditProfileState> self(this);
    const QPointer<ProviderContainer> holders(&container());
    ProfileEdit edit;
    edit.displayName = name.trimmed();
    edit.nickname = nickname.trimmed();
    edit.description = description.trimmed();
    edit.city = city.trimmed();
    // The e-mail is the only conditional field; the other texts are set even when blank.
    if (!email.trimmed().isEmpty())
        edit.email = email.trimmed();
    edit.isPublic = isPublic;
    try {
        auto updating = holders->read(supportRepositoryProvider)->updateProfile(edit);
        const AppUser user = co_await updating;
        // Tests the container, not the page: the signed-in user is updated even if the page closed
        // during the request.
        if (holders)
            holders->read(authProvider.notifier())->setUser(user);
    } catch (const ApiException& refused) {
        if (self)
            toast(refused.message());
        co_return;
    }
    if (self) {
        toast(QString::fromUtf8(kProfileSaved));
        emit self->saved();
    }
}

void EditProfileState::pickAvatar()
{
    if (!m_avatarBusy && hasContainer())
        detach(upload());
}

QCoro::Task<> EditProfileState::upload()
{
    const QPointer<EditProfileState> self(this);
    const QPointer<ProviderContainer> holders(&container());
    auto choosing = chooseFile(QPointer<QObject>(this), {"jpg", "jpeg", "png", "webp"});
    const QString path = co_await choosing;
    // An empty path means that no file was chosen, and it ends the flow without a message.
    if (path.isEmpty() || !self || !holders)
        co_return;
    // Exactly 4194304 bytes still pass; one more gives TooLarge.
    const AvatarFile picture = readAvatarFile(path, kLargestAvatarBytes);
    if (picture.problem != AvatarFile::Problem::None) {
        toast(QString::fromUtf8(picture.problem == AvatarFile::Problem::TooLarge ? kAvatarTooLarge : kAvatarNotAPicture));
        co_return;
    }
    // Set only once there is a picture to send, so a cancelled choice or a refused file does not
    // touch the flag.
    self->setAvatarBusy(true);
    const ClearOnExit done{self, [](EditProfileState& state) { state.setAvatarBusy(false); }};
    try {
        auto uploading = holders->read(supportRepositoryProvider)->uploadAvatar(picture.bytes, QFileInfo(path).fileName());
        co_await uploading;
        // The user is refreshed before success is told, and inside the same try: an ApiException
        // from either call shows its own message instead of kAvatarChanged.
        if (holders) {
            auto refreshing = holders->read(authProvider.notifier())->refreshSignedInUser();
            co_await refreshing;
        }
        if (self)
            toast(QString::fromUtf8(kAvatarChanged));
    } catch (const ApiException& refused) {
        if (self)
            toast(refused.message());
    }
}

void EditProfileState::removeAvatar(QQuickItem* screen)
{
    if (!m_avatarBusy && hasContainer())
        detach(remove(screen));
}

QCoro::Task<> EditProfileState::remove(QPointer<QQuickItem> screen)
{
    const QPointer<EditProfileState> self(this);
    const QPointer<ProviderContainer> holders(&container());
    const bool confirmed = co_await confirmDialog(screen, QString::fromUtf8(kRemoveAvatarTitle),
                                                  QString::fromUtf8(kRemoveAvatarMessage),
                                                  QString::fromUtf8(kRemoveAvatarConfirm), true);
    // The state is tested as well, since the busy flag is set on it next.
    if (!confirmed || !self || !holders)
        co_return;
    self->setAvatarBusy(true);
    const ClearOnExit done{self, [](EditProfileState& state) { state.setAvatarBusy(false); }};
    try {
        auto removing = holders->read(supportRepositoryProvider)->removeAvatar();
        co_await removing;
        // The refresh lets authProvider's user follow the removal. Unlike an upload, success shows
        // no message.
        if (holders) {
            auto refreshing = holders->read(authProvider.notifier())->refreshSignedInUser();
            co_await refreshing;
        }
    } catch (const ApiException& refused) {
        if (self)
            toast(refused.message());
    }
}

} // namespace lirafon
