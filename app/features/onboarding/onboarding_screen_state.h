// What the onboarding page does beside showing its slides: the labels of its buttons, and
// finishing, which records that onboarding was seen and then goes to sign-in.
#pragma once

#include "core/state/screen_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

namespace onboarding_texts {
inline constexpr char kSkip[] = "رد کردن";
inline constexpr char kNext[] = "بعدی";
inline constexpr char kStart[] = "شروع کنیم";
} // namespace onboarding_texts

// "شروع کنیم" on the last page, "بعدی" on every other.
QString onboardingButtonLabel(int pageIndex, int pageCount);

class OnboardingScreenState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString skipLabel READ skipLabel CONSTANT)

public:
    using ScreenState::ScreenState;

    static QString skipLabel() { return QString::fromUtf8(onboarding_texts::kSkip); }
    Q_INVOKABLE static QString buttonLabel(int pageIndex, int pageCount)
    {
        return onboardingButtonLabel(pageIndex, pageCount);
    }

    // Stores that onboarding was seen, then goes to sign-in; when the mark cannot be written the
    // page stays. Running it twice writes the same mark and goes to the same place.
    Q_INVOKABLE void finish();
};

} // namespace lirafon
