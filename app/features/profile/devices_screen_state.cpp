/*
 * Mirrors the account's active devices from devicesProvider into m_active and runs the sign-out
 * flows as detached coroutines. Opening the page subscribes to the provider, and each notification
 * filters the list again. A sign-out asks first, then calls the support repository, and only after
 * that succeeds does it either sign this client out or invalidate devicesProvider, so no row is
 * removed by hand. The coroutines keep QPointers to the screen and the container, since either can
 * go away while they wait.
 */
#include "devices_screen_state.h"

#include "profile_texts.h"

#include "core/network/api_exception.h"
#include "core/utils/bidi_isolate.h"
#include "providers/auth_controller.h"
#include "providers/support_providers.h"
#include "core/router/locations.h"
#include "core/router/router.h"
#include "core/state/clock_provider.h"
#include "core/utils/uncaught_errors.h"
#include "widgets/confirm_dialog.h"
#include "widgets/snack_bar.h"

#include <QHash>

namespace lirafon {

namespace {

using namespace profile_texts;

struct PlatformLook {
    const char* label;
    const char* icon;
};

const QHash<QString, PlatformLook>& platformLooks()
{
    // Built on the first call and shared from then on. The labels are UTF-8 and the icon names
    // plain ASCII, which is why platformLabel and platformIcon convert them differently.
    static const QHash<QString, PlatformLook> looks{
        {QStringLiteral("android"), {"اندروید", "android"}},
        {QStringLiteral("ios"), {"آیفون", "phone_iphone"}},
        {QStringLiteral("web"), {"مرورگر", "language"}},
        {QStringLiteral("windows"), {"ویندوز", "desktop_windows"}},
        {QStringLiteral("macos"), {"مک", "laptop_mac"}},
        {QStringLiteral("linux"), {"لینوکس", "computer"}},
    };
    return looks;
}

constexpr PlatformLook kUnknownPlatform{"دستگاه ناشناس", "devices_other"};

PlatformLook lookOf(const QString& platform)
{
    // The match is exact and case-sensitive: "android" finds its row, "Android" or an empty
    // platform gets kUnknownPlatform.
    return platformLooks().value(platform, kUnknownPlatform);
}

void tell(const QString& text)
{
    CvSnackBar::instance().show(text);
}

} // namespace

DevicesScreenState::DevicesScreenState(QObject* parent)
    : ScreenState(parent)
{
}

void DevicesScreenState::opened()
{
    m_devices = container().observe(devicesProvider, [this] { showDevices(); });
    // Fills the page from what the provider holds now instead of waiting for its first
    // notification.
    showDevices();
}

// Rebuilds the whole list from the provider's current value. When there is no value to read, the
// list becomes empty and the count drops to 0.
void DevicesScreenState::showDevices()
{
    const AsyncValue<QList<UserDevice>> devices = container().read(devicesProvider);
    QList<UserDevice> active;
    if (const QList<UserDevice>* listed = devices.valueOrNull()) {
        for (const UserDevice& device : *listed) {
            if (device.active)
                active.append(device);
        }
    }
    // Taken before setRecords because activeCount reads the model itself; afterwards the old
    // number is lost. The signal also refreshes note.
    const int before = activeCount();
    m_active.setRecords(std::move(active));
    if (activeCount() != before)
        emit activeCountChanged();
}

QString DevicesScreenState::note() const
{
    return QString::fromUtf8(kActiveDevicesNote).arg(activeCount());
}

QString DevicesScreenState::platformLabel(const QString& platform)
{
    return QString::fromUtf8(lookOf(platform).label);
}

QString DevicesScreenState::platformIcon(const QString& platform)
{
    return QString::fromLatin1(lookOf(platform).icon);
}

QString DevicesScreenState::shownName(const UserDevice& device)
{
    return device.deviceName.isEmpty() ? platformLabel(device.platform) : device.deviceName;
}

QString DevicesScreenState::details(const UserDevice& device) const
{
    // Only known parts are collected, so a device lacking one of them gets no stray separator, and
    // one lacking both gets an empty text.
    QStringList parts;
    if (!device.appVersion.isEmpty())
        parts.append(QString::fromUtf8(kVersionPrefix) + device.appVersion);
    if (!device.lastSeen.isEmpty()) {
        // Without a container there is no clockProvider to read, so the system clock stands in.
        const QDateTime now = hasContainer() ? container().read(clockProvider)->now() : QDateTime::currentDateTime();
        parts.append(QString::fromUtf8(kLastSeenPrefix) + timeAgo(device.lastSeen, now));
    }
    return parts.join(QStringLiteral(" • "));
}

// Picks the largest unit that fits, cutting fractions off: 7200 seconds are 120 minutes, too many
// for minutes, and so 2 hours. A future time gives a negative count, which falls under the first
// limit.
QString DevicesScreenState::timeAgo(const QString& text, const QDateTime& now)
{
    QDateTime then = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!then.isValid())
        then = QDateTime::fromString(text, Qt::ISODate);
    if (!then.isValid())
        return text;
    const qint64 seconds = then.secsTo(now);
    const qint64 minutes = seconds / 60;
    if (minutes < 1)
        return QString::fromUtf8(kJustNow);
    if (minutes < 60)
        return QString::number(minutes) + QString::fromUtf8(kMinutesAgo);
    const qint64 hours = seconds / 3600;
    if (hours < 24)
        return QString::number(hours) + QString::fromUtf8(kHoursAgo);
    const qint64 days = seconds / 86400;
    // A month counts as 30 days, so 29 days are still told as days, 30 become 1 month and 65
    // become 2. Starting at 30 keeps the division from giving 0.
    if (days > 29)
        return QString::number(days / 30) + QString::fromUtf8(kMonthsAgo);
    return QString::number(days) + QString::fromUtf8(kDaysAgo);
}

void DevicesScreenState::logoutOne(QQuickItem* screen, const UserDevice& device)
{
    // The coroutine takes its own copy of the device and a QPointer to the screen, because this
    // call can return before the dialog is answered.
    if (hasContainer())
        detach(signOutDevice(screen, device));
}

void DevicesScreenState::logoutAll(QQuickItem* screen)
{
    if (hasContainer())
        detach(signOutEverywhere(screen));
}

// Everything needed from the object is read before the first co_await; after it only locals,
// parameters and static functions are used, so the flow does not depend on this state still
// existing. Keep it that way when adding steps.
QCoro::Task<> DevicesScreenState::signOutDevice(QPointer<QQuickItem> screen, UserDevice device)
{
    const QPointer<ProviderContainer> holders(&container());
    // Isolated: a Latin name keeps the sentence right to left, its quotes and full stop in place.
    const QString name = bidiIsolated(shownName(device));
    const QString message = device.isCurrent ? QString::fromUtf8(kLogoutThisDeviceMessage)
                                             : QString::fromUtf8(kLogoutOtherDeviceMessage).arg(name);
    const bool confirmed = co_await confirmDialog(screen, QString::fromUtf8(kLogoutDeviceTitle), message,
                                                  QString::fromUtf8(kLogoutDeviceConfirm), true);
    // A screen or container that went away during the question counts as a no: nothing is sent.
    if (!confirmed || !screen || !holders)
        co_return;
    try {
        // Only an ApiException is told to the user here; any other exception leaves the coroutine.
        co_await holders->read(supportRepositoryProvider)->logoutDevice(device.deviceId);
    } catch (const ApiException& refused) {
        if (screen)
            tell(refused.message());
        co_return;
    }
    // The current device takes the full local sign-out and returns, skipping the list refresh and
    // the message meant for other devices.
    if (device.isCurrent) {
        co_await signOutHere(holders, screen);
        co_return;
    }
    // The container is checked again because it may have gone during the request.
    if (holders)
        holders->invalidate(devicesProvider);
    if (screen)
        tell(QString::fromUtf8(kDeviceLoggedOut).arg(name));
}

QCoro::Task<> DevicesScreenState::signOutEverywhere(QPointer<QQuickItem> screen)
{
    const QPointer<ProviderContainer> holders(&container());
    const bool confirmed = co_await confirmDialog(screen, QString::fromUtf8(kLogoutAllTitle), QString::fromUtf8(kLogoutAllMessage),
                                                  QString::fromUtf8(kLogoutAllConfirm), true);
    if (!confirmed || !screen || !holders)
        co_return;
    try {
        co_await holders->read(supportRepositoryProvider)->logoutAll();
    } catch (const ApiException& refused) {
        // The other devices stay signed in: this one does too, so the user can try again.
        if (screen)
            tell(refused.message());
        co_return;
    }
    co_await signOutHere(holders, screen);
}

// Runs after the service has agreed to the logout. Signing out does not need the screen, but the
// navigation does: if the page has gone meanwhile, the user is not pulled away from wherever they
// are.
QCoro::Task<> DevicesScreenState::signOutHere(QPointer<ProviderContainer> holders, QPointer<QQuickItem> screen)
{
    if (!holders)
        co_return;
    co_await holders->read(authProvider.notifier())->signOut();
    if (screen && holders)
        holders->read(routerProvider)->go(Locations::home());
}

} // namespace lirafon
