#include "lyric_line_model.h"

#include <algorithm>
#include <cmath>

namespace lirafon {

LyricLineModel::LyricLineModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int LyricLineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lyrics.lines().size());
}

QVariant LyricLineModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LrcLine& line = m_lyrics.lines().at(index.row());
    switch (role) {
    case TextRole:
        return line.text;
    case TimeMsRole:
        return double(line.time.count());
    default:
        return {};
    }
}

QHash<int, QByteArray> LyricLineModel::roleNames() const
{
    return {{TextRole, "text"}, {TimeMsRole, "timeMs"}};
}

void LyricLineModel::setLrc(const QString& lrc)
{
    if (lrc == m_lrc)
        return;
    m_lrc = lrc;
    beginResetModel();
    m_lyrics = LrcLyrics::parse(lrc);
    endResetModel();
    emit lrcChanged();
    updateCurrentIndex();
}

void LyricLineModel::setPositionMs(double positionMs)
{
    // A position that is not a number counts as the start, like a player with no position yet; a
    // wild one is held to a range that whole milliseconds can hold.
    constexpr double kFarthest = 1e15;
    const double held = std::isfinite(positionMs) ? std::clamp(positionMs, -kFarthest, kFarthest) : 0.0;
    const std::chrono::milliseconds position{qint64(held)};
    if (position == m_position)
        return;
    m_position = position;
    emit positionMsChanged();
    updateCurrentIndex();
}

void LyricLineModel::updateCurrentIndex()
{
    const int index = m_lyrics.indexAt(m_position);
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
}

} // namespace lirafon
