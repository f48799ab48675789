// The lines of one lyric text as rows for a lyric view, with the line the playing position is in.
#pragma once

#include "lrc_lyrics.h"

#include <QAbstractListModel>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

// Parses its lyric once per new text, a long one on a worker so that the window keeps drawing
// while it is read (the previous lyric's rows go at once, and of texts set meanwhile only the
// newest is shown); each position only moves `currentIndex`, so rows that
// compare their index with it restyle the two lines that changed and nothing else:
//   LyricLineModel { id: lines; lrc: page.lyric; positionMs: position.value.positionMs }
//   ListView { model: lines; delegate: Row { required property string text; required property int index
//                                             active: index === lines.currentIndex } }
class LyricLineModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lrc READ lrc WRITE setLrc NOTIFY lrcChanged)
    Q_PROPERTY(double positionMs READ positionMs WRITE setPositionMs NOTIFY positionMsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool synced READ synced NOTIFY lrcChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY lrcChanged)
    Q_PROPERTY(QString plainText READ plainText NOTIFY lrcChanged)

public:
    // From this length on a lyric is parsed off the UI thread.
    static constexpr qsizetype kParsedOnWorkerFrom = 16 * 1024;

    enum Role { TextRole = Qt::UserRole, TimeMsRole };

    explicit LyricLineModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString lrc() const { return m_lrc; }
    void setLrc(const QString& lrc);
    double positionMs() const { return double(m_position.count()); }
    void setPositionMs(double positionMs);

    // The line the position is in, -1 before the first line and for plain lyrics.
    int currentIndex() const { return m_currentIndex; }
    bool synced() const { return m_lyrics.synced(); }
    // Not while a long lyric is being read: a host shows no "no lyric" note for a lyric on its way.
    bool empty() const { return m_lyrics.isEmpty() && !m_reading; }
    QString plainText() const { return m_lyrics.plainText(); }

signals:
    void lrcChanged();
    void positionMsChanged();
    void currentIndexChanged();

private:
    void show(LrcLyrics lyrics);
    void updateCurrentIndex();

    QString m_lrc;
    LrcLyrics m_lyrics;
    std::chrono::milliseconds m_position{0};
    int m_currentIndex = -1;
    // Counts the texts set, so that a worker's result for a text since replaced is dropped.
    quint64 m_textsSet = 0;
    bool m_reading = false;
};

} // namespace lirafon
