/*
 * Stores playback state under three preference keys: two form a single resume point, the third
 * holds the last track as JSON text. Saving a position replaces that of whichever track was there
 * before, so a position counts only while its stored track key matches.
 */
#include "playback_memory.h"

#include "core/storage/preference_store.h"

#include <QJsonDocument>

namespace lirafon {

namespace keys = preference_keys;

void PlaybackMemory::save(const QString& key, qint64 ms)
{
    m_preferences->setString(QString::fromLatin1(keys::kResumeTrack), key);
    m_preferences->setInt(QString::fromLatin1(keys::kResumeMs), ms);
}

void PlaybackMemory::clear()
{
    m_preferences->remove(QString::fromLatin1(keys::kResumeTrack));
    m_preferences->remove(QString::fromLatin1(keys::kResumeMs));
}

void PlaybackMemory::forget()
{
    clear();
    m_preferences->remove(QString::fromLatin1(keys::kLastTrack));
}

qint64 PlaybackMemory::positionFor(const QString& key) const
{
    // An absent key compares unequal to any string, so it ends here just as another track's key
    // does.
    if (m_preferences->getString(QString::fromLatin1(keys::kResumeTrack)) != key)
        return 0;
    return m_preferences->getInt(QString::fromLatin1(keys::kResumeMs)).value_or(0);
}

void PlaybackMemory::saveLastTrack(const OrderedJsonObject& track)
{
    m_preferences->setString(QString::fromLatin1(keys::kLastTrack), QString::fromUtf8(track.toJson()));
}

std::optional<QJsonObject> PlaybackMemory::readLastTrack() const
{
    const QString text = m_preferences->getString(QString::fromLatin1(keys::kLastTrack)).value_or(QString());
    if (text.isEmpty())
        return std::nullopt;
    // Malformed text parses to a null document, which the object test rejects along with arrays.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace lirafon
