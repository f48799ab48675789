#include "lyric_line_model.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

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
    const quint64 text = ++m_textsSet;
    m_reading = lrc.size() >= kParsedOnWorkerFrom;
    if (!m_reading) {
        show(LrcLyrics::parse(lrc));
        return;
    }
    show({});
    // The watcher is the model's: a model gone before the parse ends takes the delivery with it.
    auto* parsing = new QFutureWatcher<LrcLyrics>(this);
    connect(parsing, &QFutureWatcherBase::finished, this, [this, parsing, text] {
        if (text == m_textsSet) {
            m_reading = false;
            show(parsing->result());
        }
        parsing->deleteLater();
    });
    parsing->setFuture(QtConcurrent::run(&LrcLyrics::parse, lrc));
}

void LyricLineModel::show(LrcLyrics lyrics)
{
    beginResetModel();
    m_lyrics = std::move(lyrics);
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
