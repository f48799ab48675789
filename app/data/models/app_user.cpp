/*
 * Reads a user out of a reply and derives the name and the initials that are shown for them,
 * keeping e-mail addresses out of sight.
 */
#include "app_user.h"

#include "core/utils/graphemes.h"

#include <QRegularExpression>

namespace lirafon {

namespace {

// A name containing "@" is taken for an e-mail address and passed over.
bool usableName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('@'));
}

} // namespace

LIRAFON_RECORD_FUNCTIONS(AppUser)

AppUser AppUser::fromReplyData(const QJsonObject& data)
{
    const QJsonValue user = data.value(QStringLiteral("user"));
    if (!user.isObject())
        throw JsonTypeError(QStringLiteral("user"), QStringLiteral("an object"));
    try {
        return fromJson(user.toObject());
    } catch (const JsonTypeError& error) {
        // Adds the outer key, so that the error tells where in the reply the bad value lies.
        throw error.within(QStringLiteral("user"));
    }
}

QString AppUser::shownName() const
{
    if (usableName(displayName))
        return displayName;
    if (usableName(nickname))
        return nickname;
    // Reached when neither name is usable: "abc@mail" gives "abc", while "@mail" gives an empty
    // string.
    const QString& name = displayName.isEmpty() ? username : displayName;
    return name.section(QLatin1Char('@'), 0, 0);
}

QString AppUser::initials() const
{
    // With Unicode properties, a no-break space also separates words; static, so the pattern is
    // compiled once.
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QString name = shownName().trimmed();
    if (name.isEmpty())
        return QString::fromUtf8(kNoInitials);
    const QStringList words = name.split(whiteSpace, Qt::SkipEmptyParts);
    if (words.size() == 1)
        return firstGrapheme(words[0]);
    // Takes whole graphemes, so a letter keeps its combining marks; "Blue Night Sky" gives "BN".
    return firstGrapheme(words[0]) + firstGrapheme(words[1]);
}

} // namespace lirafon
