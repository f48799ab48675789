// Whether the taste picker is done for a user: a mark in the preference store per user id, which
// goes with the account when it is deleted.
#pragma once

#include <QString>

#include <optional>

namespace lirafon {

class PreferenceStore;

namespace taste_picker {

// Read when there is no mark of the user's own, from versions that kept one for everybody.
inline constexpr char kLegacyDoneKey[] = "cv_taste_done";

// "cv_taste_done_" followed by the user id.
QString keyFor(qint64 userId);
// False without a user id above 0; else the user's mark, or the old shared mark, or false.
bool isDoneFor(const PreferenceStore& preferences, std::optional<qint64> userId);
// Removes the user's mark. Throws PreferenceWriteError.
void forget(PreferenceStore& preferences, qint64 userId);

} // namespace taste_picker
} // namespace lirafon
