#include "download_naming.h"

#include "download_texts.h"

#include <QCryptographicHash>
#include <QUrl>

namespace lirafon::download_naming {

namespace {

constexpr qsizetype kMaxNameUnits = 80;

bool isRefused(QChar c)
{
    return c.unicode() < 0x20 || QStringView(u"<>:\"/\\|?*").contains(c);
}

} // namespace

QString safeFileName(const QString& text)
{
    QString safe = text;
    for (QChar& c : safe) {
        if (isRefused(c))
            c = u' ';
    }
    safe = safe.simplified();
    qsizetype end = safe.size();
    while (end > 0 && (safe[end - 1] == u'.' || safe[end - 1].isSpace()))
        --end;
    safe.truncate(end);
    if (safe.size() > kMaxNameUnits) {
        safe.truncate(kMaxNameUnits);
        // Half of a character cut apart is no character.
        if (safe.back().isHighSurrogate())
            safe.chop(1);
        safe = safe.trimmed();
    }
    return safe;
}

QString extension(const QString& url)
{
    const QUrl address(url);
    if (!address.isValid())
        return QStringLiteral(".mp3");
    const QString path = address.path().toLower();
    for (const char* known : {".flac", ".mp3", ".m4a", ".wav", ".ogg"}) {
        if (path.endsWith(QLatin1String(known)))
            return QLatin1String(known);
    }
    return QStringLiteral(".mp3");
}

QString fileName(qint64 postId, qint64 trackIndex, const QString& url, const QString& title, const QString& singer)
{
    const QString keyed = QString::number(postId) + u':' + QString::number(trackIndex) + u':' + url;
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(keyed.toUtf8(), QCryptographicHash::Sha1).toHex());
    const QString base = singer.trimmed().isEmpty() ? title : title + QStringLiteral(" - ") + singer;
    const QString safe = safeFileName(base);
    return (safe.isEmpty() ? digest : safe + u'-' + digest.left(6)) + extension(url);
}

QString displayName(const QString& title, const QString& singer)
{
    const QString shownTitle = title.trimmed();
    const QString shownSinger = singer.trimmed();
    if (shownTitle.isEmpty())
        return QString::fromUtf8(download_texts::kUntitled);
    return shownSinger.isEmpty() ? shownTitle : shownTitle + QStringLiteral(" — ") + shownSinger;
}

} // namespace lirafon::download_naming
