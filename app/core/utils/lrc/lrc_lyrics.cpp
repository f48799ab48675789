#include "lrc_lyrics.h"

#include "core/utils/log.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace lirafon {

namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// Without Unicode properties "\d" is an ASCII digit, so Persian digits inside brackets stay text.
const QRegularExpression& stampPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\[(\d{1,3}):([0-5]?\d)(?:[.:](\d{1,3}))?\])"));
    return pattern;
}

milliseconds timeOf(const QRegularExpressionMatch& stamp)
{
    const QString fraction = stamp.captured(3);
    const int fractionMs = fraction.isEmpty() ? 0 : fraction.leftJustified(3, QLatin1Char('0')).toInt();
    return minutes(stamp.captured(1).toInt()) + seconds(stamp.captured(2).toInt()) + milliseconds(fractionMs);
}

void noteDropped(const QString& what)
{
    debugLog("[lyrics] ", QStringLiteral("the lyric has more %1 than a lyric view keeps; the rest is dropped").arg(what));
}

// The text up to the last line break within the character limit (or the limit itself, for a text
// without one there).
QString keptText(const QString& text)
{
    if (text.size() <= LrcLyrics::kMaxCharacters)
        return text;
    noteDropped(QStringLiteral("characters"));
    const qsizetype lastBreak = text.lastIndexOf(QLatin1Char('\n'), LrcLyrics::kMaxCharacters - 1);
    return text.left(lastBreak > 0 ? lastBreak : LrcLyrics::kMaxCharacters);
}

QList<LrcLine> syncedLines(const QString& text, const QList<QRegularExpressionMatch>& stamps)
{
    QList<LrcLine> lines;
    QStringList gaps;
    lines.reserve(stamps.size());
    gaps.reserve(stamps.size());
    for (qsizetype i = 0; i < stamps.size(); ++i) {
        const qsizetype gapStart = stamps[i].capturedEnd();
        const qsizetype gapEnd = i + 1 < stamps.size() ? stamps[i + 1].capturedStart() : text.size();
        gaps.append(text.mid(gapStart, gapEnd - gapStart));
        lines.append({timeOf(stamps[i]), gaps.last().trimmed()});
    }
    // Stamps written side by side share the words after the last of them; a stamp that ends its
    // line keeps its empty text, a pause.
    for (qsizetype i = lines.size() - 2; i >= 0; --i) {
        if (lines[i].text.isEmpty() && !gaps[i].contains(QLatin1Char('\n')))
            lines[i].text = lines[i + 1].text;
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LrcLine& a, const LrcLine& b) { return a.time < b.time; });
    return lines;
}

QList<LrcLine> plainLines(const QString& text)
{
    QList<LrcLine> lines;
    const QStringList pieces = text.split(QLatin1Char('\n'));
    if (pieces.size() > LrcLyrics::kMaxLines)
        noteDropped(QStringLiteral("lines"));
    for (const QString& piece : pieces.first(std::min(pieces.size(), LrcLyrics::kMaxLines)))
        lines.append({milliseconds(0), piece.trimmed()});
    const auto blank = [](const LrcLine& line) { return line.text.isEmpty(); };
    while (!lines.isEmpty() && blank(lines.first()))
        lines.removeFirst();
    while (!lines.isEmpty() && blank(lines.last()))
        lines.removeLast();
    return lines;
}

} // namespace

LrcLyrics LrcLyrics::parse(const QString& text)
{
    // Not text.trimmed(): that copies the whole text, which may be megabytes.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }))
        return {};
    // A line's own line breaks are kept in its text, so "\r\n" becomes "\n" before anything else.
    QString normalized = keptText(text);
    if (normalized.contains(QLatin1Char('\r')))
        normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));

    QList<QRegularExpressionMatch> stamps;
    for (auto it = stampPattern().globalMatch(normalized); it.hasNext();) {
        const QRegularExpressionMatch stamp = it.next();
        // The words of the last stamp kept end where the first stamp dropped starts.
        if (stamps.size() == kMaxLines) {
            noteDropped(QStringLiteral("lines"));
            normalized.truncate(stamp.capturedStart());
            break;
        }
        stamps.append(stamp);
    }

    LrcLyrics lyrics;
    lyrics.m_synced = !stamps.isEmpty();
    lyrics.m_lines = lyrics.m_synced ? syncedLines(normalized, stamps) : plainLines(normalized);
    if (lyrics.m_lines.isEmpty())
        return {};
    return lyrics;
}

int LrcLyrics::indexAt(milliseconds position) const
{
    if (!m_synced)
        return -1;
    qsizetype lo = 0;
    qsizetype hi = m_lines.size() - 1;
    while (hi >= lo) {
        const qsizetype mid = (lo + hi) / 2;
        if (position < m_lines[mid].time)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return int(lo - 1);
}

QString LrcLyrics::plainText() const
{
    QStringList texts;
    texts.reserve(m_lines.size());
    for (const LrcLine& line : m_lines)
        texts.append(line.text);
    return texts.join(QLatin1Char('\n')).trimmed();
}

} // namespace lirafon
