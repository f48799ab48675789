// The user's switch for error reports, kept beside the service it turns on and off.
#pragma once

#include "core/config/user_preferences.h"

namespace lirafon {

class CrashReportsController : public BoolPreference {
public:
    CrashReportsController() : BoolPreference(preference_keys::kCrashReports, true, Privacy::offTakesEffectAlways) {}

protected:
    QCoro::Task<> apply(bool value) override;
};

inline const NotifierProvider<CrashReportsController> crashReportsProvider;

} // namespace lirafon
