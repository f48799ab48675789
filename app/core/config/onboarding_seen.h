// Whether the listener has seen onboarding: set when onboarding finishes and at every sign-in (a
// user who signed in has seen it), read by the router's redirect.
#pragma once

namespace lirafon {

class PreferenceStore;

inline constexpr char kSeenOnboardingKey[] = "cv_seen_onboarding";

bool isOnboardingSeen(const PreferenceStore& preferences);
// Throws PreferenceWriteError when it cannot be written.
void markOnboardingSeen(PreferenceStore& preferences);

} // namespace lirafon
