#include "app_user.h"

#include "core/utils/json_reader.h"
#include "core/utils/record_text.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace lirafon {

namespace {

bool usableName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('@'));
}

// The first user-perceived character (a whole grapheme cluster) of a word.
QString firstCharacter(const QString& word)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = graphemes.toNextBoundary();
    return word.left(end > 0 ? end : word.size());
}

} // namespace

AppUser AppUser::fromJson(const QJsonObject& json)
{
    const JsonReader read(json);
    AppUser user;
    user.id = read.integer("id");
    user.username = read.text("username");
    user.displayName = read.text("display_name");
    user.nickname = read.text("nickname");
    user.email = read.text("email");
    user.phone = read.text("phone");
    user.avatar = read.text("avatar");
    user.description = read.text("description");
    user.city = read.text("city");
    user.profilePublic = read.flag("profile_public");
    user.registeredAt = read.text("registered_at");
    return user;
}

QJsonObject AppUser::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("username"), username},
                       {QStringLiteral("display_name"), displayName},
                       {QStringLiteral("nickname"), nickname},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("phone"), phone},
                       {QStringLiteral("avatar"), avatar},
                       {QStringLiteral("description"), description},
                       {QStringLiteral("city"), city},
                       {QStringLiteral("profile_public"), profilePublic},
                       {QStringLiteral("registered_at"), registeredAt}};
}

QString AppUser::toString() const
{
    return RecordText("AppUser")
        .field("id", id)
        .field("username", username)
        .field("displayName", displayName)
        .field("nickname", nickname)
        .field("email", email)
        .field("phone", phone)
        .field("avatar", avatar)
        .field("description", description)
        .field("city", city)
        .field("profilePublic", profilePublic)
        .field("registeredAt", registeredAt)
        .done();
}

QString AppUser::shownName() const
{
    if (usableName(displayName))
        return displayName;
    if (usableName(nickname))
        return nickname;
    const QString& name = displayName.isEmpty() ? username : displayName;
    return name.section(QLatin1Char('@'), 0, 0);
}

QString AppUser::initials() const
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QString name = shownName().trimmed();
    if (name.isEmpty())
        return QString::fromUtf8(kNoInitials);
    const QStringList words = name.split(whiteSpace, Qt::SkipEmptyParts);
    if (words.size() == 1)
        return firstCharacter(words[0]);
    return firstCharacter(words[0]) + firstCharacter(words[1]);
}

size_t qHash(const AppUser& u, size_t seed)
{
    return recordHash(seed, "AppUser", u.id, u.username, u.displayName, u.nickname, u.email, u.phone, u.avatar,
                      u.description, u.city, u.profilePublic, u.registeredAt);
}

} // namespace lirafon
