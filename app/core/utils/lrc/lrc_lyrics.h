// A track's lyric text read as timed LRC lines, or as plain lines when it carries no time stamp.
#pragma once

#include <QList>
#include <QString>

#include <chrono>

namespace lirafon {

struct LrcLine {
    // Zero for plain lyrics.
    std::chrono::milliseconds time{0};
    // Trimmed; empty for a pause, and may hold line breaks.
    QString text;

    friend bool operator==(const LrcLine&, const LrcLine&) = default;
};

class LrcLyrics {
public:
    // What a lyric view keeps of a lyric; the rest of a longer text is dropped (and said in the
    // debug log), so that a lyric from the service cannot take the window's time or memory.
    static constexpr qsizetype kMaxLines = 5000;
    static constexpr qsizetype kMaxCharacters = 1024 * 1024;

    // Every text gives a result. A stamp is "[m:ss]", with one to three digits of minutes, seconds
    // up to 59 and an optional fraction of one to three digits after "." or ":"; any other bracket
    // is ordinary text. With at least one stamp each stamp makes a line of the words up to the
    // next stamp, stamps side by side on one line share the words after the last of them, text
    // before the first stamp (header tags) is dropped, and the lines are sorted by time, equal
    // times in text order. Without a stamp each line of the text is a plain line, with the blank
    // lines at both ends removed. Only the first kMaxCharacters of the text and, of what they
    // hold, the first kMaxLines lines (or stamps) are read.
    static LrcLyrics parse(const QString& text);

    const QList<LrcLine>& lines() const { return m_lines; }
    bool synced() const { return m_synced; }
    bool isEmpty() const { return m_lines.isEmpty(); }

    // The index of the last line whose time is not after `position`: -1 before the first line,
    // without lines or for plain lyrics.
    int indexAt(std::chrono::milliseconds position) const;

    // All line texts joined by line breaks, then trimmed.
    QString plainText() const;

    friend bool operator==(const LrcLyrics&, const LrcLyrics&) = default;

private:
    QList<LrcLine> m_lines;
    bool m_synced = false;
};

} // namespace lirafon
