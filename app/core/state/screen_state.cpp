/*
 * Carries a screen's request from start to end. begin() claims the busy flag, the caller hands its
 * task to finish(), and settle() awaits it and records the outcome. Each begin() that answers true
 * needs a finish() after it, since only settle() clears busy.
 */
#include "screen_state.h"

#include "holder.h"
#include "provider_container.h"

#include "core/utils/uncaught_errors.h"
#include "core/utils/user_facing_error.h"

#include <stdexcept>

namespace lirafon {

ScreenState::ScreenState(QObject* parent)
    : QObject(parent)
{
}

void ScreenState::componentComplete()
{
    m_container = attachedContainer(qmlEngine(this));
    if (!m_container) {
        qWarning("%s: no ProviderContainer is attached to this QML engine", metaObject()->className());
        return;
    }
    opened();
}

ProviderContainer& ScreenState::container() const
{
    if (!m_container)
        throw std::logic_error("the screen has no state-holder container");
    return *m_container;
}

void ScreenState::setErrorText(const QString& text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

void ScreenState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

bool ScreenState::begin()
{
    if (m_busy)
        return false;
    setBusy(true);
    setErrorText({});
    return true;
}

void ScreenState::finish(QCoro::Task<> request)
{
    detach(settle(std::move(request)));
}

QCoro::Task<> ScreenState::settle(QCoro::Task<> request)
{
    // Turns null if the screen is destroyed during the wait, so no member is touched before it is
    // checked.
    const QPointer<ScreenState> self(this);
    std::exception_ptr failure;
    try {
        co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Set before busy falls, so a handler of busyChanged already finds the error text.
    if (failure)
        setErrorText(userMessageFor(failure));
    setBusy(false);
}

} // namespace lirafon
