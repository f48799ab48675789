/*
 * Keeps the taste picker's mark under a key per user id, and reads the older shared mark only as a
 * fallback.
 */
#include "taste_picker_done.h"

#include "core/storage/preference_store.h"

namespace lirafon::taste_picker {

QString keyFor(qint64 userId)
{
    return QStringLiteral("cv_taste_done_") + QString::number(userId);
}

bool isDoneFor(const PreferenceStore& preferences, std::optional<qint64> userId)
{
    if (!userId || *userId <= 0)
        return false;
    // A stored false is an answer too, so it wins over a shared mark of true.
    if (const std::optional<bool> own = preferences.getBool(keyFor(*userId)))
        return *own;
    return preferences.getBool(QString::fromLatin1(kLegacyDoneKey)).value_or(false);
}

void forget(PreferenceStore& preferences, qint64 userId)
{
    preferences.remove(keyFor(userId));
}

} // namespace lirafon::taste_picker
