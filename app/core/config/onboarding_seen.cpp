/*
 * Keeps the onboarding mark as one boolean in the preference store; with no stored value it reads
 * as not seen.
 */
#include "onboarding_seen.h"

#include "core/storage/preference_store.h"

namespace lirafon {

bool isOnboardingSeen(const PreferenceStore& preferences)
{
    return preferences.getBool(QString::fromLatin1(kSeenOnboardingKey)).value_or(false);
}

void markOnboardingSeen(PreferenceStore& preferences)
{
    preferences.setBool(QString::fromLatin1(kSeenOnboardingKey), true);
}

} // namespace lirafon
