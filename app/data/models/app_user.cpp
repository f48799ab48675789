#include "app_user.h"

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

LIRAFON_RECORD_FUNCTIONS(AppUser)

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

} // namespace lirafon
