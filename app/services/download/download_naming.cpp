/*
 * Builds the names of downloads from a track's title, singer and address. Text for a file name is
 * first made valid, then stripped of what file systems refuse, then cut to length, and a digest
 * and extension are added last. The cut leaves room for those additions and for the client's
 * working names. The display name shares only the repair of broken surrogates, so it keeps
 * characters such as a slash.
 */
#include "download_naming.h"

#include "download_texts.h"

#include <QCryptographicHash>
#include <QTextBoundaryFinder>
#include <QUrl>

#include <algorithm>
#include <array>
#include <string_view>

namespace lirafon::download_naming {

namespace {

constexpr qsizetype kMaxNameUnits = 80;
constexpr std::array<std::string_view, 5> kExtensions{".flac", ".mp3", ".m4a", ".wav", ".ogg"};
// ".flac" is the longest at 5 bytes, which leaves 255 - 41 - 7 - 5 = 202 bytes for the safe name.
// Text of three-byte characters reaches that after 67 of them, well before the limit of 80 units.
constexpr qsizetype kLongestExtension = qsizetype(
    std::ranges::max_element(kExtensions, {}, [](std::string_view known) { return known.size(); })->size());
// "-" and six digits of the digest, then the extension, follow the safe name.
constexpr qsizetype kMaxSafeNameBytes = kMaxFileNameBytes - kMaxWorkingBytes - 7 - kLongestExtension;

bool isRefused(char16_t c)
{
    return c < 0x20 || std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos;
}

// Marks that turn the text's direction around: kept, they make a name read backwards.
bool isDirectionControl(char16_t c)
{
    return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Half of a surrogate pair encodes nothing: it becomes the replacement character.
QString validText(const QString& text)
{
    QString valid = text;
    // A whole pair is stepped over in one go; a lone half is replaced one for one, so the length
    // and the index stay right.
    for (qsizetype i = 0; i < valid.size(); ++i) {
        if (valid[i].isHighSurrogate() && i + 1 < valid.size() && valid[i + 1].isLowSurrogate())
            ++i;
        else if (valid[i].isSurrogate())
            valid[i] = QChar::ReplacementCharacter;
    }
    return valid;
}

QString withoutTrailingDotsAndSpaces(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u'.' || text[end - 1].isSpace()))
        --end;
    text.truncate(end);
    return text;
}

// At most kMaxNameUnits units and kMaxSafeNameBytes bytes, cut between user-perceived characters
// so that no letter loses its marks, and ending in neither a dot nor a space.
QString fitted(const QString& name)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    // Boundaries are counted in UTF-16 units, while the byte sum grows by one character's UTF-8 at
    // a time. A character that would pass either limit is left out whole, so a first character
    // that is too long gives an empty name.
    for (qsizetype at = graphemes.toNextBoundary(); at != -1 && at <= kMaxNameUnits; at = graphemes.toNextBoundary()) {
        bytes += QStringView(name).sliced(kept, at - kept).toUtf8().size();
        if (bytes > kMaxSafeNameBytes)
            break;
        kept = at;
    }
    return withoutTrailingDotsAndSpaces(name.left(kept));
}

// The part before the first dot, as Windows compares it with its device names.
bool isReservedOnWindows(const QString& name)
{
    static const QStringList reserved = [] {
        QStringList names{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL")};
        for (const QChar digit : QString::fromUtf8("0123456789¹²³"))
            names << QStringLiteral("COM") + digit << QStringLiteral("LPT") + digit;
        return names;
    }();
    // Only the stem counts: "con.live" is reserved, "concert" is not.
    const QString stem = name.section(u'.', 0, 0).trimmed();
    return reserved.contains(stem, Qt::CaseInsensitive);
}

} // namespace

QString safeFileName(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : validText(text)) {
        if (isDirectionControl(c.unicode()))
            continue;
        // A refused character becomes a space rather than vanishing, so "AC/DC" gives "AC DC" and
        // not "ACDC"; simplified() then collapses the runs this leaves.
        safe.append(isRefused(c.unicode()) ? QChar(u' ') : c);
    }
    safe = safe.simplified();
    // A leading dot hides the file.
    qsizetype start = 0;
    // Dots and spaces go together, since removing the dot of ". .name" uncovers a space and then
    // another dot.
    while (start < safe.size() && (safe[start] == u'.' || safe[start].isSpace()))
        ++start;
    safe = fitted(safe.sliced(start));
    // Checked after the cut, which can itself uncover a device name: "CON..." has become "CON" by
    // now. The underscore goes at the end of the stem, "CON_" or "con_.live", and the second
    // fitting takes back the unit it may add beyond the limit.
    if (isReservedOnWindows(safe)) {
        const qsizetype stemEnd = safe.indexOf(u'.');
        safe = fitted(safe.insert(stemEnd == -1 ? safe.size() : stemEnd, u'_'));
    }
    return safe;
}

QString extension(const QString& url)
{
    const QUrl address(url);
    if (!address.isValid())
        return QStringLiteral(".mp3");
    // Only the path is looked at, in lower case, so a query after the name does not hide the
    // extension: "a.FLAC?x=1" gives ".flac".
    const QString path = address.path().toLower();
    for (const std::string_view known : kExtensions) {
        const QLatin1String suffix(known.data(), qsizetype(known.size()));
        if (path.endsWith(suffix))
            return suffix;
    }
    return QStringLiteral(".mp3");
}

QString fileName(qint64 postId, qint64 trackIndex, const QString& url, const QString& title, const QString& singer)
{
    // The digest covers the track and its address but not the title, so two tracks with the same
    // title and singer get different names, and a new address gives a new name.
    const QString keyed = QString::number(postId) + u':' + QString::number(trackIndex) + u':' + url;
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(keyed.toUtf8(), QCryptographicHash::Sha1).toHex());
    const QString base = singer.trimmed().isEmpty() ? title : title + QStringLiteral(" - ") + singer;
    const QString safe = safeFileName(base);
    return (safe.isEmpty() ? digest : safe + u'-' + digest.left(6)) + extension(url);
}

QString displayName(const QString& title, const QString& singer)
{
    // Trimmed first, so that a title of spaces alone counts as missing.
    const QString shownTitle = validText(title.trimmed());
    const QString shownSinger = validText(singer.trimmed());
    if (shownTitle.isEmpty())
        return QString::fromUtf8(download_texts::kUntitled);
    return shownSinger.isEmpty() ? shownTitle : shownTitle + QStringLiteral(" — ") + shownSinger;
}

} // namespace lirafon::download_naming
